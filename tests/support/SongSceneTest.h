#pragma once
// Base of the tests of a song's way into and through its game scene (the engine fixture puts
// the settings, the level state and the live play back before and after each test): the
// scene's dialog, the CommonPopup a failed song download asks through, built by hand.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "frame/ui/CommonPopup.h"
#include "support/EngineFixture.h"

namespace testsupport {

class SongSceneTest : public EngineTest {
protected:
    // The dialog with its container and message text, closed.
    static CommonPopup* CreatePopup() {
        engine::GameObject* root = engine::GameObject::Create("CommonPopup");
        auto* popup = root->AddComponent<CommonPopup>();
        engine::GameObject* container = engine::GameObject::Create("Container");
        container->transform()->SetParent(root->transform(), false);
        popup->container = container;
        engine::GameObject* message = engine::GameObject::Create("Message");
        message->transform()->SetParent(container->transform(), false);
        popup->messageText = message->AddComponent<engine::Text>();
        container->SetActive(false);
        return popup;
    }
};

}  // namespace testsupport
