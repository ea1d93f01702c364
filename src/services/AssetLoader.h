#pragma once
// The asset loaders: each fetches one named object from one kind of source inside a routine
// and reports the outcome twice, through its callbacks and through a result record it yields:
// LoadedObjectResult when it has the object (after the success callback), EmptyLoadResult
// when it has none (as a rule after the failure callback). A routine may yield other values
// too; consumers ignore everything that is neither record.
//
//   ResourceAssetLoader loader("notes/default");
//   engine::Routine r = loader.LoadObject(nullptr, nullptr);          // the template itself
//   engine::Routine c = loader.Load<Character>(onCharacter, nullptr); // a template carrying a Character
//   engine::Routine m = loader.Load<ResourceManager>(onManager, nullptr);  // a JSON data record
//   while (r.MoveNext())
//       if (auto* found = r.Current<LoadedObjectResult>()) use(found->Value);
//
// A typed load asks for one of three kinds of object:
// - engine::Prefab: the object template; the success action gets the template.
// - a component type (registered with the component registry): a template that carries that
//   component somewhere in its tree; the success action gets a TemplateComponent<T>. A
//   template without the component still counts as found, but the action and the result get
//   none.
// - a data record type (an engine::JsonRecord, read by its static FromJson(json, name)): the
//   JSON document read as that record; the success action gets the record, and the result
//   holds it (LoadedObjectResult::Record<T>). A document the record does not read counts as
//   missing.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/AssetBundle.h"
#include "engine/core/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/core/Routine.h"

// A load that found its object.
struct LoadedObjectResult {
    LoadedObjectResult() = default;
    LoadedObjectResult(std::shared_ptr<engine::Prefab> prefab) : Value(std::move(prefab)) {}

    // The object template: of a template load, and of a component load when the template
    // carries the component (none when it does not). None for a data record.
    std::shared_ptr<engine::Prefab> Value;
    // The data record of a record load, with its type.
    std::shared_ptr<void> record;
    std::type_index recordType = std::type_index(typeid(void));

    // The record when it is of type R, else none.
    template <class R>
    std::shared_ptr<R> Record() const {
        return recordType == std::type_index(typeid(R)) ? std::static_pointer_cast<R>(record) : nullptr;
    }
};

// A load that found nothing.
struct EmptyLoadResult {};

// A component of an object template: the template that carries it. Instantiate builds a copy
// of the template and gives the copy's component (none when there is no template).
template <class T>
struct TemplateComponent {
    std::shared_ptr<engine::Prefab> prefab;
    explicit operator bool() const { return prefab != nullptr; }
    T* Instantiate(engine::Transform* parent = nullptr) const {
        if (!prefab) return nullptr;
        engine::GameObject* copy = engine::Instantiate(*prefab, parent);
        return copy ? copy->GetComponentInChildren<T>(true) : nullptr;
    }
};

// How a typed load turns what a source holds into the asked object (see the header comment).
class AssetRequest {
public:
    enum class Kind { Template, Component, Record };

    template <class T>
    static AssetRequest For() {
        AssetRequest r;
        if constexpr (std::is_same_v<T, engine::Prefab>) {
            r.kind_ = Kind::Template;
        } else if constexpr (std::is_base_of_v<engine::Component, T>) {
            r.kind_ = Kind::Component;
            r.componentType_ = &typeid(T);
        } else {
            static_assert(engine::JsonRecord<T>, "a typed load asks for a template, a component or a JSON record");
            r.kind_ = Kind::Record;
            r.recordType_ = std::type_index(typeid(T));
            r.readRecord_ = [](const nlohmann::json& j, const std::string& name) -> std::shared_ptr<void> {
                return T::FromJson(j, name);
            };
        }
        return r;
    }

    Kind kind() const { return kind_; }
    // Components are taken from templates; records are read from JSON documents.
    bool WantsTemplate() const { return kind_ != Kind::Record; }

