/*
 * Counts a time down from clock differences. StartRun sets up the state, then Update subtracts
 * what has passed since the last step, at most once per updateInterval, reports the tick and
 * redraws the label. The end is detected at the top of a later Update, after the last value has
 * been drawn.
 */
#include "frame/ui/TimeCountDown.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/UIFormat.h"

void TimeCountDown::Start() {
    if (!text) text = GetComponent<engine::Text>();
    prefix_ = prefixTxt.empty() ? prefixTxt : TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault(prefixTxt);
    suffix_ = endTxt.empty() ? endTxt : TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault(endTxt);
    // The fraction is dropped, so 5.7 starts at 5, and a value below 1 starts at 0.
    if (time > 0) StartRun(std::trunc(time), onFinish, onTick);
}

void TimeCountDown::StartRun(float seconds, std::function<void(bool)> finish, std::function<void(int)> tick) {
    time = seconds;
    lastStep_ = engine::Time::realtimeSinceStartupAsDouble();
    running_ = true;
    updateText_ = true;
    Refresh();
    onFinish = std::move(finish);
    onTick = std::move(tick);
    lastSecond_ = static_cast<int>(seconds);
}

void TimeCountDown::setText(const std::string& value) {
    if (text) text->text = value;
}

void TimeCountDown::Refresh() {
    if (!updateText_ || !text) return;
    const int left = static_cast<int>(std::ceil(time));
    text->text = prefix_ + (isTimeFormat ? UIFormat::FormatDurationWords(left) : std::to_string(left)) + suffix_;
}

void TimeCountDown::Update() {
    if (!running_) return;
    if (time < 0) {
        running_ = false;
        if (onFinish) {
            auto finish = onFinish;  // the callback may start a new run with new callbacks
            finish(true);
        }
        // Still running here means that the callback started a new run, and this frame carries on
        // with it.
        if (!running_) return;
    }
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    if (now - lastStep_ < updateInterval) return;
    // The measured gap is subtracted, not updateInterval, so late frames do not slow the count: a
    // gap of 1.02 s takes 5 to 3.98, which rounds up to 4 for both the tick and the label.
    time -= static_cast<float>(now - lastStep_);
    const int left = static_cast<int>(std::ceil(time));
    if (left < lastSecond_) {
        lastSecond_ = left;
        if (onTick) onTick(left);
    }
    Refresh();
    lastStep_ = now;
}
