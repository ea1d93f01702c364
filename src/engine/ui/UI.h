#pragma once
// UI components: images, raw images, texts (with rich-text colour tags), buttons, toggles,
// sliders and layout elements. The window front end draws them; headless they hold state.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Messages.h"
#include "engine/ui/PointerEvents.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Texture2D;

class Graphic : public Component {
public:
    Color color = Color::white();
    // Whether touches stop at this graphic (see EventSystem).
    bool raycastTarget = true;
    // Installs the event system, so touches reach the UI.
    void Awake() override;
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

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 24;
    // A font name ("Arial.ttf" is the built-in font; see Fonts).
    std::string font;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Wrap: lines break inside the rectangle's width. Overflow: only at line breaks.
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    // Truncate: lines below the rectangle are not drawn. Overflow: they are.
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    // With rich text, tags such as <color=#ff0000>...</color> are markup, not letters.
    bool supportRichText = true;

    // The text without rich-text tags (the text itself when rich text is off).
    std::string PlainText() const;
    // Byte ranges of PlainText() and the colour each is drawn in (<color=...> tags over `color`).
    struct ColorRun {
        size_t start, end;
        Color color;
    };
    std::vector<ColorRun> ColorRuns() const;
    // The lines as they are set inside the rectangle (wrapped at its width when it wraps).
    TextLayoutResult Layout() const;
    // The width the text needs with no wrapping, and the height it needs at the rectangle's
    // current width (measured in its font at its size; zero without a font file).
    float preferredWidth() const;
    float preferredHeight() const;
    // Sizes the rectangle to the preferred width, then to the preferred height at that width.
    void SetSizeToPreferred();
    // Where line `index` of a layout starts, from the rectangle's top-left corner (x right,
    // y down), following the alignment.
    Vector2 LineOrigin(const TextLayoutResult& layout, size_t index, Vector2 rectSize) const;

private:
    std::string Parse(std::vector<ColorRun>* runs) const;
};

// The colours a selectable tints its target graphic with, by state. The window draws the
// target graphic's own colour times the state's colour times the multiplier: the normal colour
// while it can be pressed, the disabled colour while it is not interactable.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    bool operator==(const ColorBlock&) const = default;
};

class Selectable : public Component {
public:
    bool interactable = true;
    ColorBlock colors;
    // The graphic the colours tint; empty: the graphic on the selectable's own object.
    Ref<Graphic> targetGraphic;
    void Awake() override;
    // The graphic tinted: targetGraphic, or the one on this object when that is empty.
    Graphic* TintedGraphic() const;
    // The tint of the current state with the multiplier applied (each channel at most 1).
    Color StateTint() const;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    // What a tap on the button does.
    void Click() {
        if (interactable && isActiveAndEnabled()) onClick.Invoke();
    }
    void OnPointerClick(const PointerEventData&) override { Click(); }
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    // A tap flips it.
    void OnPointerClick(const PointerEventData&) override {
        if (interactable && isActiveAndEnabled()) setIsOn(!isOn_);
    }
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

// A horizontal slider: a press or drag sets the value from the touch's place along its rectangle.
// Releasing the touch raises onPointerUp with the value at that moment, so a listener can act
// once per drag instead of once per change.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    void OnPointerDown(const PointerEventData& data) override { SetFromScreen(data.position); }
    void OnDrag(const PointerEventData& data) override { SetFromScreen(data.position); }
    void OnPointerUp(const PointerEventData&) override {
        if (interactable && isActiveAndEnabled()) onPointerUp.Invoke(value_);
    }
    Event<float> onPointerUp;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;
    float value() const { return value_; }
    void setValue(float v);
    void SetValueWithoutNotify(float v);

private:
    void SetFromScreen(Vector2 screenPoint);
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
