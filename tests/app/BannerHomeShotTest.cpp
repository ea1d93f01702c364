// The home screen's full-screen banner: fetched through the remote configuration's "banner"
// list, drawn by the window over the home screen, closed by its button or the back key.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameScenesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "frame/ui/ExitGamePopup.h"
#include "services/FrcUpdt.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILayout.h"
#include "services/BannerAds.h"
#include "services/RemoteConfigService.h"
#include "support/DesignEvents.h"
#include "support/LocalHttpServer.h"
#include "support/WindowShot.h"

namespace {

using engine::Color32;
using engine::Rect;

std::string RedPng() {
    engine::Texture2D t(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) t.SetPixel(x, y, {220, 20, 20, 255});
    return t.EncodeToPNG();
}

class BannerHomeShotTest : public scenetest::GameScenesTest {
protected:
    void SetUp() override {
        GameScenesTest::SetUp();
        server.server().Get("/banner.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(RedPng(), "image/png");
        });
        server.Start();
        // The live remote values: the web banners from the configuration service, and its list.
        nlohmann::json banner = {{"list",
                                  {{{"gameId", "Android"},
                                    {"adsId", "home-fullscreen"},
                                    {"url", "https://promo.example.invalid/play"},
                                    {"imageUrl", server.Url("/banner.png")},
                                    {"text", "Play Tidewalk today"}}}}};
        nlohmann::json values = {{"UNAB", 1}, {"ISGBANNERFU", 1}, {"ISCLLAPI", 1}, {"banner", banner}};
        std::ofstream(dataDir() + "/" + RemoteConfigService::FILE_NAME) << values.dump();
    }
    // The home screen with its banner up and its picture in (nullptr when it did not come).
    BannerAds* HomeWithBanner() {
        if (!StartAtHome()) {
            ADD_FAILURE() << "the home boot did not finish";
            return nullptr;
        }
        BannerAds* slot = nullptr;
        testsupport::StepFramesUntil([&] {
            for (BannerAds* s : engine::FindObjectsOfType<BannerAds>())
                if (s->id == BannerAds::FULLSCREEN_ID && s->image && s->image->sprite) slot = s;
            return slot != nullptr;
        });
        if (!slot) ADD_FAILURE() << "the full-screen banner did not show its picture";
        // The loading overlay fades out over the home screen first.
        Frames(120);
        return slot;
    }
    static Rect RectOf(const engine::GameObject* go) {
        return engine::UILayout::ScreenRect(go->GetComponent<engine::RectTransform>());
    }
    static Color32 At(const engine::Texture2D& picture, int x, int y) {
        return picture.GetPixel(x, picture.height() - 1 - y);
    }
    template <class Match>
    static int Count(const engine::Texture2D& picture, Rect r, Match match) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                if (match(At(picture, x, y))) ++n;
        return n;
    }
    static int Area(Rect r) { return static_cast<int>(r.width * r.height); }

    testsupport::LocalHttpServer server;
};

TEST_F(BannerHomeShotTest, TheWindowDrawsTheBannerOverTheHomeScreen) {
    BannerAds* slot = HomeWithBanner();
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(slot->gShow->activeSelf());
    EXPECT_EQ(slot->text->text, "Play Tidewalk today");

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/banner.png", 6, picture));
    // The picture fills its tap area in red.
    const Rect image = RectOf(slot->image->gameObject());
    EXPECT_GT(Count(picture, image, [](Color32 p) { return p.r > 180 && p.g < 70 && p.b < 70; }), Area(image) * 9 / 10);
    // Its text is written in light letters under it.
    const Rect text = RectOf(slot->text->gameObject());
    EXPECT_GT(Count(picture, text, [](Color32 p) { return p.r > 200 && p.g > 200 && p.b > 200; }), 150);
    // The close button in the corner is the dialogs' blue with its light X.
    const Rect close = RectOf(slot->gShow->transform()->Find("Close")->gameObject());
    EXPECT_GT(Count(picture, close, [](Color32 p) { return p.b > 170 && p.r < 90; }), Area(close) / 2);
    // Around it the screen is dimmed: the home screen's label does not show through.
    EXPECT_GT(Count(picture, {10, 10, 80, 80}, [](Color32 p) { return p.r < 50 && p.g < 50 && p.b < 50; }), 6000);
}

TEST_F(BannerHomeShotTest, ItsCloseButtonOrTheBackKeyLeaveItAndATapOpensItsLink) {
    BannerAds* slot = HomeWithBanner();
    ASSERT_NE(slot, nullptr);
    engine::Button* tap = slot->gShow->transform()->Find("TapArea")->gameObject()->GetComponent<engine::Button>();
    tap->Click();
    EXPECT_EQ(engine::Application::lastOpenedURL(), "https://promo.example.invalid/play");
    EXPECT_TRUE(testsupport::HasEventId(dataDir(), "BannerAds:Click-home-fullscreen"));
    // The back key closes it, and does not ask to quit then; once it is gone it does.
    auto* exit = engine::FindObjectOfType<ExitGamePopup>();
    ASSERT_NE(exit, nullptr);
    engine::Input::InjectKeyDown("escape");
    Frames(1);
    EXPECT_FALSE(slot->gShow->activeSelf());
    EXPECT_FALSE(exit->gShow->activeSelf());
    engine::Input::InjectKeyDown("escape");
    Frames(1);
    EXPECT_TRUE(exit->gShow->activeSelf());
    exit->Hide();

    // Shown again by hand, its close button closes it too.
    slot->gShow->SetActive(true);
    Click("Close");
    EXPECT_FALSE(slot->gShow->activeSelf());
    // The home screen's tap target answers again.
    EXPECT_NE(FindButton("TapToPlay"), nullptr);
}

TEST_F(BannerHomeShotTest, TheForcedUpdateOverlayIsBlackWithItsMessageInTheMiddle) {
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    // Something bright underneath, which the overlay must cover.
    engine::GameObject* under = engine::GameObject::Create("Under");
    under->AddComponent<engine::RectTransform>();
    auto* canvas = under->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 50;
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    panel->transform()->SetParent(under->transform(), false);
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    panel->AddComponent<engine::Image>()->color = engine::Color::white();
    auto* update = engine::GameObject::Create("FrcUpdt")->AddComponent<FrcUpdt>();
    BannerData data;
    data.adsId = "force-update";
    data.url = "https://store.example.invalid/new";
    update->SetData(data);
    Frames(1);

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/update.png", 6, picture));
    const Rect message = RectOf(update->transform()->Find("ForceUpdateButton/Text")->gameObject());
    auto black = [](Color32 p) { return p.r < 20 && p.g < 20 && p.b < 20; };
    auto light = [](Color32 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    // Black everywhere outside the message, which is written in light letters.
    EXPECT_GT(Count(picture, {0, 0, 540, 300}, black), 540 * 300 * 99 / 100);
    EXPECT_GT(Count(picture, {0, 660, 540, 300}, black), 540 * 300 * 99 / 100);
    EXPECT_GT(Count(picture, message, light), 400);
    EXPECT_GT(message.width, 200);
}

}  // namespace
