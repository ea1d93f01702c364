/*
 * Sizes images by their sprite's proportions and places objects under a parent with given local
 * values. InstantiateUnder copies a template and leaves the placing to PlaceUnder, which also
 * takes existing objects.
 */
#include "frame/UIUtils.h"

#include "engine/Prefab.h"
#include "engine/RectTransform.h"

void UIUtils::FitImageHeightToSprite(engine::Image* image) {
    if (!image || !image->sprite) return;
    engine::Vector2 bounds = image->sprite->boundsSize();
    // A zero width would divide by zero below, and a zero height would collapse the image.
    if (bounds.x == 0 || bounds.y == 0) return;
    auto* rt = image->GetComponent<engine::RectTransform>();
    if (!rt) return;
    float width = rt->sizeDelta.x;
    // The width stays: 200 wide with a 4 by 2 sprite gives 200 * 2 / 4 = 100 high.
    rt->sizeDelta = {width, width * bounds.y / bounds.x};
}

engine::GameObject* UIUtils::InstantiateUnder(engine::GameObject* templateObject, engine::Vector3 localPosition,
                                              engine::Vector3 localScale, engine::Transform* parent,
                                              bool keepWorldPosition) {
    if (!templateObject) return nullptr;
    engine::GameObject* copy = engine::Instantiate(templateObject);
    if (!copy) return nullptr;
    copy->transform()->setPosition({});
    copy->transform()->setRotation(engine::Quaternion::identity());
    return PlaceUnder(copy, localPosition, localScale, parent, keepWorldPosition);
}

engine::GameObject* UIUtils::PlaceUnder(engine::GameObject* object, engine::Vector3 localPosition,
                                        engine::Vector3 localScale, engine::Transform* parent, bool keepWorldPosition) {
    if (!object) return nullptr;
    // Parenting comes first, since it may recompute the local values that the next lines set.
    object->transform()->SetParent(parent, keepWorldPosition);
    object->transform()->setLocalScale(localScale);
    if (auto* rt = object->GetComponent<engine::RectTransform>()) {
        rt->anchoredPosition3D = localPosition;
        // With stretched anchors sizeDelta is relative to the parent, so zero fills the anchored
        // area.
        if (rt->StretchesOverParent()) rt->sizeDelta = {0, 0};
    } else {
        object->transform()->setLocalPosition(localPosition);
    }
    return object;
}
