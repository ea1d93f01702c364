#pragma once
// CustomObjectResource: one cosmetic item (a health bar, touch effect, combo text or count-down
// skin): a character-shaped record whose template is a plain scene-object template.
//
// Load (owner), the routine: without a cloud URL, a SequentialObjectLoader's untyped routine
// form over the asset-pack bundle (assetBundleFilePath, id) and the packaged template
// prefabFolder + "/" + id; with one, a DownloadedBundleLoader of (cloudAssetUrl, id) typed for
// the template, the packaged folder never asked. Every value is passed on; a LoadedObjectResult
// holds the template. Load (owner, onSuccess, onFailed), the callback form: the two local
// sources through the loader's callback form, whatever the cloud URL.
#include <memory>
#include <string>

#include "gameplay/stage/CharacterResource.h"
#include "services/AssetLoader.h"

class CustomObjectResource : public CharacterResource {
public:
    using CharacterResource::CharacterResource;
    std::string Id() const override { return id; }
    engine::Routine Load(engine::Component* owner) override;
    virtual void Load(engine::Component* owner, IAssetLoader::SuccessAction onSuccess, IAssetLoader::FailureAction onFailed);

    template <class R>
    static std::shared_ptr<R> ReadAs(const nlohmann::json& j) {
        if (!j.is_object()) return nullptr;
        auto r = std::make_shared<R>();
        r->ReadJson(j);
        return r;
    }
    static std::shared_ptr<CustomObjectResource> FromJson(const nlohmann::json& j, const std::string&) {
        return ReadAs<CustomObjectResource>(j);
    }
};

class TouchEffectResource : public CustomObjectResource {
public:
    using CustomObjectResource::CustomObjectResource;
    std::string Id() const override { return id; }
    static std::shared_ptr<TouchEffectResource> FromJson(const nlohmann::json& j, const std::string&) {
        return ReadAs<TouchEffectResource>(j);
    }
};

class CountDownStartGameResource : public CustomObjectResource {
public:
    using CustomObjectResource::CustomObjectResource;
    std::string Id() const override { return id; }
    static std::shared_ptr<CountDownStartGameResource> FromJson(const nlohmann::json& j, const std::string&) {
        return ReadAs<CountDownStartGameResource>(j);
    }
};

class ComboTextResource : public CustomObjectResource {
public:
    using CustomObjectResource::CustomObjectResource;
    std::string Id() const override { return id; }
    static std::shared_ptr<ComboTextResource> FromJson(const nlohmann::json& j, const std::string&) {
        return ReadAs<ComboTextResource>(j);
    }
};
