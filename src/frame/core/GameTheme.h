#pragma once
// GameTheme: the colours and styles of the current theme; lives across scenes.
#include "frame/core/Singleton.h"

class GameTheme : public Singleton<GameTheme> {};
