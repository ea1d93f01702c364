#pragma once
// Placing copies of UI templates and fitting images to their sprites.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Math.h"
#include "engine/ui/UI.h"

class UIUtils {
public:
    // Keeps the image's width and sets its height to match the sprite's aspect ratio.
    static void FitImageHeightToSprite(engine::Image* image);
    // A copy of the template at the origin with no rotation, placed under `parent`.
    static engine::GameObject* InstantiateUnder(engine::GameObject* templateObject, engine::Vector3 localPosition,
                                                engine::Vector3 localScale, engine::Transform* parent,
                                                bool keepWorldPosition = false);
    static engine::GameObject* InstantiateUnder(engine::GameObject* templateObject, engine::Transform* parent) {
        return InstantiateUnder(templateObject, {}, {1, 1, 1}, parent, false);
    }
    template <class T>
    static T* InstantiateUnder(engine::GameObject* templateObject, engine::Transform* parent) {
        engine::GameObject* go = InstantiateUnder(templateObject, parent);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Sets the parent, then the local scale; a UI object gets its anchored position (and a
    // zero size delta when it stretches over the whole parent), any other its local position.
    static engine::GameObject* PlaceUnder(engine::GameObject* object, engine::Vector3 localPosition,
                                          engine::Vector3 localScale, engine::Transform* parent,
                                          bool keepWorldPosition = false);
    // Routine: downloads an image (a path or an address), puts it on the raw image, sets the
    // preferred height of its layout element to keep the image's aspect ratio at the raw
    // image's width, then calls onComplete; on an error calls onFail. With showLoading the
    // fade loading overlay is shown for the wait (0.5 s fades).
    // A UI object's place is its rectangle's anchored position; any other object's its local
    // position. Screens that move either kind use these.
    static engine::Vector3 LocalPosition(const engine::Transform* t);
    static void SetLocalPosition(engine::Transform* t, engine::Vector3 position);
    static engine::Routine LoadImageIntoRawImage(engine::RawImage* rawImage, std::string pathOrUrl,
                                                 std::function<void()> onComplete, std::function<void()> onFail,
                                                 bool showLoading);
    // A new UI object whose rectangle stretches over its whole parent (or the screen).
    static engine::GameObject* CreateStretched(const std::string& name, engine::Transform* parent = nullptr);
    // The fade loading overlay: (show, fade seconds). Installed by the overlay when it exists.
    static inline std::function<void(bool, float)> fadeLoadingOverlay;
};
