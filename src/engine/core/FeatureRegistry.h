#pragma once
// The checked registrations the game's feature folders make at start: each folder's
// registration function (RegisterFrame, RegisterGameplay, ...) opens a section under its own
// name and registers its scene builders and component types through here. A scene name or a
// component type (or type name) registered a second time is refused with an error that names
// it and both folders; the first registration stays. The error is logged when it happens, in
// every build, and Problems() keeps it for the caller (the program stops at start on one).
//
// Scenes live until the process reset: ProcessReset::RunAll() unregisters every scene
// registered here and forgets the opened sections, so the same registration functions can
// run again afterwards. Component types stay registered for the whole process (their
// registry is not reset), so a folder registers its types once.
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class FeatureRegistry {
public:
    // Opens the section of `folder` (sections name the registering folder in messages).
    // False when that folder already registered since the last reset: its registration
    // function then returns without doing anything, so calling it twice is harmless.
    static bool Begin(const std::string& folder);
    // Names the registering folder in messages without opening its section (registrations of
    // component types alone, which run once per process anyway).
    static void Label(const std::string& folder);
    // The folder whose section is open ("" before the first).
    static const std::string& current();

    // Registers a scene builder under `name`; false (with the error) when the name is taken.
    static bool Scene(const std::string& name, SceneManager::Builder builder);

    // Registers a component type with its field loader; false (with the error) when the
    // type or its name is already registered.
    template <class T>
    static bool Component(const std::string& name,
                          std::function<void(T&, const nlohmann::json&, PrefabContext&)> loader = {}) {
        if (!CheckComponent(typeid(T), name)) return false;
        ComponentRegistry::Register<T>(name, std::move(loader));
        NoteComponent(name);
        return true;
    }

    // Every refused registration since the last reset, one line each.
    static const std::vector<std::string>& Problems();

private:
    static bool CheckComponent(const std::type_info& type, const std::string& name);
    static void NoteComponent(const std::string& name);
};

}  // namespace engine
