#include "gameplay/stage/CharacterResource.h"

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/core/GameSettings.h"
#include "services/AssetLoader.h"
#include "services/AssetPackBundleLoader.h"
#include "services/DownloadedBundleLoader.h"
#include "services/ResourceAssetLoader.h"

std::shared_ptr<engine::Sprite> CharacterResource::Icon() const {
    if (iconSprite) return iconSprite;
    if (const engine::SpriteRenderer* r = iconRenderer.get()) return r->sprite;
    return nullptr;
}

std::vector<std::shared_ptr<ISkill>> CharacterResource::Skills() const {
    if (GameSettings::SKILL_ENABLE >= 1) return skills;
    return {};
}

bool CharacterResource::IsVoiceEnabled() const { return engine::PlayerPrefs::GetInt(VOICE_KEY_PREFIX + id, 1) > 0; }

void CharacterResource::SetVoiceEnabled(bool enabled) const {
    engine::PlayerPrefs::SetInt(VOICE_KEY_PREFIX + id, enabled ? 1 : 0);
}

bool CharacterResource::IsAvailable() const {
    if (!cloudAssetUrl.empty()) return DownloadedBundleLoader(cloudAssetUrl, id).IsAvailable();
    return AssetPackBundleLoader::IsAvailable(assetBundleFilePath, id);
}

void CharacterResource::DownloadCloudAsset() const {
    engine::Debug::Log("CharacterResource " + engine::Debug::Printable(id) +
                       ": bundles are not downloaded in this build; nothing was fetched");
}

engine::Routine CharacterResource::Load(engine::Component* host) {
    // The routine keeps its own copy of the record: the caller's may go while it runs.
    return LoadSteps(std::make_shared<CharacterResource>(*this), engine::Ref<engine::Component>(host));
}

engine::Routine CharacterResource::LoadSteps(std::shared_ptr<CharacterResource> self,
                                             engine::Ref<engine::Component> /*host*/) {
    std::vector<std::shared_ptr<IAssetLoader>> sources;
    if (!self->cloudAssetUrl.empty()) {
        sources.push_back(std::make_shared<DownloadedBundleLoader>(self->cloudAssetUrl, self->id));
    } else {
        // In order: the asset-pack bundle, then the packaged resources.
        sources.push_back(std::make_shared<AssetPackBundleLoader>(self->assetBundleFilePath, self->id));
        sources.push_back(std::make_shared<ResourceAssetLoader>(self->prefabFolder + "/" + self->id));
    }
    for (const auto& source : sources) {
        engine::Routine steps = source->LoadObject(nullptr, nullptr);
        // Stepped inside this step; a source's own empty marker only moves on to the next one.
        while (steps.MoveNext()) {
            if (const auto* found = steps.Current<LoadedObjectResult>()) {
                if (!found->Value) continue;
                LoadedObjectResult result{found->Value};
                co_yield std::move(result);
                co_return;
            }
        }
    }
    engine::Debug::LogWarning("CharacterResource " + engine::Debug::Printable(self->id) +
                              ": no loader has the character; the stage's own character stays");
    co_yield EmptyLoadResult{};
}

const std::shared_ptr<CharacterResource>& EmptyCharacterResource::Default() {
    static const std::shared_ptr<CharacterResource> empty = std::make_shared<EmptyCharacterResource>();
    return empty;
}
