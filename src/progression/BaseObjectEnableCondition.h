#pragma once
// BaseObjectEnableCondition: a condition on the game state that decides, together with others,
// whether a scene object is shown (see ObjectEnableController and ObjectEnableManager). A
// condition holds no state beyond its fields and is asked again at each evaluation.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class BaseObjectEnableCondition : public engine::Component {
public:
    virtual bool IsEnabled() const = 0;

    // Whether every condition holds, asked in list order and stopping at the first that does
    // not; true for an empty list. An entry whose condition is gone (never set, or destroyed)
    // is passed over: it no longer constrains anything.
    static bool AllEnabled(const std::vector<engine::Ref<BaseObjectEnableCondition>>& conditions);

protected:
    BaseObjectEnableCondition() = default;
    BaseObjectEnableCondition(const BaseObjectEnableCondition&) = default;
};
