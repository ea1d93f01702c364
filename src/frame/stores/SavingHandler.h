#pragma once
// SavingHandler: the saving service; lives across scenes.
#include "frame/core/Singleton.h"

class SavingHandler : public Singleton<SavingHandler> {};
