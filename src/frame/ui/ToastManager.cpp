/*
 * Supplies toast objects and takes them back. showToast makes the holder when there is none,
 * reuses a pooled object or builds one, resets its transform and starts its Toast, which calls
 * backToCache when the showing ends. Holder and toasts come from a template where one can be
 * instantiated and are otherwise built in code.
 */
#include "frame/ui/ToastManager.h"
#include "frame/ui/UIUtils.h"
#include "frame/ui/UITemplate.h"

#include <utility>

#include "engine/ui/Canvas.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "frame/ui/Toast.h"

void ToastManager::Awake() { pool_ = SceneObjectPool(); }

void ToastManager::showToast(const std::string& text, bool /*flag*/, std::function<void()> onHidden) {
    if (!holder_) {
        holder_ = CreateHolder();
        // A scene load would otherwise destroy the holder together with the toasts parented to it.
        engine::Object::DontDestroyOnLoad(holder_.get());
    }

    engine::GameObject* toastObject = pool_.Get();
    if (!toastObject) {
        toastObject = CreateToast();
        // A new object is in use right away, so it enters the pool as an active one.
        pool_.AddActiveObject(toastObject);
    }

    toastObject->SetActive(true);
    toastObject->transform()->SetParent(holder_->transform(), false);
    toastObject->transform()->setLocalScale({1, 1, 1});
    // Has to come before Toast::showToast, which sets the anchored start position; done
    // afterwards, it would move the toast away from there.
    toastObject->transform()->setPosition({0, 0, 0});

    Toast* toast = toastObject->GetOrAddComponent<Toast>();
    toast->showToast(this, text, std::move(onHidden));
}

void ToastManager::backToCache(engine::GameObject* toastObject) { pool_.Return(toastObject); }

// The holder from the packaged template; without one, a full-screen rectangle of its own.
engine::GameObject* ToastManager::CreateHolder() {
    if (engine::GameObject* made = UITemplate::Instantiate(HolderResource)) return made;
    engine::GameObject* holder = UIUtils::CreateStretched("ToastHolder");
    holder->AddComponent<engine::Canvas>()->sortingOrder = HolderSortingOrder;
    return holder;
}

// A toast from the packaged template; without one, a background rectangle with a label.
engine::GameObject* ToastManager::CreateToast() {
    if (engine::GameObject* made = UITemplate::Instantiate(ToastResource)) {
        made->GetOrAddComponent<Toast>();
        return made;
    }
    engine::GameObject* made = engine::GameObject::Create("Toast");
    made->AddComponent<engine::RectTransform>();
    made->AddComponent<engine::Image>();
    engine::GameObject* label = engine::GameObject::Create("Text");
    label->AddComponent<engine::RectTransform>();
    label->AddComponent<engine::Text>();
    // Toast looks for its label among the children, so the text has to sit below the toast object.
    label->transform()->SetParent(made->transform(), false);
    made->AddComponent<Toast>();
    return made;
}
