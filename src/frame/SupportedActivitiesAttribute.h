#pragma once
// The list of activity kinds a progress handler accepts. The activity center asks it
// whether a handler takes an activity; kinds match by their simple type name, so two
// types of the same name in different namespaces count as the same kind.
#include "engine/TypeName.h"

#include <string>
#include <vector>

class SupportedActivitiesAttribute {
public:
    // Type names in the dotted form of engine::TypeName ("Rilo.PlaySongActivity").
    explicit SupportedActivitiesAttribute(std::vector<std::string> activityTypes);

    template <class... Activities>
    static SupportedActivitiesAttribute Of() {
        return SupportedActivitiesAttribute({engine::TypeName<Activities>()...});
    }

    const std::vector<std::string>& ActivityTypes() const { return activityTypes_; }

    // True when one of the listed types has the same simple name as the given one.
    bool SupportsActivity(const std::string& typeName) const;
    template <class Activity>
    bool SupportsActivity() const {
        return SupportsActivity(engine::TypeName<Activity>());
    }

    // The name after the last namespace separator ("." or "::").
    static std::string SimpleName(const std::string& typeName);

private:
    std::vector<std::string> activityTypes_;
};
