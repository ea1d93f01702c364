/*
 * Tries a list of loaders in order until one delivers. A Starter hides whether a source is asked
 * for the untyped or the typed load, so both kinds share the same stepping code. The callback form
 * runs one coroutine per source on the runner, each source's failure action starting the next; the
 * routine form steps the sources inside a single coroutine and never uses the runner. Either way a
 * load works on a copy of the list taken when it is requested.
 */
#include "services/SequentialObjectLoader.h"

#include <string>

#include "frame/core/GameLog.h"

SequentialObjectLoader SequentialObjectLoader::UseRunner(engine::Component* runner) {
    SequentialObjectLoader loader;
    loader.runner_ = runner;
    return loader;
}

// A null source is dropped here, which lets the stepping code dereference entries unchecked.
// Copies of a loader share one list, so a source added through one copy shows up in the others.
SequentialObjectLoader& SequentialObjectLoader::AddSource(std::shared_ptr<IAssetLoader> source) {
    if (source) sources_->push_back(std::move(source));
    return *this;
}

SequentialObjectLoader::Starter SequentialObjectLoader::Untyped() {
    return [](IAssetLoader& source, IAssetLoader::ResultAction onSuccess, IAssetLoader::FailureAction onFailed) {
        IAssetLoader::SuccessAction found;
        // An empty action has to stay empty: wrapped in the lambda it would look callable to the
        // source and throw std::bad_function_call when called.
        if (onSuccess)
            found = [onSuccess = std::move(onSuccess)](std::shared_ptr<engine::Prefab> p) {
                onSuccess(LoadedObjectResult(std::move(p)));
            };
        return source.LoadObject(std::move(found), std::move(onFailed));
    };
}

// The request is captured by value and copied at each call, because one starter serves the whole
// list.
SequentialObjectLoader::Starter SequentialObjectLoader::Typed(AssetRequest request) {
    return [request](IAssetLoader& source, IAssetLoader::ResultAction onSuccess, IAssetLoader::FailureAction onFailed) {
        return source.LoadAs(request, std::move(onSuccess), std::move(onFailed));
    };
}

void SequentialObjectLoader::LoadObject(IAssetLoader::SuccessAction onSuccess, IAssetLoader::FailureAction onFailed) {
    IAssetLoader::ResultAction found;
    if (onSuccess)
        found = [onSuccess = std::move(onSuccess)](const LoadedObjectResult& r) { onSuccess(r.Value); };
    Start(Untyped(), std::move(found), std::move(onFailed));
}

void SequentialObjectLoader::LoadAs(AssetRequest request, IAssetLoader::ResultAction onSuccess,
                                    IAssetLoader::FailureAction onFailed) {
    Start(Typed(std::move(request)), std::move(onSuccess), std::move(onFailed));
}

void SequentialObjectLoader::Start(Starter start, IAssetLoader::ResultAction onSuccess,
                                   IAssetLoader::FailureAction onFailed) {
    GameLog::Log("START LOAD OBJECT: " + std::to_string(sources_->size()));
    engine::Component* runner = runner_.get();
    // With no live runner the load ends here, after the log line, and neither action is called.
    if (!runner) return;
    // The list as it stands now: sources added later belong to a later load.
    auto sources = std::make_shared<const Sources>(*sources_);
    runner->StartCoroutine(
        SourceStep(runner_, std::move(sources), 0, std::move(start), std::move(onSuccess), std::move(onFailed)));
}

engine::Routine SequentialObjectLoader::SourceStep(engine::Ref<engine::Component> runner,
                                                   std::shared_ptr<const Sources> sources, std::size_t index,
                                                   Starter start, IAssetLoader::ResultAction onSuccess,
                                                   IAssetLoader::FailureAction onFailed) {
    // Reached at once for an empty list, else after the last failure: with two sources the index
    // goes 0, 1, 2, and 2 >= 2 reports the failure.
    if (index >= sources->size()) {
        if (onFailed) onFailed();
        co_yield EmptyLoadResult{};
        co_return;
    }
    // A failing source starts the next one, as a new routine on the runner.
    IAssetLoader::FailureAction next = [runner, sources, index, start, onSuccess, onFailed] {
        // The runner is looked up again because it may have been destroyed while the source was
        // loading; the chain then ends without calling onFailed.
        if (engine::Component* host = runner.get())
            host->StartCoroutine(SourceStep(runner, sources, index + 1, start, onSuccess, onFailed));
    };
    // Named first: g++ 12 can destroy a temporary made inside a co_yield expression twice.
    engine::Routine step = start(*(*sources)[index], onSuccess, std::move(next));
    co_yield std::move(step);
}

// Not a coroutine itself, so the list is copied at this call and not at the routine's first step.
engine::Routine SequentialObjectLoader::LoadObject() {
    return RoutineSteps(std::make_shared<const Sources>(*sources_), Untyped());
}

engine::Routine SequentialObjectLoader::LoadAs(AssetRequest request) {
    return RoutineSteps(std::make_shared<const Sources>(*sources_), Typed(std::move(request)));
}

engine::Routine SequentialObjectLoader::RoutineSteps(std::shared_ptr<const Sources> sources, Starter start) {
    for (const auto& source : *sources) {
        // No actions are passed, since the outcome is read from the items the source yields.
        engine::Routine steps = start(*source, nullptr, nullptr);
        // Stepped inside this step: the source's own waits are not waited on.
        while (steps.MoveNext()) {
            if (const auto* found = steps.Current<LoadedObjectResult>()) {
                LoadedObjectResult result = *found;
                co_yield std::move(result);
                co_return;
            }
        }
    }
}
