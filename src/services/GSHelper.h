#pragma once
// GSHelper: the game-service sign-in and leaderboard calls; lives across scenes.
#include "frame/Singleton.h"

class GSHelper : public Singleton<GSHelper> {};
