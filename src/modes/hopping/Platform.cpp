/*
 * Shows a tile's icon on a platform and plays the plate's effects. The renderers and the animator
 * are optional, and each method does without a missing one.
 */
#include "modes/hopping/Platform.h"

#include "engine/animation/Sequence.h"
#include "engine/core/GameObject.h"

namespace Tarnwick {

void Platform::SetSprite(int noteId, std::shared_ptr<engine::Sprite> icon) {
    noteID = noteId;
    engine::SpriteRenderer* renderer = sprite.get();
    if (!renderer) return;
    renderer->gameObject()->SetActive(true);
    // Has to be read before the next line moves the icon away.
    const bool bottomPivot = icon && icon->pivot.y == 0.0f;
    renderer->sprite = std::move(icon);
    renderer->transform()->setLocalPosition(bottomPivot ? ICON_POSITION_BOTTOM_PIVOT : ICON_POSITION);
}

void Platform::SetSprite(int noteId) {
    // The remainder of a negative id is negative in C++, so 4 is added and the remainder taken
    // again: -1 gives 3, 5 gives 1.
    noteID = ((noteId % 4) + 4) % 4;
    engine::SpriteRenderer* renderer = sprite.get();
    if (!renderer) return;
    renderer->gameObject()->SetActive(true);
    renderer->sprite = static_cast<std::size_t>(noteID) < noteSprites.size() ? noteSprites[noteID] : nullptr;
}

void Platform::SetSpriteColor(engine::Color color) {
    engine::SpriteRenderer* renderer = sprite.get();
    if (!renderer) return;
    renderer->color = {color.r, color.g, color.b, renderer->color.a};
}

void Platform::HideSprite() {
    if (engine::SpriteRenderer* renderer = sprite.get()) renderer->gameObject()->SetActive(false);
}

void Platform::Hit(bool perfect) {
    engine::Animator* animator = anim.get();
    if (!animator) return;
    animator->SetTrigger("Hit");
    if (perfect) animator->SetTrigger("Perfect");
}

void Platform::PlayFailEff() {
    engine::MeshRenderer* renderer = meshRenderer.get();
    if (!renderer || !renderer->material) return;
    // A blink still running is stopped first, so that two sequences never drive the same alpha.
    // The platform itself is the id, which lets Reset find the blink too.
    engine::Sequence::KillById(this);
    engine::Sequence::Create()
        ->Append(engine::FadeMaterial(renderer->material, 1.0f, 0.1f))
        ->Append(engine::FadeMaterial(renderer->material, 0.0f, 0.1f))
        ->SetLoops(3)
        ->SetId(this)
        ->SetLink(this);
}

void Platform::Reset() {
    engine::MeshRenderer* renderer = meshRenderer.get();
    if (!renderer || !renderer->material) return;
    // Stopped before the alpha is set, or the running blink would write over the 0.
    engine::Sequence::KillById(this);
    renderer->material->SetAlpha(0.0f);
}

}  // namespace Tarnwick
