/*
 * Places UI objects and fills images, addressing an object with a RectTransform by its anchored
 * position and any other by its local position. InstantiateUnder copies a template and hands the
 * copy to PlaceUnder, which can also be used alone on an existing object. The image loader is a
 * coroutine that waits for a download, so it alone must allow for its target going away midway.
 * The static overlay hook is optional and is tested before each call.
 */
#include "frame/ui/UIUtils.h"

#include "engine/scene/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Texture.h"
#include "engine/net/WebRequest.h"

void UIUtils::FitImageHeightToSprite(engine::Image* image) {
    if (!image || !image->sprite) return;
    engine::Vector2 bounds = image->sprite->boundsSize();
    // A zero width would divide by zero below, and a zero height would flatten the image, so the
    // size is left as it was.
    if (bounds.x == 0 || bounds.y == 0) return;
    auto* rt = image->GetComponent<engine::RectTransform>();
    if (!rt) return;
    float width = rt->sizeDelta.x;
    // With a width of 200 and sprite bounds of 4 by 1, the height becomes 200 * 1 / 4 = 50.
    rt->sizeDelta = {width, width * bounds.y / bounds.x};
}

engine::GameObject* UIUtils::InstantiateUnder(engine::GameObject* templateObject, engine::Vector3 localPosition,
                                              engine::Vector3 localScale, engine::Transform* parent,
                                              bool keepWorldPosition) {
    if (!templateObject) return nullptr;
    engine::GameObject* copy = engine::Instantiate(templateObject);
    if (!copy) return nullptr;
    copy->transform()->setPosition({});
    // PlaceUnder sets position and scale but not rotation, so the template's own rotation has to
    // be dropped here.
    copy->transform()->setRotation(engine::Quaternion::identity());
    return PlaceUnder(copy, localPosition, localScale, parent, keepWorldPosition);
}

engine::Vector3 UIUtils::LocalPosition(const engine::Transform* t) {
    if (!t) return {};
    if (const auto* rt = t->GetComponent<engine::RectTransform>()) return rt->anchoredPosition3D;
    return t->localPosition();
}

void UIUtils::SetLocalPosition(engine::Transform* t, engine::Vector3 position) {
    if (!t) return;
    if (auto* rt = t->GetComponent<engine::RectTransform>()) rt->anchoredPosition3D = position;
    else t->setLocalPosition(position);
}

engine::GameObject* UIUtils::PlaceUnder(engine::GameObject* object, engine::Vector3 localPosition,
                                        engine::Vector3 localScale, engine::Transform* parent, bool keepWorldPosition) {
    if (!object) return nullptr;
    // The parent comes first because the scale and position that follow are meant relative to it.
    object->transform()->SetParent(parent, keepWorldPosition);
    object->transform()->setLocalScale(localScale);
    if (auto* rt = object->GetComponent<engine::RectTransform>()) {
        rt->anchoredPosition3D = localPosition;
        if (rt->StretchesOverParent()) rt->sizeDelta = {0, 0};
    } else {
        object->transform()->setLocalPosition(localPosition);
    }
    return object;
}

engine::Routine UIUtils::LoadImageIntoRawImage(engine::RawImage* rawImage, std::string pathOrUrl,
                                               std::function<void()> onComplete, std::function<void()> onFail,
                                               bool showLoading) {
    // The text and callbacks are taken by value and live in the coroutine, but the image is only
    // pointed to and may be destroyed during the wait. The Ref lets the code test for that
    // afterwards.
    engine::Ref<engine::RawImage> target(rawImage);
    auto request = engine::WebRequest::GetTexture(pathOrUrl);
    if (showLoading && fadeLoadingOverlay) fadeLoadingOverlay(true, 0.5f);
    co_yield request->SendWebRequest();
    // The overlay is faded out before the result is looked at, so a failed download removes it as
    // well.
    if (showLoading && fadeLoadingOverlay) fadeLoadingOverlay(false, 0.5f);
    auto texture = request->texture();
    // An image that has gone counts as a failure, so onFail must not assume it still exists.
    if (request->result() != engine::WebRequest::Result::Success || !texture || !target) {
        if (onFail) onFail();
        co_return;
    }
    target->texture = texture;
    if (auto* layout = target->GetComponent<engine::LayoutElement>()) {
        auto* rt = target->GetComponent<engine::RectTransform>();
        float width = rt ? rt->sizeDelta.x : 0;
        // At width 300 a 600 by 400 texture gives 300 / 600 * 400 = 200. Without a RectTransform
        // the width is 0, and so is the preferred height.
        if (texture->width() > 0) layout->preferredHeight = width / static_cast<float>(texture->width()) * texture->height();
    }
    if (onComplete) onComplete();
}

engine::GameObject* UIUtils::CreateStretched(const std::string& name, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}
