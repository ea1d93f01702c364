#pragma once
// InGameDebugAddToScreen: marks where the debug console's on-screen button goes; no behaviour.
#include "engine/core/Component.h"

class InGameDebugAddToScreen : public engine::Component {};
