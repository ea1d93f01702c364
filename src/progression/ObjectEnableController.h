#pragma once
// ObjectEnableController: shows or hides its own scene object by one remote feature switch and
// further conditions. When its object starts it
//   1. takes the int field of GameSettings named `defaultVariableName` (when set and there is
//      such an int field) as `DEFAULT`;
//   2. applies ShouldBeEnabled() to its object;
//   3. when the remote configuration exists, listens to its notifications and applies again on
//      each, also while its object is hidden, so a later configuration can show it again.
// The listener goes when the controller is destroyed.
//
// Usage in a prefab: { "type": "ObjectEnableController", "name": 3, "DEFAULT": 1,
//   "defaultVariableName": "", "othersObjectEnableCondition": [ { "ref": "", "component":
//   "ObjectEnableByGameModeCondition" } ] }  ("name" is the FeatureSwitch value).
// The field `name` hides Component::name() inside this class; the object's name stays
// reachable as gameObject()->name().
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "progression/BaseObjectEnableCondition.h"
#include "services/FeatureSwitch.h"

class RemoteConfig;

class ObjectEnableController : public engine::Component {
public:
    ObjectEnableController() = default;
    // A copy (scene-object clone) keeps the fields but not the listener of the original.
    ObjectEnableController(const ObjectEnableController& other);

    FeatureSwitch name = FeatureSwitch::DEFAULT;
    // The switch value used while remote configuration has no integer for it.
    int DEFAULT = 1;
    std::string defaultVariableName;
    std::vector<engine::Ref<BaseObjectEnableCondition>> othersObjectEnableCondition;

    // The switch (read through RemoteConfig::GetRemoteInt under its key, DEFAULT as the default)
    // allows the object, and then every further condition holds.
    bool ShouldBeEnabled() const;
    // Sets the controller's own object active or inactive by ShouldBeEnabled().
    void ApplyEnabled();

    void Start() override;
    void OnDestroy() override;

protected:
    // Whether the switch value alone allows the object: above 0 here.
    virtual bool SwitchAllows(int value) const;

private:
    engine::Ref<RemoteConfig> subscribedTo_;
    int listenerId_ = 0;
};
