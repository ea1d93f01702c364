#pragma once
// Hands a note's event (a note generated, touched or missed) to the scene's note-event
// dispatcher. The event's data is built only when the dispatcher holds a listener of that
// kind: a listener of another kind never matches, so without one the answer is false
// whatever the note, and the play does not pay for the data of every note it spawns or judges.
#include <string>

#include "songs/NoteEventType.h"

namespace engine {
class Object;
}

// The dispatcher's answer for the note (EventHandler::HandleEvent); false without a
// dispatcher or without a listener of that kind.
bool DispatchNoteEvent(engine::Object* sender, NoteEventType type, int noteId, const std::string& noteTag,
                       bool mustHitSection);
