#pragma once
// UIColliderDetectorManager: tests the registered UI collider detectors for overlaps once a physics step; made on first use.
#include "frame/Singleton.h"

class UIColliderDetectorManager : public Singleton<UIColliderDetectorManager> {};
