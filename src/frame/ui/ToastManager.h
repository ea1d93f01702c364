#pragma once
// ToastManager: shows the short toast messages of every screen; lives across scenes.
// Toast objects are pooled under one holder object that survives scene loads, so toasts
// draw over every scene and any number can be on screen at once.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "frame/core/SceneObjectPool.h"
#include "frame/core/Singleton.h"
#include "frame/ui/ToastCache.h"

class ToastManager : public Singleton<ToastManager>, public ToastCache {
public:
    static constexpr const char* HolderResource = "Prefabs/ToastHolder";
    static constexpr const char* ToastResource = "Toast";
    // The holder's canvas draws above every scene canvas and the loading overlays.
    static constexpr int HolderSortingOrder = 1000;

    // Starts with an empty pool; does not store itself (Instance does that).
    void Awake() override;

    // Shows one toast with the text; `onHidden` (may be empty) runs once it has vanished.
    // `flag` has no effect (callers pass false).
    void showToast(const std::string& text, bool flag = false, std::function<void()> onHidden = {});
    void backToCache(engine::GameObject* toastObject) override;

    const SceneObjectPool& pool() const { return pool_; }
    engine::GameObject* holder() const { return holder_.get(); }

private:
    engine::GameObject* CreateHolder();
    engine::GameObject* CreateToast();

    SceneObjectPool pool_;
    engine::Ref<engine::GameObject> holder_;
};
