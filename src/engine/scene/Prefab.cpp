/*
 * Creates trees of game objects from a prefab's JSON or by copying a live object. Both forms of
 * Instantiate build the whole tree under a LifecycleHold, join it to the parent if there is one,
 * and let FinishInstantiate activate it once the hold is gone; if the build throws, they destroy
 * what exists and return null. From JSON, component fields are loaded in a second pass, when the
 * objects they may refer to exist. For copies, a clone context records which copy stands for which
 * original. ComponentRegistry and the cloner table supply the functions that create, load and copy
 * components.
 */
#include "engine/scene/Prefab.h"

#include "engine/core/JsonNumber.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {
CloneContext* BeginClone();
void PauseClone();
void ResumeClone(CloneContext* ctx);
void MapClone(CloneContext* ctx, Object* original, Object* copy);
void EndClone(CloneContext* ctx, bool apply);
}  // namespace detail

namespace {
// A static inside the function is built on the first call, so cloners can be registered from
// static initialisers in whatever order these run.
std::unordered_map<std::type_index, detail::Cloner>& Cloners() {
    static std::unordered_map<std::type_index, detail::Cloner> cloners;
    return cloners;
}
}  // namespace

// A second cloner for the same type replaces the first.
bool detail::RegisterCloner(const std::type_info& type, Cloner cloner) {
    Cloners()[std::type_index(type)] = cloner;
    return true;
}

namespace {
// Types lead to a name and names to the info, so the info is kept once. Addresses in byName
// survive later insertions, which lets Find hand out pointers.
struct Registry {
    std::unordered_map<std::string, ComponentTypeInfo> byName;
    std::unordered_map<std::type_index, std::string> byType;
};
Registry& R() {
    static Registry r;
    return r;
}

// An absent key, a value that is no array or one with fewer than two items gives def whole. With
// two, z comes from def: a scale of [2, 3] over the default (1, 1, 1) reads as (2, 3, 1). Items
// past the third are ignored.
Vector3 ReadVec(const nlohmann::json& j, const char* key, Vector3 def) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() < 2) return def;
    // A number too large for a float fails like a value of the wrong kind (which get<float>
    // refuses by itself).
    float v[3] = {0, 0, def.z};
    for (size_t i = 0; i < 3 && i < it->size(); ++i) {
        const auto& n = (*it)[i];
        if (n.is_number() && !JsonNumber::FitsIn(n, v[i]))
            throw nlohmann::json::type_error::create(302, "number " + n.dump() + " does not fit a float", &n);
        if (!n.is_number()) v[i] = n.get<float>();
    }
    return {v[0], v[1], v[2]};
}

// Holds back Awake/OnEnable of everything created while it lives, whatever is thrown.
class LifecycleHold {
public:
    // A count and not a flag, so holds may nest; FinishInstantiate activates only when it is back
    // at zero.
    LifecycleHold() { World::Get().suppressLifecycle++; }
    ~LifecycleHold() { World::Get().suppressLifecycle--; }
    LifecycleHold(const LifecycleHold&) = delete;
    LifecycleHold& operator=(const LifecycleHold&) = delete;
};

// The clone context of one Instantiate: closed when the scope ends, whatever is thrown.
// The references are remapped only when the clone was committed.
class CloneScope {
public:
    CloneScope() : ctx_(detail::BeginClone()) {}
    ~CloneScope() { detail::EndClone(ctx_, committed_); }
    CloneScope(const CloneScope&) = delete;
    CloneScope& operator=(const CloneScope&) = delete;
    detail::CloneContext* get() const { return ctx_; }
    void Commit() { committed_ = true; }

private:
    detail::CloneContext* ctx_;
    bool committed_ = false;
};

// Ref copies register with the clone only while a component's copy constructor runs.
class CopyingComponent {
public:
    explicit CopyingComponent(detail::CloneContext* ctx) { detail::ResumeClone(ctx); }
    ~CopyingComponent() { detail::PauseClone(); }
    CopyingComponent(const CopyingComponent&) = delete;
    CopyingComponent& operator=(const CopyingComponent&) = delete;
};

// A component waiting for its fields. fields points into the prefab's JSON, which must stay
// unchanged until loading is over.
struct Pending {
    Component* component;
    const ComponentTypeInfo* info;
    const nlohmann::json* fields;
};

