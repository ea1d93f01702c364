#pragma once
// ObjectEnableManager: when its object starts, sets it active while every condition of
// `objectEnables` holds (see BaseObjectEnableCondition::AllEnabled), once. Unlike the
// controllers it does not follow later configurations.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "progression/BaseObjectEnableCondition.h"

class ObjectEnableManager : public engine::Component {
public:
    std::vector<engine::Ref<BaseObjectEnableCondition>> objectEnables;

    bool ShouldBeEnabled() const;
    void Start() override;
};
