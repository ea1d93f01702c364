/*
 * Runs coroutines on behalf of host components. Start lists a routine and steps it to its first
 * wait; later each phase goes over the list, drops routines whose host is gone, asks Ready whether
 * the current wait is met and lets Advance run on to the next wait. Nested routines hang off their
 * parent's promise as a chain of children, and the innermost one is what gets resumed and whose
 * wait counts.
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Frame times are sums of float steps; a wait that ends exactly on a frame must not slip a frame.
constexpr double kTimeEpsilon = 1e-6;

// Follows the child links to the innermost routine. Without a nested routine the root itself is
// the leaf.
Routine::Handle Leaf(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}
// Walks down from the root because a promise holds no link upwards. The result is empty when the
// leaf is the root.
Routine::Handle ParentOf(Routine::Handle root, Routine::Handle leaf) {
    Routine::Handle h = root;
    while (h.promise().child && h.promise().child != leaf) h = h.promise().child;
    return h.promise().child == leaf ? h : Routine::Handle{};
}
}  // namespace

// Resumes only this coroutine; a nested one it yielded is not stepped here. The error is cleared
// before the rethrow, so it is reported once, and the next call returns false because the
// coroutine has ended.
bool Routine::MoveNext() {
    if (!handle_ || handle_.done()) return false;
    handle_.resume();
    if (auto e = handle_.promise().error) {
        handle_.promise().error = nullptr;
        std::rethrow_exception(e);
    }
    return !handle_.done();
}

bool RoutineHandle::IsRunning() const { return state_ && !state_->finished; }

std::shared_ptr<RoutineState> RoutineScheduler::Start(Component* host, Routine routine) {
    auto s = std::make_shared<RoutineState>();
    s->host = host->weak_from_this();
    s->hostRaw = host;
    s->root = std::move(routine);
    if (!s->root.valid()) {
        s->finished = true;
        return s;
    }
    // Listed before the first step, so that a StopAll made from inside the routine already finds
    // it.
    states_.push_back(s);
    Advance(s);
    return s;
}

// A coroutine may not be destroyed while it runs. When a routine stops itself, only the flag is
// set here and Advance frees the frames once the resume has returned.
void RoutineScheduler::Finish(RoutineState& s) {
    s.finished = true;
    if (!s.executing) s.root = Routine();  // frees the coroutine frames
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (state && !state->finished) Finish(*state);
}

void RoutineScheduler::StopAll() {
    for (auto& s : states_) Stop(s);
    states_.clear();
}

size_t RoutineScheduler::runningCount() const {
    size_t n = 0;
    for (auto& s : states_) n += s->finished ? 0 : 1;
    return n;
}

// Loops so that entering a nested routine, or returning from one, costs no frame; the loop ends at
// a real wait, at the end of the root, on an exception or on a stop.
void RoutineScheduler::Advance(const std::shared_ptr<RoutineState>& sp) {
    RoutineState& s = *sp;
    s.executing = true;
    for (;;) {
        if (s.finished) break;
        Routine::Handle root = s.root.handle();
        Routine::Handle leaf = Leaf(root);
        leaf.resume();
        auto& p = leaf.promise();
        if (p.error) {
            std::exception_ptr e = p.error;
            p.error = nullptr;
            try {
                std::rethrow_exception(e);
            } catch (...) {
                // The raw host pointer is followed only while the weak one shows that the host
                // still exists.
                Debug::LogCurrentException("Routine on " + (s.hostRaw && !s.host.expired() ? s.hostRaw->ToString() : "?"));
            }
            s.finished = true;
            break;
        }
        if (s.finished) break;  // stopped from inside
        if (leaf.done()) {
            if (leaf == root) {
                s.finished = true;
                break;
            }
            // The finished child is destroyed and unlinked before the loop goes round, so Leaf
            // then finds the parent and resumes it after its co_yield.
            Routine::Handle parent = ParentOf(root, leaf);
            parent.promise().child.destroy();
            parent.promise().child = {};
            continue;  // the parent goes on at once
        }
        if (p.kind == WaitKind::Nested) continue;  // step the child at once
        // Ready compares against these marks. A half-second wait begun at time 2.0 gets resumeAt
        // 2.5.
        s.yieldFrame = Time::frameCount();
        s.yieldFixedStep = Time::fixedStepCount();
        if (p.kind == WaitKind::Seconds) s.resumeAt = Time::timeAsDouble() + p.seconds;
        if (p.kind == WaitKind::Realtime) s.resumeAt = Time::realtimeSinceStartupAsDouble() + p.seconds;
        break;
    }
    s.executing = false;
    if (s.finished) s.root = Routine();
}

// Tells whether the leaf's wait is met in this phase. Most kinds need a later frame, so a routine
// that yields before this frame's update pass is not resumed in that pass. The end-of-frame wait
// has no such check and can be met in the frame it began.
bool RoutineScheduler::Ready(RoutineState& s, Phase phase) {
    auto& p = Leaf(s.root.handle()).promise();
    const bool laterFrame = Time::frameCount() > s.yieldFrame;
    switch (p.kind) {
        case WaitKind::FixedUpdate: return phase == Phase::Fixed && Time::fixedStepCount() > s.yieldFixedStep;
        case WaitKind::EndOfFrame: return phase == Phase::EndOfFrame;
        case WaitKind::NextFrame:
        case WaitKind::Value:
        case WaitKind::Nested: return phase == Phase::Update && laterFrame;
        case WaitKind::Seconds: return phase == Phase::Update && laterFrame && Time::timeAsDouble() + kTimeEpsilon >= s.resumeAt;
        case WaitKind::Realtime:
            return phase == Phase::Update && laterFrame && Time::realtimeSinceStartupAsDouble() + kTimeEpsilon >= s.resumeAt;
        case WaitKind::Until: return phase == Phase::Update && laterFrame && (!p.predicate || p.predicate());
        case WaitKind::While: return phase == Phase::Update && laterFrame && !(p.predicate && p.predicate());
        case WaitKind::Async: return phase == Phase::Update && laterFrame && (!p.operation || p.operation->isDone());
    }
    return false;
}

void RoutineScheduler::ResumePhase(Phase phase) {
    // Routines started during the pass lie beyond this count and wait for a later one. The second
    // bound covers a StopAll that empties the list midway, and the copied pointer keeps the
    // current state alive.
    const size_t count = states_.size();
    for (size_t i = 0; i < count && i < states_.size(); ++i) {
        std::shared_ptr<RoutineState> s = states_[i];
        if (s->finished) continue;
        auto host = s->host.lock();
        if (!host || host->isDestroyed()) {
            Finish(*s);
            continue;
        }
        bool ready = false;
        // Ready calls the routine's own predicate, which may throw; that ends this routine and
        // leaves the others running.
        try {
            ready = Ready(*s, phase);
        } catch (...) {
            Debug::LogCurrentException("Routine wait condition on " + s->hostRaw->ToString());
            Finish(*s);
            continue;
        }
        if (ready) Advance(s);
    }
    std::erase_if(states_, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
}

void RoutineScheduler::ResumeFixedStep() { ResumePhase(Phase::Fixed); }
void RoutineScheduler::ResumeUpdate() { ResumePhase(Phase::Update); }
void RoutineScheduler::ResumeEndOfFrame() { ResumePhase(Phase::EndOfFrame); }

}  // namespace engine
