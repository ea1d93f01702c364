#pragma once
// Rilo::NoteEventItem: a stage's note listener. It matches events by kind, note id (or
// ID_FOR_ALL_NOTE, -2, for any id), tag and side, and says what happens: its bound callbacks
// run, or for timed song events the game controller performs its action (`triggerType`) with
// the mapped values. Its start times, steps and beats are where the song event track makes
// timed events from it.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "songs/EventItem.h"

namespace Rilo {

class NoteEventItem : public EventItem {
public:
    int noteID = 0;
    std::string noteTag;
    // The action's name as written, e.g. "Change Character".
    std::string eventName;
    std::string eventData1;
    std::string eventData2;
    std::string eventData3;
    // The values the game controller acts on.
    std::string mappingEventData1;
    std::string mappingEventData2;
    std::string mappingEventData3;
    // Per-language variants of value 2 (lyric lines).
    std::vector<std::string> mappingEventData2List;
    // The side to match: true for the player's notes.
    bool mustHitSection = false;
    NoteEventTriggerType triggerType = NoteEventTriggerType::None;
    // Answer to a generate-note event: true keeps the note from spawning.
    bool ignoreGenerateNote = false;
    // Ascending, without repeats.
    std::vector<float> startTimes;
    std::vector<int> curSteps;
    std::vector<int> curBeats;

    NoteEventItem() = default;
    // Names and values are trimmed; the mapped values start as copies of the values. The
    // trigger type is the name with each space written as "_" ("Change Character" gives
    // Change_Character), None when that names no trigger type. The start time, step and beat
    // are added by the add rules, so -1 adds nothing.
    NoteEventItem(int noteID, std::string noteTag, const std::string& eventName, const std::string& eventData1,
                  const std::string& eventData2, const std::string& eventData3, bool mustHitSection,
                  NoteEventType eventType, float startTime, int curStep, int curBeat);

    // Adds a time of 0 or more (not a NaN) that is not listed yet, keeping the list ascending.
    void AddStartTime(float time);
    // Add a step or beat above 0 that is not listed yet, keeping the list ascending.
    void AddCurStep(int step);
    void AddCurBeat(int beat);

    // "name = ... - eventType = ... - noteID = ... - noteTag = ... - eventName = ... -
    // eventData1..3 = ... - mustHitSection = True|False - triggerType = ... -
    // ignoreGenerateNote = True|False - startTimes = 0.5,1.25".
    std::string ToString() const override;
};

}  // namespace Rilo

// Stage data: every field but the bound callbacks, by its name; kinds as numbers. Absent keys
// keep the defaults.
namespace Rilo {
void to_json(nlohmann::json& j, const NoteEventItem& item);
void from_json(const nlohmann::json& j, NoteEventItem& item);
}  // namespace Rilo
