#pragma once
// Material: the look of a mesh, here a set of named colours ("_Color" for the main colour,
// "_TintColor" for additive effects). MeshRenderer holds one. FadeMaterial tweens the alpha of
// the material's main colour.
#include <map>
#include <memory>
#include <string>

#include "engine/animation/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Material {
public:
    static constexpr const char* COLOR = "_Color";
    static constexpr const char* TINT_COLOR = "_TintColor";

    std::string name;

    bool HasColor(const std::string& property) const { return colors_.count(property) > 0; }
    // The named colour; white when the material has none of that name.
    Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, Color color) { colors_[property] = color; }
    // The main colour: "_Color", else "_TintColor" when only that is set.
    Color color() const { return GetColor(MainProperty()); }
    void setColor(Color c) { SetColor(MainProperty(), c); }
    // Alpha of the main colour; setting it keeps r, g and b.
    float alpha() const { return color().a; }
    void SetAlpha(float a);

private:
    std::string MainProperty() const;
    std::map<std::string, Color> colors_;
};

class MeshRenderer : public Component {
public:
    std::shared_ptr<Material> material = std::make_shared<Material>();
    // A copy of the renderer has its own material, as instantiated objects do.
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other)
        : Component(other), material(other.material ? std::make_shared<Material>(*other.material) : nullptr) {}
};

// The main colour's alpha from its value at the start to `alpha` over `duration`; the tween
// holds the material alive and dies with `link` when one is given.
Tween::Ptr FadeMaterial(std::shared_ptr<Material> material, float alpha, float duration, const Object* link = nullptr);

}  // namespace engine
