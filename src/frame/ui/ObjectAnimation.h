#pragma once
// ObjectAnimation: rotations that scene events start with a text "x,y,z:duration:loops"
// (for example "0,0,90:1.5:2"): to the absolute angles, or by the angles from the current
// rotation, turning past 360 degrees where the angles say so, and firing the logic trigger at
// the end of each pass. A text that does not read is logged and starts nothing.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "frame/core/LogicTrigger.h"

class ObjectAnimation : public engine::Component {
public:
    struct Spec {
        engine::Vector3 angles;
        float duration = 0;
        int loops = 1;
    };
    // "x,y,z:duration:loops" with invariant-culture numbers; nothing for any other text.
    static std::optional<Spec> Parse(const std::string& text);

    ObjectAnimation();
    void RotateObject(std::string text);
    void RotateObjectByValue(std::string text);
    void SetLogicTrigger(LogicTrigger* trigger) { logicTrigger_ = trigger; }

private:
    void Run(const Spec& spec, engine::Vector3 target, bool local);
    engine::Ref<LogicTrigger> logicTrigger_;
};
