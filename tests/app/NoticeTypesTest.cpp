// The notice, support, rate and battle components as templates hold them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/GameRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/UI.h"
#include "frame/ui/ExitGamePopup.h"
#include "frame/core/NetworkConnectionStatus.h"
#include "frame/ui/RatePopup.h"
#include "modes/battle/TwoBrakkanHealthBar.h"
#include "support/EngineFixture.h"

namespace {

using nlohmann::json;

// The tests write a template as JSON, instantiate it through Prefab and check that references and
// plain values reached the component fields. They then run a frame or call a component, to show
// that the bound objects are the ones it really works on.
class NoticeTypesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Registration comes before a template is instantiated, because the JSON names its
        // components by type text such as "ExitGamePopup".
        app::RegisterAllTypes();
    }
    // Builds one template node. Callers pass json::array explicitly, because nlohmann::json turns
    // a braced list of pairs that start with a string into an object, not an array.
    static json Child(const std::string& name, json components, json children = json::array()) {
        return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
    }
};

TEST_F(NoticeTypesTest, AnExitPopupTemplateBindsItsButtonsAndShowsOnTheBackKey) {
    // A ref is a path below the template's root, such as Show/Yes. With a component name it binds
    // that component; without one, as for gShow, it binds the object itself.
    const json exit = Child(
        "Exit",
        json::array({{{"type", "ExitGamePopup"},
                      {"gShow", {{"ref", "Show"}}},
                      {"btnYes", {{"ref", "Show/Yes"}, {"component", "Button"}}},
                      {"btnNo", {{"ref", "Show/No"}, {"component", "Button"}}}},
                     {{"type", "NetworkConnectionStatus"},
                      {"checkNetworkURL", "https://ping.example.invalid"},
                      {"checkNetworkCount", 5},
                      {"checkNetworkTime", 2.5}}}),
        json::array({Child("Show", json::array(),
                           json::array({Child("Yes", json::array({{{"type", "Button"}}})),
                                        Child("No", json::array({{{"type", "Button"}}}))}))}));
    engine::GameObject* made = engine::Instantiate(*engine::Prefab::FromJson(exit, "Prefabs/Exit"));
    ASSERT_NE(made, nullptr);
    auto* popup = made->GetComponent<ExitGamePopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->gShow);
    ASSERT_TRUE(popup->btnNo);
    // The key is injected before the frame, since the popup reacts to it while the frame runs. The
    // click on No needs no frame: Invoke calls its listeners at once.
    engine::Input::InjectKeyDown("escape");
    Frames(1);
    EXPECT_TRUE(popup->gShow->activeSelf());
    popup->btnNo->onClick.Invoke();
    EXPECT_FALSE(popup->gShow->activeSelf());

    const auto* network = made->GetComponent<NetworkConnectionStatus>();
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->checkNetworkURL, "https://ping.example.invalid");
    EXPECT_EQ(network->checkNetworkCount, 5);
    EXPECT_FLOAT_EQ(network->checkNetworkTime, 2.5f);
}

TEST_F(NoticeTypesTest, RatePopupAndBattleBarTemplatesLoadTheirReferences) {
    // The popup's status and the bar's txtPlayerScoreRatio both refer to the Text on Status, so
    // what one component writes can be read through the other.
    const json root = Child(
        "Root",
        json::array({{{"type", "RatePopup"},
                      {"status", {{"ref", "Status"}, {"component", "Text"}}},
                      {"btnYes", {{"ref", "Yes"}, {"component", "Button"}}},
                      {"btnNo", {{"ref", "No"}, {"component", "Button"}}}},
                     {{"type", "TwoBrakkanHealthBar"},
                      {"fillImage", {{"ref", "Fill"}, {"component", "Image"}}},
                      {"txtPlayerScoreRatio", {{"ref", "Status"}, {"component", "Text"}}}}}),
        json::array({Child("Status", json::array({{{"type", "Text"}}})),
                     Child("Yes", json::array({{{"type", "Button"}}}),
                           json::array({Child("Label", json::array({{{"type", "Text"}}}))})),
                     Child("No", json::array({{{"type", "Button"}}})),
                     Child("Fill", json::array({{{"type", "Image"}}}))}));
    engine::GameObject* made = engine::Instantiate(*engine::Prefab::FromJson(root, "Prefabs/Rate"));
    ASSERT_NE(made, nullptr);
    auto* rate = made->GetComponent<RatePopup>();
    ASSERT_NE(rate, nullptr);
    ASSERT_TRUE(rate->status);
    ASSERT_TRUE(rate->btnYes);
    EXPECT_TRUE(rate->btnNo);
    // The template gives its texts no content. The question and the button caption appear once the
    // popup has had its first frame.
    Frames(1);
    EXPECT_EQ(rate->status->text, RatePopup::enjoy);
    // The caption is read from the Text on the button's first child, so a template has to keep the
    // label at index 0.
    const auto* label = rate->btnYes->transform()->GetChild(0)->GetComponent<engine::Text>();
    EXPECT_EQ(label->text, "Có chứ <3");
    auto* bar = made->GetComponent<TwoBrakkanHealthBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->fillImage);
    // The bar now overwrites the popup's question in the shared Text, which proves that its
    // reference was bound although the field is never checked directly.
    bar->UpdateScoreRatioText(1.5f, 1.0f);
    EXPECT_EQ(rate->status->text, "Score x1.5");
}

}  // namespace
