/*
 * Keeps a list of timed note events and reports the ones that fall due while a song plays. Start
 * builds the list from the component's own items, or from the track files and the script when
 * those give nothing. TriggerEvent takes the indices from DueEvents, marks the events with
 * isTrigger and sends them to the dispatcher, so a marked event is not sent again; SkipEventToTime
 * marks without sending. An event may be placed by seconds, step or beat, and the last two are
 * compared through CountByTime, which depends on the tempo and the running game's segments.
 */
#include "songs/DataEventHandler.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "songs/RunningPlay.h"
#include "songs/GameStatic.h"
#include "songs/ScriptEventParser.h"

namespace {

using nlohmann::json;

// Whole part towards zero, held inside the int range (a damaged tempo list or time must not
// overflow the conversion).
int TruncToInt(double value) {
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

float ToFloat(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -kMax, kMax));
}

// Invalid UTF-8 is replaced instead of throwing, so an error message can still quote a damaged
// value.
std::string Compact(const json& node) { return node.dump(-1, ' ', false, json::error_handler_t::replace); }

json ParseTrack(const std::string& text) {
    const json::parser_callback_t limitDepth = [](int depth, json::parse_event_t, json&) {
        if (depth > DataEventHandler::MAX_TRACK_DEPTH)
            throw std::runtime_error("nested deeper than " + std::to_string(DataEventHandler::MAX_TRACK_DEPTH) +
                                     " levels");
        return true;
    };
    return json::parse(text, limitDepth);
}

// The array under root "song" / key; none when the file has no such key.
const json* SongArray(const json& root, const char* key) {
    if (!root.is_object()) return nullptr;
    const auto song = root.find("song");
    if (song == root.end() || !song->is_object()) return nullptr;
    const auto list = song->find(key);
    if (list == song->end() || list->is_null()) return nullptr;
    // A missing or null list means no events, while one of the wrong kind fails the track. The
    // pointer returned below points into root, which must outlive it.
    if (!list->is_array()) throw std::runtime_error(std::string("\"") + key + "\" is not an array");
    return &*list;
}

const json* At(const json& array, std::size_t index) { return index < array.size() ? &array[index] : nullptr; }

// A value as text: a text as it is, anything else in its JSON form; empty when missing.
std::string TextAt(const json& array, std::size_t index) {
    const json* node = At(array, index);
    if (!node || node->is_null()) return {};
    if (node->is_string()) return node->get<std::string>();
    return Compact(*node);
}

double NumberAt(const json& array, std::size_t index, const char* what) {
    const json* node = At(array, index);
    // An absent time or id counts as 0, so an event without a time is due from the start of play.
    if (!node || node->is_null()) return 0.0;
    if (!node->is_number()) throw std::runtime_error(std::string(what) + " is not a number: " + Compact(*node));
    return node->get<double>();
}

std::string WithoutQuotes(std::string text) {
    std::erase(text, '"');
    return text;
}

std::string JoinTag(const std::string& name, const std::string& data1, const std::string& data2) {
    return name + "-" + data1 + "-" + data2;
}

}  // namespace

void DataEventHandler::Start() {
    ExportNoteEventData();
    if (listNoteEventsDataRuntime.empty()) ExportNoteEventDataFromJson();
}

void DataEventHandler::Update() {
    RunningPlay* game = RunningPlay::Current();
    if (!game || !game->isActiveAndEnabled() || !Rilo::EventHandler::ins || listNoteEvents.empty()) return;
    if (!game->isPlaying()) return;
    TriggerEvent(game->GetCurrentTimePlay());
}

DataEventHandler* DataEventHandler::AttachStage(engine::GameObject* mapObject) {
    Rilo::EventHandler* dispatcher = Rilo::EventHandler::ins.get();
    // Without a dispatcher the call ends before ins is changed. Otherwise the stage's own handler
    // takes precedence over the present one, and the chosen one becomes ins before its items go to
    // the dispatcher.
    if (!dispatcher) return nullptr;
    DataEventHandler* handler = nullptr;
    if (mapObject) {
        handler = mapObject->GetComponent<DataEventHandler>();
        if (!handler) handler = mapObject->GetComponentInChildren<DataEventHandler>(true);
    }
    if (!handler) handler = ins;
    if (!handler) return nullptr;
    ins = handler;
    dispatcher->AppendNoteEventListener(handler->listNoteEvents);
    return handler;
}

