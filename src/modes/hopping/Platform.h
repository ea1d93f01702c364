#pragma once
// Platform: one platform (or back plate) of the ball-hopping track: the icon of its tile, the
// tile it stands for, and the plate's hit and fail effects.
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "modes/hopping/HopTileNode.h"

namespace Tarnwick {

class Platform : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;
    // Icons by direction (note id modulo 4).
    std::vector<std::shared_ptr<engine::Sprite>> noteSprites;
    // The icon's renderer.
    engine::Ref<engine::SpriteRenderer> sprite;
    // The tile time the platform stands for.
    float timePlay = 0.0f;
    int currentLane = 0;
    // The tile's note id; a platform placed without a tile keeps the id of its last use.
    int noteID = 0;
    HopTileNode* noteData = nullptr;
    // The plate's renderer; may be absent.
    engine::Ref<engine::MeshRenderer> meshRenderer;

    // Icon local positions by sprite pivot: a sprite pivoted at its bottom stands in front.
    static constexpr engine::Vector3 ICON_POSITION_BOTTOM_PIVOT{0.0f, 0.23f, -1.6f};
    static constexpr engine::Vector3 ICON_POSITION{0.0f, 0.23f, 0.0f};

    void SetSprite(int noteId, std::shared_ptr<engine::Sprite> icon);
    void SetSprite(int noteId);
    // The icon takes the colour's r, g and b and keeps its own alpha.
    void SetSpriteColor(engine::Color color);
    // Hides the icon (a platform without a tile).
    void HideSprite();
    void Hit(bool perfect);
    // The plate blinks three times.
    void PlayFailEff();
    // The plate's blink stops and its alpha goes to 0.
    void Reset();
};

}  // namespace Tarnwick
