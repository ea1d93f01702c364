#include "gameplay/cosmetics/SkinSteps.h"

#include <any>

#include "engine/core/Log.h"
#include "frame/core/GameLog.h"

namespace SkinSteps {

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::shared_ptr<engine::JsonAsset> PackagedJson(const std::string& path) {
    return engine::Resources::TryLoad<engine::JsonAsset>(path);
}

void LogLine(bool engineLog, const std::string& text) {
    if (engineLog)
        engine::Debug::Log(text);
    else
        GameLog::Log(text);
}

engine::Routine Nothing() { co_return; }

engine::Routine LoadYieldingResultsTwice(std::shared_ptr<CustomObjectResource> item,
                                         engine::Ref<engine::Component> owner) {
    if (!item) co_return;
    engine::Routine load = item->Load(owner.get());
    while (load.MoveNext()) {
        const auto& promise = load.handle().promise();
        switch (load.currentKind()) {
        case engine::WaitKind::Value: {
            if (const auto* loaded = load.Current<LoadedObjectResult>()) {
                // Named first: g++ 12 can destroy a temporary made inside a co_yield expression twice.
                LoadedObjectResult first = *loaded;
                LoadedObjectResult second = *loaded;
                co_yield std::move(first);
                co_yield std::move(second);
            } else {
                std::any value = promise.value;
                co_yield std::move(value);
            }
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

}  // namespace SkinSteps
