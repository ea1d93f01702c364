#pragma once
// Operations that scenes, prefabs and animation events call by name. A component type
// registers its public operations once; SendMessage and persistent event entries then
// find them on any component of that type (or a type derived from it).
//
//   engine::Messages::Register<PauseScreen>("OnResumeClick", &PauseScreen::OnResumeClick);
//
// One name may carry one operation per argument kind (none, int, float, string, object
// reference): a call goes to the operation of its argument's own kind when the type has one,
// else to the first operation of the name the type has, the argument converted (an int to a
// float and back, a missing argument to the kind's zero).
#include <any>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// An object reference given by a scene or animation event: the scene object it names (none
// when it names no object there) and its path, from which a resource (a clip, a controller,
// a data asset) can be loaded by the receiving operation.
struct ObjectReference {
    GameObject* object = nullptr;
    std::string path;
};

enum class MessageArgKind { None, Int, Float, String, Object, Other };

class Messages {
public:
    // Returns true when `c` has the operation (it was called).
    using Invoker = std::function<bool(Component& c, const std::any& arg)>;

    template <class Arg>
    static constexpr MessageArgKind KindOf() {
        if constexpr (std::is_same_v<Arg, bool>) return MessageArgKind::Other;
        else if constexpr (std::is_integral_v<Arg>) return MessageArgKind::Int;
        else if constexpr (std::is_floating_point_v<Arg>) return MessageArgKind::Float;
        else if constexpr (std::is_same_v<Arg, std::string>) return MessageArgKind::String;
        else if constexpr (std::is_same_v<Arg, ObjectReference> || std::is_pointer_v<Arg>) return MessageArgKind::Object;
        else return MessageArgKind::Other;
    }
    // The kind of a value as it is passed.
    static MessageArgKind KindOfValue(const std::any& arg);

    template <class T>
    static void Register(const std::string& name, void (T::*fn)()) {
        Add(name, MessageArgKind::None, [fn](Component& c, const std::any&) {
            auto* t = dynamic_cast<T*>(&c);
            if (!t) return false;
            (t->*fn)();
            return true;
        });
    }
    template <class T, class A>
    static void Register(const std::string& name, void (T::*fn)(A)) {
        using Arg = std::decay_t<A>;
        Add(name, KindOf<Arg>(), [fn](Component& c, const std::any& arg) {
            auto* t = dynamic_cast<T*>(&c);
            if (!t) return false;
            (t->*fn)(Convert<Arg>(arg));
            return true;
        });
    }
    // Calls `name` on `c` when its type has it; true when called.
    static bool Invoke(Component& c, const std::string& name, const std::any& arg);

    template <class Arg>
    static Arg Convert(const std::any& arg) {
        if (!arg.has_value()) return Arg{};
        if (auto* v = std::any_cast<Arg>(&arg)) return *v;
        if constexpr (std::is_arithmetic_v<Arg>) {
            if (auto* v = std::any_cast<int>(&arg)) return static_cast<Arg>(*v);
            if (auto* v = std::any_cast<float>(&arg)) return static_cast<Arg>(*v);
            if (auto* v = std::any_cast<double>(&arg)) return static_cast<Arg>(*v);
            if (auto* v = std::any_cast<bool>(&arg)) return static_cast<Arg>(*v);
        }
        if constexpr (std::is_same_v<Arg, std::string>) {
            if (auto* v = std::any_cast<const char*>(&arg)) return std::string(*v);
        }
        if constexpr (std::is_same_v<Arg, GameObject*>) {
            if (auto* v = std::any_cast<ObjectReference>(&arg)) return v->object;
        }
        if constexpr (std::is_same_v<Arg, ObjectReference>) {
            if (auto* v = std::any_cast<GameObject*>(&arg)) return ObjectReference{*v, {}};
        }
        return Arg{};
    }

private:
    static void Add(const std::string& name, MessageArgKind kind, Invoker invoker);
};

// A list of callbacks: persistent entries (set up in a prefab or scene: a target object and
// an operation name with an optional argument) followed by entries added at run time.
template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    int AddListener(Fn fn) {
        int id = nextId_++;
        runtime_.push_back({id, std::move(fn)});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(runtime_, [id](const Entry& e) { return e.id == id; });
    }
    // Removes the run-time entries; persistent ones stay.
    void RemoveAllListeners() { runtime_.clear(); }
    void AddPersistent(Ref<Component> target, std::string method, std::any argument = {}) {
        persistent_.push_back({std::move(target), std::move(method), std::move(argument)});
    }
    void ClearPersistent() { persistent_.clear(); }
    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
    int listenerCount() const { return static_cast<int>(runtime_.size()); }

    void Invoke(Args... args) {
        auto persistent = persistent_;
        for (auto& p : persistent) {
            if (Component* c = p.target.get()) {
                std::any arg = p.argument;
                if constexpr (sizeof...(Args) == 1)
                    if (!arg.has_value()) arg = std::any(args...);
                Messages::Invoke(*c, p.method, arg);
            }
        }
        auto runtime = runtime_;
        for (auto& e : runtime)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Fn fn;
    };
    struct Persistent {
        Ref<Component> target;
        std::string method;
        std::any argument;
    };
    std::vector<Persistent> persistent_;
    std::vector<Entry> runtime_;
    int nextId_ = 1;
};

}  // namespace engine