    // The result for a found template (template and component loads).
    LoadedObjectResult FromTemplate(std::shared_ptr<engine::Prefab> prefab) const;
    // The result for a found JSON document (record loads); null when the record does not
    // read it (logged).
    std::shared_ptr<LoadedObjectResult> FromJson(const nlohmann::json& document, const std::string& name) const;
    // The asset of that name from the bundle, as asked; null when it is not there or not of
    // the asked kind (logged by the bundle).
    std::shared_ptr<LoadedObjectResult> FromBundle(const engine::AssetBundle& bundle, const std::string& name) const;
    // From the packaged resources at a path; null when there is none (nothing logged).
    std::shared_ptr<LoadedObjectResult> FromResources(const std::string& path) const;

    // The typed value handed to a success action of type T.
    template <class T>
    static auto ValueOf(const LoadedObjectResult& result) {
        if constexpr (std::is_same_v<T, engine::Prefab>) {
            return result.Value;
        } else if constexpr (std::is_base_of_v<engine::Component, T>) {
            return TemplateComponent<T>{result.Value};
        } else {
            return result.Record<T>();
        }
    }

private:
    Kind kind_ = Kind::Template;
    const std::type_info* componentType_ = nullptr;
    std::type_index recordType_ = std::type_index(typeid(void));
    std::function<std::shared_ptr<void>(const nlohmann::json&, const std::string&)> readRecord_;
};

class IAssetLoader {
public:
    using SuccessAction = std::function<void(std::shared_ptr<engine::Prefab>)>;
    using FailureAction = std::function<void()>;
    // The success action of a typed load handed the found result.
    using ResultAction = std::function<void(const LoadedObjectResult&)>;
    template <class T>
    using TypedSuccess = std::function<void(decltype(AssetRequest::ValueOf<T>(std::declval<LoadedObjectResult>())))>;

    virtual ~IAssetLoader() = default;

    // Loads the object as T (see the header comment); either action may be empty.
    template <class T>
    engine::Routine Load(TypedSuccess<T> onSuccess, FailureAction onFailed) {
        return LoadAs(AssetRequest::For<T>(), Typed<T>(std::move(onSuccess)), std::move(onFailed));
    }
    // Loads the object template; either action may be empty.
    virtual engine::Routine LoadObject(SuccessAction onSuccess, FailureAction onFailed) = 0;
    // The typed load behind Load<T>: the success action gets the result the routine yields.
    virtual engine::Routine LoadAs(AssetRequest request, ResultAction onSuccess, FailureAction onFailed) = 0;

    template <class T>
    static ResultAction Typed(TypedSuccess<T> onSuccess) {
        if (!onSuccess) return nullptr;
        return [onSuccess = std::move(onSuccess)](const LoadedObjectResult& r) { onSuccess(AssetRequest::ValueOf<T>(r)); };
    }
};

// A loader that opens an asset bundle: its asset name, its address, the bundle its last load
// opened (none before a load and after the bundle was unloaded) and whether the bundle can be
// had now without a download.
class IBundleAssetLoader : public virtual IAssetLoader {
public:
    virtual const std::string& AssetName() const = 0;
    virtual const std::string& Url() const = 0;
    virtual std::shared_ptr<engine::AssetBundle> Bundle() const = 0;
    virtual bool IsAvailable() const = 0;
};

// Base of the loaders. It holds no loaded object, so disposing a loader releases nothing.
class AssetLoader : public virtual IAssetLoader {
public:
    using IAssetLoader::Load;
};

// The first of the bundle's asset names that, lower-cased, contains the lower-cased wanted
// name; "" when none does (or the wanted name is empty).
std::string FindBundleAssetName(const engine::AssetBundle& bundle, const std::string& wanted);

// A routine that passes on every item of `inner` unchanged (result values, download waits,
// timed waits; any other wait as one frame), for loads that hand on a loader's routine.
engine::Routine PassOnItems(engine::Routine inner);
// The same, but each result value goes to `values`, and the values it gives are passed on in
// its place, in order (none drops the value). Without `values` every value is passed on as is.
using ItemValues = std::function<std::vector<std::any>(const std::any& value)>;
engine::Routine PassOnItems(engine::Routine inner, ItemValues values);
