// Tab headers and their bar: colours and shown objects per state, and activating a tab
// through its controller turning the others off.
#include "frame/ui/TabHeader.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/TabController.h"
#include "support/EngineFixture.h"
#include "support/SceneObjects.h"

using engine::GameObject;
using testsupport::Child;

namespace {

class TabHeaderTest : public testsupport::EngineTest {
protected:
    // A tab with a text, two objects shown while active and one shown while inactive.
    static TabHeader* MakeTab(GameObject* parent, const std::string& name) {
        GameObject* go = Child(parent, name);
        auto* tab = go->AddComponent<TabHeader>();
        tab->text = Child(go, "Text")->AddComponent<engine::Text>();
        tab->listObjActive = {Child(go, "On1"), Child(go, "On2")};
        tab->objInActive = Child(go, "Off");
        return tab;
    }
};

void ExpectState(TabHeader* tab, bool on) {
    EXPECT_EQ(tab->active, on);
    for (const auto& shown : tab->listObjActive) EXPECT_EQ(shown->activeSelf(), on);
    EXPECT_EQ(tab->objInActive->activeSelf(), !on);
    const engine::Color expected = on ? engine::Color(160 / 255.0f, 221 / 255.0f, 1, 1) : engine::Color::white();
    EXPECT_NEAR(tab->text->color.r, expected.r, 1e-6);
    EXPECT_NEAR(tab->text->color.g, expected.g, 1e-6);
    EXPECT_NEAR(tab->text->color.b, expected.b, 1e-6);
    EXPECT_FLOAT_EQ(tab->text->color.a, 1);
}

TEST_F(TabHeaderTest, OnAndOffShowTheirObjectsAndColourTheText) {
    TabHeader* tab = MakeTab(GameObject::Create("Bar"), "Tab");
    tab->setActive(true);
    ExpectState(tab, true);
    tab->setActive(false);
    ExpectState(tab, false);
    // The colour follows the remote setting.
    GameSettings::TAB_ACTIVE_COLOR = {1, 0, 0, 1};
    tab->setActive(true);
    EXPECT_EQ(tab->text->color, (engine::Color{1, 0, 0, 1}));
    GameSettings::ResetToDefaults();
}

TEST_F(TabHeaderTest, ActivatingATabThroughTheBarTurnsTheOthersOff) {
    GameObject* bar = GameObject::Create("Bar");
    auto* controller = bar->AddComponent<TabController>();
    TabHeader* a = MakeTab(bar, "A");
    TabHeader* b = MakeTab(bar, "B");
    TabHeader* hidden = MakeTab(bar, "Hidden");
    hidden->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(controller->tabs.size(), 3u);  // inactive tabs are collected too
    EXPECT_EQ(a->controller(), controller);

    a->setActive(true);
    b->setActive(true);
    ExpectState(a, false);
    ExpectState(b, true);
    // Activating a tab that is already on does not clear the others first.
    a->active = true;
    b->setActive(true);
    EXPECT_TRUE(a->active);
    controller->DisableAllTab();
    ExpectState(a, false);
    ExpectState(b, false);
    ExpectState(hidden, false);
    // A tab without a bar only changes itself.
    TabHeader* alone = MakeTab(GameObject::Create("Alone"), "Tab");
    Frames(1);
    alone->setActive(true);
    ExpectState(alone, true);
    ExpectState(a, false);
}

}  // namespace
