/*
 * Keeps a key bound to the screen centre of this object's rectangle, checking every LateUpdate so
 * the binding follows layout changes.
 */
#include "menus/MenuKeyBinding.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

void MenuKeyBinding::LateUpdate() {
    if (key.empty()) return;
    const auto* rt = GetComponent<engine::RectTransform>();
    if (!rt) return;
    const engine::Rect r = engine::UILayout::ScreenRect(rt);
    const engine::Vector2 middle{r.x + r.width / 2, r.y + r.height / 2};
    // Rebinds if the rectangle moved or if the key was unbound or pointed elsewhere in the
    // meantime.
    if (bound_ && middle == point_) {
        engine::Vector2 current;
        if (engine::Input::TryGetKeyBinding(key, current) && current == point_) return;
    }
    engine::Input::BindKey(key, middle);
    bound_ = true;
    point_ = middle;
}

void MenuKeyBinding::OnDisable() { Unbind(); }

void MenuKeyBinding::Unbind() {
    if (!bound_) return;
    engine::Vector2 current;
    // Removes the binding only while it still holds this object's point, leaving one made by
    // another object.
    if (engine::Input::TryGetKeyBinding(key, current) && current == point_) engine::Input::UnbindKey(key);
    bound_ = false;
}
