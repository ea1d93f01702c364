/*
 * Keeps a process-wide table from handler type to the activity names it supports. Declare fills it
 * and Find reads it under the same lock; SupportsActivity then compares names with their
 * qualifiers removed.
 */
#include "frame/core/SupportedActivitiesAttribute.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <typeindex>

SupportedActivitiesAttribute::SupportedActivitiesAttribute(std::vector<std::string> activityTypes)
    : activityTypes_(std::move(activityTypes)) {}

bool SupportedActivitiesAttribute::SupportsActivity(const std::string& typeName) const {
    const std::string wanted = SimpleName(typeName);
    return std::any_of(activityTypes_.begin(), activityTypes_.end(),
                       [&](const std::string& t) { return SimpleName(t) == wanted; });
}

// Cuts after the last dot or colon, so "Game.UI::Play" becomes "Play" and an unqualified name
// stays whole. Types from different namespaces with the same last part therefore match.
std::string SupportedActivitiesAttribute::SimpleName(const std::string& typeName) {
    const auto pos = typeName.find_last_of(".:");
    return pos == std::string::npos ? typeName : typeName.substr(pos + 1);
}

namespace {

// Declarations belong to the classes, like the attributes compiled into them: they are kept
// for the whole run and no reset clears them.
struct Declarations {
    std::mutex lock;
    std::map<std::type_index, SupportedActivitiesAttribute> byType;
};

Declarations& AllDeclarations() {
    static Declarations declarations;
    return declarations;
}

}  // namespace

void SupportedActivitiesAttribute::Declare(const std::type_info& handlerType, SupportedActivitiesAttribute attribute) {
    Declarations& d = AllDeclarations();
    std::lock_guard<std::mutex> guard(d.lock);
    // Declaring a type again replaces its earlier entry.
    d.byType.insert_or_assign(std::type_index(handlerType), std::move(attribute));
}

const SupportedActivitiesAttribute* SupportedActivitiesAttribute::Find(const std::type_info& handlerType) {
    Declarations& d = AllDeclarations();
    std::lock_guard<std::mutex> guard(d.lock);
    const auto found = d.byType.find(std::type_index(handlerType));
    // The pointer stays valid after the lock is released, because map nodes do not move and no
    // entry is erased.
    return found == d.byType.end() ? nullptr : &found->second;
}
