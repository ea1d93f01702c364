#pragma once
// MenuKeyBinding: a keyboard key for a menu control. While its object is active the key is
// bound (engine::Input::BindKey) to the middle of the object's rectangle, so pressing it is a
// touch there and takes the same way through the UI as a tap or a click. The binding follows
// the rectangle when it moves and goes when the object is hidden (only while it is still this
// control's: another control may have bound the same key meanwhile).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class MenuKeyBinding : public engine::Component {
public:
    std::string key;

    void LateUpdate() override;
    void OnDisable() override;

private:
    void Unbind();
    bool bound_ = false;
    engine::Vector2 point_;
};
