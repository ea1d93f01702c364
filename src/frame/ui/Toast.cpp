/*
 * Runs one showing of a reusable toast. showToast resets text and position, starts the coroutine
 * that fits the box to the label, and tweens the object upwards; the end of the tween calls
 * OnComplete, which hands the object back and then runs the caller's action.
 */
#include "frame/ui/Toast.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/animation/Tween.h"
#include "engine/ui/UILayout.h"

void Toast::showToast(ToastCache* cache, const std::string& text, std::function<void()> onHidden) {
    cache_ = cache;
    onHidden_ = std::move(onHidden);
    infoText = text;
    label_ = gameObject()->GetComponentInChildren<engine::Text>(true);
    rect_ = gameObject()->GetOrAddComponent<engine::RectTransform>();

    rect_->setAnchoredPosition({0, startPosition});
    if (label_) label_->text = text;

    StartCoroutine(FitToLabel());

    transform()->SetAsLastSibling();

    engine::GameObject* target = gameObject();
    // A tween left from an earlier showing would move the same rectangle and could end the new
    // showing too early.
    engine::Tween::KillLinked(target);
    engine::Ref<engine::RectTransform> rect = rect_;
    engine::Ref<Toast> self(this);
    // Read after the reset above, so the default start of -400 gives a rise from -400 to -350.
    const float from = rect_->anchoredPosition().y;
    engine::Tween::To(
        [rect, from] { return rect ? rect->anchoredPosition().y : from; },
        [rect](float y) {
            if (rect) rect->setAnchoredPosition({rect->anchoredPosition().x, y});
        },
        from + RiseDistance, ShowDuration)
        ->SetEase(engine::Ease::OutQuad)
        ->SetLink(target)
        ->OnComplete([self] {
            if (Toast* toast = self.get()) toast->OnComplete();
        });
}

void Toast::OnComplete() {
    gameObject()->SetActive(false);
    if (cache_) cache_->backToCache(gameObject());
    // Taken out first, so an action that shows another toast on this object keeps its own.
    std::function<void()> hidden = std::move(onHidden_);
    onHidden_ = nullptr;
    if (hidden) hidden();
}

engine::Routine Toast::FitToLabel() {
    co_yield engine::WaitForSecondsRealtime{engine::Time::fixedDeltaTime() * 2};
    // Fetched only after the wait, since the toast's rectangle or its label may have gone in the
    // meantime.
    engine::RectTransform* own = rect_.get();
    engine::Text* text = label_.get();
    if (!own || !text) co_return;
    auto* labelRect = text->GetComponent<engine::RectTransform>();
    if (!labelRect) co_return;
    // The label keeps a rectangle of its own, centred on the toast: one stretched over the
    // toast would follow the toast's size, and the toast would grow by the margin each reuse.
    if (!(labelRect->anchorMin == labelRect->anchorMax)) {
        // The size is taken before the anchors change, because sizeDelta is relative to them; once
        // both anchors meet in one point, sizeDelta is the size itself.
        const engine::Vector2 size = engine::UILayout::Size(labelRect);
        labelRect->anchorMin = labelRect->anchorMax = {0.5f, 0.5f};
        labelRect->sizeDelta = size;
        labelRect->setAnchoredPosition({0, 0});
    }
    text->SetSizeToPreferred();
    const engine::Vector2 label = engine::UILayout::Size(labelRect);
    const engine::Vector2 current = engine::UILayout::Size(own);
    // Adding the difference gives the wanted size whatever the toast's own anchors are: a label
    // 200 wide in a toast 160 wide adds 200 + 10 - 160 = 50, which makes it 210.
    own->sizeDelta = own->sizeDelta + engine::Vector2{label.x + LabelMargin - current.x, label.y + LabelMargin - current.y};
}
