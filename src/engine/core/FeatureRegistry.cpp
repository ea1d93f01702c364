/*
 * Registers scenes and component types on behalf of named folders, and turns a second registration
 * into a recorded error instead of an overwrite. Begin or Label sets the current folder and later
 * registrations are put down to it, so one of them has to run first. A scene builder goes on to
 * SceneManager, while a component type passes CheckComponent before it is registered and
 * NoteComponent after. The methods share one State, of which a process reset empties all but the
 * component owners.
 */
#include "engine/core/FeatureRegistry.h"

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"

namespace engine {

namespace {

struct State {
    std::string current;
    std::set<std::string> begun;
    // Scene name -> the folder that registered it, until the next reset.
    std::map<std::string, std::string> scenes;
    // Component type name -> the folder that registered it, for the whole process.
    std::map<std::string, std::string> components;
    std::vector<std::string> problems;
};

State& S() {
    static State state;
    return state;
}

void Refuse(std::string message) {
    Debug::LogError(message);
    S().problems.push_back(std::move(message));
}

std::string Folder(const std::string& folder) { return folder.empty() ? "the program" : folder; }

// Registered with the reset path on first use: the sections may open again. The scene
// builders themselves are already gone (the reset forgets every scene before these run).
void EnsureReset() {
    // A static initialiser runs once, so the callback is registered a single time however often
    // Begin and Scene come through here. It leaves `components` alone, since a refusal after the
    // reset still has to name the folder that came first.
    static const bool registered = ProcessReset::Register("Feature registrations", [] {
        State& s = S();
        s.scenes.clear();
        s.begun.clear();
        s.current.clear();
        s.problems.clear();
    });
    (void)registered;
}

}  // namespace

bool FeatureRegistry::Begin(const std::string& folder) {
    EnsureReset();
    S().current = folder;
    // True only for a name not yet in the set. The current folder has changed either way, even
    // when this gives false.
    return S().begun.insert(folder).second;
}

void FeatureRegistry::Label(const std::string& folder) { S().current = folder; }

const std::string& FeatureRegistry::current() { return S().current; }

bool FeatureRegistry::Scene(const std::string& name, SceneManager::Builder builder) {
    EnsureReset();
    State& s = S();
    if (const auto it = s.scenes.find(name); it != s.scenes.end()) {
        Refuse("Scene '" + name + "' is registered twice: by " + Folder(it->second) + " and again by " +
               Folder(s.current) + "; the first builder is kept");
        return false;
    }
    if (!builder) {
        Refuse("Scene '" + name + "' is registered by " + Folder(s.current) + " without a builder");
        return false;
    }
    s.scenes[name] = s.current;
    SceneManager::RegisterScene(name, std::move(builder));
    return true;
}

bool FeatureRegistry::CheckComponent(const std::type_info& type, const std::string& name) {
    State& s = S();
    const ComponentTypeInfo* byType = ComponentRegistry::Find(type);
    const ComponentTypeInfo* byName = ComponentRegistry::Find(name);
    if (!byType && !byName) return true;
    // Owners are stored under the name a type was first registered with. A type known as "A" and
    // offered again as "B" is therefore looked up under "A".
    const std::string taken = byType ? byType->name : name;
    const auto it = s.components.find(taken);
    // "elsewhere" covers a type that is in ComponentRegistry but was never noted here.
    const std::string first = it != s.components.end() ? "by " + Folder(it->second) : "elsewhere";
    if (byType)
        Refuse("Component type '" + name + "' has its field loader registered twice: " + first +
               (byType->name == name ? "" : " (as '" + byType->name + "')") + " and again by " +
               Folder(s.current) + "; the first loader is kept");
    else
        Refuse("Component type name '" + name + "' is registered twice, for two different types: " + first +
               " and again by " + Folder(s.current) + "; the first type is kept");
    return false;
}

void FeatureRegistry::NoteComponent(const std::string& name) { S().components[name] = S().current; }

const std::vector<std::string>& FeatureRegistry::Problems() { return S().problems; }

}  // namespace engine
