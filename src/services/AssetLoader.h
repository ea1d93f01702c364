#pragma once
// The asset loaders: each fetches one named object template from one kind of source inside a
// routine and reports the outcome twice, through its callbacks and through a result record it
// yields: LoadedObjectResult when it has the object (after the success callback), EmptyLoadResult
// when it has none (as a rule after the failure callback). A routine may yield other values
// too; consumers ignore everything that is neither record.
//
//   ResourceAssetLoader loader("notes/default");
//   engine::Routine r = loader.LoadObject(nullptr, nullptr);
//   while (r.MoveNext())
//       if (auto* found = r.Current<LoadedObjectResult>()) use(found->Value);
#include <functional>
#include <memory>

#include "engine/scene/Prefab.h"
#include "engine/core/Routine.h"

// A load that found its object.
struct LoadedObjectResult {
    std::shared_ptr<engine::Prefab> Value;
};

// A load that found nothing.
struct EmptyLoadResult {};

class IAssetLoader {
public:
    using SuccessAction = std::function<void(std::shared_ptr<engine::Prefab>)>;
    using FailureAction = std::function<void()>;

    virtual ~IAssetLoader() = default;
    // Loads the object template; either action may be empty.
    virtual engine::Routine LoadObject(SuccessAction onSuccess, FailureAction onFailed) = 0;
};

// Base of the loaders. It holds no loaded object, so disposing a loader releases nothing.
class AssetLoader : public IAssetLoader {};
