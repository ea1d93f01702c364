/*
 * Looks up packaged records, compares ids and runs a chosen item's load, passing its values on to
 * the caller.
 */
#include "gameplay/cosmetics/SkinSteps.h"

#include <any>
#include <vector>

#include "engine/core/Log.h"
#include "frame/core/GameLog.h"

namespace SkinSteps {

// Sizes are compared first because std::equal reads as many characters of b as a has.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char can hold, hence the
               // casts.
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
    if (!item) return Nothing();
    engine::Routine load = item->Load(owner.get());
    // The passing routine keeps the item for as long as it runs.
    return PassOnItems(std::move(load), [item](const std::any& value) -> std::vector<std::any> {
        // The pointer form of any_cast gives null for another type instead of throwing, so other
        // values fall through and pass once.
        if (std::any_cast<LoadedObjectResult>(&value)) return {value, value};
        return {value};
    });
}

}  // namespace SkinSteps
