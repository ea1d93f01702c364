#include "frame/ui/NumberRunning.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "frame/ui/UIFormat.h"

void NumberRunning::Start() {
    if (!text) text = GetComponent<engine::Text>();
}

void NumberRunning::startRun(double from, double to, float duration, std::function<void()> done) {
    if (!text) text = GetComponent<engine::Text>();
    numFrom = from;
    numTo = to;
    // No duration: the whole way in one step. Without a frame time (paused, or before the first
    // frame) the frame count is endless and the step becomes the least one.
    const double frames = duration / static_cast<double>(engine::Time::deltaTime());
    const double exact = duration > 0 ? (std::isinf(frames) ? 0.0 : (to - from) / frames) : to - from;
    step_ = static_cast<long long>(exact);
    if (step_ == 0 && from != to) step_ = to > from ? 1 : -1;
    running_ = true;
    onDone = std::move(done);
    doneCalled_ = false;
    if (from == to) {
        doneCalled_ = true;
        if (onDone) onDone();
    }
}

void NumberRunning::setText(const std::string& value) {
    if (text) text->text = value;
}

void NumberRunning::Update() {
    if (!running_) return;
    const double next = numFrom + static_cast<double>(step_);
    if ((step_ > 0 && next < numTo) || (step_ < 0 && next > numTo)) {
        numFrom = next;
    } else {
        numFrom = numTo;
        running_ = false;
        if (!doneCalled_) {
            doneCalled_ = true;
            if (onDone) onDone();
        }
    }
    if (text)
        text->text = prefix + (isDotFormat ? UIFormat::FormatNumber(numFrom) : UIFormat::PlainNumber(numFrom)) + suffix;
}
