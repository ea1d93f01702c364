/*
 * Builds timed song events and converts them to and from JSON. Two of the constructors delegate to
 * the one that stores every value and makes the label; the step and beat one then looks up the
 * start time and makes the label again. Both JSON functions expand one field list, so they use the
 * same keys.
 */
#include "songs/NoteEventData.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "frame/core/GameLog.h"
#include "frame/core/JsonFields.h"
#include "songs/DataEventHandler.h"

NoteEventData::NoteEventData(int id_, std::string tag_, std::string eventName_, std::string eventData1_,
                             std::string eventData2_, std::string eventData3_, bool mustHitSection_, int curStep_,
                             int curBeat_)
    : NoteEventData(id_, std::move(tag_), std::move(eventName_), std::move(eventData1_), std::move(eventData2_),
                    std::move(eventData3_), mustHitSection_, -1.0f, curStep_, curBeat_) {
    if (curStep >= 0 || curBeat >= 0) {
        // The time is worked out once, here, so the handler has to exist before events given by
        // step or beat are constructed.
        if (DataEventHandler* handler = DataEventHandler::ins) {
            if (curStep >= 0) startTime = handler->GetTimeByCurStep(static_cast<float>(curStep));
            if (curBeat >= 0) startTime = handler->GetTimeByCurBeat(static_cast<float>(curBeat));
        } else {
            GameLog::LogError("NoteEventData: no event handler to time the event ", tag);
        }
    }
    // The delegated constructor made the label while the time was still -1; with a time of 1.5,
    // "-1 - Zoom" now becomes "1.5 - Zoom".
    BuildLabel();
}

// The constructors take 9, 8 and 10 arguments, and the count selects one. Here the time comes
// before the side flag; float and bool convert to each other silently, so swapped arguments would
// still compile.
NoteEventData::NoteEventData(int id_, std::string tag_, std::string eventName_, std::string eventData1_,
                             std::string eventData2_, std::string eventData3_, float startTime_, bool mustHitSection_)
    : NoteEventData(id_, std::move(tag_), std::move(eventName_), std::move(eventData1_), std::move(eventData2_),
                    std::move(eventData3_), mustHitSection_, startTime_, -1, -1) {}

NoteEventData::NoteEventData(int id_, std::string tag_, std::string eventName_, std::string eventData1_,
                             std::string eventData2_, std::string eventData3_, bool mustHitSection_, float startTime_,
                             int curStep_, int curBeat_)
    : id(id_),
      tag(std::move(tag_)),
      eventName(std::move(eventName_)),
      eventData1(std::move(eventData1_)),
      eventData2(std::move(eventData2_)),
      eventData3(std::move(eventData3_)),
      startTime(startTime_),
      mustHitSection(mustHitSection_),
      curStep(curStep_),
      curBeat(curBeat_) {
    BuildLabel();
}

std::string NoteEventData::MakeLabel(float time, const std::string& tag) {
    char buffer[32];
    // Writes no terminating zero, so the string is built from the start of the buffer to
    // result.ptr. The shortest form of a float fits easily in 32 characters.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, time);
    return std::string(buffer, result.ptr) + " - " + tag;
}

// Each member name is also its JSON key, so renaming a member changes the stored format, and a
// field added here is both written and read.
#define FOURLANE_EVENT_JSON_FIELDS(X)                                                                             \
    X(name) X(id) X(tag) X(eventName) X(eventData1) X(eventData2) X(eventData3) X(startTime) X(mustHitSection)    \
    X(curStep) X(curBeat) X(isTrigger)

void to_json(nlohmann::json& j, const NoteEventData& event) {
    j = nlohmann::json::object();
#define FOURLANE_WRITE_FIELD(field) JsonFields::Write(j, #field, event.field);
    FOURLANE_EVENT_JSON_FIELDS(FOURLANE_WRITE_FIELD)
#undef FOURLANE_WRITE_FIELD
}

// The label is read like the other fields and is not rebuilt from the time and tag.
void from_json(const nlohmann::json& j, NoteEventData& event) {
#define FOURLANE_READ_FIELD(field) JsonFields::Read(j, #field, event.field);
    FOURLANE_EVENT_JSON_FIELDS(FOURLANE_READ_FIELD)
#undef FOURLANE_READ_FIELD
}
