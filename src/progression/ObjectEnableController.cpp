/*
 * Turns a remote switch value and a list of conditions into the active state of the controller's
 * object. `Start` settles the default, applies the state and subscribes to the configuration; each
 * notification runs `ApplyEnabled` again, and `OnDestroy` ends the subscription.
 */
#include "progression/ObjectEnableController.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "frame/core/GameSettings.h"
#include "frame/core/GameUtils.h"
#include "services/RemoteConfig.h"

// The subscription members keep their initial values. Copying them would let the clone's
// `OnDestroy` remove the original's listener; the clone subscribes in its own `Start`.
ObjectEnableController::ObjectEnableController(const ObjectEnableController& other)
    : engine::Component(other),
      name(other.name),
      DEFAULT(other.DEFAULT),
      defaultVariableName(other.defaultVariableName),
      othersObjectEnableCondition(other.othersObjectEnableCondition) {}

bool ObjectEnableController::SwitchAllows(int value) const { return value > 0; }

// The conditions are evaluated only once the switch allows the object: a value of 0 or less
// settles the answer without them.
bool ObjectEnableController::ShouldBeEnabled() const {
    const int value = RemoteConfig::GetRemoteInt(GameUtils::GetEnumDescription(name), DEFAULT);
    return SwitchAllows(value) && BaseObjectEnableCondition::AllEnabled(othersObjectEnableCondition);
}

void ObjectEnableController::ApplyEnabled() { gameObject()->SetActive(ShouldBeEnabled()); }

void ObjectEnableController::Start() {
    // Has to happen before `ApplyEnabled`, which passes `DEFAULT` on as the fallback value. A name
    // without a matching int field leaves `DEFAULT` as it was.
    if (!defaultVariableName.empty()) {
        if (const std::optional<int> value = GameSettings::GetIntField(defaultVariableName)) DEFAULT = *value;
    }
    ApplyEnabled();
    if (RemoteConfig* config = RemoteConfig::ins.get()) {
        subscribedTo_ = config;
        // The listener holds the controller weakly: a notification already under way when the
        // controller goes does not reach it.
        const engine::Ref<ObjectEnableController> self(this);
        listenerId_ = config->onRemoteConfigLoad.AddListener([self] {
            if (ObjectEnableController* controller = self.get(); controller && !controller->isPendingDestroy())
                controller->ApplyEnabled();
        });
    }
}

void ObjectEnableController::OnDestroy() {
    // Uses the configuration remembered at subscription instead of the current `ins`, because the
    // id has meaning just for the object that issued it.
    if (RemoteConfig* config = subscribedTo_.get()) config->onRemoteConfigLoad.RemoveListener(listenerId_);
    subscribedTo_ = nullptr;
    listenerId_ = 0;
}
