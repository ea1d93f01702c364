#pragma once
// Resumable routines: C++20 coroutines that yield wait values, resumed by the world once a
// frame. A routine runs on a host component and stops silently when the host's object is
// destroyed or deactivated.
//
//   engine::Routine Blink(float t) { co_yield engine::WaitForSeconds{t}; DoIt(); }
//   StartCoroutine(Blink(0.5f));
//
// Yieldable values: nullptr or WaitForNextFrame (one frame), WaitForFixedUpdate,
// WaitForEndOfFrame, WaitForSeconds (scaled time; frozen at time scale 0),
// WaitForSecondsRealtime, WaitUntil, WaitWhile, a shared_ptr<AsyncOperation>, another
// Routine (runs to its end first), or a result value (a record, a loaded object, or a number
// wrapped as RoutineValue{n}) that a caller pumping the routine by hand with MoveNext reads
// through Current<T>() and that the world treats as one frame. A plain number does not
// compile: `co_yield 0.5f;` or `co_yield 1;` once meant "one frame" though it reads like a
// wait of seconds (say WaitForSeconds{0.5f}, nullptr, or RoutineValue{1}).
//
// Routines must not be capturing lambdas: a lambda's captures die with the lambda object.
// Pass what the routine needs as parameters (they are copied into the routine's frame).
// With g++ 12, a WaitUntil/WaitWhile built around a capturing lambda inside the co_yield
// expression itself can be destroyed twice; build it as a named local first:
//   engine::WaitUntil ready{[&] { return done; }};
//   co_yield ready;
#include <any>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/AsyncOperation.h"

namespace engine {

struct WaitForNextFrame {};
struct WaitForFixedUpdate {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};
// A plain result a routine hands to whoever pumps it by hand.
template <class T>
struct RoutineValue {
    T value;
};

enum class WaitKind { NextFrame, FixedUpdate, EndOfFrame, Seconds, Realtime, Until, While, Async, Nested, Value };

class Routine;
// The wait a routine stepped by hand stopped at, yielded again by the routine pumping it, so that
// one waits for the same thing (a time, a condition, an operation, a nested routine, which moves
// over, or a value handed on).
struct WaitAs {
    Routine& inner;
};

class Routine {
public:
    struct promise_type {
        WaitKind kind = WaitKind::NextFrame;
        float seconds = 0;
        std::function<bool()> predicate;
        std::shared_ptr<AsyncOperation> operation;
        std::coroutine_handle<promise_type> child;
        std::any value;
        std::exception_ptr error;

        ~promise_type() {
            if (child) child.destroy();
        }
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t) { return Set(WaitKind::NextFrame); }
        // A plain number is not a wait (see the top of this file). This exact match also wins
        // over the null pointer conversion of a literal 0.
        template <class T>
            requires std::is_arithmetic_v<std::remove_cvref_t<T>>
        std::suspend_always yield_value(T&&) = delete;
        std::suspend_always yield_value(WaitForNextFrame) { return Set(WaitKind::NextFrame); }
        std::suspend_always yield_value(WaitForFixedUpdate) { return Set(WaitKind::FixedUpdate); }
        std::suspend_always yield_value(WaitForEndOfFrame) { return Set(WaitKind::EndOfFrame); }
        std::suspend_always yield_value(WaitForSeconds w) {
            seconds = w.seconds;
            return Set(WaitKind::Seconds);
        }
        std::suspend_always yield_value(WaitForSecondsRealtime w) {
            seconds = w.seconds;
            return Set(WaitKind::Realtime);
        }
        std::suspend_always yield_value(WaitUntil w) {
            predicate = std::move(w.predicate);
            return Set(WaitKind::Until);
        }
        std::suspend_always yield_value(WaitWhile w) {
            predicate = std::move(w.predicate);
            return Set(WaitKind::While);
        }
        template <class Op>
            requires std::is_base_of_v<AsyncOperation, Op>
        std::suspend_always yield_value(std::shared_ptr<Op> op) {
            operation = std::move(op);
            return Set(WaitKind::Async);
        }
        std::suspend_always yield_value(Routine&& nested) {
            if (child) child.destroy();
            child = nested.Release();
            return Set(WaitKind::Nested);
        }
        std::suspend_always yield_value(WaitAs w);
        template <class T>
        std::suspend_always yield_value(RoutineValue<T> v) {
            value = std::move(v.value);
            return Set(WaitKind::Value);
        }
        // Any other value that is not a number: a result for a caller pumping by hand.
        template <class T>
            requires(!std::is_arithmetic_v<std::remove_cvref_t<T>>)
        std::suspend_always yield_value(T&& v) {
            value = std::forward<T>(v);
            return Set(WaitKind::Value);
        }

    private:
        std::suspend_always Set(WaitKind k) {
            kind = k;
            if (k != WaitKind::Value) value.reset();
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Steps the routine by hand once (ignoring what it waits for); false when it has ended.
    // An exception thrown inside the routine is rethrown here.
    bool MoveNext();
    // The wait kind of the last yield, and the last yielded plain value.
    WaitKind currentKind() const { return handle_ ? handle_.promise().kind : WaitKind::NextFrame; }
    template <class T>
    const T* Current() const {
        if (!handle_ || handle_.promise().kind != WaitKind::Value) return nullptr;
        return std::any_cast<T>(&handle_.promise().value);
    }

    Handle Release() { return std::exchange(handle_, {}); }
    Handle handle() const { return handle_; }

private:
    Handle handle_;
};

inline std::suspend_always Routine::promise_type::yield_value(WaitAs w) {
    promise_type& from = w.inner.handle().promise();
    switch (from.kind) {
        case WaitKind::Nested:
            if (child) child.destroy();
            child = std::exchange(from.child, {});
            break;
        case WaitKind::Value: value = from.value; break;
        default:
            seconds = from.seconds;
            predicate = from.predicate;
            operation = from.operation;
            break;
    }
    return Set(from.kind);
}

class Component;
struct RoutineState;

// Handle of a started routine; empty when the start was refused.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return static_cast<bool>(state_); }
    bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

}  // namespace engine
