#pragma once
// SelectedCharacter: a chosen character resource with the role it plays, named by the role's
// default character id ("default-hero", "default-partner", "default-op").
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include "gameplay/assists/IncreaseCoinSkill.h"
#include "gameplay/stage/CharacterResource.h"
#include "services/AssetLoader.h"

class SelectedCharacter {
public:
    static constexpr const char* HERO_DEFAULT_ID = "default-hero";
    static constexpr const char* PARTNER_DEFAULT_ID = "default-partner";
    static constexpr const char* OPPONENT_DEFAULT_ID = "default-op";

    std::shared_ptr<CharacterResource> resource = EmptyCharacterResource::Default();
    std::string roleDefaultId = HERO_DEFAULT_ID;
    CharacterRole role = CharacterRole::Hero;

    SelectedCharacter() = default;
    SelectedCharacter(std::shared_ptr<CharacterResource> r, CharacterRole characterRole)
        : resource(r ? std::move(r) : EmptyCharacterResource::Default()), roleDefaultId(DefaultIdOf(characterRole)),
          role(characterRole) {}
    SelectedCharacter(std::shared_ptr<CharacterResource> r, const std::string& defaultId)
        : SelectedCharacter(std::move(r), RoleOf(defaultId)) {}

    static SelectedCharacter ForHero(std::shared_ptr<CharacterResource> r) { return {std::move(r), CharacterRole::Hero}; }
    static SelectedCharacter ForPartner(std::shared_ptr<CharacterResource> r) {
        return {std::move(r), CharacterRole::Partner};
    }
    static SelectedCharacter ForOpponent(std::shared_ptr<CharacterResource> r) {
        return {std::move(r), CharacterRole::Opponent};
    }
    static const char* DefaultIdOf(CharacterRole r) {
        return r == CharacterRole::Hero ? HERO_DEFAULT_ID
                                        : (r == CharacterRole::Partner ? PARTNER_DEFAULT_ID : OPPONENT_DEFAULT_ID);
    }
    static CharacterRole RoleOf(const std::string& defaultId) {
        if (defaultId == PARTNER_DEFAULT_ID) return CharacterRole::Partner;
        if (defaultId == OPPONENT_DEFAULT_ID) return CharacterRole::Opponent;
        return CharacterRole::Hero;
    }

    bool IsVoiceEnabled() const { return resource->IsVoiceEnabled(); }
    // The resource's skills (none while skills are switched off).
    std::vector<std::shared_ptr<ISkill>> GetSkills() const { return resource->Skills(); }
    // The first coin skill's multiplier; 1 without one.
    int GetCoinMultiplier() const {
        for (const auto& skill : GetSkills())
            if (const auto* coin = dynamic_cast<const IncreaseCoinSkill*>(skill.get())) return coin->xTimes;
        return 1;
    }
    // Loads the character through its resource, passing on every value it yields until an
    // EmptyLoadResult, which ends the routine without being passed on: the caller sees at
    // most one LoadedObjectResult and never an EmptyLoadResult (the stage's own character
    // then serves).
    engine::Routine Load(engine::Component* controller) { return LoadSteps(resource, engine::Ref<engine::Component>(controller)); }

private:
    static engine::Routine LoadSteps(std::shared_ptr<CharacterResource> chosen, engine::Ref<engine::Component> host) {
        if (!chosen) co_return;
        engine::Routine steps = chosen->Load(host.get());
        while (steps.MoveNext()) {
            if (steps.Current<EmptyLoadResult>()) co_return;
            if (steps.currentKind() == engine::WaitKind::Value) {
                std::any item = steps.handle().promise().value;
                co_yield std::move(item);
            } else if (steps.currentKind() == engine::WaitKind::Async) {
                std::shared_ptr<engine::AsyncOperation> operation = steps.handle().promise().operation;
                co_yield operation;
            } else {
                co_yield nullptr;
            }
        }
    }
};
