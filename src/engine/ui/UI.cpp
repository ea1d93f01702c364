/*
 * Works out what the UI components show: a label's plain text, colour runs and line positions, a
 * control's tint and a slider's value. Parse is the one reader of rich-text tags, so measuring and
 * colouring agree on the same bytes. Label sizes are computed afresh on each call, from Parse
 * through the font layout, with the wrapping width taken from UILayout. Slider input goes from a
 * screen point to a fraction of the range, then through Clamp into the stored value.
 */
#include "engine/ui/UI.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/EventSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/HtmlColor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace engine {

void Graphic::Awake() { EventSystem::EnsureInstalled(); }

void Selectable::Awake() { EventSystem::EnsureInstalled(); }

// Can return null when neither the reference nor this object supplies a graphic.
Graphic* Selectable::TintedGraphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

Color Selectable::StateTint() const {
    const Color c = interactable ? colors.normalColor : colors.disabledColor;
    const float m = colors.colorMultiplier;
    // Alpha is scaled too: with multiplier 2, a disabled alpha of 0.5 becomes 1.
    auto channel = [m](float v) { return std::clamp(v * m, 0.0f, 1.0f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rt = GetComponent<RectTransform>()) rt->sizeDelta = {sprite->rect.width, sprite->rect.height};
}

std::string Text::PlainText() const { return Parse(nullptr); }

std::vector<Text::ColorRun> Text::ColorRuns() const {
    std::vector<ColorRun> runs;
    Parse(&runs);
    return runs;
}

// Strips the known tags; with `runs`, also records which stretch of the plain text is in which
// colour (the label's colour outside <color> tags, nested tags restoring the outer colour).
std::string Text::Parse(std::vector<ColorRun>* runs) const {
    if (!supportRichText) {
        // Without markup the whole string is one run; an empty text yields no run.
        if (runs && !text.empty()) runs->push_back({0, text.size(), color});
        return text;
    }
    std::string out;
    out.reserve(text.size());
    // The label's own colour sits at the bottom and is never popped, so back() is valid even after
    // stray closing tags.
    std::vector<Color> stack{color};
    auto emit = [&](char c) {
        if (runs) {
            // A run grows until the colour changes: "a<color=#ff0000>b</color>c" gives the byte
            // ranges 0-1, 1-2 and 2-3.
            if (runs->empty() || runs->back().end != out.size() || !(runs->back().color == stack.back()))
                runs->push_back({out.size(), out.size(), stack.back()});
            runs->back().end = out.size() + 1;
        }
        out += c;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            // A '<' with no '>' after it gives an empty tag, which matches no known name, so it is
            // emitted as a letter.
            std::string tag = close == std::string::npos ? "" : text.substr(i + 1, close - i - 1);
            static const char* known[] = {"color", "/color", "b", "/b", "i", "/i", "size", "/size"};
            bool isTag = false;
            for (const char* k : known) {
                std::string ks(k);
                // The name must match whole or be followed by '=', so "<bold>" stays in the text
                // although it begins with "b".
                if (tag == ks || tag.rfind(ks + "=", 0) == 0) isTag = true;
            }
            if (isTag) {
                if (tag.rfind("color=", 0) == 0) {
                    std::string value = tag.substr(6);
                    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) value = value.substr(1, value.size() - 2);
                    const auto parsed = ParseHtmlColor(value);
                    // An unreadable colour repeats the current one, so that its closing tag still
                    // has an entry of its own to pop. The label's alpha multiplies the tag's, so
                    // fading the label fades its coloured parts as well.
                    stack.push_back(parsed ? Color{parsed->r, parsed->g, parsed->b, parsed->a * color.a} : stack.back());
                } else if (tag == "/color" && stack.size() > 1) {
                    stack.pop_back();
                }
                // Lands on the '>', which the loop's increment then steps over.
                i = close;
                continue;
            }
        }
        emit(text[i]);
    }
    return out;
}

TextLayoutResult Text::Layout() const {
    float width = 0;
    if (horizontalOverflow == HorizontalWrapMode::Wrap)
        if (auto* rt = GetComponent<RectTransform>()) width = UILayout::Size(rt).x;
    // A rectangle with no width yet would put every character on its own line: no wrapping then.
    return TextLayout::Layout(font, fontSize, PlainText(), width > 0 ? width : 0, lineSpacing);
}

float Text::preferredWidth() const { return TextLayout::Layout(font, fontSize, PlainText(), 0, lineSpacing).width; }

float Text::preferredHeight() const { return Layout().height; }

void Text::SetSizeToPreferred() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // The part of the size that comes from the anchors stays; the size delta makes up the rest.
    auto fit = [rt](bool horizontal, float preferred) {
        // If the anchors span 100 and the delta is -20, the size is 80; a preferred 130 adds 50,
        // making the delta 30 and the size 130.
        const Vector2 size = UILayout::Size(rt);
        if (horizontal)
            rt->sizeDelta.x += preferred - size.x;
        else
            rt->sizeDelta.y += preferred - size.y;
    };
    // Width goes first, because preferredHeight wraps the text at the width just set.
    fit(true, preferredWidth());
    fit(false, preferredHeight());
}

Vector2 Text::LineOrigin(const TextLayoutResult& layout, size_t index, Vector2 rectSize) const {
    // Relies on TextAnchor listing its values row by row: MiddleRight is 5, so column 2 and row 1.
    const int a = static_cast<int>(alignment);
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    const float lineWidth = index < layout.lines.size() ? layout.lines[index].width : 0;
    const float x = column == 0 ? 0 : column == 1 ? (rectSize.x - lineWidth) / 2 : rectSize.x - lineWidth;
    const float top = row == 0 ? 0 : row == 1 ? (rectSize.y - layout.height) / 2 : rectSize.y - layout.height;
    return {x, top + layout.lineHeight * static_cast<float>(index)};
}

float Slider::Clamp(float v) const {
    // The bounds are sorted first because std::clamp needs low before high; a slider with minValue
    // above maxValue therefore still works.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    v = Clamp(v);
    // Compared after clamping, so dragging on past an end raises no further events.
    if (v == value_) return;
    value_ = v;
    onValueChanged.Invoke(v);
}

void Slider::SetFromScreen(Vector2 screenPoint) {
    if (!interactable || !isActiveAndEnabled()) return;
    const Rect r = UILayout::ScreenRect(GetComponent<RectTransform>());
    // Keeps the division below away from a zero width.
    if (r.width <= 0) return;
    // With the rectangle at x 100 and 200 wide, a touch at 150 gives 0.25; on a range of 0 to 10
    // that is 2.5, or 3 with whole numbers.
    const float t = std::clamp((screenPoint.x - r.x) / r.width, 0.0f, 1.0f);
    setValue(minValue + (maxValue - minValue) * t);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Clamp(v); }

}  // namespace engine
