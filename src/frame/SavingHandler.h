#pragma once
// SavingHandler: the saving service; lives across scenes.
#include "frame/Singleton.h"

class SavingHandler : public Singleton<SavingHandler> {};
