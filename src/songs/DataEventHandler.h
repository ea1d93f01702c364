#pragma once
// DataEventHandler: the song event track of the stage in play. It sits on the stage's map object;
// `ins` is the handler of the stage that loaded last. When it starts it builds its run-time
// events from the stage's listener items or, when those carry no times, from the stage's event
// files: a track in the version 1 layout ("song" / "notes" sections), one in the version 2 layout
// ("song" / "events" entries) and a script-event file. While a song plays it sends each event
// whose time has come to the note event dispatcher, once, in list order; a seek forwards fires
// everything passed over in the same frame, a seek backwards fires nothing again.
//
// Events given by step or beat are timed through the handler's own tempo list when they are
// made, and tested against the step and beat at the play time through the chart's tempo
// segments when they are due.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/scene/Resources.h"
#include "songs/BPMInfo.h"
#include "songs/EventHandler.h"
#include "songs/NoteEventData.h"
#include "songs/NoteEventItem.h"

class DataEventHandler : public engine::Component {
public:
    // Appended to the label of an event once it has been fired or skipped.
    static constexpr const char* DONE_SUFFIX = " - Done";
    // Deepest nesting an event track file may have; real tracks need five levels.
    static constexpr int MAX_TRACK_DEPTH = 64;

    static inline DataEventHandler* ins = nullptr;

    // Event track in the version 1 layout.
    std::shared_ptr<engine::TextAsset> asset;
    // Version 1 events take the version 2 tag form: name, value 1 and value 2 joined by "-".
    bool isConvertEventV1ToV2 = false;
    // Event track in the version 2 layout.
    std::shared_ptr<engine::TextAsset> eventJsonV2;
    // Script-event file.
    std::shared_ptr<engine::TextAsset> eventLua;
    std::vector<NoteEventData> listNoteEventsDataRuntime;
    // The stage's listener items; the dispatcher shares them once the stage is attached.
    std::vector<std::shared_ptr<Rilo::NoteEventItem>> listNoteEvents;
    // Kept with the map; the track itself reaches the dispatcher through Rilo::EventHandler::ins.
    engine::Ref<Rilo::EventHandler> eventHandler;
    // How a screen shake moves the camera; the game controller reads them.
    bool isShakePostion = true;
    bool isShakeRotation = false;
    bool isShakeScale = false;
    // The handler's own tempo list: turns script steps and beats into seconds.
    std::vector<BPMInfo> listBPMChanged;

    // The creation step: this handler becomes `ins`.
    void Awake() override { ins = this; }
    // Builds the run-time list: from the listener items, else from the event files.
    void Start() override;
    // Fires the due events while the active game plays and the stage has listener items.
    void Update() override;
    void OnDestroy() override {
        if (ins == this) ins = nullptr;
    }

    // The stage-loading step: finds the handler of a loaded stage (on the map object, else in
    // its children, else the current `ins`), makes it `ins` and hands its listener items to the
    // dispatcher. Does nothing, and returns none, without a dispatcher.
    static DataEventHandler* AttachStage(engine::GameObject* mapObject);

    // Rebuilds the run-time list from the listener items, sorted by start time (stable: events
    // given by step or beat come first).
    void ExportNoteEventData();
    // Appends the events of the version 1 file, the version 2 file and the script file, each
    // when set. A damaged track file is logged and ends the building there, keeping the events
    // read so far; a script format error ends only its pass.
    void ExportNoteEventDataFromJson();
    // Appends the events of one listener item: its start times, then its steps, then its beats.
    void ExportNoteEventItem(const Rilo::NoteEventItem& item);

    // Marks every due event fired and sends it to the dispatcher. Nothing without a dispatcher.
    void TriggerEvent(float time);
    // Marks every due event fired without sending it.
    void SkipEventToTime(float time);
    // Uses one file as both the version 1 and the version 2 track.
    void SetData(std::shared_ptr<engine::TextAsset> text);

    // Music time, in seconds, of a beat or a step (a quarter beat), by the handler's own tempo
    // list: inside a segment from its start at the segment's toBpm, outside every segment from 0
    // at the first segment's toBpm. -1 without a tempo list or without a positive tempo.
    virtual float GetTimeByCurBeat(float beat);
    virtual float GetTimeByCurStep(float step);
    // The beat or step at a music time through the chart's tempo segments, counting at `tempo`
    // from the start of the segment holding the time (from 0 when none holds it).
    int GetCurBeatByTime(float time, int tempo) const;
    int GetCurStepByTime(float time, int tempo) const;

    // Readers of the two track layouts. They append events in file order and throw
    // std::exception for a text that is not JSON or an entry of the wrong kind, leaving the
    // events read before it in `out`. A text without the layout's keys yields nothing.
    static void ReadTrackV1(const std::string& text, bool convertToV2Tags, std::vector<NoteEventData>& out);
    static void ReadTrackV2(const std::string& text, std::vector<NoteEventData>& out);

private:
    // Due at `time`: not fired, and its start time or its step or beat has been reached, the
    // step and beat being counted at the active game's current tempo. Without an active game
    // there is no tempo, and events given by step or beat wait.
    bool IsDue(const NoteEventData& event, float time, const int* tempo) const;
    std::vector<std::size_t> DueEvents(float time) const;
    float TimeByCount(float count, int BPMInfo::*countAtStart, int BPMInfo::*countAtEnd, float secondsPerTempo) const;
    int CountByTime(float time, int tempo, int BPMInfo::*countAtStart, float secondsPerTempo) const;
};
