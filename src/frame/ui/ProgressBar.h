#pragma once
// ProgressBar: a slider and a label showing a fraction as a percentage with one decimal,
// followed by the total download size when one is known: "50.0%" or "50.0% - 12MB".
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class ProgressBar : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> percentLabel;

    // 0: no size is shown. Setting it refreshes the widget.
    int TotalDownloadSizeInMB() const { return totalDownloadSizeInMB_; }
    void SetTotalDownloadSizeInMB(int megabytes);
    // A fraction from 0 to 1. Setting it refreshes the widget.
    float PercentComplete() const { return percentComplete_; }
    void SetPercentComplete(float fraction);

    // No size and 0 done.
    void Start() override;

private:
    void Refresh();

    int totalDownloadSizeInMB_ = 0;
    float percentComplete_ = 0.0f;
};
