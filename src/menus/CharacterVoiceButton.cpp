/*
 * Keeps a two-state button in step with the voice switch held by a CharacterResource: each change
 * goes to the resource first, and the looks are then read back from it.
 */
#include "menus/CharacterVoiceButton.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/FeatureRegistry.h"
#include "engine/core/Messages.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"

void CharacterVoiceButton::Enable(std::shared_ptr<CharacterResource> resource) {
    // The button shares ownership of the resource, so a later press still has it; passing null
    // drops the earlier one.
    resource_ = std::move(resource);
    ShowLooks();
}

void CharacterVoiceButton::OnTogged() {
    if (!resource_) return;
    resource_->SetVoiceEnabled(!resource_->IsVoiceEnabled());
    ShowLooks();
}

void CharacterVoiceButton::ShowLooks() {
    const bool on = resource_ && resource_->IsVoiceEnabled();
    if (engine::GameObject* g = gEnable.get()) g->SetActive(on);
    if (engine::GameObject* g = gDisable.get()) g->SetActive(!on);
}

void RegisterCharacterVoiceButtonType() {
    // The static initialiser runs the registration once, however often this is called.
    static const bool registered = [] {
        using nlohmann::json;
        using engine::PrefabContext;
        engine::FeatureRegistry::Component<CharacterVoiceButton>(
            "CharacterVoiceButton", [](CharacterVoiceButton& b, const json& j, PrefabContext& ctx) {
                engine::fields::ReadRef(j, "gEnable", ctx, b.gEnable);
                engine::fields::ReadRef(j, "gDisable", ctx, b.gDisable);
            });
        // Templates name the operation by this string, so it has to match their data.
        engine::Messages::Register<CharacterVoiceButton>("OnTogged", &CharacterVoiceButton::OnTogged);
        return true;
    }();
    (void)registered;
}
