/*
 * Plays tweens and callbacks as entries on one time line. The placing calls all go through Place,
 * which stores an entry and stretches duration_ to cover it. Each frame the Update hook calls
 * StepAll, which has every sequence that is due advance passTime_, move its entries with PlaceAt,
 * and Rewind between passes. The natural end, Kill and a lost link all leave through Finish. The
 * live list holds shared pointers, so a sequence plays on even if its creator drops the pointer.
 */
#include "engine/animation/Sequence.h"

#include <algorithm>

#include "engine/animation/LiveStep.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Times this close to a boundary count as on it (float frame deltas fall a hair short).
constexpr double kEpsilon = 1e-5;

std::vector<Sequence::Ptr>& Live() {
    static std::vector<Sequence::Ptr> live;
    return live;
}

// StepAll calls under way. While one runs, the list is not shortened: sequences killed
// meanwhile leave it when the step ends.
int stepDepth = 0;

void RegisterHookOnce() {
    static const bool registered = [] {
        World::Get().AddHook(FramePhase::Update,
                             [] { Sequence::StepAll(Time::deltaTime(), Time::unscaledDeltaTime()); });
        return true;
    }();
    (void)registered;
}

// An exception from a callback is logged and goes no further, so the remaining entries still run
// and Finish still reaches its cleanup.
void RunSafely(const Sequence::Callback& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (...) {
        Debug::LogCurrentException(std::string("Sequence ") + what);
    }
}

}  // namespace

Sequence::Sequence() : createdFrame_(Time::frameCount()) {}

Sequence::Ptr Sequence::Create() {
    RegisterHookOnce();
    auto s = std::make_shared<Sequence>();
    Live().push_back(s);
    return s;
}

// The length is taken once, here: a delay set on the tween afterwards does not stretch the pass.
// With duration_ at 1, a tween of delay 0.2 and duration 0.5 inserted at 0.5 ends at 1.2, which
// becomes the new duration_.
Sequence::Ptr Sequence::Place(double start, Tween::Ptr tween, Callback fn) {
    start = std::max(0.0, start);
    Entry e;
    e.start = start;
    double length = 0;
    if (tween) {
        Tween::Adopt(tween);
        length = tween->delay_ + tween->duration_;
        e.tween = std::move(tween);
    }
    e.callback = std::move(fn);
    entries_.push_back(std::move(e));
    duration_ = std::max(duration_, start + length);
    return shared_from_this();
}

Sequence::Ptr Sequence::Append(Tween::Ptr tween) {
    // Stored before Place moves duration_ on. After appends of 0.5 s and 0.3 s it is 0.5, so a
    // Join starts beside the second one; intervals and callbacks leave it alone.
    lastAppendStart_ = duration_;
    return Place(duration_, std::move(tween), nullptr);
}

Sequence::Ptr Sequence::Join(Tween::Ptr tween) { return Place(lastAppendStart_, std::move(tween), nullptr); }

Sequence::Ptr Sequence::Insert(float atTime, Tween::Ptr tween) { return Place(atTime, std::move(tween), nullptr); }

Sequence::Ptr Sequence::AppendInterval(float seconds) {
    duration_ += std::max(0.0f, seconds);
    return shared_from_this();
}

Sequence::Ptr Sequence::AppendCallback(Callback fn) { return Place(duration_, nullptr, std::move(fn)); }

Sequence::Ptr Sequence::InsertCallback(float atTime, Callback fn) { return Place(atTime, nullptr, std::move(fn)); }

Sequence::Ptr Sequence::SetLoops(int loops) {
    loops_ = loops == -1 ? -1 : std::max(1, loops);
    return shared_from_this();
}

Sequence::Ptr Sequence::SetId(const void* id) {
    id_ = id;
    return shared_from_this();
}

Sequence::Ptr Sequence::SetUpdate(bool ignoreTimeScale) {
    unscaled_ = ignoreTimeScale;
    return shared_from_this();
}

Sequence::Ptr Sequence::SetLink(const Object* target) {
    // Kept apart from link_, because an empty weak pointer looks the same whether nothing was
    // linked or the target is gone.
    linked_ = target != nullptr;
    link_ = target ? target->weak_from_this() : std::weak_ptr<const Object>();
    linkTarget_ = target;
    return shared_from_this();
}

Sequence::Ptr Sequence::OnStepComplete(Callback fn) {
    onStepComplete_ = std::move(fn);
    return shared_from_this();
}

Sequence::Ptr Sequence::OnComplete(Callback fn) {
    onComplete_ = std::move(fn);
    return shared_from_this();
}

Sequence::Ptr Sequence::OnKill(Callback fn) {
    onKill_ = std::move(fn);
    return shared_from_this();
}

bool Sequence::LinkLost() const {
    if (!linked_) return false;
    return link_.expired() || linkTarget_->isDestroyed();
}

