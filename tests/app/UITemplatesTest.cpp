// The packaged UI templates: each loads with its references wired, the overlays and the
// toast build from them, the language list builds its tabs, the dialog answers taps through
// the event system, and broken templates fall back to the built-in layouts.
#include "app/GameRegistration.h"
#include "frame/ui/UITemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "frame/FrameTypes.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILayout.h"
#include "frame/scenes/AlphaLoading.h"
#include "frame/ui/CommonPopup.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/LanguageSettingPopup.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/ui/SettingController.h"
#include "frame/ui/TabController.h"
#include "frame/ui/TabHeader.h"
#include "frame/ui/Toast.h"
#include "frame/ui/ToastManager.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

class UITemplatesTest : public testsupport::EngineTest {
protected:
    // The base fixture is set up first. The types are registered before a test instantiates a
    // template, because the prefabs name their components by type, and the event system is reset
    // so that taps start from a clear state.
    void SetUp() override {
        EngineTest::SetUp();
        app::RegisterAllTypes();
        engine::EventSystem::Reset();
    }
    void TearDown() override {
        // One test points the assets path at a temporary folder of its own. The path is a
        // process-wide setting, so it is set again here before the next test loads a template.
        engine::Application::SetStreamingAssetsPath("");
        EngineTest::TearDown();
    }
    static int Order(GameObject* go) { return go->GetComponent<engine::Canvas>()->sortingOrder; }
    // Press and release are stamped 0.01 and 0.05 seconds after the current unscaled time, so both
    // lie ahead of the frames that follow. Five frames at 60 a second last about 0.083 seconds,
    // long enough to deliver both. Callers can check the effect of the tap as soon as this
    // returns.
    void TapAt(engine::Vector2 at) {
        const double now = engine::Time::unscaledTime();
        engine::Input::InjectTap(0, at, now + 0.01, now + 0.05);
        Frames(5);
    }
    // Takes the rectangle from the layout and not from fixed numbers, so the taps follow a
    // template whose positions change: x 100 and width 200 give 200.
    static engine::Vector2 Centre(GameObject* go) {
        const engine::Rect r = engine::UILayout::ScreenRect(go->GetComponent<engine::RectTransform>());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

TEST_F(UITemplatesTest, EachTemplateLoadsWithItsReferencesWired) {
    // The capture is opened before the first template is loaded, since the last check of the test
    // wants no warning and no error from any of the loads.
    engine::LogCapture log;
    GameObject* scene = UITemplate::Instantiate(SceneLoading::TemplateResource);
    ASSERT_NE(scene, nullptr);
    auto* overlay = scene->GetComponent<SceneLoading>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->loadingText && overlay->bg && overlay->content && overlay->loadingImage);
    EXPECT_EQ(overlay->loadingSprites.size(), 3u);
    for (const auto& sprite : overlay->loadingSprites) ASSERT_TRUE(sprite && sprite->texture);

    GameObject* alpha = UITemplate::Instantiate(AlphaLoading::TemplateResource);
    ASSERT_NE(alpha, nullptr);
    ASSERT_NE(alpha->GetComponent<AlphaLoading>(), nullptr);
    EXPECT_TRUE(alpha->GetComponent<AlphaLoading>()->bg && alpha->GetComponent<AlphaLoading>()->loadingText);

    GameObject* toast = UITemplate::Instantiate(ToastManager::ToastResource);
    ASSERT_NE(toast, nullptr);
    ASSERT_NE(toast->GetComponent<Toast>(), nullptr);
    // The `true` lets the search find a text on an inactive child as well.
    EXPECT_NE(toast->GetComponentInChildren<engine::Text>(true), nullptr);

    GameObject* dialog = UITemplate::Instantiate(CommonPopup::TemplateResource);
    ASSERT_NE(dialog, nullptr);
    auto* popup = dialog->GetComponent<CommonPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->container && popup->titleText && popup->messageText && popup->buttonClose && popup->icon);
    EXPECT_TRUE(popup->button1 && popup->button2 && popup->button3 && popup->button4);
    EXPECT_TRUE(popup->button1Text && popup->button2Text && popup->button3Text && popup->button4Text);
    EXPECT_TRUE(popup->iconGame && popup->iconNoWifi);

