/*
 * Collects stateless helpers around one piece of shared state, the prefab cache. InstantiateCached
 * goes through Preload, which loads a path only when the cache lacks it, and then copies the
 * cached prefab into the scene. The delayed calls are coroutines that do nothing until a component
 * starts them.
 */
#include "frame/core/SceneObjectUtils.h"

engine::Routine SceneObjectUtils::DelayCall(std::function<void()> action, float time) {
    co_yield engine::WaitForSeconds{time};
    if (action) action();
}

engine::Routine SceneObjectUtils::NextFrameCall(std::function<void()> action) {
    co_yield nullptr;
    if (action) action();
}

#include "engine/platform/Application.h"
#include "engine/core/ProcessReset.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Resources.h"

// Searches depth first, testing an object before its children: a match deep under the first child
// wins over a match that is the second child itself.
engine::GameObject* SceneObjectUtils::FindChildByName(engine::GameObject* object, const std::string& name) {
    if (!object) return nullptr;
    if (object->name() == name) return object;
    for (auto* child : object->transform()->children())
        if (!child->isDestroyed())
            if (auto* found = FindChildByName(child->gameObject(), name)) return found;
    return nullptr;
}

int64_t SceneObjectUtils::UnixSeconds(std::chrono::system_clock::time_point date) {
    // duration_cast drops the fraction toward zero, so 1.9 s gives 1, where the double version
    // keeps 1.9.
    return std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count();
}

double SceneObjectUtils::UnixSecondsDouble(std::chrono::system_clock::time_point date) {
    return std::chrono::duration<double>(date.time_since_epoch()).count();
}

void SceneObjectUtils::StretchToParent(engine::GameObject* object) {
    if (!object) return;
    object->transform()->setLocalScale({1, 1, 1});
    object->transform()->setLocalPosition({});
    // Plain transforms have no offsets to reset. The anchors are left as they are, so they still
    // decide the area covered.
    if (auto* rt = object->GetComponent<engine::RectTransform>()) {
        rt->setOffsetMin({0, 0});
        rt->setOffsetMax({0, 0});
    }
}

std::map<std::string, std::shared_ptr<engine::Prefab>>& SceneObjectUtils::Cache() {
    static std::map<std::string, std::shared_ptr<engine::Prefab>> cache;
    // The prefabs of one run: the next one may read another asset folder.
    static const bool resetRegistered = engine::ProcessReset::Register("SceneObjectUtils.Cache", [] { ClearCache(); });
    (void)resetRegistered;
    return cache;
}

void SceneObjectUtils::Preload(const std::string& resourcePath) {
    if (Cache().count(resourcePath)) return;
    // A failed load is not stored, so the next call for the same path tries again.
    if (auto prefab = engine::Resources::Load<engine::Prefab>(resourcePath)) Cache()[resourcePath] = prefab;
}

engine::GameObject* SceneObjectUtils::InstantiateCached(const std::string& resourcePath, engine::Vector3 position,
                                                        engine::Quaternion rotation) {
    Preload(resourcePath);
    auto it = Cache().find(resourcePath);
    if (it == Cache().end()) return nullptr;
    engine::GameObject* go = engine::Instantiate(*it->second);
    if (go) {
        go->transform()->setPosition(position);
        go->transform()->setRotation(rotation);
    }
    return go;
}

bool SceneObjectUtils::IsOnline() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

std::string SceneObjectUtils::FormatCount(long long value) {
    bool negative = value < 0;
    // Negating in unsigned arithmetic also covers the smallest long long, whose positive
    // counterpart does not fit in the signed type.
    unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(v);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three: 1234567 gets one with
        // 6 left and one with 3 left. The i > 0 test keeps 123 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}
