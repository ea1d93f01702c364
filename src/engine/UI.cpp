/*
 * Sizes an image to its sprite, strips rich-text tags from a label, and keeps slider values in
 * range, telling listeners only when the value really changes.
 */
#include "engine/UI.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rt = GetComponent<RectTransform>()) rt->sizeDelta = {sprite->rect.width, sprite->rect.height};
}

std::string Text::PlainText() const {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            // A '<' with no closing '>' or with an unknown tag stays as text: "a<b" comes out
            // whole, while "<b>x</b>" gives "x".
            std::string tag = close == std::string::npos ? "" : text.substr(i + 1, close - i - 1);
            static const char* known[] = {"color", "/color", "b", "/b", "i", "/i", "size", "/size"};
            bool isTag = false;
            for (const char* k : known) {
                std::string ks(k);
                if (tag == ks || tag.rfind(ks + "=", 0) == 0) isTag = true;
            }
            if (isTag) {
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

float Slider::Clamp(float v) const {
    // The bounds are put in order first, because std::clamp is undefined when the low one exceeds
    // the high one.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    v = Clamp(v);
    if (v == value_) return;
    value_ = v;
    onValueChanged.Invoke(v);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Clamp(v); }

}  // namespace engine
