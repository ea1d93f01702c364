/*
 * Looks up the shared event handler and scans its listeners before any JSON is built, then passes
 * HandleEvent's answer straight back.
 */
#include "gameplay/notes/NoteEvents.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "songs/EventHandler.h"
#include "songs/NoteEventItem.h"

bool DispatchNoteEvent(engine::Object* sender, NoteEventType type, int noteId, const std::string& noteTag,
                       bool mustHitSection) {
    Rilo::EventHandler* events = Rilo::EventHandler::ins.get();
    if (!events) return false;
    const auto& listeners = events->noteEvents;
    // Null entries match nothing, and an empty listener list also ends here with false.
    if (std::none_of(listeners.begin(), listeners.end(),
                     [type](const auto& item) { return item && item->eventType == type; }))
        return false;
    const nlohmann::json data = {{"note_id", noteId}, {"note_tag", noteTag}, {"mustHitSection", mustHitSection}};
    return events->HandleEvent(sender, type, data);
}
