#pragma once
// GameOverController: the game-over panel, shown over the stage when a play is lost (GameUI)
// and in the result scene. When enabled it either yields to a stage-made game-over animation
// (hiding its own default objects) or plays its default entrance: the player's picture slides
// from where the player character stood to the centre, then the next button grows in. The next
// button hides the panel and leads on to the revival offer (or the lost result).
#include <functional>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class GameOverController : public engine::Component {
public:
    // Seconds between "Confirm" on a custom animation and the revival check.
    static constexpr float CUSTOM_CONFIRM_DELAY = 1.0f;
    static constexpr float CHAR_MOVE_SECONDS = 1.0f;
    static constexpr float NEXT_SCALE_SECONDS = 0.5f;
    static constexpr float NEXT_SCALE = 0.6f;

    std::vector<engine::Ref<engine::GameObject>> listGameOverObject;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> charSprite;
    engine::Ref<engine::Transform> btnNext;
    engine::Vector3 charPosStart{};
    // The next button was pressed since the panel was last enabled (a second press while its
    // delay runs does nothing).
    bool nextPressed = false;

    // Posts the story-mode score to the leaderboard when the panel starts in story mode; set by
    // the progression layer (which owns the leaderboards). Unset: nothing is posted.
    static inline std::function<void()> storyModeScorePost;

    GameOverController();

    void OnEnable() override;
    void Start() override;

    void OnClickNextBtn();

    // Whether the stage brings its own game-over animation.
    static bool HasCustomGameOver();

private:
    void HidePanelAndCheckRevival();
};
