#pragma once
// NoteEventData: one timed event of a song's event track (camera zoom, screen shake, lyric,
// character change...), due at a music time. Its `name` is a label for the debug views: the
// start time as text, " - " and the tag.
#include <string>

#include <nlohmann/json_fwd.hpp>

class NoteEventData {
public:
    std::string name;
    int id = 0;
    // The key by which the event's listener is found.
    std::string tag;
    std::string eventName;
    std::string eventData1;
    std::string eventData2;
    std::string eventData3;
    // Seconds; -1 when not given.
    float startTime = -1.0f;
    // The event belongs to the player's side.
    bool mustHitSection = false;
    // -1 when not given.
    int curStep = -1;
    int curBeat = -1;
    // Fired or skipped already.
    bool isTrigger = false;

    NoteEventData() = default;
    // A script event given by step and/or beat (-1 = not given). The start time is the music
    // time of the step, then of the beat when one is given (the beat wins), through
    // DataEventHandler::ins; it stays -1 when neither is given or there is no handler.
    NoteEventData(int id, std::string tag, std::string eventName, std::string eventData1, std::string eventData2,
                  std::string eventData3, bool mustHitSection, int curStep, int curBeat);
    // An event of a JSON event track, given by its time; no step or beat.
    NoteEventData(int id, std::string tag, std::string eventName, std::string eventData1, std::string eventData2,
                  std::string eventData3, float startTime, bool mustHitSection);
    // An event of a listener item, with every value given.
    NoteEventData(int id, std::string tag, std::string eventName, std::string eventData1, std::string eventData2,
                  std::string eventData3, bool mustHitSection, float startTime, int curStep, int curBeat);

    // The label of a time and a tag: "1.5 - Zoom", "-1 - Shake". The time is written in its
    // shortest exact form.
    static std::string MakeLabel(float startTime, const std::string& tag);

private:
    void BuildLabel() { name = MakeLabel(startTime, tag); }
};

void to_json(nlohmann::json& j, const NoteEventData& event);
void from_json(const nlohmann::json& j, NoteEventData& event);