    GameObject* languages = UITemplate::Instantiate("Prefabs/LanguageSettingPopup");
    ASSERT_NE(languages, nullptr);
    auto* list = languages->GetComponent<LanguageSettingPopup>();
    EXPECT_TRUE(list->tabHeaderTemplate && list->container && list->tabController);

    // Toasts draw over every other canvas.
    GameObject* holder = UITemplate::Instantiate(ToastManager::HolderResource);
    ASSERT_NE(holder, nullptr);
    // The comparison is strict, as an equal sorting order would not settle which canvas lies on
    // top.
    for (GameObject* other : {scene, alpha, dialog, languages}) EXPECT_GT(Order(holder), Order(other));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
}

TEST_F(UITemplatesTest, TheSceneOverlayFromItsTemplateShowsOneOfItsPictures) {
    SceneLoading* overlay = SceneLoading::Instance();
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(overlay->loadingSprites.size(), 3u);
    // The picture is looked up among the three sprites, without asking which one it is. Ten rounds
    // give a pick outside the list several chances to show itself.
    for (int i = 0; i < 10; ++i) {
        overlay->StartLoading();
        const auto& sprites = overlay->loadingSprites;
        EXPECT_NE(std::find(sprites.begin(), sprites.end(), overlay->loadingImage->sprite), sprites.end());
        EXPECT_TRUE(overlay->bg->activeSelf());
    }
    // A toast from its template lands under the holder's canvas, its background fitted to the text.
    ToastManager::Instance()->showToast("Hello");
    ASSERT_NE(ToastManager::Instance()->holder(), nullptr);
    EXPECT_EQ(Order(ToastManager::Instance()->holder()), ToastManager::HolderSortingOrder);
    // The size is read after a few frames and not straight after showToast, so the toast has had
    // time to be laid out around its text.
    Frames(4);
    GameObject* toast = ToastManager::Instance()->pool().activeObjects().back().get();
    engine::Text* label = toast->GetComponent<Toast>()->label();
    // The margin is added once to the width and once to the height: with a margin of 20, a label
    // of 80 by 30 would give a background of 100 by 50.
    EXPECT_EQ(engine::UILayout::Size(toast->GetComponent<engine::RectTransform>()),
              (engine::Vector2{label->preferredWidth() + Toast::LabelMargin, label->preferredHeight() + Toast::LabelMargin}));
}

