#pragma once
// NumberRunning: a label that counts from one number to another by a fixed step a frame. The
// step is set at the start from the duration and that frame's time step, so the real length
// follows the frame rate; a duration of 0 or less reaches the end on the next frame.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class NumberRunning : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    double numFrom = 0;
    double numTo = 0;
    std::string prefix;
    std::string suffix;
    bool isDotFormat = false;
    std::function<void()> onDone;

    void Start() override;
    void Update() override;

    void startRun(double from, double to, float duration, std::function<void()> done);
    void setText(const std::string& value);
    void setPrefix(const std::string& value) { prefix = value; }
    void setSuffic(const std::string& value) { suffix = value; }
    bool isRunning() const { return running_; }
    long long step() const { return step_; }

private:
    long long step_ = 0;
    bool running_ = false;
    bool doneCalled_ = false;
};
