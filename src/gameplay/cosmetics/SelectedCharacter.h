#pragma once
// SelectedCharacter: a chosen character resource with the role it plays.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include "gameplay/assists/IncreaseCoinSkill.h"
#include "gameplay/stage/CharacterResource.h"
#include "services/AssetLoader.h"

class SelectedCharacter {
public:
    std::shared_ptr<CharacterResource> resource = EmptyCharacterResource::Default();
    CharacterRole role = CharacterRole::Hero;

    SelectedCharacter() = default;
    SelectedCharacter(std::shared_ptr<CharacterResource> r, CharacterRole characterRole)
        : resource(r ? std::move(r) : EmptyCharacterResource::Default()), role(characterRole) {}

    bool IsVoiceEnabled() const { return resource->IsVoiceEnabled(); }
    // The resource's skills (none while skills are switched off).
    std::vector<std::shared_ptr<ISkill>> GetSkills() const { return resource->Skills(); }
    // The first coin skill's multiplier; 1 without one.
    int GetCoinMultiplier() const {
        for (const auto& skill : GetSkills())
            if (const auto* coin = dynamic_cast<const IncreaseCoinSkill*>(skill.get())) return coin->xTimes;
        return 1;
    }
    // Loads the character through its resource, passing on its LoadedObjectResult or its
    // EmptyLoadResult. The default choice (no id) loads nothing and yields nothing, so the
    // stage's own character serves.
    engine::Routine Load(engine::Component* controller) { return LoadSteps(resource, engine::Ref<engine::Component>(controller)); }

private:
    static engine::Routine LoadSteps(std::shared_ptr<CharacterResource> chosen, engine::Ref<engine::Component> host) {
        if (!chosen || chosen->id.empty()) co_return;
        engine::Routine steps = chosen->Load(host.get());
        while (steps.MoveNext()) {
            if (const auto* found = steps.Current<LoadedObjectResult>()) {
                LoadedObjectResult result{found->Value};
                co_yield std::move(result);
                co_return;
            }
            if (steps.Current<EmptyLoadResult>()) {
                co_yield EmptyLoadResult{};
                co_return;
            }
        }
    }
};
