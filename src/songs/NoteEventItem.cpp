/*
 * Builds a note listener from raw text values, keeps its time, step and beat lists in order, and
 * converts it to log text and JSON. The constructor trims the values, derives the trigger type and
 * passes the first time, step and beat through the same add methods that later callers use, so one
 * set of rules governs the lists. One field-list macro drives both JSON directions, which keeps
 * the written and the read keys the same.
 */
#include "songs/NoteEventItem.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "frame/core/JsonFields.h"

namespace Rilo {

namespace {

std::string Trim(const std::string& text) {
    constexpr const char* kWhite = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(kWhite);
    // Empty or all-blank text has no first position to cut from, so it ends here as an empty
    // string.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(kWhite);
    return text.substr(first, last - first + 1);
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

std::string ShortDecimal(float value) {
    char buffer[32];
    // Without a precision, to_chars gives the shortest digits that read back as the same float, so
    // 0.1f prints as "0.1". It writes no terminator, hence the end pointer below.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class T>
void AddSorted(std::vector<T>& list, T value) {
    // Duplicates are found by exact equality. The insert relies on the list being ascending
    // already: adding 2 to {1, 3} finds the position of 3 and goes in before it.
    if (std::find(list.begin(), list.end(), value) != list.end()) return;
    list.insert(std::upper_bound(list.begin(), list.end(), value), value);
}

}  // namespace

// The mapped values copy the trimmed members, not the parameters. This works because members are
// initialised in the header's declaration order, where eventData1 to eventData3 come first.
NoteEventItem::NoteEventItem(int noteID_, std::string noteTag_, const std::string& eventName_,
                             const std::string& eventData1_, const std::string& eventData2_,
                             const std::string& eventData3_, bool mustHitSection_, NoteEventType eventType_,
                             float startTime, int curStep, int curBeat)
    : noteID(noteID_),
      noteTag(std::move(noteTag_)),
      eventName(Trim(eventName_)),
      eventData1(Trim(eventData1_)),
      eventData2(Trim(eventData2_)),
      eventData3(Trim(eventData3_)),
      mappingEventData1(eventData1),
      mappingEventData2(eventData2),
      mappingEventData3(eventData3),
      mustHitSection(mustHitSection_) {
    name = noteTag;
    eventType = eventType_;
    // The untrimmed name: stray spaces around it become "_" and name no trigger type.
    std::string typeName = eventName_;
    std::replace(typeName.begin(), typeName.end(), ' ', '_');
    triggerType = ParseNoteEventTriggerType(typeName).value_or(NoteEventTriggerType::None);
    AddStartTime(startTime);
    AddCurStep(curStep);
    AddCurBeat(curBeat);
}

void NoteEventItem::AddStartTime(float time) {
    // A NaN equals nothing, itself included, so the duplicate check would miss it and the sorted
    // order would break. Zero is a valid time, unlike a zero step or beat.
    if (std::isnan(time) || time < 0.0f) return;
    AddSorted(startTimes, time);
}

void NoteEventItem::AddCurStep(int step) {
    if (step > 0) AddSorted(curSteps, step);
}

void NoteEventItem::AddCurBeat(int beat) {
    if (beat > 0) AddSorted(curBeats, beat);
}

std::string NoteEventItem::ToString() const {
    std::string times;
    for (std::size_t i = 0; i < startTimes.size(); ++i) {
        if (i > 0) times += ",";
        times += ShortDecimal(startTimes[i]);
    }
    // The leading :: is needed because this member function hides the free ToString overloads for
    // the enums.
    return "name = " + name + " - eventType = " + ::ToString(eventType) + " - noteID = " + std::to_string(noteID) +
           " - noteTag = " + noteTag + " - eventName = " + eventName + " - eventData1 = " + eventData1 +
           " - eventData2 = " + eventData2 + " - eventData3 = " + eventData3 +
           " - mustHitSection = " + BoolText(mustHitSection) + " - triggerType = " + ::ToString(triggerType) +
           " - ignoreGenerateNote = " + BoolText(ignoreGenerateNote) + " - startTimes = " + times;
}

// The member's spelling becomes its JSON key, so renaming a field here also changes the stored
// format.
#define FOURLANE_NOTE_EVENT_ITEM_FIELDS(X)                                                                        \
    X(name) X(eventType) X(delayTime) X(noteID) X(noteTag) X(eventName) X(eventData1) X(eventData2) X(eventData3) \
    X(mappingEventData1) X(mappingEventData2) X(mappingEventData3) X(mappingEventData2List) X(mustHitSection)     \
    X(triggerType) X(ignoreGenerateNote) X(startTimes) X(curSteps) X(curBeats)

void to_json(nlohmann::json& j, const NoteEventItem& item) {
    j = nlohmann::json::object();
#define FOURLANE_WRITE_FIELD(field) JsonFields::Write(j, #field, item.field);
    FOURLANE_NOTE_EVENT_ITEM_FIELDS(FOURLANE_WRITE_FIELD)
#undef FOURLANE_WRITE_FIELD
}

void from_json(const nlohmann::json& j, NoteEventItem& item) {
#define FOURLANE_READ_FIELD(field) JsonFields::Read(j, #field, item.field);
    FOURLANE_NOTE_EVENT_ITEM_FIELDS(FOURLANE_READ_FIELD)
#undef FOURLANE_READ_FIELD
}

}  // namespace Rilo
