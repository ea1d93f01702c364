#pragma once
// GameActivityCenter: the queue of game activities shown between screens; lives across scenes.
#include "frame/Singleton.h"

class GameActivityCenter : public Singleton<GameActivityCenter> {};
