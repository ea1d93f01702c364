#pragma once
// SequentialObjectLoader: loads one object by trying its sources in order until one delivers
// it. Its routines run on a host component, the runner.
//
//   SequentialObjectLoader::UseRunner(this)
//       .AddSource(std::make_shared<AssetPackBundleLoader>(bundle, id))
//       .AddSource(std::make_shared<ResourceAssetLoader>("notes/" + id))
//       .LoadObject(onLoaded, onMissing);
//
// The callback form logs "START LOAD OBJECT: <number of sources>", moves to the next source
// each time one calls its failure action, and after the last one fails calls onFailed once and
// yields an EmptyLoadResult. The routine form steps each source to its end, yields the first
// LoadedObjectResult and stops there; it yields nothing when no source has the object.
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

    const std::vector<std::shared_ptr<IAssetLoader>>& sources() const { return *sources_; }

private:
    using Sources = std::vector<std::shared_ptr<IAssetLoader>>;
    static engine::Routine SourceStep(engine::Ref<engine::Component> runner, std::shared_ptr<const Sources> sources,
                                      std::size_t index, IAssetLoader::SuccessAction onSuccess,
                                      IAssetLoader::FailureAction onFailed);
    static engine::Routine RoutineSteps(std::shared_ptr<const Sources> sources);

    engine::Ref<engine::Component> runner_;
    std::shared_ptr<Sources> sources_ = std::make_shared<Sources>();
};
