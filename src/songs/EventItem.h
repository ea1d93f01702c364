#pragma once
// Rilo::EventItem: a listener of the note event dispatcher as a stage designer sets it up: the
// kind of event it answers, the callbacks bound to it in the scene, and how long to wait before
// running them.
#include <string>

#include "engine/core/Messages.h"
#include "songs/NoteEventType.h"

namespace Rilo {

class EventItem {
public:
    // A label for the inspector and logs.
    std::string name;
    NoteEventType eventType = NoteEventType::GENERATE_NOTE;
    // Run when the listener fires.
    engine::Event<> onTrigger;
    // Seconds to wait before acting; 0 or less acts at once.
    float delayTime = 0.0f;

    EventItem() = default;
    EventItem(const EventItem&) = default;
    EventItem& operator=(const EventItem&) = default;
    virtual ~EventItem() = default;

    // The text form for logs.
    virtual std::string ToString() const { return "Rilo.EventItem"; }
};

}  // namespace Rilo
