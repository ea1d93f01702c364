#pragma once
// SceneObjectUtils: helpers around scene objects: delayed and next-frame calls (routines for
// the caller to start on a host component), child lookups, cached templates, epoch seconds.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/core/Routine.h"

class SceneObjectUtils {
public:
    // Waits `time` seconds of scaled game time, then calls `action` when it is set.
    static engine::Routine DelayCall(std::function<void()> action, float time);
    // Waits one frame, then calls `action` when it is set.
    static engine::Routine NextFrameCall(std::function<void()> action);

    // Copies every field of a record onto another of the same type.
    template <class T>
    static void CopyFields(const T& source, T& target) {
        target = source;
    }
    // The first object at or below `object` (active or not) named exactly `name`.
    static engine::GameObject* FindChildByName(engine::GameObject* object, const std::string& name);
    // The first T at or below `object`, inactive objects included.
    template <class T>
    static T* FindComponentInChildren(engine::GameObject* object) {
        return object ? object->GetComponentInChildren<T>(true) : nullptr;
    }
    // Seconds since 1970-01-01 00:00:00 UTC.
    static int64_t UnixSeconds(std::chrono::system_clock::time_point date);
    static double UnixSecondsDouble(std::chrono::system_clock::time_point date);
    // Local scale one, local position zero, rectangle offsets zero.
    static void StretchToParent(engine::GameObject* object);
    // Loads the template at a resource path into the cache once.
    static void Preload(const std::string& resourcePath);
    // A copy of the cached template (loaded when not cached yet); null when there is none.
    static engine::GameObject* InstantiateCached(const std::string& resourcePath, engine::Vector3 position,
                                                 engine::Quaternion rotation);
    static void ClearCache() { Cache().clear(); }
    // True when the network is reachable by any means.
    static bool IsOnline();
    // "{0:n0}": grouped digits, no decimals ("1,234,567").
    static std::string FormatCount(long long value);
    static void SafeInvoke(const std::function<void()>& action) {
        if (action) action();
    }
    template <class A>
    static void SafeInvoke(const std::function<void(A)>& action, A argument) {
        if (action) action(std::move(argument));
    }

private:
    static std::map<std::string, std::shared_ptr<engine::Prefab>>& Cache();
};
