#pragma once
// Sequences: tweens and callbacks placed on one time line and played as one animation.
// Append puts an entry after everything placed so far, Insert at a given time, Join at the
// time of the last appended entry; AppendInterval leaves a gap. The whole line can loop
// (each loop replays the same moves from the values read on the first loop) and carries an
// id by which every sequence and tween of one owner can be killed at once.
//
//   engine::Sequence::Create()
//       ->Append(engine::Tweens::LocalMoveY(t, y + 0.3f, 0.5f))
//       ->Insert(0.5f, engine::Tweens::Fade(sprite, 0, 0.5f))
//       ->SetId(this)
//       ->OnComplete([this] { Done(); });
//
// Timing follows Tween: a sequence starts counting on the frame after the one it was made in
// and is stepped once a frame in the Update phase, on scaled time unless SetUpdate(true).
// A tween placed in a sequence leaves the list of live tweens: only the sequence moves it,
// and it reads its start value when the sequence reaches it, so consecutive moves of one
// value chain. A sequence linked to an object dies, without completing, with the object.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/animation/Tween.h"

namespace engine {

class Sequence : public std::enable_shared_from_this<Sequence> {
public:
    using Ptr = std::shared_ptr<Sequence>;
    using Callback = std::function<void()>;

    static Ptr Create();

    Ptr Append(Tween::Ptr tween);
    // At the start time of the last appended entry (0 when none).
    Ptr Join(Tween::Ptr tween);
    Ptr Insert(float atTime, Tween::Ptr tween);
    Ptr AppendInterval(float seconds);
    Ptr AppendCallback(Callback fn);
    Ptr InsertCallback(float atTime, Callback fn);

    // Number of passes; -1 loops for ever. Values below 1 other than -1 mean one pass.
    Ptr SetLoops(int loops);
    Ptr SetId(const void* id);
    Ptr SetUpdate(bool ignoreTimeScale);
    Ptr SetLink(const Object* target);
    // After every pass (the last one included).
    Ptr OnStepComplete(Callback fn);
    // After the last pass.
    Ptr OnComplete(Callback fn);
    Ptr OnKill(Callback fn);

    // Stops the sequence; with complete, it first jumps to the end of the current pass and
    // runs the callbacks that were still due and OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    bool IsActive() const { return active_; }
    // Length of one pass.
    float Duration() const { return static_cast<float>(duration_); }
    int CompletedLoops() const { return loopsDone_; }
    const void* id() const { return id_; }

    static int ActiveCount();
    static int KillAll(bool complete = false);
    // Kills the live sequences whose id is `id`; returns how many.
    static int KillById(const void* id, bool complete = false);
    static void StepAll(float scaledDelta, float unscaledDelta);

    Sequence();

private:
    struct Entry {
        double start = 0;
        Tween::Ptr tween;
        Callback callback;
        bool fired = false;  // a callback's state in the current pass
    };
    Ptr Place(double start, Tween::Ptr tween, Callback fn);
    void Step(double delta);
    // Moves every entry to `t` seconds into the current pass.
    void PlaceAt(double t);
    void Rewind();
    void Finish(bool runComplete);
    bool LinkLost() const;

    std::vector<Entry> entries_;
    double duration_ = 0;
    double lastAppendStart_ = 0;
    double passTime_ = 0;
    int loops_ = 1;
    int loopsDone_ = 0;
    const void* id_ = nullptr;
    bool unscaled_ = false;
    bool active_ = true;
    int createdFrame_ = 0;
    bool linked_ = false;
    std::weak_ptr<const Object> link_;
    // The linked object itself: read only while link_ has not expired (objects live and die on
    // the main thread), so the check each step needs no lock of the weak pointer.
    const Object* linkTarget_ = nullptr;
    Callback onStepComplete_, onComplete_, onKill_;
};

// Kills every live tween and sequence whose id is `id` (the host's kill-by-id); returns how many.
int KillTweensById(const void* id, bool complete = false);

}  // namespace engine
