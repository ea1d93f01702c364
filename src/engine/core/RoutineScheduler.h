#pragma once
// Keeps the running routines and resumes each one when what it waits for has happened.
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Object;

struct RoutineState {
    std::weak_ptr<Object> host;
    Component* hostRaw = nullptr;
    Routine root;
    bool finished = false;
    bool executing = false;
    double resumeAt = 0;         // scaled or real time, for the seconds waits
    int yieldFrame = 0;          // frame in which the current wait began
    long yieldFixedStep = 0;     // fixed step in which the current wait began
};

class RoutineScheduler {
public:
    // Starts a routine on a host: steps it at once to its first wait.
    std::shared_ptr<RoutineState> Start(Component* host, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopAll();

    // Resumes the routines whose waits are met in this phase.
    void ResumeFixedStep();
    void ResumeUpdate();
    void ResumeEndOfFrame();
    size_t runningCount() const;

private:
    enum class Phase { Fixed, Update, EndOfFrame };
    void ResumePhase(Phase phase);
    bool Ready(RoutineState& s, Phase phase);
    // Runs the routine until it waits again or ends.
    void Advance(const std::shared_ptr<RoutineState>& s);
    void Finish(RoutineState& s);

    std::vector<std::shared_ptr<RoutineState>> states_;
};

}  // namespace engine
