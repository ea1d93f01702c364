/*
 * Keeps a material's named colours and fades the main one's alpha.
 */
#include "engine/render/Material.h"

namespace engine {

Color Material::GetColor(const std::string& property) const {
    auto found = colors_.find(property);
    return found == colors_.end() ? Color::white() : found->second;
}

std::string Material::MainProperty() const {
    if (!HasColor(COLOR) && HasColor(TINT_COLOR)) return TINT_COLOR;
    return COLOR;
}

void Material::SetAlpha(float a) {
    Color c = color();
    c.a = a;
    setColor(c);
}

Tween::Ptr FadeMaterial(std::shared_ptr<Material> material, float alpha, float duration, const Object* link) {
    // The setter holds the material weakly while the getter shares it, so the tween's getter is
    // what keeps it alive. For a null material the getter gives 0 and the setter does nothing.
    std::weak_ptr<Material> weak = material;
    auto tween = Tween::To(
        [material] { return material ? material->alpha() : 0.0f; },
        [weak](float a) {
            if (auto m = weak.lock()) m->SetAlpha(a);
        },
        alpha, duration);
    if (link) tween->SetLink(link);
    return tween;
}

}  // namespace engine
