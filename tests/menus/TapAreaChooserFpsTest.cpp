// The landscape tap-area layout chooser, the play screen's button groups and the frame-rate text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UI.h"
#include "frame/ui/FpsCounter.h"
#include "frame/scenes/SceneController.h"
#include "menus/SelectTapAreaControlMode.h"
#include "frame/ui/SettingController.h"
#include "frame/ui/TapAreaGroupButton.h"
#include "menus/GameLandscapeSongUI.h"
#include "frame/core/GameMode.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "songs/SongData.h"
#include "support/EngineFixture.h"

using engine::Color;
using engine::GameObject;

namespace {

// Holds builders for the objects under test: a level state with one song, the layout chooser with
// its ten pictures, and a frame-rate counter with its label. ExpectLayout compares the chooser's
// pictures with the layout that should be chosen.
class TapAreaChooserFpsTest : public testsupport::EngineTest {
protected:
    static engine::Image* ImageIn(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go->AddComponent<engine::Image>();
    }
    static LevelController* Level() {
        GameObject* go = GameObject::Create("LevelController");
        // Kept inactive until the catalogue is in place, so the level state starts with its song
        // data already set.
        go->SetActive(false);
        auto* level = go->AddComponent<LevelController>();
        level->songData = std::make_shared<SongData>();
        auto song = std::make_shared<Song>();
        song->id = "wide";
        song->fileId = "wide";
        song->isIncludeInBuild = true;
        level->songData->listSong.push_back(song);
        go->SetActive(true);
        return level;
    }
    SelectTapAreaControlMode* Chooser() {
        GameObject* root = GameObject::Create("Chooser");
        auto* c = root->AddComponent<SelectTapAreaControlMode>();
        GameObject* panel = GameObject::Create("Container");
        panel->transform()->SetParent(root->transform(), false);
        // The panel starts hidden, so the test can tell that clicking a row opened it.
        panel->SetActive(false);
        c->container = panel;
        // Loops over the addresses of the reference fields, so that one assignment fills all ten.
        // The pictures share one name because the tests reach them through the fields.
        for (auto* ref : {&c->left1, &c->down1, &c->up1, &c->right1, &c->left2, &c->down2, &c->up2, &c->right2,
                          &c->imageButtonControl1, &c->imageButtonControl2})
            *ref = ImageIn(panel, "Image");
        // The chooser paints its pictures while starting, so a frame has to pass before the
        // colours are checked.
        Frames(1);
        return c;
    }
    // The four pictures of the chosen layout are white and those of the other are dimmed. The
    // buttons work differently: the chosen one takes its own colour and the other is white.
    static void ExpectLayout(SelectTapAreaControlMode* c, bool first) {
        const Color one = first ? Color::white() : c->dimColor;
        const Color two = first ? c->dimColor : Color::white();
        for (auto* ref : {&c->left1, &c->down1, &c->up1, &c->right1}) EXPECT_EQ((*ref)->color, one);
        for (auto* ref : {&c->left2, &c->down2, &c->up2, &c->right2}) EXPECT_EQ((*ref)->color, two);
        EXPECT_EQ(c->imageButtonControl1->color, first ? SelectTapAreaControlMode::CHOSEN_BUTTON_COLOR : Color::white());
        EXPECT_EQ(c->imageButtonControl2->color, first ? Color::white() : SelectTapAreaControlMode::CHOSEN_BUTTON_COLOR);
    }
    // The label is assigned after the counter is added but before the first frame, so it is there
    // when the counter first writes its text. The caller runs that frame.
    FpsCounter* Counter() {
        GameObject* root = GameObject::Create("Fps");
        auto* counter = root->AddComponent<FpsCounter>();
        GameObject* label = GameObject::Create("Text");
        label->transform()->SetParent(root->transform(), false);
        counter->_fpsText = label->AddComponent<engine::Text>();
        return counter;
    }
};

TEST_F(TapAreaChooserFpsTest, TheChooserShowsTheChoiceAndOnlyTheOtherButtonChangesIt) {
    LevelController* level = Level();
    SelectTapAreaControlMode* c = Chooser();
    EXPECT_EQ(SelectTapAreaControlMode::ins.get(), c);
    ExpectLayout(c, true);
    EXPECT_EQ(c->dimColor, Color(82 / 255.0f, 80 / 255.0f, 80 / 255.0f, 1));

    // The chosen layout's button changes nothing, not even a picture.
    c->left2->color = Color::black();
    // Black is used by neither layout, so any repaint would replace it. Finding it afterwards
    // proves that the tap was ignored.
    c->OnSelectControlMode1();
    EXPECT_TRUE(level->isSelectTapArea1);
    EXPECT_EQ(c->left2->color, Color::black());

    // The other button repaints everything, including the picture that was made black.
    c->OnSelectControlMode2();
    EXPECT_FALSE(level->isSelectTapArea1);
    ExpectLayout(c, false);
    c->imageButtonControl1->color = Color::black();
    c->OnSelectControlMode2();
    EXPECT_EQ(c->imageButtonControl1->color, Color::black());
    c->OnSelectControlMode1();
    EXPECT_TRUE(level->isSelectTapArea1);
    ExpectLayout(c, true);

    // A new chooser in the same run shows the choice of the level state.
    level->isSelectTapArea1 = false;
    // The level field was changed behind the first chooser's back, so the new one can only have
    // learnt the choice from the level state.
    ExpectLayout(Chooser(), false);
}

TEST_F(TapAreaChooserFpsTest, PlayStartsTheRememberedRowsSongInLandscapeFreePlayAndNothingWithoutOne) {
    LevelController* level = Level();
    GameObject::Create("Screen")->AddComponent<SceneController>();
    SelectTapAreaControlMode* c = Chooser();
    // No row has been clicked yet, so there is no song to start. Sixty frames leave time for a
    // wrong start to show.
    c->OnPlaySong();
    Frames(60);
    EXPECT_NE(level->gameMode, GameMode::FreePlayLandscape);

    GameObject* rowObject = GameObject::Create("Row");
    auto* row = rowObject->AddComponent<GameLandscapeSongUI>();
    row->songID = "wide";
    // Clicking the row only opens the panel and remembers the row. The song starts with
    // OnPlaySong.
    row->OnClick();
    EXPECT_TRUE(c->container->activeSelf());
    EXPECT_EQ(c->songUI.get(), row);
    c->OnPlaySong();
    Frames(60);
    EXPECT_EQ(level->gameMode, GameMode::FreePlayLandscape);
    ASSERT_TRUE(level->GetCurrentSong());
    EXPECT_EQ(level->GetCurrentSong()->id, "wide");
    c->Hide();
    EXPECT_FALSE(c->container->activeSelf());

    // A row of a song the catalogue lacks starts nothing.
    level->gameMode = GameMode::FreePlay;
    row->songID = "gone";
    // Called on the row directly, past the chooser. The mode was set back to FreePlay first, so an
    // unwanted start would be seen as a change to landscape.
    row->StartPlaySong();
    Frames(60);
    EXPECT_EQ(level->gameMode, GameMode::FreePlay);
}

TEST_F(TapAreaChooserFpsTest, ButtonGroupsStartHiddenAndFollowTheirSwitches) {
    GameObject* root = GameObject::Create("Groups");
    root->SetActive(false);
    auto* groups = root->AddComponent<TapAreaGroupButton>();
    GameObject* left = GameObject::Create("Left");
    GameObject* right = GameObject::Create("Right");
    groups->groupButtonLeft = left;
    groups->groupButtonRight = right;
    // Both groups are assigned while still visible, so finding them hidden after this line shows
    // that the activation did it.
    root->SetActive(true);
    EXPECT_EQ(TapAreaGroupButton::ins.get(), groups);
    EXPECT_FALSE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());
    groups->SetGroupLeftActive(true);
    EXPECT_TRUE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());
    groups->SetGroupRightActive(true);
    // The right group is switched on and the left off in turn, which would reveal a switch that
    // also moves the other side.
    groups->SetGroupLeftActive(false);
    EXPECT_FALSE(left->activeSelf());
    EXPECT_TRUE(right->activeSelf());
}