void DataEventHandler::ExportNoteEventData() {
    listNoteEventsDataRuntime.clear();
    for (const auto& item : listNoteEvents)
        if (item) ExportNoteEventItem(*item);
    // Events placed by step or beat have startTime -1 and so sort to the front. The sort is
    // stable, which keeps events of equal time in item order, and TriggerEvent sends events due
    // together in list order.
    std::stable_sort(listNoteEventsDataRuntime.begin(), listNoteEventsDataRuntime.end(),
                     [](const NoteEventData& a, const NoteEventData& b) { return a.startTime < b.startTime; });
}

void DataEventHandler::ExportNoteEventItem(const Rilo::NoteEventItem& item) {
    const auto add = [&](float startTime, int step, int beat) {
        listNoteEventsDataRuntime.emplace_back(item.noteID, item.noteTag, item.eventName, item.eventData1,
                                               item.eventData2, item.eventData3, item.mustHitSection, startTime,
                                               step, beat);
    };
    // One event is made per listed time, step and beat, with -1 marking the two unused placements
    // that IsDue passes over. An item with times 1.5 and 3 and step 64 gives three events.
    for (float time : item.startTimes) add(time, -1, -1);
    for (int step : item.curSteps) add(-1.0f, step, -1);
    for (int beat : item.curBeats) add(-1.0f, -1, beat);
}

void DataEventHandler::ExportNoteEventDataFromJson() {
    // The track files first: a damaged one ends the building, keeping what was read.
    const std::pair<const std::shared_ptr<engine::TextAsset>*, const char*> tracks[] = {
        {&asset, "version 1"}, {&eventJsonV2, "version 2"}};
    for (const auto& [file, layout] : tracks) {
        if (!*file) continue;
        try {
            // The address tells which member is being read and so which layout applies. The
            // readers append straight to the runtime list, so events before a damaged entry stay.
            if (file == &asset)
                ReadTrackV1((*file)->text, isConvertEventV1ToV2, listNoteEventsDataRuntime);
            else
                ReadTrackV2((*file)->text, listNoteEventsDataRuntime);
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("DataEventHandler: the ") + layout + " event track \"" +
                                    (*file)->name + "\" cannot be read: " + e.what());
            return;
        }
    }
    if (!eventLua) return;
    // The script's step pass, then its beat pass; a format error ends its own pass with nothing
    // added, and a failed step pass skips the beat pass.
    const std::pair<std::vector<NoteEventData> (*)(const std::string&), const char*> passes[] = {
        {&ScriptEventParser::ParseStepBlocks, "step"}, {&ScriptEventParser::ParseBeatBlocks, "beat"}};
    for (const auto& [parse, kind] : passes) {
        try {
            auto events = parse(eventLua->text);
            listNoteEventsDataRuntime.insert(listNoteEventsDataRuntime.end(), std::make_move_iterator(events.begin()),
                                             std::make_move_iterator(events.end()));
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("DataEventHandler: the ") + kind + " blocks of the script \"" +
                                    eventLua->name + "\" cannot be read: " + e.what());
            return;
        }
    }
}

// Takes song.notes, where a section carries sectionNotes as rows of time in milliseconds, id, name
// and three data values. Data missing at the end of a row reads as empty text. A wrong kind of
// value throws and leaves the earlier rows in out.
void DataEventHandler::ReadTrackV1(const std::string& text, bool convertToV2Tags, std::vector<NoteEventData>& out) {
    const json root = ParseTrack(text);
    const json* sections = SongArray(root, "notes");
    if (!sections) return;
    for (const json& section : *sections) {
        if (!section.is_object()) throw std::runtime_error("a section is not an object: " + Compact(section));
        const auto notes = section.find("sectionNotes");
        if (notes == section.end() || notes->is_null()) continue;
        if (!notes->is_array()) throw std::runtime_error("\"sectionNotes\" is not an array: " + Compact(*notes));
        if (notes->empty()) continue;
        bool mustHitSection = false;
        if (const auto side = section.find("mustHitSection"); side != section.end() && !side->is_null()) {
            if (!side->is_boolean()) throw std::runtime_error("\"mustHitSection\" is not a bool: " + Compact(*side));
            mustHitSection = side->get<bool>();
        }
        for (const json& event : *notes) {
            if (!event.is_array()) throw std::runtime_error("an event is not an array: " + Compact(event));
            const float startTime = ToFloat(NumberAt(event, 0, "an event time") / 1000.0);
            const int id = TruncToInt(NumberAt(event, 1, "an event id"));
            std::string name = TextAt(event, 2);
            std::string data1 = TextAt(event, 3);
            std::string data2 = TextAt(event, 4);
            std::string data3 = TextAt(event, 5);
            std::string tag;
            // The tag must be built before name and the data texts are moved into the event below.
            // The row [1500, 4, "Hey", "1"] gives the tag Hey-1- when converting and Hey
            // otherwise.
            if (convertToV2Tags)
                tag = JoinTag(name, data1, data2);
            else if (const json* node = At(event, 2))
                tag = WithoutQuotes(Compact(*node));
            out.emplace_back(id, std::move(tag), std::move(name), std::move(data1), std::move(data2),
                             std::move(data3), startTime, mustHitSection);
        }
    }
}

