#pragma once
// PlayerInfoController: the player's profile shown across screens; lives across scenes.
#include "frame/Singleton.h"

class PlayerInfoController : public Singleton<PlayerInfoController> {};
