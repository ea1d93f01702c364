/*
 * Fills stage components from prefab JSON. Two components have their loaders here, and the other
 * component families are added through their own registration functions. A loader receives an
 * existing component by reference and overwrites what the JSON supplies, so a plain value whose
 * key is absent stays as the component had it. Resources are resolved through the prefab context,
 * which also supplies the prefab's path for error messages.
 */
#include "app/GameTypes.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/DialogTypes.h"
#include "app/FrameTypes.h"
#include "app/NoteTypes.h"
#include "app/NoticeTypes.h"
#include "app/ObjectEnableTypes.h"
#include "app/SettingTypes.h"
#include "app/TriggerTypes.h"
#include "engine/AudioClip.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/PrefabFields.h"
#include "engine/Resources.h"
#include "gameplay/stage/MapData.h"
#include "songs/BPMInfo.h"
#include "songs/DataEventHandler.h"
#include "songs/NoteEventItem.h"

namespace app {

namespace {

using nlohmann::json;

// Copies a key's value into a field when the key is there with a value of the field's kind.
template <class T>
void ReadValue(const json& j, const char* key, T& field) {
    engine::fields::Read(j, key, field);
}

// A text asset named by resource path ({ "resource": path } or a bare path); absent keys keep none.
void ReadTextAsset(const json& j, const char* key, engine::PrefabContext& ctx,
                   std::shared_ptr<engine::TextAsset>& field) {
    engine::fields::ReadResource(j, key, ctx, field);
}

// Chart list, music clips and plain values are handled independently, so a template may give just
// one of them, for instance a voice clip without an instrumental one.
void LoadMapData(MapData& map, const json& j, engine::PrefabContext& ctx) {
    // A null entry keeps its place as a null pointer so that later charts keep their index: [a,
    // null, b] gives three entries with b still at index 2. Code that walks the list has to expect
    // null. An empty array empties the list, while a missing key leaves it alone.
    if (const auto charts = j.find("noteDatas"); charts != j.end() && charts->is_array()) {
        map.noteDatas.clear();
        for (const json& chart : *charts)
            map.noteDatas.push_back(chart.is_null() ? nullptr : ctx.LoadResource<engine::TextAsset>(chart));
    }
    ReadTextAsset(j, "voiceData", ctx, map.voiceData);
    // A stage with its own music plays it instead of the song's files.
    if (const auto inst = j.find("musicInst"); inst != j.end() && !inst->is_null())
        map.musicInst = ctx.LoadResource<engine::AudioClip>(*inst);
    // An explicit null counts as absent here, unlike in noteDatas, where it takes up a slot.
    if (const auto voice = j.find("musicVoice"); voice != j.end() && !voice->is_null())
        map.musicVoice = ctx.LoadResource<engine::AudioClip>(*voice);
    ReadValue(j, "voiceBpmDeltaBefore", map.voiceBpmDeltaBefore);
    ReadValue(j, "voiceBpmDeltaAfter", map.voiceBpmDeltaAfter);
    ReadValue(j, "voiceBpmMaxTime", map.voiceBpmMaxTime);
    ReadValue(j, "isSiteVideoOnly", map.isSiteVideoOnly);
    ReadValue(j, "enemyDamage", map.enemyDamage);
    ReadValue(j, "minHPRemainWhenEnemyDamage", map.minHPRemainWhenEnemyDamage);
}

// An entry that is not an object yields a default segment instead of being dropped, so the tempo
// list ends up as long as its JSON array.
BPMInfo ReadTempoSegment(const json& j) {
    BPMInfo segment;
    if (!j.is_object()) return segment;
    ReadValue(j, "startTime", segment.startTime);
    ReadValue(j, "endTime", segment.endTime);
    ReadValue(j, "fromBpm", segment.fromBpm);
    ReadValue(j, "toBpm", segment.toBpm);
    ReadValue(j, "curStepAtStartTime", segment.curStepAtStartTime);
    ReadValue(j, "curBeatAtStartTime", segment.curBeatAtStartTime);
    ReadValue(j, "curStepAtEndTime", segment.curStepAtEndTime);
    ReadValue(j, "curBeatAtEndTime", segment.curBeatAtEndTime);
    return segment;
}

void LoadDataEventHandler(DataEventHandler& handler, const json& j, engine::PrefabContext& ctx) {
    ReadTextAsset(j, "asset", ctx, handler.asset);
    ReadValue(j, "isConvertEventV1ToV2", handler.isConvertEventV1ToV2);
    ReadTextAsset(j, "eventJsonV2", ctx, handler.eventJsonV2);
    ReadTextAsset(j, "eventLua", ctx, handler.eventLua);
    // Unlike tempo segments, unusable items are dropped here, so positions can shift: with [A, 5,
    // B] the number is skipped and B lands at index 1.
    if (const auto items = j.find("listNoteEvents"); items != j.end() && items->is_array()) {
        handler.listNoteEvents.clear();
        for (const json& item : *items) {
            if (!item.is_object()) continue;
            auto listener = std::make_shared<Rilo::NoteEventItem>();
            // Only JSON errors are caught; any other exception leaves the loader and ends the
            // load.
            try {
                from_json(item, *listener);
            } catch (const json::exception& e) {
                // A damaged item is left out; the stage keeps its other listeners.
                engine::Debug::LogError("Prefab " + ctx.prefabPath() + ": a listener item of DataEventHandler " +
                                        "cannot be read: " + e.what());
                continue;
            }
            // Reached only after a complete read, so a half-filled listener never enters the list.
            handler.listNoteEvents.push_back(std::move(listener));
        }
    }
    ReadValue(j, "isShakePostion", handler.isShakePostion);
    ReadValue(j, "isShakeRotation", handler.isShakeRotation);
    ReadValue(j, "isShakeScale", handler.isShakeScale);
    if (const auto tempo = j.find("listBPMChanged"); tempo != j.end() && tempo->is_array()) {
        handler.listBPMChanged.clear();
        for (const json& segment : *tempo) handler.listBPMChanged.push_back(ReadTempoSegment(segment));
    }
}

}  // namespace

// The work sits in the initialiser of a function-local static, which C++ runs once even when
// threads call at the same time. If a registration throws, the static stays uninitialised and the
// next call runs the whole list again.
void RegisterGameTypes() {
    static const bool registered = [] {
        engine::ComponentRegistry::Register<MapData>("MapData", LoadMapData);
        engine::ComponentRegistry::Register<DataEventHandler>("DataEventHandler", LoadDataEventHandler);
        RegisterObjectEnableTypes();
        RegisterNoteTypes();
        RegisterTriggerTypes();
        RegisterFrameTypes();
        RegisterSettingTypes();
        RegisterNoticeTypes();
        RegisterDialogTypes();
        return true;
    }();
    (void)registered;
}

}  // namespace app
