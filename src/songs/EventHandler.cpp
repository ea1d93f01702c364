/*
 * Matches note events against registered listeners and runs the first one that fits. GetEvent
 * checks type, note id, tag and side; HandleEvent then either passes the item to the running game,
 * for DATA_MUSIC_TRIGGER, or invokes its onTrigger, in both cases at once or after the item's
 * delayTime. The listeners are shared pointers, so a delayed call keeps its item alive.
 */
#include "songs/EventHandler.h"

#include <cmath>
#include <limits>

#include "engine/core/Messages.h"
#include "frame/core/DelayedAction.h"
#include "frame/core/GameLog.h"
#include "songs/RunningPlay.h"
#include "songs/GameStatic.h"

namespace Rilo {

namespace {

// Event data is written by the game itself, but a stage's own data can reach it too: read each
// key leniently instead of throwing.
int ReadNoteId(const nlohmann::json& data) {
    const auto it = data.find("note_id");
    if (it == data.end()) return 0;
    if (it->is_number_integer()) {
        // Ids outside the int range are clamped, not wrapped: 3000000000 reads as the largest int.
        const auto value = it->get<long long>();
        if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        return static_cast<int>(value);
    }
    if (it->is_number()) {
        const double value = it->get<double>();
        // NaN and out-of-range values are sorted out before the cast, which would be undefined for
        // them; otherwise the fraction is dropped, so 2.9 reads as 2.
        if (std::isnan(value)) return 0;
        if (value <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        if (value >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        return static_cast<int>(value);
    }
    return 0;
}

bool ReadSide(const nlohmann::json& data) {
    const auto it = data.find("mustHitSection");
    if (it == data.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0.0;
    return false;
}

bool TagMatches(const std::string& tag, const nlohmann::json& data) {
    const auto it = data.find("note_tag");
    // No tag in the event: only a listener without a tag takes it.
    if (it == data.end() || it->is_null()) return tag.empty();
    if (it->is_string()) return it->get_ref<const std::string&>() == tag;
    // Other kinds are compared by their JSON text, so the number 5 matches the tag "5".
    return it->dump() == tag;
}

// Registered once, the first time a dispatcher is made.
void RegisterMessages() {
    static const bool registered = [] {
        engine::Messages::Register<EventHandler>("SampleEvent", &EventHandler::SampleEvent);
        return true;
    }();
    (void)registered;
}

}  // namespace

EventHandler::EventHandler() { RegisterMessages(); }

void EventHandler::OnDestroy() {
    // An ins that names another dispatcher is left alone, so destroying an old one does not unset
    // its successor.
    if (ins.get() == this || !ins) ins = nullptr;
}

std::shared_ptr<NoteEventItem> EventHandler::GetEvent(NoteEventType type, const nlohmann::json& data) const {
    const int kind = static_cast<int>(type);
    if (kind < static_cast<int>(NoteEventType::GENERATE_NOTE) || kind > static_cast<int>(NoteEventType::MISS_NOTE))
        return nullptr;
    if (!data.is_object()) return nullptr;
    // List order decides: when several listeners fit, only the earliest gets the event. Null
    // entries are skipped.
    for (const auto& item : noteEvents)
        if (item && Matches(*item, type, data)) return item;
    return nullptr;
}

bool EventHandler::Matches(const NoteEventItem& item, NoteEventType type, const nlohmann::json& data) const {
    if (item.eventType != type) return false;
    // A missing note_id reads as 0, so a listener for id 0 also takes events without an id.
    if (item.noteID != ID_FOR_ALL_NOTE && item.noteID != ReadNoteId(data)) return false;
    if (!TagMatches(item.noteTag, data)) return false;
    // The side must be equal both ways; an event without the key counts as false and never reaches
    // a listener whose mustHitSection is true.
    return item.mustHitSection == ReadSide(data);
}

bool EventHandler::HandleEvent(engine::Object* /*sender*/, NoteEventType type, const nlohmann::json& data) {
    std::shared_ptr<NoteEventItem> item = GetEvent(type, data);
    if (!item) return false;

    if (type == NoteEventType::DATA_MUSIC_TRIGGER) {
        if (item->delayTime > 0.0f) {
            // The item is held by the routine, so it outlives a cleared listener list.
            StartCoroutine(DelayedAction::DelayCall(item->delayTime, [this, item] { HandleEvent(*item); }));
        } else {
            HandleEvent(*item);
        }
        return true;
    }

    if (item->delayTime > 0.0f) {
        StartCoroutine(DelayedAction::DelayCall(item->delayTime, [item] { item->onTrigger.Invoke(); }));
    } else {
        item->onTrigger.Invoke();
    }
    // The result does not wait for a delayed trigger. For GENERATE_NOTE it is the item's own flag,
    // so a listener can run and the call still return false.
    return type == NoteEventType::GENERATE_NOTE ? item->ignoreGenerateNote : true;
}

void EventHandler::HandleEvent(const NoteEventItem& item) {
    // A delayed item gets here only when its delay ends, so the game is looked up then; if none is
    // running, the event is dropped.
    if (!GameStatic::ins) return;
    if (RunningPlay* game = GameStatic::ins->gameController.get()) game->HandleEvent(item);
}

void EventHandler::AppendNoteEventListener(const std::vector<std::shared_ptr<NoteEventItem>>& items) {
    // Items are added without a check for duplicates; a repeated one still runs once per event,
    // because GetEvent returns a single match.
    noteEvents.insert(noteEvents.end(), items.begin(), items.end());
}

void EventHandler::AppendEventListener(const std::vector<std::shared_ptr<EventItem>>& items) {
    events.insert(events.end(), items.begin(), items.end());
}

void EventHandler::SampleEvent() { GameLog::Log(SAMPLE_EVENT_TEXT); }

}  // namespace Rilo
