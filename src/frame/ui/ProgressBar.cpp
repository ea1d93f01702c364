/*
 * Holds a size and a fraction, and redraws both widgets from them through Refresh whenever either
 * is set.
 */
#include "frame/ui/ProgressBar.h"

#include <cstdio>
#include <string>

void ProgressBar::SetTotalDownloadSizeInMB(int megabytes) {
    totalDownloadSizeInMB_ = megabytes;
    Refresh();
}

void ProgressBar::SetPercentComplete(float fraction) {
    percentComplete_ = fraction;
    Refresh();
}

void ProgressBar::Start() {
    // Values set before Start are overwritten here.
    SetTotalDownloadSizeInMB(0);
    SetPercentComplete(0.0f);
}

void ProgressBar::Refresh() {
    if (engine::Slider* s = slider.get()) s->setValue(percentComplete_);
    char percent[32];
    // The label gets the fraction times 100, so 0.456 reads "45.6"; the slider takes the raw
    // fraction.
    std::snprintf(percent, sizeof percent, "%.1f", static_cast<double>(percentComplete_) * 100.0);
    engine::Text* label = percentLabel.get();
    // Slider and label are optional independently: without a label the slider has still been
    // updated.
    if (!label) return;
    label->text = totalDownloadSizeInMB_ != 0
                      ? std::string(percent) + "% - " + std::to_string(totalDownloadSizeInMB_) + "MB"
                      : std::string(percent) + "%";
}
