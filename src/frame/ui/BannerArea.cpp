/*
 * Polls a class-wide ratio once a frame and lays out the strip and the listed rectangles again
 * when it differs from the one applied last.
 */
#include "frame/ui/BannerArea.h"

#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void BannerArea::Awake() {
    ins = this;
    transform()->SetAsLastSibling();
}

void BannerArea::OnDestroy() {
    // Another instance may have taken `ins` since, and its entry must stay.
    if (ins.raw() == this) ins = nullptr;
}

void BannerArea::Show() { gameObject()->SetActive(true); }

void BannerArea::Hide() { gameObject()->SetActive(false); }

void BannerArea::Update() {
    // lastRatio_ starts at -1, so the first frame applies even a ratio of 0.
    if (heightDevideWidth != lastRatio_) Apply(heightDevideWidth);
}

void BannerArea::Apply(float ratio) {
    lastRatio_ = ratio;
    const engine::Canvas* canvas = engine::Canvas::Of(gameObject());
    const float width = canvas ? canvas->size().x : 0.0f;
    height_ = width * ratio + MARGIN;
    if (auto* rt = GetComponent<engine::RectTransform>()) rt->SetSizeWithCurrentAnchors(false, height_ - rt->anchoredPosition().y);
    for (auto& r : listReposition)
        if (engine::RectTransform* rect = r.get()) rect->setOffsetMin({rect->offsetMin().x, height_});
    onSizeChanged.Invoke();
}
