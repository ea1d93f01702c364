/*
 * Turns a theme index into running colour tweens on scene objects and materials. RandomTheme or a
 * caller picks the index, SetTheme stores it with its colour and starts the tweens, and one shared
 * helper does the blending through getter and setter functions. Sprites, images and texts are
 * reached through checked references and materials through weak pointers, so a target that goes
 * away in the middle of a tween is skipped.
 */
#include "modes/hopping/GameTheme.h"

#include "engine/animation/Tween.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UI.h"
#include "frame/core/DNBSettings.h"

namespace {

engine::Color Lerp(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Tweens a colour from what `get` reads when the tween starts to `to`, linked to `link`.
void TweenColor(std::function<engine::Color()> get, std::function<void(engine::Color)> set, engine::Color to,
                float seconds, const engine::Object* link) {
    // The start colour and the flag are shared by pointer because the step function can be copied,
    // and the copies must see the same state. Reading the colour at the first step rather than
    // here lets the tween begin from whatever the target shows by then.
    auto from = std::make_shared<engine::Color>();
    auto started = std::make_shared<bool>(false);
    auto tween = engine::Tween::FromTo(
        [get, set, to, from, started](float t) {
            if (!*started) {
                *from = get();
                *started = true;
            }
            set(Lerp(*from, to, t));
        },
        0.0f, 1.0f, seconds);
    if (link) tween->SetLink(link);
}

void TweenMaterial(const std::shared_ptr<engine::Material>& material, const char* property, engine::Color to,
                   float seconds) {
    // Holding the material weakly keeps the tween from prolonging its life; once it is gone the
    // steps write nothing.
    std::weak_ptr<engine::Material> weak = material;
    TweenColor([weak, property] { auto m = weak.lock(); return m ? m->GetColor(property) : engine::Color{}; },
               [weak, property](engine::Color c) {
                   if (auto m = weak.lock()) m->SetColor(property, c);
               },
               to, seconds, nullptr);
}

}  // namespace

const std::vector<engine::Color>& GameTheme::ThemeColors() {
    static const std::vector<engine::Color> colors(DNBSettings::themeColors().begin(), DNBSettings::themeColors().end());
    return colors;
}

void GameTheme::RandomTheme() {
    const int count = static_cast<int>(ThemeColors().size());
    if (count <= 0) return;
    if (count == 1) {
        // Only one theme: nothing else to draw.
        SetTheme(0);
        return;
    }
    // The single-theme case must have returned by now: with one theme and index 0 current, the
    // draw below would never end.
    int index = currentThemeIndex;
    while (index == currentThemeIndex) index = engine::Random::Range(0, count);
    SetTheme(index);
}

engine::Color GameTheme::GetColor(engine::Color c, float alpha) { return {c.r, c.g, c.b, alpha < 0.0f ? c.a : alpha}; }

void GameTheme::SetTheme(int index) {
    const std::vector<engine::Color>& colors = ThemeColors();
    // An index outside the list leaves the theme as it was.
    if (index < 0 || index >= static_cast<int>(colors.size())) return;
    currentThemeIndex = index;
    currentGameColor = colors[static_cast<std::size_t>(index)];
    for (const auto& ref : bgList)
        if (engine::GameObject* object = ref.get()) SetColor(object, currentGameColor);
    for (const auto& road : roadShaderList)
        if (road) TweenMaterial(road, engine::Material::TINT_COLOR, GetColor(currentGameColor, roadAlpha), tweenTime);
    for (const auto& platform : platformShaderList)
        if (platform) {
            const engine::Color c = currentGameColor;
            // With the factor 1.3 a channel of 0.5 becomes 0.65 and 0.9 becomes 1.17, which isn't
            // clamped here; alpha keeps its value.
            const float k = platformColorFactor;
            TweenMaterial(platform, engine::Material::COLOR, {c.r * k, c.g * k, c.b * k, c.a}, tweenTime);
        }
}

void GameTheme::SetColor(engine::GameObject* object, engine::Color color) {
    if (!object) return;
    // An object may carry several of these components; each kind found gets its own tween.
    if (auto* image = object->GetComponent<engine::Image>()) {
        engine::Ref<engine::Image> ref(image);
        TweenColor([ref] { return ref ? ref->color : engine::Color{}; },
                   [ref](engine::Color c) {
                       if (ref) ref->color = c;
                   },
                   color, tweenTime, image);
    }
    if (auto* text = object->GetComponent<engine::Text>()) {
        engine::Ref<engine::Text> ref(text);
        TweenColor([ref] { return ref ? ref->color : engine::Color{}; },
                   [ref](engine::Color c) {
                       if (ref) ref->color = c;
                   },
                   color, tweenTime, text);
    }
    if (auto* sprite = object->GetComponent<engine::SpriteRenderer>()) {
        engine::Ref<engine::SpriteRenderer> ref(sprite);
        TweenColor([ref] { return ref ? ref->color : engine::Color{}; },
                   [ref](engine::Color c) {
                       if (ref) ref->color = c;
                   },
                   color, tweenTime, sprite);
    }
    // Particles take the new colours at once, with no tween.
    if (auto* particles = object->GetComponent<engine::ParticleSystem>())
        particles->SetStartColorBetween(color, engine::Color::white());
}
