#pragma once
// The parts the selection lists built in code share (the character lists and the skin lists):
// their colours, a label of a given size and a button wired to a component's step.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "frame/ui/ScreenParts.h"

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

}  // namespace selectionparts
