/*
 * Turns what a bundle or the packaged resources hold into a load result, and relays the items of
 * one routine through another. Template and component loads fetch a prefab and go through
 * FromTemplate; record loads fetch a JSON document and go through FromJson. A null result means
 * that the load failed, while a result with an empty Value means that a template was found without
 * the asked component. Callers must keep these two apart.
 */
#include "services/AssetLoader.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values other than
// EOF, which a plain char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Whether an object of the template's tree (the root first, then its children in order)
// lists a component of that registered type name.
bool Carries(const nlohmann::json& object, const std::string& typeName, int depth = 0) {
    // The root has depth 0, so objects down to depth 64 are examined. The cap bounds the recursion
    // on deeply nested documents, and a component below it counts as absent.
    if (!object.is_object() || depth > 64) return false;
    if (const auto components = object.find("components"); components != object.end() && components->is_array())
        for (const auto& c : *components)
            if (c.is_object() && c.value("type", "") == typeName) return true;
    if (const auto children = object.find("children"); children != object.end() && children->is_array())
        for (const auto& child : *children)
            if (Carries(child, typeName, depth + 1)) return true;
    return false;
}

// The asset's own name: without its folders and its file ending ("Assets/x/heroes.asset" is
// "heroes").
std::string BaseAssetName(const std::string& name) {
    const auto slash = name.find_last_of('/');
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    const auto dot = base.find_last_of('.');
    // Only the last ending goes: "units.v2.json" becomes "units.v2". A leading dot is not taken as
    // an ending, so ".json" stays whole instead of becoming empty.
    if (dot != std::string::npos && dot > 0) base.erase(dot);
    return base;
}

}  // namespace

LoadedObjectResult AssetRequest::FromTemplate(std::shared_ptr<engine::Prefab> prefab) const {
    LoadedObjectResult result;
    if (kind_ == Kind::Component) {
        // A component type that is not registered ends the same way as a template that lacks it: a
        // result with no Value, not a null result.
        const engine::ComponentTypeInfo* type = componentType_ ? engine::ComponentRegistry::Find(*componentType_) : nullptr;
        // A template without the component still counts as found, holding none.
        if (!prefab || !type || !Carries(prefab->root, type->name)) return result;
    }
    result.Value = std::move(prefab);
    return result;
}

std::shared_ptr<LoadedObjectResult> AssetRequest::FromJson(const nlohmann::json& document,
                                                           const std::string& name) const {
    if (kind_ != Kind::Record || !readRecord_) return nullptr;
    std::shared_ptr<void> record;
    // A reader can fail by throwing a std::exception or by returning null. Both are logged and
    // become null, so callers have a single failure to test for.
    try {
        record = readRecord_(document, name);
    } catch (const std::exception& e) {
        engine::Debug::LogError("Asset " + engine::Debug::Printable(name) + " does not read as a record: " + e.what());
        return nullptr;
    }
    if (!record) {
        engine::Debug::LogError("Asset " + engine::Debug::Printable(name) + " does not read as a record");
        return nullptr;
    }
    auto result = std::make_shared<LoadedObjectResult>();
    result->record = std::move(record);
    // The shared_ptr<void> has lost its type; Record<R> compares this tag before casting back, so
    // it must be set together with the record.
    result->recordType = recordType_;
    return result;
}

std::shared_ptr<LoadedObjectResult> AssetRequest::FromBundle(const engine::AssetBundle& bundle,
                                                             const std::string& name) const {
    if (WantsTemplate()) {
        auto prefab = bundle.LoadAsset<engine::Prefab>(name);
        if (!prefab) return nullptr;
        return std::make_shared<LoadedObjectResult>(FromTemplate(std::move(prefab)));
    }
    const auto document = bundle.LoadAsset<engine::JsonAsset>(name);
    if (!document) return nullptr;
    // The bundle was searched with the name as given, but the record reader receives the bare one.
    return FromJson(document->json, BaseAssetName(name));
}

std::shared_ptr<LoadedObjectResult> AssetRequest::FromResources(const std::string& path) const {
    if (WantsTemplate()) {
        auto prefab = engine::Resources::TryLoad<engine::Prefab>(path);
        if (!prefab) return nullptr;
        return std::make_shared<LoadedObjectResult>(FromTemplate(std::move(prefab)));
    }
    const auto document = engine::Resources::TryLoad<engine::JsonAsset>(path);
    if (!document) return nullptr;
    return FromJson(document->json, BaseAssetName(path));
}

std::string FindBundleAssetName(const engine::AssetBundle& bundle, const std::string& wanted) {
    // An empty needle would be found in every name and pick the first asset, hence the early
    // return.
    if (wanted.empty()) return "";
    const std::string needle = Lower(wanted);
    // Bundle order decides between several matches: "hero" picks "ui/heroes.png" if that is listed
    // before "hero.prefab". The name is returned in its original case, not lower-cased.
    for (const std::string& name : bundle.GetAllAssetNames())
        if (Lower(name).find(needle) != std::string::npos) return name;
    return "";
}

engine::Routine PassOnItems(engine::Routine inner) { return PassOnItems(std::move(inner), nullptr); }

engine::Routine PassOnItems(engine::Routine inner, ItemValues values) {
    while (inner.MoveNext()) {
        const auto& promise = inner.handle().promise();
        switch (inner.currentKind()) {
        case engine::WaitKind::Value: {
            if (!values) {
                // A copy is moved out, so the value in the inner routine's promise stays intact.
                std::any item = promise.value;
                co_yield std::move(item);
                break;
            }
            // The vector lives in this coroutine's frame, so it survives the suspension at each
            // yield. Two values take two steps of the outer routine; an empty vector yields
            // nothing and goes straight on to the next inner step.
            std::vector<std::any> items = values(promise.value);
            for (std::any& item : items) co_yield std::move(item);
            break;
        }
        case engine::WaitKind::Async: {
            std::shared_ptr<engine::AsyncOperation> operation = promise.operation;
            co_yield operation;
            break;
        }
        case engine::WaitKind::Seconds: co_yield engine::WaitForSeconds{promise.seconds}; break;
        default: co_yield nullptr; break;
        }
    }
}
