#pragma once
// UI components: images, raw images, texts (with rich-text colour tags), buttons, toggles,
// sliders and layout elements. The window front end draws them; headless they hold state.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Messages.h"
#include "engine/Sprite.h"

namespace engine {

class Texture2D;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
};

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    float fillAmount = 1;
    bool preserveAspect = false;
    void SetNativeSize();
};

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;
};

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 24;
    std::string font;
    // The text without rich-text tags such as <color=#ff0000>...</color>.
    std::string PlainText() const;
};

class Selectable : public Component {
public:
    bool interactable = true;
};

class Button : public Selectable {
public:
    Event<> onClick;
    // What a tap on the button does.
    void Click() {
        if (interactable && isActiveAndEnabled()) onClick.Invoke();
    }
};

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    bool isOn() const { return isOn_; }
    void setIsOn(bool on) {
        if (on == isOn_) return;
        isOn_ = on;
        onValueChanged.Invoke(on);
    }
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

private:
    bool isOn_ = false;
};

class Slider : public Selectable {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;
    float value() const { return value_; }
    void setValue(float v);
    void SetValueWithoutNotify(float v);

private:
    float Clamp(float v) const;
    float value_ = 0;
};

class LayoutElement : public Component {
public:
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    bool ignoreLayout = false;
};

}  // namespace engine
