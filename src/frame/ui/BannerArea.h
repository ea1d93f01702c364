#pragma once
// BannerArea: the strip at the bottom of the screen that makes room for the advertising
// banner. Whenever the banner's ratio (height over width, written by the ad layer) changes it
// takes the banner's height on its canvas plus a margin of 10, moves the bottoms of
// `listReposition` up to it and raises onSizeChanged.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class BannerArea : public engine::Component {
public:
    static constexpr float MARGIN = 10;
    static inline engine::Ref<BannerArea> ins;
    // Banner height over banner width; 0 while no banner shows.
    static inline float heightDevideWidth = 0;

    std::vector<engine::Ref<engine::RectTransform>> listReposition;
    engine::Event<> onSizeChanged;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Show();
    void Hide();
    // The height applied last (canvas units), -1 before the first.
    float appliedHeight() const { return height_; }

private:
    void Apply(float ratio);
    float lastRatio_ = -1;
    float height_ = -1;
};
