#pragma once
// GameActivityCenter: the queue between the play and the progress systems; lives across scenes.
// Anything pushes activities (PushActivity); handlers register (Register) in their start step
// and unregister when they go. Once a frame every queued activity goes to each registered
// handler whose class declares the activity's kind, in registration order, and leaves the
// queue; one that no handler takes waits (across scenes too) for one that does, unless it
// asks to be dropped when unhandled. While no handler at all is registered nothing moves.
//
// The queue holds the handlers weakly by pointer: a handler must unregister before it goes.
// An activity pushed by a handler during the dispatch is delivered in the next frame. A handler
// that throws is logged (handler, kind, error) and skipped; the other handlers still get the
// activity and it leaves the queue all the same.
#include <memory>
#include <vector>

#include "frame/core/Singleton.h"
#include "gameplay/activity/GameActivity.h"

class GameActivityCenter : public Singleton<GameActivityCenter> {
public:
    // Queues the activity unless one with the same Id is queued already.
    void PushActivity(std::shared_ptr<IGameActivity> activity);
    // Adds the handler unless one with the same Id is registered already.
    void Register(IActivityHandler* handler);
    // Removes every handler with the handler's Id; an unknown handler changes nothing.
    void Unregister(IActivityHandler* handler);

    // The once-a-frame dispatch.
    void Update() override;
    void Dispatch();

    const std::vector<std::shared_ptr<IGameActivity>>& activities() const { return activities_; }
    const std::vector<IActivityHandler*>& handlers() const { return handlers_; }

    // Whether the handler's own class declares the activity's kind.
    static bool Supports(const IActivityHandler& handler, const IGameActivity& activity);

private:
    std::vector<std::shared_ptr<IGameActivity>> activities_;
    std::vector<IActivityHandler*> handlers_;
};