TEST_F(TapAreaChooserFpsTest, TheRateIsTheRefreshFramesOwnOncePerRealSecondAlsoWhilePaused) {
    FpsCounter* counter = Counter();
    EXPECT_EQ(FpsCounter::ins.get(), counter);
    // One frame of 0.0169 s gives 1 / 0.0169 = 59.17, shown as 59.
    Frames(1, 0.0169);
    EXPECT_EQ(counter->_fpsText->text, "v4.6.0 FPS: 59");
    EXPECT_TRUE(counter->_fpsText->gameObject()->activeSelf());
    // Within the second nothing changes.
    Frames(30, 0.01);
    EXPECT_EQ(counter->_fpsText->text, "v4.6.0 FPS: 59");
    // Paused: the real clock still refreshes it.
    engine::Time::setTimeScale(0);
    // The 30 frames before add up to 0.3 s and these 80 to 0.8 s, so 1.1 s have passed and a
    // refresh is due. Each frame lasts 0.01 s, giving 100. The time scale of 0 must not stop this.
    Frames(80, 0.01);
    EXPECT_EQ(counter->_fpsText->text, "v4.6.0 FPS: 100");
    // A frame of no length waits for the next one.
    counter->_fpsText->text = "";
    // Setting the next refresh to 0 makes one due on the very next frame, without waiting out the
    // second.
    counter->nextRefreshTime = 0;
    // A length of 0 has no rate, since it would mean dividing by zero. The refresh time stays at 0
    // too, so the next frame, 1 / 0.02 = 50, refreshes at once.
    Frames(1, 0.0);
    EXPECT_EQ(counter->_fpsText->text, "");
    EXPECT_FLOAT_EQ(counter->nextRefreshTime, 0);
    Frames(1, 0.02);
    EXPECT_EQ(counter->_fpsText->text, "v4.6.0 FPS: 50");
    // Not counting: no refresh.
    counter->isCounting = false;
    // A refresh is due again, and this frame would show 59. The text stays at 50 because counting
    // is off.
    counter->nextRefreshTime = 0;
    Frames(1, 0.0169);
    EXPECT_EQ(counter->_fpsText->text, "v4.6.0 FPS: 50");
}

TEST_F(TapAreaChooserFpsTest, TheTextShowsOnlyWithTheFrameRateAndHudSwitchesOn) {
    struct Case {
        bool fps, hud, shown;
    };
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        // Both switches are set before the counter is created, because it decides at its start
        // whether the text is visible.
        SettingController::IsShowFPS(c.fps);
        SettingController::IsShowHUD(c.hud);
        FpsCounter* counter = Counter();
        Frames(1);
        EXPECT_EQ(counter->_fpsText->gameObject()->activeSelf(), c.shown) << c.fps << c.hud;
        // A direct call shows the text even where the switches had hidden it.
        counter->ShowFPS(true);
        EXPECT_TRUE(counter->_fpsText->gameObject()->activeSelf());
        engine::Object::Destroy(counter->gameObject());
        // Lets the destruction finish before the next pass creates its own counter.
        Frames(1);
    }
}

}  // namespace
