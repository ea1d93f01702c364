/*
 * Moves single float values over time through a getter and a setter. To puts a tween on the live
 * list and StepAll, called by the Update hook, advances it by the frame's delta until Finish ends
 * it. A tween adopted by a Sequence leaves that list and is driven by Goto and Rewind instead,
 * which set its time outright and keep it active for further loops. Both ways write the value
 * through Apply. The live list shares ownership, so a tween runs on without its creator holding
 * it.
 */
#include "engine/animation/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/animation/LiveStep.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {

std::vector<Tween::Ptr>& Live() {
    static std::vector<Tween::Ptr> live;
    return live;
}

// StepAll calls under way. While one runs, the list is not shortened: tweens killed or taken
// into a sequence meanwhile leave it when the step ends.
int stepDepth = 0;

void RegisterHookOnce() {
    static const bool registered = [] {
        World::Get().AddHook(FramePhase::Update,
                             [] { Tween::StepAll(Time::deltaTime(), Time::unscaledDeltaTime()); });
        return true;
    }();
    (void)registered;
}

void RunSafely(const Tween::Callback& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (...) {
        Debug::LogCurrentException(std::string("Tween ") + what);
    }
}

}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // Two halves that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::InSine: return 1 - std::cos(t * pi / 2);
        case Ease::OutSine: return std::sin(t * pi / 2);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
    }
    // Reached only by a value that is none of the enumerators; it then acts as linear.
    return t;
}

// Constructing a tween does not list it; only To does, so one built directly is not stepped by
// StepAll.
Tween::Tween(Getter getter, Setter setter, float endValue, float duration)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      end_(endValue),
      duration_(std::max(0.0f, duration)),
      createdFrame_(Time::frameCount()) {}

Tween::Ptr Tween::To(Getter getter, Setter setter, float endValue, float duration) {
    RegisterHookOnce();
    auto t = std::make_shared<Tween>(std::move(getter), std::move(setter), endValue, duration);
    Live().push_back(t);
    return t;
}

Tween::Ptr Tween::FromTo(Setter setter, float startValue, float endValue, float duration) {
    // A getter that returns a constant, so the start is fixed now and not read when the tween
    // starts.
    return To([startValue] { return startValue; }, std::move(setter), endValue, duration);
}

Tween::Ptr Tween::SetEase(Ease ease) {
    ease_ = ease;
    return shared_from_this();
}

// Set the delay before placing the tween in a sequence, which reads it once to work out its
// length.
Tween::Ptr Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return shared_from_this();
}

Tween::Ptr Tween::SetUpdate(bool ignoreTimeScale) {
    unscaled_ = ignoreTimeScale;
    return shared_from_this();
}

Tween::Ptr Tween::SetLink(const Object* target) {
    linked_ = target != nullptr;
    link_ = target ? target->weak_from_this() : std::weak_ptr<const Object>();
    linkTarget_ = target;
    return shared_from_this();
}

Tween::Ptr Tween::SetId(const void* id) {
    id_ = id;
    return shared_from_this();
}

Tween::Ptr Tween::OnUpdate(Callback fn) {
    onUpdate_ = std::move(fn);
    return shared_from_this();
}

Tween::Ptr Tween::OnComplete(Callback fn) {
    onComplete_ = std::move(fn);
    return shared_from_this();
}

Tween::Ptr Tween::OnKill(Callback fn) {
    onKill_ = std::move(fn);
    return shared_from_this();
}

bool Tween::LinkLost() const {
    if (!linked_) return false;
    // The order matters: the raw pointer may be followed only after link_ is known not to have
    // expired.
    return link_.expired() || linkTarget_->isDestroyed();
}

// The easing bends the progress, then the value is interpolated. From 2 to 10 with InQuad,
// progress 0.5 gives 2 + 8 * 0.25 = 4. A tween without a setter writes nothing but still keeps
// time and runs its callbacks.
void Tween::Apply(float progress) {
    if (!setter_) return;
    try {
        setter_(start_ + (end_ - start_) * Evaluate(ease_, progress));
    } catch (...) {
        Debug::LogCurrentException("Tween setter");
    }
}

void Tween::Finish(bool runComplete) {
    if (!active_) return;
    if (runComplete && !LinkLost()) {
        // Completed before its first step or during its delay, the tween has not read its start
        // value yet.
        if (!started_) {
            started_ = true;
            if (getter_) start_ = getter_();
        }
        elapsed_ = duration_;
        Apply(1);
        completed_ = true;
        // Both flags are set before OnComplete: it sees the tween as complete, and a Kill from
        // inside it does nothing, so OnKill runs once.
        active_ = false;
        RunSafely(onComplete_, "OnComplete");
    }
    active_ = false;
    RunSafely(onKill_, "OnKill");
    // Frees what these callbacks captured; the getter and setter stay until the tween itself goes.
    onUpdate_ = onComplete_ = onKill_ = nullptr;
}

void Tween::Kill(bool complete) { Finish(complete); }

void Tween::Complete() { Finish(true); }

