#pragma once
// DataTransaction: exchanges the player's data with the cloud service; lives across scenes.
#include "frame/Singleton.h"

class DataTransaction : public Singleton<DataTransaction> {};
