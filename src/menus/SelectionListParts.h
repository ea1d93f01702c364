#pragma once
// The parts the selection lists built in code share (the character lists and the skin lists):
// their colours, a label of a given size and a button wired to a component's step; and the frame
// of the modes' own song list scenes.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/UIUtils.h"
#include "menus/MenuKeyBinding.h"

namespace selectionparts {

constexpr engine::Color kBarColor{0.12f, 0.13f, 0.2f, 1};
constexpr engine::Color kCellColor{0.26f, 0.3f, 0.46f, 1};
constexpr engine::Color kSelectColor{1.0f, 0.82f, 0.2f, 1};
constexpr engine::Color kInUseColor{0.2f, 0.7f, 0.35f, 1};
constexpr engine::Color kLockShade{0, 0, 0, 0.55f};
constexpr float kCellSize = 84;

// A label that lets touches through to what lies under it.
inline engine::Text* Label(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                           engine::Vector2 at, const std::string& text, int fontSize) {
    engine::Text* label = screenparts::AddLabel(screenparts::CreateRect(name, parent, size, at), text);
    label->fontSize = fontSize;
    label->raycastTarget = false;
    return label;
}

// A click runs the target's step while the target lives.
template <class T>
void OnClick(engine::Button* button, T* target, void (T::*handler)()) {
    engine::Ref<T> ref(target);
    button->onClick.AddListener([ref, handler] {
        if (T* t = ref.get()) (t->*handler)();
    });
}

// The frame a mode's own song list scene starts with: a camera, a full-screen backdrop carrying the
// list's screen component, its title, and a Back button (also taken by `backKey`) running the
// screen's Back while the screen lives.
template <class Screen>
Screen* BuildSongListFrame(const std::string& rootName, const std::string& title, engine::Color backdrop,
                           const std::string& backKey) {
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    engine::GameObject* root = UIUtils::CreateStretched(rootName);
    root->AddComponent<engine::Image>()->color = backdrop;
    auto* screen = root->AddComponent<Screen>();
    screenparts::AddLabel(screenparts::CreateRect("Title", root->transform(), {300, 50}, {0, 430}), title);
    engine::Button* back =
        screenparts::CreateButton("BackButton", root->transform(), {100, 50}, {-210, 430}, "Back");
    OnClick<Screen>(back, screen, &Screen::Back);
    back->gameObject()->AddComponent<MenuKeyBinding>()->key = backKey;
    return screen;
}

}  // namespace selectionparts
