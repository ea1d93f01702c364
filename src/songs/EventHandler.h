#pragma once
// Rilo::EventHandler: the note event dispatcher of a game scene. Gameplay asks it before a note
// spawns, when a note is touched or missed, and the song event track sends each timed event when
// it falls due. The first note listener that matches the event (kind, note id or
// ID_FOR_ALL_NOTE, tag, side) acts: a timed event's item goes to the game controller, any other
// event runs the item's callbacks. The answer tells gameplay whether a listener took the event,
// so that its normal handling can be skipped. Delays run as routines on this component and end
// with it.
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "songs/EventItem.h"
#include "songs/NoteEventItem.h"

namespace Rilo {

class EventHandler : public engine::Component {
public:
    // A listener with this note id matches every note id.
    static constexpr int ID_FOR_ALL_NOTE = -2;
    static constexpr const char* SAMPLE_EVENT_TEXT = "Trigger Sample Event";

    // The dispatcher of the scene: the one created last.
    static inline engine::Ref<EventHandler> ins;

    // Plain listeners: collected, never searched.
    std::vector<std::shared_ptr<EventItem>> events;
    // Note listeners, searched in list order. Shared with the stage that brought them.
    std::vector<std::shared_ptr<NoteEventItem>> noteEvents;

    // Makes SampleEvent reachable from scene callbacks by name.
    EventHandler();

    void Awake() override { ins = this; }
    void OnDestroy() override;

    // Finds the listener for an event and runs it. `data` holds "note_id" (number), "note_tag"
    // (text) and "mustHitSection" (bool). False when no listener matches; otherwise the
    // listener's `ignoreGenerateNote` for GENERATE_NOTE and true for the other kinds. The answer
    // comes before a delayed listener has acted. The sender is not used.
    bool HandleEvent(engine::Object* sender, NoteEventType type, const nlohmann::json& data);
    // The first note listener matching the event; none for NONE or a kind outside the enumeration.
    std::shared_ptr<NoteEventItem> GetEvent(NoteEventType type, const nlohmann::json& data) const;
    // Hands the item to the game controller of the song statics store; nothing without one.
    void HandleEvent(const NoteEventItem& item);

    void AppendNoteEventListener(const std::vector<std::shared_ptr<NoteEventItem>>& items);
    void AppendEventListener(const std::vector<std::shared_ptr<EventItem>>& items);
    // Logs SAMPLE_EVENT_TEXT; for binding to a scene callback.
    void SampleEvent();

private:
    bool Matches(const NoteEventItem& item, NoteEventType type, const nlohmann::json& data) const;
};

}  // namespace Rilo