// Builds one object of a prefab and its children; the root is handed out in `root` as soon
// as it exists, so a build that throws half-way can still be taken down whole.
GameObject* BuildObject(const nlohmann::json& j, Transform* parent, std::vector<Pending>& pending,
                        const std::string& prefabPath, GameObject*& root) {
    GameObject* go = GameObject::Create(j.value("name", std::string("GameObject")));
    // Only the outermost call comes without a parent, so children never overwrite root.
    if (!parent) root = go;
    go->setTag(j.value("tag", std::string("Untagged")));
    go->layer = j.value("layer", 0);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->setLocalPosition(ReadVec(j, "position", {}));
    go->transform()->setLocalEulerAngles(ReadVec(j, "rotation", {}));
    go->transform()->setLocalScale(ReadVec(j, "scale", {1, 1, 1}));
    if (auto comps = j.find("components"); comps != j.end() && comps->is_array()) {
        for (auto& cj : *comps) {
            std::string type = cj.value("type", "");
            const ComponentTypeInfo* info = ComponentRegistry::Find(type);
            // An unknown type costs only that component: it is logged, and the object, its other
            // components and its children are still built.
            if (!info || !info->create) {
                Debug::LogError("Prefab " + prefabPath + ": unknown component type '" + type + "' on " + go->name());
                continue;
            }
            std::shared_ptr<Component> c;
            try {
                c = info->create();
            } catch (...) {
                // The rest of the prefab is built; the object goes without this component.
                Debug::LogCurrentException("Prefab " + prefabPath + ": creating " + type + " on " + go->name() +
                                           " failed; it was left out");
                continue;
            }
            if (!c) continue;
            c->setEnabled(cj.value("enabled", true));
            Component* raw = go->AttachComponent(std::move(c));
            // Fields are not loaded here, as they may refer to objects that come later in the
            // description.
            if (raw) pending.push_back({raw, info, &cj});
        }
    }
    if (auto kids = j.find("children"); kids != j.end() && kids->is_array())
        for (auto& kj : *kids) BuildObject(kj, go->transform(), pending, prefabPath, root);
    if (!j.value("active", true)) go->SetActive(false);
    return go;
}

// Copies original and, depth first, its children that are not destroyed. The root alone gets
// (Clone) added to its name.
GameObject* CloneObject(GameObject* original, Transform* parent, detail::CloneContext* ctx, bool isRoot) {
    // Components are copied one by one below; nothing else registers references.
    GameObject* go = GameObject::Create(isRoot ? original->name() + "(Clone)" : original->name());
    go->setTag(original->tag());
    go->layer = original->layer;
    detail::MapClone(ctx, original, go);
    detail::MapClone(ctx, original->transform(), go->transform());
    Transform* src = original->transform();
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->setLocalPosition(src->localPosition());
    go->transform()->setLocalRotation(src->localRotation());
    go->transform()->setLocalScale(src->localScale());
    auto comps = original->components();
    for (auto& c : comps) {
        // The copy already has its own Transform, whose values were set above, so the original's
        // is not copied as a component.
        if (dynamic_cast<Transform*>(c.get()) || c->isDestroyed()) continue;
        const ComponentTypeInfo* info = ComponentRegistry::Find(typeid(*c));
        std::shared_ptr<Component> copy;
        try {
            CopyingComponent copying(ctx);
            // The registry's clone function comes first, then the cloner table; a type in neither
            // is left out with a warning.
            if (info && info->clone) {
                copy = info->clone(*c);
            } else if (auto it = Cloners().find(std::type_index(typeid(*c))); it != Cloners().end()) {
                copy = it->second(*c);
            } else {
                Debug::LogWarning("Instantiate: component " + c->typeName() + " of " + original->name() +
                                  " cannot be copied and was left out");
                continue;
            }
        } catch (...) {
            // The half-built copy is gone, and its references with it; the rest is copied.
            Debug::LogCurrentException("Instantiate: copying component " + c->typeName() + " of " +
                                       original->name() + " failed; it was left out");
            continue;
        }
        // Entered before the move below, which empties copy.
        detail::MapClone(ctx, c.get(), copy.get());
        go->AttachComponent(std::move(copy));
    }
    auto kids = src->children();
    for (auto* k : kids)
        if (!k->isDestroyed()) CloneObject(k->gameObject(), go->transform(), ctx, false);
    if (!original->activeSelf()) go->SetActive(false);
    return go;
}

// Runs once the tree's lifecycle hold is released.
void FinishInstantiate(GameObject* root, Transform* parent) {
    auto& world = World::Get();
    if (parent) {
        // Join the parent's activity now that the whole tree is ready.
        bool parentActive = parent->gameObject()->activeInHierarchy();
        // Under an inactive parent the tree is not activated here, nor while another hold is open,
        // as when this runs inside a component's load.
        if (parentActive && world.suppressLifecycle == 0) world.ActivateTree(root);
    } else if (world.suppressLifecycle == 0) {
        world.ActivateTree(root);
    }
}
}  // namespace

