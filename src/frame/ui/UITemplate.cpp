/*
 * Makes a prefab instance only after its whole tree has been checked against the component
 * registry. Loading, checking and copying run in that order, and a failure in the first two
 * returns null before any object exists.
 */
#include "frame/ui/UITemplate.h"

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace {

// Depth-first: a node's own components come before those of its children, and a type used twice is
// listed twice.
void CollectUnknown(const nlohmann::json& object, std::vector<std::string>& out) {
    if (!object.is_object()) return;
    if (auto comps = object.find("components"); comps != object.end() && comps->is_array())
        for (const auto& c : *comps) {
            const std::string type = c.is_object() ? c.value("type", std::string()) : std::string();
            const engine::ComponentTypeInfo* info = engine::ComponentRegistry::Find(type);
            // A registered type without a create function counts as unknown too, since no
            // component could be made from it.
            if (!info || !info->create) out.push_back(type);
        }
    if (auto kids = object.find("children"); kids != object.end() && kids->is_array())
        for (const auto& k : *kids) CollectUnknown(k, out);
}

}  // namespace

std::vector<std::string> UITemplate::UnknownTypes(const engine::Prefab& prefab) {
    std::vector<std::string> unknown;
    CollectUnknown(prefab.root, unknown);
    return unknown;
}

engine::GameObject* UITemplate::Instantiate(const std::string& resource, engine::Transform* parent) {
    // A file that does not parse is logged by Resources and loads as nothing.
    auto prefab = engine::Resources::TryLoad<engine::Prefab>(resource);
    if (!prefab) return nullptr;
    if (auto unknown = UnknownTypes(*prefab); !unknown.empty()) {
        engine::Debug::LogError("UI template " + resource + ": unknown component type '" + unknown.front() +
                                "'; the built-in layout is used");
        return nullptr;
    }
    return engine::Instantiate(*prefab, parent);
}
