#pragma once
// ShowAnimationTranform: animates an object in each time it is shown: from a zoomed, shrunk or
// moved-away pose (applied when it is created and each time it is hidden) back to its rest
// pose over `timeAnim`, or a shake of its rotation. FADE does nothing here.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "frame/ui/ShowAnimType.h"

class ShowAnimationTranform : public engine::Component {
public:
    ShowAnimType showAnimType = ShowAnimType::ZOOM_OUT;
    float timeAnim = 0.5f;
    float maxZoom = 5;
    float minZoom = 0;
    float maxWidth = 3000;
    float maxHeight = 3000;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Vector3 restScale() const { return restScale_; }
    engine::Vector3 restPosition() const { return restPosition_; }

private:
    void ApplyHiddenPose();

    engine::Vector3 restScale_{1, 1, 1};
    engine::Vector3 restPosition_{};
};