void ComponentRegistry::Add(std::type_index type, ComponentTypeInfo info) {
    // The name is read here before the next line moves info away. Adding the same name again
    // replaces the entry.
    R().byType[type] = info.name;
    R().byName[info.name] = std::move(info);
}

const ComponentTypeInfo* ComponentRegistry::Find(const std::string& name) {
    auto it = R().byName.find(name);
    return it == R().byName.end() ? nullptr : &it->second;
}

const ComponentTypeInfo* ComponentRegistry::Find(const std::type_info& type) {
    auto it = R().byType.find(std::type_index(type));
    return it == R().byType.end() ? nullptr : Find(it->second);
}

GameObject* PrefabContext::FindObject(const std::string& path) const {
    if (path.empty()) return root_;
    Transform* t = root_->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// Takes a path as a string, or an object such as {"ref": "Body/Arm", "component": "Transform"},
// which gives the transform of the object at Body/Arm. Any other kind of value, null included,
// gives null with no warning; a path or component not found gives null and a warning.
Object* PrefabContext::ResolveObject(const nlohmann::json& j) const {
    std::string path, component;
    if (j.is_string()) {
        path = j.get<std::string>();
    } else if (j.is_object()) {
        path = j.value("ref", "");
        component = j.value("component", "");
    } else {
        return nullptr;
    }
    GameObject* go = FindObject(path);
    if (!go) {
        Debug::LogWarning("Prefab " + path_ + ": no object at '" + path + "'");
        return nullptr;
    }
    if (component.empty() || component == "GameObject") return go;
    if (component == "Transform") return go->transform();
    const ComponentTypeInfo* info = ComponentRegistry::Find(component);
    // An info has one fixed address per name, so comparing pointers compares registered names; the
    // first match in component order wins.
    for (auto& c : go->components())
        if (info && ComponentRegistry::Find(typeid(*c)) == info) return c.get();
    Debug::LogWarning("Prefab " + path_ + ": no " + component + " on '" + path + "'");
    return nullptr;
}

std::shared_ptr<Prefab> Prefab::FromJson(nlohmann::json j, std::string path) {
    auto p = std::make_shared<Prefab>();
    p->root = std::move(j);
    p->path = std::move(path);
    return p;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    std::vector<Pending> pending;
    GameObject* root = nullptr;
    try {
        // Declared inside the try so that it ends before the handler runs and before
        // FinishInstantiate, which activates nothing under a hold.
        LifecycleHold hold;
        BuildObject(prefab.root, nullptr, pending, prefab.path, root);
        if (parent) root->transform()->SetParent(parent, false);
        root->transform()->setLocalPosition(ReadVec(prefab.root, "position", {}));
        PrefabContext ctx(root, prefab.path);
        for (auto& p : pending) {
            if (!p.info->load) continue;
            // A throwing load costs only the rest of that component's fields; the object keeps the
            // component and the others still load.
            try {
                p.info->load(*p.component, *p.fields, ctx);
            } catch (...) {
                Debug::LogCurrentException("Prefab " + prefab.path + ": fields of " + p.info->name);
            }
        }
    } catch (...) {
        // A description that does not read (a position that is no number...): whatever was
        // built of it goes, and the hold is released by its scope.
        Debug::LogCurrentException("Instantiate " + prefab.path);
        if (root && !root->isDestroyed()) Object::DestroyImmediate(root);
        return nullptr;
    }
    if (root) FinishInstantiate(root, parent);
    return root;
}

GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original || original->isDestroyed()) {
        Debug::LogError("Instantiate: the object to copy is null or destroyed");
        return nullptr;
    }
    GameObject* root = nullptr;
    try {
        LifecycleHold hold;
        {
            // The inner scope closes the clone context while the lifecycle is still held, so
            // references are remapped before this tree is activated.
            CloneScope clone;
            root = CloneObject(original, nullptr, clone.get(), true);
            clone.Commit();
        }
        Transform* rt = root->transform();
        if (parent) {
            if (worldPositionStays) {
                rt->setPosition(original->transform()->position());
                rt->SetParent(parent, true);
            } else {
                rt->SetParent(parent, false);
            }
        } else {
            // Without a parent the copied local values would count as world values. An original at
            // local x 1 under an unrotated, unscaled parent at x 10 stands at 11, and the copy is
            // put there too, not at 1.
            rt->setPosition(original->transform()->position());
            rt->setRotation(original->transform()->rotation());
        }
    } catch (...) {
        // Whatever was built of the copy goes; the hold and the clone context are closed.
        Debug::LogCurrentException("Instantiate " + original->name());
        if (root && !root->isDestroyed()) Object::DestroyImmediate(root);
        return nullptr;
    }
    FinishInstantiate(root, parent);
    return root;
}

}  // namespace engine