// Takes song.events, where an entry pairs a time in milliseconds with a list of events that share
// it. Events get the id -1 and mustHitSection true, as neither is read from this layout. The entry
// [2000, [["Hey", "1", "0"]]] gives one event at 2 seconds tagged Hey-1-0.
void DataEventHandler::ReadTrackV2(const std::string& text, std::vector<NoteEventData>& out) {
    const json root = ParseTrack(text);
    const json* entries = SongArray(root, "events");
    if (!entries) return;
    for (const json& entry : *entries) {
        if (!entry.is_array()) throw std::runtime_error("an entry is not an array: " + Compact(entry));
        const float startTime = ToFloat(NumberAt(entry, 0, "an entry time") / 1000.0);
        const json* events = At(entry, 1);
        if (!events || events->is_null()) continue;
        if (!events->is_array()) throw std::runtime_error("an entry's events are not an array: " + Compact(*events));
        for (const json& event : *events) {
            if (!event.is_array()) throw std::runtime_error("an event is not an array: " + Compact(event));
            std::string name = TextAt(event, 0);
            std::string data1 = TextAt(event, 1);
            std::string data2 = TextAt(event, 2);
            // The fourth value is kept in its JSON form: a text keeps its quotes.
            std::string data3 = event.size() >= 4 ? Compact(event[3]) : std::string();
            std::string tag = JoinTag(name, data1, data2);
            out.emplace_back(-1, std::move(tag), std::move(name), std::move(data1), std::move(data2),
                             std::move(data3), startTime, true);
        }
    }
}

// Any one placement that has been reached makes the event due, and negative placements do not
// count. Without a tempo only seconds can be tested. Reached means at or past, so an event that
// falls between two frames is caught by the later one.
bool DataEventHandler::IsDue(const NoteEventData& event, float time, const int* tempo) const {
    if (event.isTrigger) return false;
    if (event.startTime >= 0.0f && event.startTime <= time) return true;
    if (!tempo) return false;
    if (event.curStep >= 0 && GetCurStepByTime(time, *tempo) >= event.curStep) return true;
    if (event.curBeat >= 0 && GetCurBeatByTime(time, *tempo) >= event.curBeat) return true;
    return false;
}

std::vector<std::size_t> DataEventHandler::DueEvents(float time) const {
    RunningPlay* game = RunningPlay::Current();
    int tempo = 0;
    if (game) tempo = game->GetCurrentBpm();
    // Indices rather than pointers are collected, because a listener called by TriggerEvent may
    // grow or rebuild the list before the next one is used.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < listNoteEventsDataRuntime.size(); ++i)
        if (IsDue(listNoteEventsDataRuntime[i], time, game ? &tempo : nullptr)) due.push_back(i);
    return due;
}