void Sequence::PlaceAt(double t) {
    // Entries run in the order they were placed, so of two moves of one value reaching the
    // same time, the later placed one wins.
    for (size_t i = 0; i < entries_.size() && active_; ++i) {
        Entry& e = entries_[i];
        // Skips rather than stops, since entries are in order of placing, not of time.
        if (t < e.start - kEpsilon) continue;
        if (e.tween) {
            e.tween->Goto(t - e.start);
        } else if (!e.fired) {
            // Set before the call: if the callback completes this sequence, the nested PlaceAt
            // must not run it again.
            e.fired = true;
            Callback fn = e.callback;  // the callback may kill this sequence
            RunSafely(fn, "callback");
        }
    }
}

void Sequence::Rewind() {
    // Backwards, so that of several moves of one value the first placed writes its start last. For
    // 0 to 1 followed by 1 to 3, the rewind writes 1, then 0.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->tween) it->tween->Rewind();
        it->fired = false;
    }
}

// One step can cross several passes. With duration_ 1, passTime_ 0.9 and a delta of 0.3, the pass
// is placed at its end, then the next one at 0.2.
void Sequence::Step(double delta) {
    if (!active_) return;
    if (LinkLost()) {
        Finish(false);
        return;
    }
    passTime_ += delta;
    // A pass of no length completes at once; one loop a frame for an endless one.
    while (active_) {
        const bool passDone = passTime_ >= duration_ - kEpsilon;
        PlaceAt(std::min(passTime_, duration_));
        if (!active_ || !passDone) return;
        ++loopsDone_;
        RunSafely(onStepComplete_, "OnStepComplete");
        if (!active_) return;
        if (loops_ != -1 && loopsDone_ >= loops_) {
            Finish(true);
            return;
        }
        // A pass may end up to kEpsilon early, which would leave a slightly negative remainder; it
        // becomes 0.
        passTime_ = duration_ > kEpsilon ? std::max(0.0, passTime_ - duration_) : 0.0;
        Rewind();
        // Without this return an endless sequence of no length would never leave the loop. A
        // finite count of 3 takes three steps.
        if (duration_ <= kEpsilon) return;
    }
}

void Sequence::Finish(bool runComplete) {
    if (!active_) return;
    if (runComplete && !LinkLost()) {
        // A time past the end reaches every entry. Callbacks already fired and tweens already at
        // their end in this pass are passed over.
        PlaceAt(duration_ + 1.0);
        if (!active_) return;
        // Cleared before OnComplete, so a Kill from inside it returns at once and OnKill runs
        // once.
        active_ = false;
        RunSafely(onComplete_, "OnComplete");
    }
    active_ = false;
    RunSafely(onKill_, "OnKill");
    // Lets go of what the callbacks captured, which may include a pointer to this very sequence.
    onStepComplete_ = onComplete_ = onKill_ = nullptr;
    entries_.clear();
}

void Sequence::Kill(bool complete) {
    if (!active_) return;
    if (complete) {
        // Jump to the end of the current pass; the callbacks still due run once.
        Finish(true);
        return;
    }
    Finish(false);
}

void Sequence::StepAll(float scaledDelta, float unscaledDelta) {
    const int frame = Time::frameCount();
    live_step::StepListed(
        Live(), stepDepth,
        [&](Sequence& s) {
            if (s.active_ && s.createdFrame_ != frame) s.Step(s.unscaled_ ? unscaledDelta : scaledDelta);
        },
        [](const Ptr& s) { return !s->active_; });
}

int Sequence::ActiveCount() {
    return static_cast<int>(std::count_if(Live().begin(), Live().end(), [](const Ptr& s) { return s->active_; }));
}

int Sequence::KillAll(bool complete) {
    // A copy, because callbacks may create sequences and so change the list. Those made meanwhile
    // are not killed.
    std::vector<Ptr> now = Live();
    int n = 0;
    for (auto& s : now)
        if (s->active_) {
            s->Kill(complete);
            ++n;
        }
    if (stepDepth == 0) std::erase_if(Live(), [](const Ptr& s) { return !s->active_; });
    return n;
}

int Sequence::KillById(const void* id, bool complete) {
    // Null is the id of sequences that were given none; it must not match them all.
    if (!id) return 0;
    std::vector<Ptr> now = Live();
    int n = 0;
    for (auto& s : now)
        if (s->active_ && s->id_ == id) {
            s->Kill(complete);
            ++n;
        }
    if (stepDepth == 0) std::erase_if(Live(), [](const Ptr& s) { return !s->active_; });
    return n;
}

int KillTweensById(const void* id, bool complete) {
    return Tween::KillById(id, complete) + Sequence::KillById(id, complete);
}

}  // namespace engine
