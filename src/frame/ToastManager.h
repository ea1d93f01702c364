#pragma once
// ToastManager: shows the short toast messages of every screen; lives across scenes.
#include "frame/Singleton.h"

class ToastManager : public Singleton<ToastManager> {};
