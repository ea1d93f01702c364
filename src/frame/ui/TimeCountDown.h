#pragma once
// TimeCountDown: a label that counts seconds down in real time, so it keeps counting while
// the game is paused (time scale 0). Each whole second passed calls onTick with the seconds
// left; once the time has run below zero, onFinish(true) runs in the next frame.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class TimeCountDown : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    bool isTimeFormat = false;
    std::string prefixTxt;
    std::string endTxt;
    // Seconds left; a value set in the scene starts the countdown by itself.
    float time = 0;
    float updateInterval = 1;
    std::function<void(bool)> onFinish;
    std::function<void(int)> onTick;

    void Start() override;
    void Update() override;

    void StartRun(float seconds, std::function<void(bool)> finish, std::function<void(int)> tick);
    void Stop() { running_ = false; }
    int GetTime() const { return static_cast<int>(time); }
    void setUpdateTextFlag(bool on) { updateText_ = on; }
    void setText(const std::string& value);
    bool isRunning() const { return running_; }

private:
    void Refresh();

    std::string prefix_, suffix_;
    bool running_ = false;
    bool updateText_ = false;
    int lastSecond_ = 0;
    double lastStep_ = 0;
};
