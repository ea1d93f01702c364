#pragma once
// UIManager: screen-wide UI services; lives across scenes.
#include "frame/core/Singleton.h"

class UIManager : public Singleton<UIManager> {};
