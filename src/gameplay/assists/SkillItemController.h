#pragma once
// SkillItemController: one skill button. Show stores the skill, whether it may be used and the
// callback; the icon shows the skill's icon and the badge its extra info (empty for a skill
// without one). A tap on a usable active skill that is not in use starts it ("Trigger " + its
// type + " skill"): the overlay empties, the count-down shows the effect's seconds (hidden for
// an instant effect). The callback gets the skill on every tap, used or not.
//
// While in use, each frame adds the game frame time to `timer`; the count-down reads
// duration - timer, truncated. Past the duration the skill is deactivated (every such frame),
// the count-down hides and the overlay fills 1 - min(1, (timer - duration) / refill): it starts
// full and empties over the cool-down. Past duration + refill the button is ready again.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "gameplay/assists/ISkill.h"

class SkillItemController : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> imgRefill;
    engine::Ref<engine::Text> countDown;
    engine::Ref<engine::Text> extraInfo;
    // The button whose click runs OnClick (bound when the button starts).
    engine::Ref<engine::Button> button;

    std::shared_ptr<ISkill> skill;
    std::function<void(const std::shared_ptr<ISkill>&)> onUse;
    bool canUse = false;
    float timer = 0;
    bool isUsing = false;

    void Show(std::shared_ptr<ISkill> shownSkill, bool usable,
              std::function<void(const std::shared_ptr<ISkill>&)> onUseAction);
    void OnClick();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetCountDownShown(bool shown);
    bool bound_ = false;
};
