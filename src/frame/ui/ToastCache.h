#pragma once
// ToastCache: where a toast object goes back to once it has vanished.
#include "engine/core/GameObject.h"

class ToastCache {
public:
    virtual ~ToastCache() = default;
    virtual void backToCache(engine::GameObject* toastObject) = 0;
};
