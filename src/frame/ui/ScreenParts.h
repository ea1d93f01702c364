#pragma once
// The pieces the built-in screens are made of when the build has no packaged template for them:
// rectangles, labels and buttons on a dark panel, the scene's dialog and the exit prompt. The
// scene builders of every folder above the frame use them.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine
class ExitGamePopup;

namespace screenparts {

// The built-in screens' panels under their white labels.
inline constexpr engine::Color kButtonColor{0.22f, 0.32f, 0.58f, 1};
inline constexpr engine::Color kPanelColor{0.14f, 0.14f, 0.2f, 0.96f};
inline constexpr int kPopupSortingOrder = 300;
// Colours of the small dialogs: a dark box, blue buttons, white texts.
inline constexpr engine::Color kDialogBox{0.16f, 0.17f, 0.22f, 1.0f};
inline constexpr engine::Color kDialogButton{0.22f, 0.45f, 0.85f, 1.0f};

// A UI object under `parent` with a rectangle of its own.
engine::GameObject* CreateRect(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                               engine::Vector2 position);
// A centred label stretched over `go`.
engine::Text* AddLabel(engine::GameObject* go, const std::string& text);
// A button on a panel with a label; the label is handed back through `label` when asked.
engine::Button* CreateButton(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                             engine::Vector2 position, const std::string& text, engine::Text** label = nullptr);
// A button in the small dialogs' blue.
engine::Button* DialogButton(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                             engine::Vector2 position, const std::string& text);

}  // namespace screenparts

// The scene's dialog from the packaged template; without a usable one, a panel with a title, a
// message, an icon and two buttons, hidden.
void CreateCommonPopup();

// The exit confirmation the home and mode-select screens place: a dimmed screen with a box,
// the question and yes and no buttons, hidden until the back key.
ExitGamePopup* CreateExitGamePopup();
