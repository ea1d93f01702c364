#pragma once
// ScreenShotStore2: a scene component with no fields and no behaviour of its own. Scenes and
// templates may carry it; it stays on its object and does nothing.
#include "engine/core/Component.h"

class ScreenShotStore2 : public engine::Component {};