void Tween::Step(float delta) {
    if (!active_ || paused_) return;
    if (LinkLost()) {
        Finish(false);
        return;
    }
    // Frame deltas summed in float fall a hair short of round durations (60 x 1/60 s is
    // 0.99999994 s); times this close to a boundary count as on it.
    constexpr double kEpsilon = 1e-5;
    double step = delta;
    if (delayElapsed_ < delay_) {
        delayElapsed_ += step;
        if (delayElapsed_ < delay_ - kEpsilon) return;
        // Time left over from the delay counts towards the move in the same frame. With a delay of
        // 0.5, 0.48 already waited and a delta of 0.05, the move begins 0.03 s in.
        step = delayElapsed_ - delay_ > kEpsilon ? delayElapsed_ - delay_ : 0.0;  // the part past the delay
        delayElapsed_ = delay_;
    }
    if (!started_) {
        started_ = true;
        if (getter_) start_ = getter_();
    }
    elapsed_ += step;
    // A tween of no duration ends here on its first step, so the division below does not meet a
    // zero. The last step runs OnComplete but not OnUpdate.
    if (elapsed_ >= duration_ - kEpsilon) {
        Finish(true);
        return;
    }
    Apply(static_cast<float>(elapsed_ / duration_));
    RunSafely(onUpdate_, "OnUpdate");
}

// The second test also drops tweens adopted during the step, which Adopt cannot take out of the
// list itself at that time.
void Tween::StepAll(float scaledDelta, float unscaledDelta) {
    const int frame = Time::frameCount();
    live_step::StepListed(
        Live(), stepDepth,
        [&](Tween& t) {
            if (t.active_ && t.createdFrame_ != frame) t.Step(t.unscaled_ ? unscaledDelta : scaledDelta);
        },
        [](const Ptr& t) { return !t->active_ || t->inSequence_; });
}

int Tween::ActiveCount() {
    // Counts flags, not list size, as stopped tweens can stay listed until the next step ends.
    return static_cast<int>(std::count_if(Live().begin(), Live().end(), [](const Ptr& t) { return t->active_; }));
}

int Tween::KillAll(bool complete) {
    // Works on a copy, since callbacks run by Kill may add tweens to the list. The flag is tested
    // again for each one, because an earlier callback may have killed it already; such a tween is
    // not counted.
    std::vector<Ptr> now = Live();
    int n = 0;
    for (auto& t : now)
        if (t->active_) {
            t->Kill(complete);
            ++n;
        }
    if (stepDepth == 0) std::erase_if(Live(), [](const Ptr& t) { return !t->active_; });
    return n;
}

int Tween::KillLinked(const Object* target, bool complete) {
    if (!target) return 0;
    std::vector<Ptr> now = Live();
    int n = 0;
    for (auto& t : now) {
        if (!t->active_ || !t->linked_) continue;
        // Compares the object still alive behind the weak pointer. The stored raw address could by
        // now belong to a newer object.
        auto linked = t->link_.lock();
        if (linked.get() == target) {
            t->Kill(complete);
            ++n;
        }
    }
    if (stepDepth == 0) std::erase_if(Live(), [](const Ptr& t) { return !t->active_; });
    return n;
}

int Tween::KillById(const void* id, bool complete) {
    // Tweens without an id hold null, so a null id would otherwise match all of them.
    if (!id) return 0;
    std::vector<Ptr> now = Live();
    int n = 0;
    for (auto& t : now)
        if (t->active_ && t->id_ == id) {
            t->Kill(complete);
            ++n;
        }
    if (stepDepth == 0) std::erase_if(Live(), [](const Ptr& t) { return !t->active_; });
    return n;
}

void Tween::Adopt(const Ptr& tween) {
    if (!tween || tween->inSequence_) return;
    tween->inSequence_ = true;
    // The caller's pointer keeps the tween alive here, where the list gives up its share.
    if (stepDepth == 0) std::erase(Live(), tween);
}

// Sets the time outright instead of adding a delta. With delay 0.2 and duration 0.5, a local time
// of 0.45 gives e = 0.25 and progress 0.5. Reaching the end does not call Finish, so the tween
// stays active for the next loop.
void Tween::Goto(double localTime) {
    if (!active_) return;
    if (LinkLost()) {
        active_ = false;
        return;
    }
    constexpr double kEpsilon = 1e-5;
    // Until the delay is over the getter is left unread, so earlier entries can still change the
    // value this move starts from.
    if (!started_ && localTime < delay_ - kEpsilon) return;
    // A move already set to its end in this pass stays as it is: a sequence places every
    // entry it has reached each frame, and writing a finished move's end value again would
    // cost a call a frame for nothing and undo any later change to that value.
    if (passCompleted_ && localTime - delay_ >= duration_ - kEpsilon) return;
    if (!started_) {
        started_ = true;
        if (getter_) start_ = getter_();
    }
    const double e = std::max(0.0, localTime - delay_);
    elapsed_ = std::min<double>(e, duration_);
    // True at once for a tween of no duration, which keeps the division below from a zero divisor.
    const bool atEnd = e >= duration_ - kEpsilon;
    Apply(atEnd ? 1.0f : static_cast<float>(e / duration_));
    if (!atEnd) {
        RunSafely(onUpdate_, "OnUpdate");
    } else if (!passCompleted_) {
        // OnComplete runs once a pass; Rewind clears the flag for the next one.
        passCompleted_ = true;
        RunSafely(onComplete_, "OnComplete");
    }
}

void Tween::Rewind() {
    if (!active_) return;
    // A tween that has not started has no start value to write back. started_ stays set, so the
    // getter is not read again in later loops.
    if (started_) Apply(0);
    elapsed_ = 0;
    passCompleted_ = false;
}

}  // namespace engine
