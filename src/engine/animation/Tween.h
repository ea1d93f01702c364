#pragma once
// Tweens: one float moved from a start value to an end value over a duration, along an easing
// curve. The world steps every live tween once a frame in the Update phase (engine hook),
// on scaled game time by default or on unscaled time (SetUpdate(true)), so a fade during a
// paused play (time scale 0) can still run.
//
//   engine::Tween::To([s] { return s->volume(); }, [s](float v) { s->setVolume(v); }, 0.0f, 0.5f)
//       ->SetEase(engine::Ease::OutQuad)
//       ->SetLink(source)
//       ->OnComplete([s] { s->Stop(); });
//
// Timing: a tween starts counting on the frame after the one it was created in, so a tween of
// 1 s created at frame 0 reaches its end value at frame 60 (60 fps). The start value is read
// from the getter when the tween starts (after its delay), as the value may change until then.
// A tween linked to an object is killed, without completing, once the object is destroyed.
//
// Kill stops a tween where it is (Kill(true) completes it first); Complete jumps to the end
// value and runs OnComplete, then the tween is gone. Callbacks may create or kill tweens.
#include <functional>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine };

// The curve's value at progress t (0..1; clamped).
float Evaluate(Ease ease, float t);

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Getter = std::function<float()>;
    using Setter = std::function<void(float)>;
    using Callback = std::function<void()>;
    using Ptr = std::shared_ptr<Tween>;

    // From the getter's value when the tween starts to endValue.
    static Ptr To(Getter getter, Setter setter, float endValue, float duration);
    // From a fixed start value to endValue.
    static Ptr FromTo(Setter setter, float startValue, float endValue, float duration);

    Ptr SetEase(Ease ease);
    Ptr SetDelay(float seconds);
    // true: unscaled time; false (default): scaled game time.
    Ptr SetUpdate(bool ignoreTimeScale);
    Ptr SetLink(const Object* target);
    // An id to kill tweens by (KillById); any address serves, the tween does not read it.
    Ptr SetId(const void* id);
    const void* id() const { return id_; }
    Ptr OnUpdate(Callback fn);
    Ptr OnComplete(Callback fn);
    Ptr OnKill(Callback fn);

    // Stops the tween; with complete, it first jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    void Complete();
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    bool IsActive() const { return active_; }
    bool IsPlaying() const { return active_ && !paused_; }
    bool IsComplete() const { return completed_; }
    float Duration() const { return duration_; }
    // Seconds run since the delay ended.
    float Elapsed() const { return static_cast<float>(elapsed_); }
    Ease ease() const { return ease_; }

    // Every live tween.
    static int ActiveCount();
    // Kills every tween (those linked to `target` only, for KillLinked); returns how many.
    static int KillAll(bool complete = false);
    static int KillLinked(const Object* target, bool complete = false);
    // Kills the live tweens (not those inside a sequence) whose id is `id`; returns how many.
    static int KillById(const void* id, bool complete = false);

    // One step of every tween; the engine hook calls it with the frame's deltas.
    static void StepAll(float scaledDelta, float unscaledDelta);

    Tween(Getter getter, Setter setter, float endValue, float duration);

private:
    friend class Sequence;
    // Sequence support: a tween inside a sequence is not stepped on its own; the sequence
    // places it at a time measured from the tween's own start (delay included).
    static void Adopt(const Ptr& tween);
    void Goto(double localTime);
    // Back to the start of the tween for the next loop of its sequence: the start value
    // read on its first start stays, so each loop replays the same move.
    void Rewind();

    void Step(float delta);
    void Apply(float progress);
    void Finish(bool runComplete);
    bool LinkLost() const;

    Getter getter_;
    Setter setter_;
    float start_ = 0, end_ = 0;
    float duration_ = 0;
    float delay_ = 0;
    double delayElapsed_ = 0;
    double elapsed_ = 0;
    Ease ease_ = Ease::Linear;
    bool unscaled_ = false;
    bool started_ = false;
    bool active_ = true;
    bool paused_ = false;
    bool completed_ = false;
    int createdFrame_ = 0;
    bool linked_ = false;
    std::weak_ptr<const Object> link_;
    // The linked object itself: read only while link_ has not expired (objects live and die on
    // the main thread), so the check each step needs no lock of the weak pointer.
    const Object* linkTarget_ = nullptr;
    const void* id_ = nullptr;
    bool inSequence_ = false;
    bool passCompleted_ = false;
    Callback onUpdate_, onComplete_, onKill_;
};

}  // namespace engine
