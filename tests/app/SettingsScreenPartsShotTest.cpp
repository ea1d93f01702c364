// The settings screen's parts as the window draws them, on a virtual display: the debug section
// closes and leaves every row visible, the click test's marker stays in the note's column, each
// tap layout has its own picture and readable names, and the language list's Done button sits
// inside its panel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/SettingsScreen.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "frame/ui/LanguageSettingPopup.h"
#include "frame/ui/SettingController.h"
#include "menus/MusicNoteUI.h"
#include "menus/SelectTapAreaControlMode.h"
#include "menus/SettingMusicDelayController.h"
#include "songs/LevelController.h"
#include "support/WindowShot.h"

namespace {

using engine::Color32;
using engine::GameObject;
using engine::Rect;

class SettingsScreenPartsShotTest : public testsupport::WindowShotTest {
protected:
    GameObject* root = nullptr;

    void SetUp() override {
        WindowShotTest::SetUp();
        GameObject::Create("LevelController")->AddComponent<LevelController>();
        root = app::OpenSettingsScreen();
        ASSERT_NE(root, nullptr);
        Frames(1);
    }
    GameObject* At(const std::string& path) const {
        engine::Transform* t = root->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    void Click(const std::string& path) {
        GameObject* go = At(path);
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<engine::Button>()->onClick.Invoke();
        Frames(1);
    }
    // The window's picture after a few frames; with FOURLANE_KEEP_SHOTS naming a folder, a copy
    // of it stays there for a look.
    bool Shoot(const std::string& name, engine::Texture2D& picture) {
        const std::string file = dataDir() + "/" + name + ".png";
        if (!testsupport::ShootWindow(file, 4, picture)) return false;
        if (const char* keep = std::getenv("FOURLANE_KEEP_SHOTS")) {
            std::error_code ec;
            std::filesystem::copy_file(file, std::string(keep) + "/" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
        return true;
    }
    static bool Inside(Rect inner, Rect outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
               inner.y + inner.height <= outer.y + outer.height;
    }
    static bool Overlap(Rect a, Rect b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
};

// Opened, closed by its own button; opened, closed by the back key; opened and left open when
// the screen closed: each time the rows under it (language, calibration, data, links) show again.
TEST_F(SettingsScreenPartsShotTest, TheDebugSectionClosesAndLeavesEveryRowVisible) {
    GameObject* debug = At("Panel/Debug");
    ASSERT_NE(debug, nullptr);
    Click("Panel/Data/ToggleDebug");
    ASSERT_TRUE(debug->activeSelf());
    Click("Panel/Debug/CloseDebug");
    EXPECT_FALSE(debug->activeSelf()) << "its own close button";
    Click("Panel/Data/ToggleDebug");
    engine::Input::InjectKeyDown("escape");
    Frames(1);
    EXPECT_FALSE(debug->activeSelf()) << "the back key";
    Click("Panel/Data/ToggleDebug");
    Click("Panel/Close");
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(app::OpenSettingsScreen(), root);
    EXPECT_FALSE(debug->activeSelf()) << "reopened after closing with the section open";
    Frames(1);

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(Shoot("settings-debug-closed", picture));
    // The rows the section covered are drawn in the button colour (66, 77, 112) with light text.
    for (const char* path : {"Panel/Calibrate/OpenClickTest", "Panel/Calibrate/OpenSongCheck", "Panel/Data/ClearCache",
                             "Panel/Links/RateUs"}) {
        const Rect r = RectOf(At(path));
        EXPECT_GT(Count(picture, r, {66, 77, 112, 255}, 10), Area(r) / 2) << path;
        EXPECT_GT(Count(picture, r, Light), 10) << path << ": its label";
    }
    const Rect language = RectOf(At("Panel/Language/Label"));
    EXPECT_GT(Count(picture, language, Light), 10);
    const Rect field = RectOf(At("Panel/Debug/SongDataUrl"));
    EXPECT_LT(Count(picture, field, {230, 230, 235, 255}, 6), Area(field) / 10) << "the section is not drawn";
}

// Four taps, early, on time and late: the marker lands where the note was, in the note's own
// column, never over the offset texts or buttons.
TEST_F(SettingsScreenPartsShotTest, TheClickTestMarkerStaysInTheNotesColumnAfterFourTaps) {
    Click("Panel/Calibrate/OpenClickTest");
    ASSERT_TRUE(At("AdjustLatency")->activeInHierarchy());
    GameObject* tap = At("AdjustLatency/TapArea");
    for (double wait : {0.3, 0.6, 0.5, 0.45}) {
        RunFor(wait);
        tap->GetComponent<engine::Button>()->onClick.Invoke();
    }
    Frames(1);
    const Rect marker = RectOf(At("AdjustLatency/Stage/Marker"));
    for (const char* path : {"AdjustLatency/Offset", "AdjustLatency/TouchOffset", "AdjustLatency/Buttons",
                             "AdjustLatency/TapArea", "AdjustLatency/Title"})
        EXPECT_FALSE(Overlap(marker, RectOf(At(path)))) << path;

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(Shoot("click-test", picture));
    const Color32 yellow{255, 204, 51, 255};
    EXPECT_GT(Count(picture, marker, yellow, 12), Area(marker) / 2) << "the marker is drawn";
    for (const char* path : {"AdjustLatency/Offset/Value", "AdjustLatency/TouchOffset"})
        EXPECT_EQ(Count(picture, RectOf(At(path)), yellow, 12), 0) << path;
}

// Playing, the due notes come straight down the viewport's centre line, and no note is drawn
// outside the viewport (over the offset bar, the slider or the buttons).
TEST_F(SettingsScreenPartsShotTest, TheSongChecksNotesFallAlongTheCentreLineInsideTheirPanel) {
    Click("Panel/Calibrate/OpenSongCheck");
    auto* check = At("MusicDelay")->GetComponent<SettingMusicDelayController>();
    ASSERT_NE(check, nullptr);
    for (int i = 0; i < 240 && !check->isMusicLoaded; ++i) Frames(1);
    ASSERT_TRUE(check->isMusicLoaded);
    check->StartChecking();
    RunFor(4.0);
    const Rect viewport = RectOf(check->listNoteViewPortRect.get());
    const float centre = viewport.x + viewport.width / 2.0f;
    std::vector<std::pair<MusicNoteUI*, Rect>> falling;
    for (const auto& ref : check->noteViews)
        if (MusicNoteUI* view = ref.get(); view && view->IsMoving()) falling.push_back({view, RectOf(view)});
    ASSERT_GE(falling.size(), 2u) << "notes are falling";
    Frames(10);
    for (const auto& [view, before] : falling) {
        const Rect now = RectOf(view);
        EXPECT_NEAR(now.x + now.width / 2.0f, centre, 1.0f) << view->startTime;
        EXPECT_LT(now.y, before.y) << view->startTime << ": it falls";
        const bool drawn = view->GetComponent<engine::Image>()->enabled();
        EXPECT_EQ(drawn, Inside(now, viewport)) << view->startTime;
    }
    for (const auto& ref : check->noteViews) {
        if (MusicNoteUI* view = ref.get(); view && view->GetComponent<engine::Image>()->enabled()) {
            EXPECT_TRUE(Inside(RectOf(view), viewport)) << view->startTime;
        }
    }

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(Shoot("song-check", picture));
    // The notes' pink (255, 115, 153) is inside the viewport only.
    const auto pink = Near({255, 115, 153, 255}, 10);
    const Rect screen{0, 0, 540, 960};
    const int everywhere = Count(picture, screen, pink);
    const int inside = Count(picture, viewport, pink);
    EXPECT_GT(inside, 100) << "notes are drawn";
    EXPECT_EQ(everywhere, inside);
}

// The two layouts are told apart by their pictures, and both mode buttons' names read against
// the button (dark on white, dark on green).
TEST_F(SettingsScreenPartsShotTest, EachTapLayoutHasItsOwnPictureAndReadableName) {
    Click("Panel/Calibrate/TapLayout");
    auto* chooser = At("TapAreaChooser")->GetComponent<SelectTapAreaControlMode>();
    ASSERT_NE(chooser, nullptr);
    chooser->Show(nullptr);
    Frames(1);
    ASSERT_TRUE(At("TapAreaChooser/Container")->activeSelf());
    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(Shoot("tap-layout", picture));

    for (const char* mode : {"TapAreaChooser/Container/Mode1", "TapAreaChooser/Container/Mode2"}) {
        const Rect r = RectOf(At(std::string(mode) + "/Text"));
        const int dark = Count(picture, r, [](Color32 p) { return p.r < 80 && p.g < 80 && p.b < 80; });
        EXPECT_GT(dark, 20) << mode << ": its name in dark glyphs";
    }
    // Which columns of each layout's row are drawn: the two pictures differ.
    auto columns = [&](const std::string& row) {
        const Rect r = RectOf(At(row));
        std::vector<bool> drawn;
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            bool any = false;
            for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height) && !any; ++y) {
                const Color32 p = WindowShotTest::At(picture, x, y);
                any = p.r + p.g + p.b > 120;
            }
            drawn.push_back(any);
        }
        return drawn;
    };
    const std::vector<bool> one = columns("TapAreaChooser/Container/Layout1");
    const std::vector<bool> two = columns("TapAreaChooser/Container/Layout2");
    ASSERT_EQ(one.size(), two.size());
    int differing = 0;
    for (size_t i = 0; i < one.size(); ++i) differing += one[i] != two[i] ? 1 : 0;
    EXPECT_GT(differing, 60) << "the layouts' lanes stand in different places";
}

// The Done button is inside the list's panel, below its list.
TEST_F(SettingsScreenPartsShotTest, TheLanguageListsDoneButtonIsInsideItsPanel) {
    Click("Panel/Language/OpenLanguage");
    LanguageSettingPopup* popup = engine::FindObjectOfType<LanguageSettingPopup>(true);
    ASSERT_NE(popup, nullptr);
    engine::Transform* panel = popup->transform()->Find("Panel");
    ASSERT_NE(panel, nullptr);
    engine::Transform* done = panel->Find("Done");
    ASSERT_NE(done, nullptr);
    const Rect panelRect = RectOf(panel->gameObject());
    const Rect doneRect = RectOf(done->gameObject());
    EXPECT_TRUE(Inside(doneRect, panelRect));
    const Rect list = RectOf(panel->Find("List")->gameObject());
    EXPECT_FALSE(Overlap(doneRect, list));
    int entries = 0;
    for (engine::Transform* entry : panel->Find("List")->children()) {
        ++entries;
        EXPECT_FALSE(Overlap(doneRect, RectOf(entry->gameObject()))) << entry->gameObject()->name();
        EXPECT_TRUE(Inside(RectOf(entry->gameObject()), panelRect)) << entry->gameObject()->name();
    }
    EXPECT_GT(entries, 5);
    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(Shoot("languages", picture));
    EXPECT_GT(Count(picture, doneRect, {66, 77, 112, 255}, 10), Area(doneRect) / 2) << "the button is drawn";
    EXPECT_GT(Count(picture, doneRect, Light), 10) << "with its name";
}

}  // namespace
