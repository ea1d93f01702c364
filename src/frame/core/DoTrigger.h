#pragma once
// DoTrigger: a scene object that plays something (an exit animation, a sound) when told to.
// Screens keep a list of them and trigger each one as they start to leave.
#include "engine/core/Component.h"

class DoTrigger : public engine::Component {
public:
    virtual void Trigger() {}
};
