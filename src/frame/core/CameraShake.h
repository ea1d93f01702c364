#pragma once
// CameraShake: shakes the main camera on hits and effects; lives across scenes.
#include "frame/core/Singleton.h"

class CameraShake : public Singleton<CameraShake> {};
