#pragma once
// SequentialObjectLoader: loads one object by trying its sources in order until one delivers
// it. Its routines run on a host component, the runner.
//
//   SequentialObjectLoader::UseRunner(this)
//       .AddSource(std::make_shared<AssetPackBundleLoader>(bundle, id))
//       .AddSource(std::make_shared<ResourceAssetLoader>("notes/" + id))
//       .LoadObject(onLoaded, onMissing);
//   engine::Routine r = loader.Load<Character>();   // typed routine form
//
// The callback form logs "START LOAD OBJECT: <number of sources>", moves to the next source
// each time one calls its failure action, and after the last one fails calls onFailed once and
// yields an EmptyLoadResult. The routine form steps each source to its end, yields the first
// LoadedObjectResult and stops there; it yields nothing when no source has the object. Each
// form exists untyped (the object template) and typed (Load<T>, see AssetLoader.h).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/AssetLoader.h"

class SequentialObjectLoader {
public:
    static SequentialObjectLoader UseRunner(engine::Component* runner);
    SequentialObjectLoader& AddSource(std::shared_ptr<IAssetLoader> source);

    void LoadObject(IAssetLoader::SuccessAction onSuccess, IAssetLoader::FailureAction onFailed);
    engine::Routine LoadObject();

    template <class T>
    void Load(IAssetLoader::TypedSuccess<T> onSuccess, IAssetLoader::FailureAction onFailed) {
        LoadAs(AssetRequest::For<T>(), IAssetLoader::Typed<T>(std::move(onSuccess)), std::move(onFailed));
    }
    template <class T>
    engine::Routine Load() {
        return LoadAs(AssetRequest::For<T>());
    }
    void LoadAs(AssetRequest request, IAssetLoader::ResultAction onSuccess, IAssetLoader::FailureAction onFailed);
    engine::Routine LoadAs(AssetRequest request);

    const std::vector<std::shared_ptr<IAssetLoader>>& sources() const { return *sources_; }

private:
    using Sources = std::vector<std::shared_ptr<IAssetLoader>>;
    // Starts one source's routine: its untyped or its typed load.
    using Starter = std::function<engine::Routine(IAssetLoader&, IAssetLoader::ResultAction, IAssetLoader::FailureAction)>;

    void Start(Starter start, IAssetLoader::ResultAction onSuccess, IAssetLoader::FailureAction onFailed);
    static engine::Routine SourceStep(engine::Ref<engine::Component> runner, std::shared_ptr<const Sources> sources,
                                      std::size_t index, Starter start, IAssetLoader::ResultAction onSuccess,
                                      IAssetLoader::FailureAction onFailed);
    static engine::Routine RoutineSteps(std::shared_ptr<const Sources> sources, Starter start);
    static Starter Untyped();
    static Starter Typed(AssetRequest request);

    engine::Ref<engine::Component> runner_;
    std::shared_ptr<Sources> sources_ = std::make_shared<Sources>();
};
