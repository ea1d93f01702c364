#include "songs/DataEventHandler.h"

float DataEventHandler::GetTimeByCurBeat(float /*beat*/) { return -1.0f; }

float DataEventHandler::GetTimeByCurStep(float /*step*/) { return -1.0f; }
