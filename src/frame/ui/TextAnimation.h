#pragma once
// TextAnimation: text that chart events show on the stage, typed in letter by letter (0.05 s
// a visible character, rich text kept whole) or set at once, then cleared at once or after
// `timeDisplayBeforeHide` seconds when `autoHideWhenFinish` is set.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UI.h"

class TextAnimation : public engine::Component {
public:
    static constexpr float SECONDS_PER_CHARACTER = 0.05f;

    engine::Ref<engine::Text> textUI;
    bool isPlayAnimation = true;
    bool autoHideWhenFinish = true;
    int timeDisplayBeforeHide = 0;

    TextAnimation();
    void Play(std::string text);

private:
    void Finished();
    engine::RoutineHandle hide_;
};
