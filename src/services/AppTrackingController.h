#pragma once
// AppTrackingController: the hook for a platform's tracking-consent prompt. This platform has
// none: creating it and StartTracking do nothing.
#include "engine/core/Component.h"

class AppTrackingController : public engine::Component {
public:
    void StartTracking() {}
};
