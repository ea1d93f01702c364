#pragma once
// IntroData: a count-down before play: three sprites (ready, set, go) and four sounds (three,
// two, one, go). A stage places one of its own; the HUD adds one to its default count-down
// holder otherwise. Preview runs the four steps on the asset itself half a second apart (the
// character selection screen shows a countdown skin with it).
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class IntroData : public engine::Component {
public:
    using ClipPtr = std::shared_ptr<engine::AudioClip>;

    static constexpr float PREVIEW_STEP_SECONDS = 0.5f;

    engine::Ref<engine::GameObject> readySprite;
    engine::Ref<engine::GameObject> setSprite;
    engine::Ref<engine::GameObject> goSprite;
    ClipPtr intro3Clip;
    ClipPtr intro2Clip;
    ClipPtr intro1Clip;
    ClipPtr introGoClip;
    // The local scale when the object woke.
    engine::Vector3 originScale{1, 1, 1};

    void Awake() override;

    // The step's sprite (none for step 1, then ready, set, go) and sound; steps are 1 to 4.
    engine::GameObject* StepSprite(int step) const;
    const ClipPtr& StepClip(int step) const;
    // Shows only the step's sprite among the three.
    void ShowStep(int step);

    void Preview();
    engine::Routine PreviewRoutine();
};