void DataEventHandler::TriggerEvent(float time) {
    Rilo::EventHandler* dispatcher = Rilo::EventHandler::ins.get();
    if (!dispatcher) return;
    for (std::size_t index : DueEvents(time)) {
        // A listener may reach back into the track (a seek fires again); an event fired
        // meanwhile, or a list rebuilt meanwhile, is left alone.
        if (index >= listNoteEventsDataRuntime.size() || listNoteEventsDataRuntime[index].isTrigger) continue;
        // The mark is set before sending, so a listener that calls TriggerEvent again does not
        // fire the same event twice.
        listNoteEventsDataRuntime[index].isTrigger = true;
        const NoteEventData& event = listNoteEventsDataRuntime[index];
        // The values are copied before sending, because a listener may change the list and leave
        // the event reference dangling.
        const json data = {{"note_id", event.id},
                           {"note_tag", event.tag},
                           {"mustHitSection", event.mustHitSection},
                           {"startTime", event.startTime}};
        dispatcher->HandleEvent(this, NoteEventType::DATA_MUSIC_TRIGGER, data);
        if (index < listNoteEventsDataRuntime.size()) listNoteEventsDataRuntime[index].name += DONE_SUFFIX;
    }
}

void DataEventHandler::SkipEventToTime(float time) {
    for (std::size_t index : DueEvents(time)) {
        listNoteEventsDataRuntime[index].isTrigger = true;
        listNoteEventsDataRuntime[index].name += DONE_SUFFIX;
    }
}

void DataEventHandler::SetData(std::shared_ptr<engine::TextAsset> text) {
    // The copy must come before the move, or eventJsonV2 would get an empty pointer. Both layouts
    // then share one text, each reading its own list from it; the runtime list stays as it is
    // until it is rebuilt.
    eventJsonV2 = text;
    asset = std::move(text);
}

// The member pointers choose between beats and steps. The result is -1 when no time can be worked
// out: an empty list, or a tempo of 0 or less.
float DataEventHandler::TimeByCount(float count, int BPMInfo::*countAtStart, int BPMInfo::*countAtEnd,
                                    float secondsPerTempo) const {
    if (listBPMChanged.empty()) return -1.0f;
    for (const BPMInfo& segment : listBPMChanged) {
        const auto start = static_cast<float>(segment.*countAtStart);
        // Ranges are half-open, so a count on a border belongs to the later segment: with 0 to 16
        // and 16 to 32, 16 picks the second.
        if (start <= count && count < static_cast<float>(segment.*countAtEnd)) {
            if (segment.toBpm <= 0) return -1.0f;
            return segment.startTime + (count - start) * secondsPerTempo / static_cast<float>(segment.toBpm);
        }
    }
    const int fallbackTempo = listBPMChanged.front().toBpm;
    if (fallbackTempo <= 0) return -1.0f;
    return count * secondsPerTempo / static_cast<float>(fallbackTempo);
}

float DataEventHandler::GetTimeByCurBeat(float beat) {
    return TimeByCount(beat, &BPMInfo::curBeatAtStartTime, &BPMInfo::curBeatAtEndTime, 60.0f);
}

float DataEventHandler::GetTimeByCurStep(float step) {
    return TimeByCount(step, &BPMInfo::curStepAtStartTime, &BPMInfo::curStepAtEndTime, 15.0f);
}

// Counts from the start of the segment holding time, at the caller's tempo, and adds the segment's
// own starting count. With a segment starting at 10 s and beat 20, 11.2 s at 120 bpm is 2.4 beats
// on, cut to 2, so beat 22.
int DataEventHandler::CountByTime(float time, int tempo, int BPMInfo::*countAtStart, float secondsPerTempo) const {
    const std::vector<BPMInfo>* segments = nullptr;
    if (GameStatic::ins)
        if (RunningPlay* game = GameStatic::ins->gameController.get()) segments = game->GetChartTempoSegments();
    if (segments) {
        for (const BPMInfo& segment : *segments) {
            if (segment.startTime <= time && time < segment.endTime) {
                const float counted = (time - segment.startTime) * static_cast<float>(tempo) / secondsPerTempo;
                // The sum is made in double, so a damaged counter near the int limit is held at
                // the limit instead of overflowing.
                return TruncToInt(static_cast<double>(segment.*countAtStart) + TruncToInt(counted));
            }
        }
    }
    // Without a game or a matching segment, time is counted from 0 at the one tempo: 3 s at 120
    // bpm is 6 beats or 24 steps.
    return TruncToInt(time * static_cast<float>(tempo) / secondsPerTempo);
}

int DataEventHandler::GetCurBeatByTime(float time, int tempo) const {
    return CountByTime(time, tempo, &BPMInfo::curBeatAtStartTime, 60.0f);
}

int DataEventHandler::GetCurStepByTime(float time, int tempo) const {
    return CountByTime(time, tempo, &BPMInfo::curStepAtStartTime, 15.0f);
}
