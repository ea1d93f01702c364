// The song side's components as templates hold them: the stage's event track (its listener
// items and tempo segments), the song-check level record and the debug seek bar, with the
// seek bar's operations. Part of RegisterSongs; registers once per process.
#include "songs/SongTypes.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/FeatureRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Resources.h"
#include "songs/BPMInfo.h"
#include "songs/DataEventHandler.h"
#include "songs/DebugMusicTimebar.h"
#include "songs/LevelData.h"
#include "songs/NoteEventItem.h"

namespace {

using engine::FeatureRegistry;
using engine::PrefabContext;
using nlohmann::json;
using namespace engine::fields;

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
    if (const auto items = j.find("listNoteEvents"); items != j.end() && items->is_array()) {
        handler.listNoteEvents.clear();
        for (const json& item : *items) {
            if (!item.is_object()) continue;
            auto listener = std::make_shared<Rilo::NoteEventItem>();
            try {
                from_json(item, *listener);
            } catch (const json::exception& e) {
                // A damaged item is left out; the stage keeps its other listeners.
                engine::Debug::LogError("Prefab " + ctx.prefabPath() + ": a listener item of DataEventHandler " +
                                        "cannot be read: " + e.what());
                continue;
            }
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

void RegisterOperations() {
    using engine::Messages;
    Messages::Register<DebugMusicTimebar>("OnPointerUp", &DebugMusicTimebar::OnPointerUp);
    Messages::Register<DebugMusicTimebar>("OnTimeSliderChanged", &DebugMusicTimebar::OnTimeSliderChanged);
}

}  // namespace

void RegisterSongTypes() {
    static const bool registered = [] {
        FeatureRegistry::Component<DataEventHandler>("DataEventHandler", LoadDataEventHandler);
        FeatureRegistry::Component<LevelData>("LevelData", [](LevelData&, const json&, PrefabContext&) {});
        FeatureRegistry::Component<DebugMusicTimebar>(
            "DebugMusicTimebar", [](DebugMusicTimebar& b, const json& j, PrefabContext& ctx) {
                ReadRef(j, "sliderTime", ctx, b.sliderTime);
                ReadRef(j, "txtTimeLeft", ctx, b.txtTimeLeft);
                ReadRef(j, "txtTime", ctx, b.txtTime);
                ReadRef(j, "buttonSkipTime", ctx, b.buttonSkipTime);
            });
        RegisterOperations();
        return true;
    }();
    (void)registered;
}
