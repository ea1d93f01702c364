/*
 * Lets a group of conditions veto showing an object: a single live condition that fails decides
 * the answer.
 */
#include "progression/BaseObjectEnableCondition.h"

bool BaseObjectEnableCondition::AllEnabled(const std::vector<engine::Ref<BaseObjectEnableCondition>>& conditions) {
    for (const auto& ref : conditions) {
        const BaseObjectEnableCondition* condition = ref.get();
        if (condition != nullptr && !condition->IsEnabled()) return false;
    }
    return true;
}
