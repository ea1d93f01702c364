#pragma once
// AppTrackingTransparencyExample: the app-tracking consent step of the home scene. No such
// consent exists on this platform, so its creation and start steps do nothing.
#include "engine/core/Component.h"

class AppTrackingTransparencyExample : public engine::Component {
public:
    void Awake() override {}
    void Start() override {}
};
