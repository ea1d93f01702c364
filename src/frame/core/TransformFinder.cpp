/*
 * Looks objects up by name in the scene tree, with two different ideas of a match. FindOrCreate
 * compares names exactly on a single level and makes the object when the search fails. The name
 * form of FindDeepChild ignores case and outer spaces, and hands its comparison to the predicate
 * form, which walks down the tree recursively.
 */
#include "frame/core/TransformFinder.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/Prefab.h"
#include "engine/core/World.h"

namespace {
std::string Normalised(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    std::string out = text.substr(b, e - b);
    // The unsigned char parameter matters: tolower is undefined for negative values, which the
    // bytes of a UTF-8 name can give.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}
}  // namespace

engine::GameObject* TransformFinder::FindOrCreate(const std::string& name, engine::Transform* parent,
                                                  engine::GameObject* templateObject) {
    engine::GameObject* found = nullptr;
    if (!parent) {
        for (auto* go : engine::World::Get().AllObjects())
            if (!go->transform()->parent() && go->name() == name) {
                found = go;
                break;
            }
    } else {
        for (auto* child : parent->children())
            if (!child->isDestroyed() && child->gameObject()->name() == name) {
                found = child->gameObject();
                break;
            }
    }
    if (found) return found;
    engine::GameObject* made = templateObject ? engine::Instantiate(templateObject) : engine::GameObject::Create(name);
    if (!made) made = engine::GameObject::Create(name);
    if (parent) made->transform()->SetParent(parent, true);
    // A copy may carry its template's name; renaming it lets the next call with the same arguments
    // find it instead of making a second one.
    made->setName(name);
    return made;
}

engine::Transform* TransformFinder::FindDeepChild(engine::Transform* transform, const std::string& name) {
    const std::string wanted = Normalised(name);
    return FindDeepChild(transform, [&wanted](engine::Transform* t) { return Normalised(t->gameObject()->name()) == wanted; });
}

engine::Transform* TransformFinder::FindDeepChild(engine::Transform* transform,
                                                  const std::function<bool(engine::Transform*)>& predicate) {
    if (!transform) return nullptr;
    for (auto* child : transform->children()) {
        // Skipping a destroyed child skips everything below it too. The starting transform itself
        // is never tested, only what lies under it.
        if (child->isDestroyed()) continue;
        if (predicate(child)) return child;
        if (auto* deeper = FindDeepChild(child, predicate)) return deeper;
    }
    return nullptr;
}
