// The leaderboard, the home screen's cloud banner and the feedback form as the window draws
// them, on a virtual display, with their data from loopback services: this device's row in
// green with its score in thousands, the banner's icon from the server, and the form's
// drop-down list open over it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameRegistration.h"
#include "app/SupportScreens.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "frame/stores/StoreRegistry.h"
#include "menus/HomeController.h"
#include "menus/SubmitFeedbackUI.h"
#include "progression/LeaderboardScreen.h"
#include "services/CloudAdsBannerController.h"
#include "services/DeviceId.h"
#include "services/ImageLoader.h"
#include "services/ServiceSettings.h"
#include "support/LocalHttpServer.h"
#include "support/WindowShot.h"

namespace {

using engine::Color32;
using engine::Rect;

// Drives three screens in process against a loopback HTTP server, waits until their data has
// arrived, then photographs the window and counts colours inside the rectangles of live UI
// objects. The fixture points the service settings at the server and registers the game before a
// test opens its screen. Each test checks texts on the objects first and pixels afterwards, so a
// failure tells wrong data from wrong drawing. The green image made here is the icon the server
// hands out for the banner.
std::string GreenPng() {
    engine::Texture2D t(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) t.SetPixel(x, y, {30, 210, 60, 255});
    return t.EncodeToPNG();
}

// True when all three channels are under 90, which picks out dark lettering on the green, white
// and pale blue fills: pure green fails on its 255.
bool Dark(Color32 p) { return p.r < 90 && p.g < 90 && p.b < 90; }

class SocialScreenShotTest : public testsupport::WindowShotTest {
protected:
    // The server starts before its URLs are asked for, and the settings are complete before they
    // are overridden. The same values also go into services.json in the data folder, the folder
    // the pictures are written to.
    void SetUp() override {
        WindowShotTest::SetUp();
        server.Answer("/icon.png", 200, GreenPng());
        server.Start();
        ServiceSettings s;
        s.leaderboardUrl = server.Url("/leaderboard");
        s.supporterUrl = server.Url("/supporter");
        s.adsBannersUrl = server.Url("/adsBanners");
        s.tokenA = "0a1b2c3d-0000-4000-8000-00000000000a";
        s.tokenB = "0a1b2c3d-0000-4000-8000-00000000000b";
        ServiceSettings::Override(s);
        std::ofstream(dataDir() + "/services.json") << nlohmann::json{{"leaderboardUrl", s.leaderboardUrl},
                                                                      {"supporterUrl", s.supporterUrl},
                                                                      {"adsBannersUrl", s.adsBannersUrl},
                                                                      {"tokenA", s.tokenA},
                                                                      {"tokenB", s.tokenB}}
                                                           .dump();
        std::ofstream(dataDir() + "/remote_config.json") << R"({"ISCLLAPI": "1"})";
        GameSettings::IS_CALL_API_REQUEST = 1;
        app::RegisterAll();
        // The base fixture's camera goes before a test loads its scene, so it takes no part in the
        // pictures.
        engine::Object::Destroy(camera->gameObject());
    }
    // Settings are static, so they are put back here; otherwise a later test would inherit the
    // loopback addresses.
    void TearDown() override {
        WindowShotTest::TearDown();
        GameSettings::ResetToDefaults();
        ServiceSettings::Reset();
    }
    bool Shoot(const std::string& name, engine::Texture2D& picture) {
        return testsupport::ShootWindow(dataDir() + "/" + name, 6, picture);
    }
    // As a fixture member it is destroyed after TearDown, so it outlasts the test body and the
    // picture taken there.
    testsupport::RecordingHttpServer server{404, "{}"};
};

TEST_F(SocialScreenShotTest, TheLeaderboardShowsTheListWithThisDevicesRowGreen) {
    // The second entry carries this device's id but the name "old", while the profile name is set
    // to "Mia" below. The row has to show "Mia", which proves that the local name wins over the
    // one sent.
    server.Answer("/leaderboard/", 200,
                  R"({"gameMode":0,"topPlayers":[{"name":"Ann","playerId":"p1","score":1234567},
                     {"name":"old","playerId":")" + DeviceId::Get() + R"(","score":4200},
                     {"name":"<b>Bo</b>","playerId":"p3","score":0}]})");
    StoreRegistry::Instance->GetProfileStore()->SetPlayerName("Mia");
    // Mode and colour are static fields, set before the scene is loaded so that the screen finds
    // them when it starts.
    LeaderboardController::gameMode = GameMode::FreePlay;
    LeaderboardController::backgroundColor = engine::Color{0.12f, 0.1f, 0.24f, 1};
    engine::SceneManager::LoadScene(SceneController::SCENE_LEADERBOARD());
    LeaderboardController* screen = nullptr;
    // The rows depend on a reply that takes some frames to arrive, so the test steps until there
    // are three. The screen is looked up anew on each try, as it may not exist yet on the first.
    ASSERT_TRUE(testsupport::StepFramesUntil([&] {
        screen = engine::FindObjectOfType<LeaderboardController>();
        return screen && screen->Rows().size() == 3;
    }));
    Frames(2);
    const auto rows = screen->Rows();
    EXPECT_EQ(rows[0]->textPlayerScore->text, "1,234,567");
    EXPECT_EQ(rows[1]->txtPlayerName->text, "Mia");
    // Markup in a player's name has to stay as literal text.
    EXPECT_EQ(rows[2]->txtPlayerName->text, "<b>Bo</b>");

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(Shoot("leaderboard.png", picture));
    const Rect own = RectOf(rows[1]->gameObject());
    // Half the area is enough, because the lettering covers part of the fill.
    EXPECT_GT(Count(picture, own, Color32{0, 255, 0, 255}, 10), Area(own) / 2);
    EXPECT_GT(Count(picture, RectOf(rows[1]->txtPlayerName.get()), Dark), 30);
    const Rect first = RectOf(rows[0]->gameObject());
    EXPECT_GT(Count(picture, first, Color32{255, 255, 255, 255}, 10), Area(first) / 2);
    EXPECT_GT(Count(picture, RectOf(rows[0]->textPlayerScore.get()), Dark), 60);
    // The screen's colour from the button around the list.
    EXPECT_GT(Count(picture, {10, 10, 60, 60}, Color32{31, 26, 61, 255}, 10), 3000);
}

