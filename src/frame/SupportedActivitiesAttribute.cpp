/*
 * Matches a given type name against the stored list after cutting both to their simple names.
 */
#include "frame/SupportedActivitiesAttribute.h"

#include <algorithm>

SupportedActivitiesAttribute::SupportedActivitiesAttribute(std::vector<std::string> activityTypes)
    : activityTypes_(std::move(activityTypes)) {}

bool SupportedActivitiesAttribute::SupportsActivity(const std::string& typeName) const {
    const std::string wanted = SimpleName(typeName);
    return std::any_of(activityTypes_.begin(), activityTypes_.end(),
                       [&](const std::string& t) { return SimpleName(t) == wanted; });
}

std::string SupportedActivitiesAttribute::SimpleName(const std::string& typeName) {
    const auto pos = typeName.find_last_of(".:");
    // For "Rilo.PlaySongActivity" pos is 4 and substr(5) gives "PlaySongActivity"; with "::" the
    // second colon is the one found.
    return pos == std::string::npos ? typeName : typeName.substr(pos + 1);
}
