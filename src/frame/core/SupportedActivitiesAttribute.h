#pragma once
// The list of activity kinds a progress handler accepts. The activity center asks it
// whether a handler takes an activity; kinds match by their simple type name, so two
// types of the same name in different namespaces count as the same kind.
#include "engine/core/TypeName.h"

#include <string>
#include <typeinfo>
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

    // The list a handler class declares for itself, by its exact type: a class derived from a
    // declaring class declares nothing until it declares its own list. Declaring again
    // replaces the list. A handler class declares once, before its instances register (its
    // constructor serves).
    template <class Handler, class... Activities>
    static void Declare() {
        Declare(typeid(Handler), Of<Activities...>());
    }
    static void Declare(const std::type_info& handlerType, SupportedActivitiesAttribute attribute);
    // The list declared for exactly this type; null when none was.
    static const SupportedActivitiesAttribute* Find(const std::type_info& handlerType);

private:
    std::vector<std::string> activityTypes_;
};
