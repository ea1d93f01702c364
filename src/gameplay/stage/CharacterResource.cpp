/*
 * Answers what a character record offers (icon, skills, voice switch), loads its template and
 * fills the record from JSON. Loading splits on cloudAssetUrl: without one, local sources are
 * tried in order; with one, LoadSteps drives the bundle loader by hand so that it can keep the
 * opened bundle on the record afterwards. IsAvailable splits on the same field. ReadJson overlays
 * the keys it finds on the present values, so it can also update a record that is already filled.
 */
#include "gameplay/stage/CharacterResource.h"

#include "gameplay/assists/BaseSkill.h"

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "frame/core/GameSettings.h"
#include "gameplay/stage/Character.h"
#include "services/AssetLoader.h"
#include "services/CloudAssetPrefetch.h"
#include "services/SequentialObjectLoader.h"
#include "services/AssetPackBundleLoader.h"
#include "services/DownloadedBundleLoader.h"
#include "services/ResourceAssetLoader.h"

// The renderer's sprite is read at call time, so a change there shows on the next call, unless
// iconSprite is set and hides it.
std::shared_ptr<engine::Sprite> CharacterResource::Icon() const {
    if (iconSprite) return iconSprite;
    if (const engine::SpriteRenderer* r = iconRenderer.get()) return r->sprite;
    return nullptr;
}

// The setting is read at call time and the stored list stays as it is, so a changed setting takes
// effect on the next call. The caller gets its own vector, which shares the skill objects.
std::vector<std::shared_ptr<ISkill>> CharacterResource::Skills() const {
    if (GameSettings::SKILL_ENABLE >= 1) return skills;
    return {};
}

bool CharacterResource::IsVoiceEnabled() const { return engine::PlayerPrefs::GetInt(VOICE_KEY_PREFIX + id, 1) > 0; }

// Writes the key that IsVoiceEnabled reads. Both build it from id, so changing the id later leaves
// the stored choice under the old key.
void CharacterResource::SetVoiceEnabled(bool enabled) const {
    engine::PlayerPrefs::SetInt(VOICE_KEY_PREFIX + id, enabled ? 1 : 0);
}

bool CharacterResource::IsAvailable() const {
    if (!cloudAssetUrl.empty()) return DownloadedBundleLoader(cloudAssetUrl, id).IsAvailable();
    return AssetPackBundleLoader::IsAvailable(assetBundleFilePath, id);
}

engine::Routine CharacterResource::DownloadCloudAsset(std::function<void()> onSuccess,
                                                     std::function<void()> onFailed) const {
    IAssetLoader::TypedSuccess<Character> loaded;
    // Wrapped only when there is an action: a lambda around an empty std::function would itself
    // count as set and throw std::bad_function_call when called.
    if (onSuccess) loaded = [onSuccess = std::move(onSuccess)](TemplateComponent<Character>) { onSuccess(); };
    return CloudAssetPrefetch::Download<Character>(*this, id, cloudAssetUrl, std::move(loaded), std::move(onFailed));
}

void CharacterResource::DeleteDownloadedAsset() const { CloudAssetPrefetch::DeleteDownloadedAsset(*this); }

engine::Routine CharacterResource::Load(engine::Component* host) {
    // The routine keeps the record alive: a shared record is updated in place (its bundle),
    // any other is copied, since the caller's may go while the load runs.
    std::shared_ptr<CharacterResource> self = weak_from_this().lock();
    // lock() gives nothing for a record that no shared_ptr owns, such as one held by value in a
    // CharacterResourceCollection. The bundle opened by the load is then stored on this copy, not
    // on the caller's record.
    if (!self) self = std::make_shared<CharacterResource>(*this);
    if (self->cloudAssetUrl.empty()) {
        // In order: the asset-pack bundle, then the packaged resources.
        return SequentialObjectLoader::UseRunner(host)
            .AddSource(std::make_shared<AssetPackBundleLoader>(self->assetBundleFilePath, self->id))
            .AddSource(std::make_shared<ResourceAssetLoader>(self->prefabFolder + "/" + self->id))
            .Load<Character>();
    }
    return LoadSteps(std::move(self), engine::Ref<engine::Component>(host));
}

