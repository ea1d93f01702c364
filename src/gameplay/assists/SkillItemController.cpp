/*
 * Runs one skill button as a cycle held in isUsing and timer: a tap starts the skill, Update
 * counts through the effect and then the cool-down, and the flag falls when both have passed.
 * Skills that are not an IActiveSkill never enter the cycle; a tap on them just reaches the
 * callback.
 */
#include "gameplay/assists/SkillItemController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "gameplay/assists/BaseSkill.h"

void SkillItemController::Show(std::shared_ptr<ISkill> shownSkill, bool usable,
                               std::function<void(const std::shared_ptr<ISkill>&)> onUseAction) {
    skill = std::move(shownSkill);
    canUse = usable;
    onUse = std::move(onUseAction);
    if (engine::Image* image = icon.get()) image->sprite = skill ? skill->Icon() : nullptr;
    if (engine::Text* badge = extraInfo.get()) {
        // A cast of a null skill gives null, so an empty button ends with an empty badge too.
        const auto* extra = dynamic_cast<const IExtraInfoSkill*>(skill.get());
        badge->text = extra ? extra->ExtraInfo() : std::string();
    }
}

void SkillItemController::Awake() {
    if (!button) button = GetComponent<engine::Button>();
    // bound_ keeps a second Awake from adding the listener again, which would run OnClick twice
    // per tap.
    if (engine::Button* b = button.get(); b && !bound_) {
        bound_ = true;
        engine::Ref<SkillItemController> self(this);
        b->onClick.AddListener([self] {
            if (SkillItemController* item = self.get()) item->OnClick();
        });
    }
}

void SkillItemController::Start() {
    SetCountDownShown(false);
    if (engine::Image* overlay = imgRefill.get()) overlay->fillAmount = 0;
}

void SkillItemController::SetCountDownShown(bool shown) {
    if (engine::Text* text = countDown.get()) text->gameObject()->SetActive(shown);
}

void SkillItemController::OnClick() {
    auto* active = dynamic_cast<IActiveSkill*>(skill.get());
    if (canUse && !isUsing && active) {
        engine::Debug::Log("Trigger " + BaseSkill::TypeNameOf(*active) + " skill");
        active->Activate();
        if (engine::Image* overlay = imgRefill.get()) overlay->fillAmount = 0;
        const int duration = active->EffectionDuration();
        SetCountDownShown(duration > 0);
        if (engine::Text* text = countDown.get(); text && duration > 0) text->text = std::to_string(duration);
        isUsing = true;
    }
    // Runs after the activation, so on the tap that starts the skill the callback already sees
    // isUsing true.
    if (onUse) onUse(skill);
}

void SkillItemController::Update() {
    auto* active = dynamic_cast<IActiveSkill*>(skill.get());
    if (!active || !isUsing) return;
    const float duration = static_cast<float>(active->EffectionDuration());
    const float refill = static_cast<float>(active->RefillTimeInSeconds());
    timer += engine::Time::deltaTime();
    if (engine::Text* text = countDown.get())
        text->text = std::to_string(static_cast<int>(std::trunc(duration - timer)));
    if (timer <= duration) return;
    active->Deactivate();
    SetCountDownShown(false);
    // With a duration of 5 and a refill of 10, a timer of 7.5 gives past = 2.5 and a fill of 0.75.
    const float past = timer - duration;
    if (engine::Image* overlay = imgRefill.get())
        overlay->fillAmount = 1.0f - std::min(1.0f, refill > 0 ? past / refill : 1.0f);
    // With a refill of 0 this holds on the first frame past the duration, so the button is ready
    // at once.
    if (past > refill) {
        isUsing = false;
        timer = 0;
    }
}
