/*
 * Turns the JSON of a stage template into filled components. RegisterStageTypes gives the registry
 * one loader for each component type; a loader receives the component, its JSON and the prefab
 * context. Plain values are copied straight from the JSON, while references and resources are
 * resolved with the help of the context. A plain value that is absent leaves the field as the
 * component set it, so defaults belong in the component types. Lists read by hand here are cleared
 * first, so a template's list replaces the earlier one instead of adding to it.
 */
#include "gameplay/stage/StageTypes.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/FeatureRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Resources.h"
#include "engine/animation/Animation.h"
#include "gameplay/stage/AllModLoader.h"
#include "gameplay/stage/AnimationTool.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/SkeletalCharacter.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/stage/MapData.h"

namespace {

using nlohmann::json;

// Copies a key's value into a field when the key is there with a value of the field's kind.
template <class T>
void ReadValue(const json& j, const char* key, T& field) {
    // The full name is needed because this helper sits outside the functions that open
    // engine::fields. The type T of the field decides which kind of JSON value is accepted.
    engine::fields::Read(j, key, field);
}

// A text asset named by resource path ({ "resource": path } or a bare path); absent keys keep none.
void ReadTextAsset(const json& j, const char* key, engine::PrefabContext& ctx,
                   std::shared_ptr<engine::TextAsset>& field) {
    engine::fields::ReadResource(j, key, ctx, field);
}

void ReadMapConfig(const json& j, MapConfig& config) {
    // A value that is no object changes nothing, so the caller's config keeps its defaults.
    if (!j.is_object()) return;
    ReadValue(j, "enemyDamage", config.enemyDamage);
    ReadValue(j, "minHPRemainWhenEnemyDamage", config.minHPRemainWhenEnemyDamage);
    ReadValue(j, "minSpeed", config.minSpeed);
}

void ReadMapDataConfig(const json& j, MapDataConfig& c) {
    if (!j.is_object()) return;
// Reads one setting for the four difficulties. The group name is used twice, as text for the key
// and pasted into the member name: maxHealth with Easy reads the key "maxHealthEasy" into
// c.maxHealthEasy. Key and member therefore have to be spelled alike, and renaming a member also
// changes the key that templates must use.
#define FOURLANE_READ_GROUP(group)                    \
    ReadValue(j, #group "Easy", c.group##Easy);       \
    ReadValue(j, #group "Normal", c.group##Normal);   \
    ReadValue(j, #group "Hard", c.group##Hard);       \
    ReadValue(j, #group "Hell", c.group##Hell);
    // Six groups of four make 24 separate keys; any of them may be left out by itself.
    FOURLANE_READ_GROUP(heroDamageReceivedRatio)
    FOURLANE_READ_GROUP(minTimeBetweenTwoNote)
    FOURLANE_READ_GROUP(minTimeBetweenTwoSpecialNote)
    FOURLANE_READ_GROUP(maxHealth)
    FOURLANE_READ_GROUP(damageReceivedWhenMissNote)
    FOURLANE_READ_GROUP(damageReceivedWhenPressWrongNote)
#undef FOURLANE_READ_GROUP
}

// Fills a MapData key by key. Most keys share the name of their field and are independent of one
// another, so a template may give just the ones it needs.
void LoadMapData(MapData& map, const json& j, engine::PrefabContext& ctx) {
    using namespace engine::fields;
    ReadRef(j, "myPlayer", ctx, map.myPlayer);
    ReadRef(j, "opPlayer", ctx, map.opPlayer);
    ReadRef(j, "partnerPlayer", ctx, map.partnerPlayer);
    ReadRefList(j, "myPlayers", ctx, map.myPlayers);
    ReadRefList(j, "opPlayers", ctx, map.opPlayers);
    ReadRefList(j, "partnerPlayers", ctx, map.partnerPlayers);
    ReadRef(j, "textScoreBonusEffect", ctx, map.textScoreBonusEffect);
    ReadRefList(j, "listStartAnimation", ctx, map.listStartAnimation);
    ReadRefList(j, "listEndAnimation", ctx, map.listEndAnimation);
    ReadRefList(j, "listLoseAnimation", ctx, map.listLoseAnimation);
    ReadRefList(j, "listTick", ctx, map.listTick);
    ReadRef(j, "tapArea", ctx, map.tapArea);
    ReadRef(j, "perfectArea", ctx, map.perfectArea);
    ReadRef(j, "shortNote", ctx, map.shortNote);
    ReadRef(j, "longNote", ctx, map.longNote);
    ReadRef(j, "tapEffect", ctx, map.tapEffect);
    ReadResource(j, "backgroundMusicStart", ctx, map.backgroundMusicStart);
    ReadResource(j, "backgroundMusicEnd", ctx, map.backgroundMusicEnd);
    // An array replaces the whole list, and an empty array empties it. A null chart is stored as a
    // null pointer instead of being skipped, so the charts after it keep their index: [a, null, b]
    // leaves b at index 2.
    if (const auto charts = j.find("noteDatas"); charts != j.end() && charts->is_array()) {
        map.noteDatas.clear();
        for (const json& chart : *charts)
            map.noteDatas.push_back(chart.is_null() ? nullptr : ctx.LoadResource<engine::TextAsset>(chart));
    }
    ReadTextAsset(j, "voiceData", ctx, map.voiceData);
    // A stage with its own music plays it instead of the song's files.
    if (const auto inst = j.find("musicInst"); inst != j.end() && !inst->is_null())
        map.musicInst = ctx.LoadResource<engine::AudioClip>(*inst);
    // Read apart from musicInst, so a template can name either track alone. An explicit null
    // counts as absent and leaves the field unchanged.
    if (const auto voice = j.find("musicVoice"); voice != j.end() && !voice->is_null())
        map.musicVoice = ctx.LoadResource<engine::AudioClip>(*voice);
    ReadValue(j, "voiceBpmDeltaBefore", map.voiceBpmDeltaBefore);
    ReadValue(j, "voiceBpmDeltaAfter", map.voiceBpmDeltaAfter);
    ReadValue(j, "voiceBpmMaxTime", map.voiceBpmMaxTime);
    ReadRef(j, "videoPlayer", ctx, map.videoPlayer);
    ReadValue(j, "isSiteVideoOnly", map.isSiteVideoOnly);
    ReadValue(j, "enemyDamage", map.enemyDamage);
    ReadValue(j, "minHPRemainWhenEnemyDamage", map.minHPRemainWhenEnemyDamage);
    ReadValue(j, "hpReduceWhenPressWrong", map.hpReduceWhenPressWrong);
    ReadValue(j, "maxHealth", map.maxHealth);
    ReadResource(j, "food", ctx, map.food);
    ReadValue(j, "isAllowChangeCharacter", map.isAllowChangeCharacter);
    ReadRef(j, "animCustomGameOver", ctx, map.animCustomGameOver);
    ReadRef(j, "healthBarCustom", ctx, map.healthBarCustom);
    ReadRef(j, "timeBarCustom", ctx, map.timeBarCustom);
    ReadRef(j, "introAsset", ctx, map.introAsset);
    ReadRefList(j, "listGameHealthChangeHandlers", ctx, map.listGameHealthChangeHandlers);
    ReadRefList(j, "listGameAccuracyChangeHandlers", ctx, map.listGameAccuracyChangeHandlers);
    // The two config forms are read independently into separate fields; neither one replaces the
    // other here.
    if (const auto config = j.find("mapDataConfig"); config != j.end()) ReadMapDataConfig(*config, map.mapDataConfig);
    if (const auto v2 = j.find("mapDataConfigV2"); v2 != j.end() && v2->is_object())
        if (const auto list = v2->find("difficultyConfigs"); list != v2->end() && list->is_array()) {
            // Cleared only once the value is known to be an array, so a malformed value leaves the
            // earlier list in place.
            map.mapDataConfigV2.difficultyConfigs.clear();
            for (const json& entry : *list) {
                // A fresh config for each entry keeps values from leaking into the next one. An
                // entry that is no object is still added with its defaults, so the positions in
                // the list match those in the template.
                MapConfig config;
                ReadMapConfig(entry, config);
                map.mapDataConfigV2.difficultyConfigs.push_back(config);
            }
        }
    ReadValue(j, "isShowOpNote", map.isShowOpNote);
    ReadValue(j, "isUsePartnerSection", map.isUsePartnerSection);
    ReadValue(j, "siteVideoUrl", map.siteVideoUrl);
    ReadRef(j, "allModLoader", ctx, map.allModLoader);
}

// { "listMapId": [ { "time": 12.5, "mapId": "stage-b" } ], "mapPoolSize": 5 }. An entry that is
// not an object is skipped with a warning; a pool size below 1 keeps the default.
void LoadAllModLoader(AllModLoader& loader, const json& j, engine::PrefabContext&) {
    if (const auto list = j.find("listMapId"); list != j.end() && list->is_array()) {
        // Entries are stored in the order of the template; nothing is sorted by time here.
        loader.listMapId.clear();
        for (const json& entry : *list) {
            if (!entry.is_object()) {
                engine::Debug::LogWarning("AllModLoader: an entry of listMapId is not an object; skipped");
                continue;
            }
            // A new TimingMap each time, so an entry without "time" or "mapId" gets that member's
            // default and not the value of the entry before.
            TimingMap timing;
            ReadValue(entry, "time", timing.time);
            ReadValue(entry, "mapId", timing.mapId);
            loader.listMapId.push_back(std::move(timing));
        }
    }
    // Read into a local first, so that a value below 1 never reaches the loader. The local starts
    // from the current size, which means an absent key writes the same number back.
    int pool = loader.mapPoolSize;
    ReadValue(j, "mapPoolSize", pool);
    if (pool >= 1) loader.mapPoolSize = pool;
}

// A clip named in a template: { "name": "idle", "length": 1.0, "loop": true }.
std::shared_ptr<engine::AnimationClip> ReadClip(const json& j) {
    // Null for anything but an object. The clip made below carries just a name, a length and a
    // loop flag, and parts left out keep the defaults of AnimationClip.
    if (!j.is_object()) return nullptr;
    auto clip = std::make_shared<engine::AnimationClip>();
    ReadValue(j, "name", clip->name);
    ReadValue(j, "length", clip->length);
    ReadValue(j, "loop", clip->loop);
    return clip;
}

// Replaces the list with the strings of the array. Other items are dropped without a placeholder,
// so later ones move up: ["a", 3, "b"] becomes a, b. A key that is absent or no array leaves the
// field alone.
void ReadStrings(const json& j, const char* key, std::vector<std::string>& field) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    field.clear();
    for (const json& item : *it)
        if (item.is_string()) field.push_back(item.get<std::string>());
}

// Also serves SkeletalCharacter, so a field read here is available to both component types.
void LoadCharacter(Character& c, const json& j, engine::PrefabContext& ctx) {
    using namespace engine::fields;
    ReadRef(j, "animator", ctx, c.animator);
    // When the key is present but its value is no object, ReadClip returns null and the clip is
    // cleared; an absent key keeps it.
    if (const auto it = j.find("idleClip"); it != j.end()) c.idleClip = ReadClip(*it);
    if (const auto it = j.find("singLongClip"); it != j.end() && it->is_array()) {
        c.singLongClip.clear();
        // An entry that is no object becomes a null clip and holds its place in the list, so users
        // of singLongClip have to expect null entries.
        for (const json& clip : *it) c.singLongClip.push_back(ReadClip(clip));
    }
    ReadValue(j, "idleSpeedScale", c.idleSpeedScale);
    ReadValue(j, "danceEveryNumBeats", c.danceEveryNumBeats);
    ReadResource(j, "icon", ctx, c.icon);
    ReadResource(j, "iconDie", ctx, c.iconDie);
    ReadResource(j, "iconFull", ctx, c.iconFull);
    ReadResourceList(j, "iconAnimated", ctx, c.iconAnimated);
    ReadResourceList(j, "iconDieAnimated", ctx, c.iconDieAnimated);
    ReadResourceList(j, "iconFullAnimated", ctx, c.iconFullAnimated);
    ReadValue(j, "offsetShowCam", c.offsetShowCam);
    ReadRef(j, "footTranform", ctx, c.footTranform);
    ReadRef(j, "focusCameraTranform", ctx, c.focusCameraTranform);
    ReadValue(j, "isHeroPrefab", c.isHeroPrefab);
    ReadValue(j, "characterSelectionScale", c.characterSelectionScale);
    // { "r", "g", "b", "a", "time" }, each part optional.
    if (const auto it = j.find("color"); it != j.end() && it->is_object()) {
        // Built anew and then moved into the character, so another holder of the old colour object
        // does not see it change. Without an object under "color" the pointer stays as it was.
        auto color = std::make_shared<RiloColor>();
        ReadValue(*it, "r", color->r);
        ReadValue(*it, "g", color->g);
        ReadValue(*it, "b", color->b);
        ReadValue(*it, "a", color->a);
        ReadValue(*it, "time", color->time);
        c.color = std::move(color);
    }
    ReadColor(j, "colorChangeWhenMiss", c.colorChangeWhenMiss);
    ReadValue(j, "tag", c.tag);
    ReadStrings(j, "tags", c.tags);
    ReadValue(j, "isCustomHealthBarColor", c.isCustomHealthBarColor);
    ReadColor(j, "healthBarColor", c.healthBarColor);
    ReadResource(j, "SoundFontClip", ctx, c.SoundFontClip);
    ReadTextAsset(j, "SoundFontTextAsset", ctx, c.SoundFontTextAsset);
    ReadValue(j, "soundFontSampleRate", c.soundFontSampleRate);
    ReadValue(j, "singDuration", c.singDuration);
    ReadValue(j, "idleSuffix", c.idleSuffix);
}

}  // namespace

// Stands outside the unnamed namespace because loaders of derived bars call it too. It touches
// just the base fields, so a derived loader can read its own keys afterwards.
void LoadHealthBarFields(HealthBar& b, const json& j, engine::PrefabContext& ctx) {
    using namespace engine::fields;
    ReadRef(j, "fillImage", ctx, b.fillImage);
    ReadRef(j, "iconSlider", ctx, b.iconSlider);
    ReadRef(j, "myIcon", ctx, b.myIcon);
    ReadRef(j, "opIcon", ctx, b.opIcon);
    ReadRef(j, "myIconAnimate", ctx, b.myIconAnimate);
    ReadRef(j, "opIconAnimate", ctx, b.opIconAnimate);
    ReadRef(j, "myHealthImage", ctx, b.myHealthImage);
    ReadRef(j, "opHealthImage", ctx, b.opHealthImage);
    ReadRef(j, "txtHealth", ctx, b.txtHealth);
    ReadRef(j, "timeBarTransformPosition", ctx, b.timeBarTransformPosition);
    // The two health values are copied as given; nothing here compares currentHealth with
    // MAX_HEALTH.
    ReadValue(j, "currentHealth", b.currentHealth);
    ReadValue(j, "MAX_HEALTH", b.MAX_HEALTH);
    ReadValue(j, "healthIncreaseRatio", b.healthIncreaseRatio);
}

void RegisterStageTypes() {
    // Initialising the static runs the block on the first call only. C++ also makes this hold when
    // several threads arrive at once: the others wait until it has finished.
    static const bool registered = [] {
        engine::FeatureRegistry::Component<MapData>("MapData", LoadMapData);
        engine::FeatureRegistry::Component<Character>("Character", LoadCharacter);
        // The lambda gives the loader the exact parameter type of this component and then passes
        // it on as the Character base.
        engine::FeatureRegistry::Component<SkeletalCharacter>(
            "SkeletalCharacter", [](SkeletalCharacter& c, const json& j, engine::PrefabContext& ctx) { LoadCharacter(c, j, ctx); });
        engine::FeatureRegistry::Component<HealthBar>("HealthBar", LoadHealthBarFields);
        engine::FeatureRegistry::Component<AllModLoader>("AllModLoader", LoadAllModLoader);
        // No fields: its operations are called by the stage's animation events.
        engine::FeatureRegistry::Component<AnimationTool>(
            "AnimationTool", [](AnimationTool&, const json&, engine::PrefabContext&) {});
        // Kept inside the block so that the messages, like the types, are registered once.
        RegisterAnimationToolMessages();
        return true;
    }();
    (void)registered;
}