TEST_F(UITemplatesTest, BrokenTemplatesFallBackToTheBuiltInLayouts) {
    testsupport::TempDir assets;
    engine::Application::SetStreamingAssetsPath(assets.path());
    // Two kinds of damage are covered: this file cannot be parsed at all, while the next one is
    // valid JSON that names an unknown component type. Both are written before the overlays are
    // first asked for, and after the assets path points here.
    std::ofstream(assets / "SceneLoadingCanvas.prefab") << "{ not json";
    std::ofstream(assets / "AlphaLoadingCanvas.prefab")
        << R"({ "name": "A", "components": [ { "type": "AlphaLoading" }, { "type": "NoSuchWidget" } ] })";
    engine::LogCapture log;
    SceneLoading* scene = SceneLoading::Instance();
    ASSERT_NE(scene, nullptr);
    // Only the fields of the built-in layout are checked here; the pictures that come with the
    // packaged template are not expected.
    EXPECT_TRUE(scene->loadingText && scene->bg && scene->content);
    AlphaLoading* alpha = AlphaLoading::Instance();
    ASSERT_NE(alpha, nullptr);
    EXPECT_TRUE(alpha->bg && alpha->loadingText);
    EXPECT_TRUE(log.Contains("unknown component type 'NoSuchWidget'"));
    EXPECT_TRUE(log.Contains("SceneLoadingCanvas.prefab"));
    // A reference to an object the template lacks leaves the field empty, with a log line.
    std::ofstream(assets / "Dialog.prefab")
        << R"({ "name": "D", "components": [ { "type": "CommonPopup", "container": "Nope" } ] })";
    // The template still loads: a bad reference costs just the one field, not the whole object.
    GameObject* dialog = UITemplate::Instantiate("Dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->GetComponent<CommonPopup>()->container);
    EXPECT_TRUE(log.Contains("no object at 'Nope'"));
}

TEST_F(UITemplatesTest, LanguageListBuildsOneTabPerLanguageAndFollowsTheChoice) {
    // With an argument this stores the language, without one it reads it. It is stored before the
    // list is built, so the first build must turn on tab 1 and no other.
    SettingController::CurrentLanguage(1);
    GameObject* root = UITemplate::Instantiate("Prefabs/LanguageSettingPopup");
    auto* list = root->GetComponent<LanguageSettingPopup>();
    Frames(2);
    const auto& names = GameSettings::LANGUAGE_NAMES;
    ASSERT_EQ(list->tabHeaders.size(), names.size());
    // The fixed number guards the indexes 5 and 9 used below.
    ASSERT_EQ(names.size(), 11u);
    // Counts the tabs that are on. A result of 1 next to an active expected tab proves that the
    // previous one was turned off.
    auto onCount = [&] {
        return std::count_if(list->tabHeaders.begin(), list->tabHeaders.end(), [](const auto& t) { return t->active; });
    };
    for (size_t i = 0; i < names.size(); ++i) {
        TabHeader* tab = list->tabHeaders[i].get();
        EXPECT_EQ(tab->text->text, names[i]);
        EXPECT_EQ(tab->transform()->parent(), list->container->transform());
        EXPECT_EQ(tab->active, i == 1) << i;
    }
    EXPECT_EQ(list->tabController->tabs.size(), names.size());

    // A tap on "日本語" (laid out in its column) stores its index and turns the others off.
    TabHeader* japanese = list->tabHeaders[5].get();
    ASSERT_EQ(japanese->text->text, "日本語");
    TapAt(Centre(japanese->gameObject()));
    EXPECT_EQ(SettingController::CurrentLanguage(), 5);
    EXPECT_TRUE(japanese->active);
    EXPECT_EQ(onCount(), 1);

    // Chosen elsewhere: closing and opening the list turns the stored language's tab on.
    SettingController::CurrentLanguage(9);
    // Changing the stored language does not go through a tab, so the list is hidden and shown
    // again to make it read the value anew.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_TRUE(list->tabHeaders[9]->active);
    EXPECT_EQ(list->tabHeaders[9]->text->text, "Tiếng Việt");
    EXPECT_EQ(onCount(), 1);

    // Building again adds nothing.
    list->BuildLanguageTabs();
    // Both the list of headers and the children of the container are counted, as duplicates could
    // show up in either one.
    EXPECT_EQ(list->tabHeaders.size(), names.size());
    EXPECT_EQ(list->container->transform()->childCount(), static_cast<int>(names.size()));
}

TEST_F(UITemplatesTest, LanguageListWithoutTemplateLogsAndBuildsNothing) {
    engine::LogCapture log;
    GameObject* go = GameObject::Create("Languages");
    auto* list = go->AddComponent<LanguageSettingPopup>();
    // The container is given and the tab header template is left out, so the missing template
    // alone must stop the build.
    list->container = GameObject::Create("List");
    Frames(2);
    EXPECT_TRUE(list->tabHeaders.empty());
    EXPECT_FALSE(list->isBuilt);
    EXPECT_TRUE(log.Contains("no tab header template or no container"));
}

TEST_F(UITemplatesTest, DialogAnswersTapsInsideAndOutsideItsPanel) {
    GameObject* root = UITemplate::Instantiate(CommonPopup::TemplateResource);
    auto* popup = root->GetComponent<CommonPopup>();
    Frames(1);
    int yes = 0;
    popup->Show("Title", "Message", "Yes", [&] { ++yes; }, true);
    Frames(1);
    ASSERT_TRUE(popup->IsOpen());
    // One action was passed to Show, so the second button has to be hidden.
    EXPECT_FALSE(popup->button2->gameObject()->activeSelf());

    TapAt(Centre(popup->button1->gameObject()));
    // The counter shows that one tap runs the action exactly once.
    EXPECT_EQ(yes, 1);
    EXPECT_TRUE(popup->IsOpen());  // actions close the dialog themselves
    TapAt(Centre(popup->messageText->gameObject()));  // on the panel: nothing
    EXPECT_TRUE(popup->IsOpen());
    TapAt({10, 10});  // on buttonClose, outside the panel
    EXPECT_FALSE(popup->IsOpen());

    // The last argument decides about taps outside the panel: with true the tap at 10, 10 closed
    // the dialog above, with false the same tap leaves it open.
    popup->Show("Title", "Message", false);
    TapAt({10, 10});
    EXPECT_TRUE(popup->IsOpen());
}

}  // namespace