TEST_F(SocialScreenShotTest, TheHomeScreenShowsTheHomeBannerWithItsIconFromTheServer) {
    // The text holds a backslash followed by an n, not a line break: dump escapes the backslash
    // and parsing restores the two characters. The check on the slot's text expects them turned
    // into a real line break.
    server.Answer("/adsBanners", 200,
                  nlohmann::json{{"banners",
                                  {{{"id", "h1"},
                                    {"adsId", "home-banner"},
                                    {"text", "Try Tidewalk\\ntoday"},
                                    {"url", "https://promo.example.invalid/t"},
                                    {"imageUrl", server.Url("/icon.png")}}}}}
                      .dump());
    engine::SceneManager::LoadScene(app::StartSceneName());
    CloudAdsBannerItemController* slot = nullptr;
    // The tests run from the outside in, each guarding the next: controller, slot, active slot,
    // visible icon, loaded texture. Stopping earlier could photograph a banner without its
    // picture.
    ASSERT_TRUE(testsupport::StepFramesUntil([&] {
        auto* controller = engine::FindObjectOfType<CloudAdsBannerController>();
        slot = controller ? controller->homeAdsBanner.get() : nullptr;
        return slot && slot->gameObject()->activeInHierarchy() && slot->iconLoader->gameObject()->activeSelf() &&
               slot->iconLoader->rawImage->texture;
    }));
    EXPECT_EQ(slot->content->text, "Try Tidewalk\ntoday");
    // The loading overlay fades out over the home screen first.
    Frames(120);
    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(Shoot("home-banner.png", picture));
    const Rect icon = RectOf(slot->iconLoader.get());
    EXPECT_GT(Count(picture, icon, Color32{30, 210, 60, 255}, 12), Area(icon) * 9 / 10);
    EXPECT_GT(Count(picture, RectOf(slot->content.get()), Light), 100);
    const Rect strip = RectOf(slot->gameObject());
    // A third is enough for the strip's own colour, since icon and text lie over it.
    EXPECT_GT(Count(picture, strip, Color32{26, 31, 46, 255}, 14), Area(strip) / 3);
}

TEST_F(SocialScreenShotTest, TheFeedbackFormShowsItsDropDownOpen) {
    CustomerSupportController* support = app::OpenSupportScreen();
    Frames(1);
    support->ShowFeedbackScreen();
    SubmitFeedbackUI* form = support->submitFeedbackUI.get();
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return form->gameObject()->activeSelf(); }));
    Frames(60);  // the fade goes
    // The value is set before the list opens, so the list is built with Bug, the row at index 1,
    // as the chosen one.
    form->feedbackType->setValue(static_cast<int>(FeedbackType::Bug));
    form->feedbackType->Show();
    Frames(1);
    ASSERT_TRUE(form->feedbackType->IsExpanded());
    const auto rows = form->feedbackType->Rows();
    ASSERT_EQ(rows.size(), 3u);

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(Shoot("feedback.png", picture));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const Rect r = RectOf(rows[i]);
        // The chosen row has its own fill. The two fills differ by 51 in red, so with a tolerance
        // of 10 neither can pass for the other.
        const Color32 fill = i == 1 ? Color32{191, 217, 255, 255} : Color32{242, 242, 247, 255};
        EXPECT_GT(Count(picture, r, fill, 10), Area(r) / 2);
        EXPECT_GT(Count(picture, r, Dark), 20) << "no label";
    }
    // The list lies over the text field under it, and the caption shows the kind.
    EXPECT_EQ(form->feedbackType->captionText->text, "Bug");
    EXPECT_GT(Count(picture, RectOf(form->feedbackType.get()), Dark), 20);
}

}  // namespace