// Static, with the record passed by value, because a coroutine keeps its parameters in its frame:
// the record lives as long as the routine does, where a member coroutine would hold only a bare
// this.
engine::Routine CharacterResource::LoadSteps(std::shared_ptr<CharacterResource> self,
                                             engine::Ref<engine::Component> /*host*/) {
    auto loader = std::make_shared<DownloadedBundleLoader>(self->cloudAssetUrl, self->id);
    engine::Routine steps = loader->Load<Character>(nullptr, nullptr);
    // Relays the inner routine step by step instead of returning it, which is what lets the line
    // after the loop run once the load has ended.
    while (steps.MoveNext()) {
        if (steps.currentKind() == engine::WaitKind::Value) {
            // Copied into a local first, so that the move below does not empty the value held by
            // the inner promise.
            std::any item = steps.handle().promise().value;
            co_yield std::move(item);
        } else if (steps.currentKind() == engine::WaitKind::Async) {
            std::shared_ptr<engine::AsyncOperation> operation = steps.handle().promise().operation;
            co_yield operation;
        } else {
            co_yield nullptr;
        }
    }
    // Reached only when the inner routine has run to its end; a caller that stops stepping earlier
    // leaves assetBundle as it was.
    self->assetBundle = loader->Bundle();
}

std::shared_ptr<CharacterResource> EmptyCharacterResource::Default() { return std::make_shared<EmptyCharacterResource>(); }

engine::Routine EmptyCharacterResource::Load(engine::Component* /*host*/) { return EmptySteps(); }

engine::Routine CharacterResource::EmptySteps() { co_yield EmptyLoadResult{}; }

namespace {

// One field, kept as it is when the key is missing or of another kind (logged).
template <class T>
void ReadField(const nlohmann::json& j, const char* key, T& field, const std::string& record) {
    const auto it = j.find(key);
    // A null counts as a missing key and returns without a log line; get<T>() would throw for it.
    if (it == j.end() || it->is_null()) return;
    try {
        // Converted into a local first, so a throw leaves the field untouched: "canUnlockByAds":
        // "yes" is logged and the flag keeps its value.
        T value = it->get<T>();
        field = std::move(value);
    } catch (const std::exception&) {
        engine::Debug::LogWarning("Record " + engine::Debug::Printable(record) + ": \"" + key +
                                  "\" is of the wrong kind; its default stays");
    }
}

}  // namespace

void CharacterResource::ReadJson(const nlohmann::json& j) {
    if (!j.is_object()) return;
    // Read first because the later calls name the record by id in their warnings. If this read
    // itself fails, the warning shows the id held before.
    ReadField(j, "id", id, id);
    ReadField(j, "assetBundleFilePath", assetBundleFilePath, id);
    ReadField(j, "cloudAssetUrl", cloudAssetUrl, id);
    ReadField(j, "prefabFolder", prefabFolder, id);
    ReadField(j, "canUnlockByAds", canUnlockByAds, id);
    ReadField(j, "eventId", eventId, id);
    std::string icon;
    ReadField(j, "iconSprite", icon, id);
    if (!icon.empty()) iconSprite = engine::Resources::TryLoad<engine::Sprite>(icon);
    if (const auto items = j.find("cloudAssetItems"); items != j.end()) cloudAssetItems = CloudAssetItem::ReadList(*items);
    // Unlike the fields above, a null here is not treated as missing: it reaches ReadSkills, which
    // logs it and keeps the present skills.
    if (const auto names = j.find("skills"); names != j.end()) ReadSkills(*names);
}

void CharacterResource::ReadSkills(const nlohmann::json& names) {
    if (!names.is_array()) {
        engine::Debug::LogWarning("CharacterResource " + id + ": \"skills\" is not a list; kept");
        return;
    }
    RegisterSkillAssets();
    // Cleared only after the list test, so [] removes the skills while a value of another kind
    // keeps them. Reading twice replaces the list and does not append to it.
    skills.clear();
    for (const nlohmann::json& name : names) {
        std::shared_ptr<ISkill> skill =
            name.is_string() ? engine::Resources::TryLoad<ISkill>(name.get<std::string>()) : nullptr;
        if (!skill) {
            // dump() prints any kind of JSON value, so an entry such as 5 can be named in the
            // warning too.
            engine::Debug::LogWarning("CharacterResource " + id + ": no skill " + name.dump() + "; left out");
            continue;
        }
        skills.push_back(std::move(skill));
    }
}

std::shared_ptr<CharacterResource> CharacterResource::FromJson(const nlohmann::json& j, const std::string& /*name*/) {
    if (!j.is_object()) return nullptr;
    auto r = std::make_shared<CharacterResource>();
    r->ReadJson(j);
    return r;
}
