/*
 * Passes finished texts to the engine log, tagged so their source shows.
 */
#include "frame/core/GameLog.h"

#include "engine/core/Log.h"

void GameLog::Emit(const std::string& text) { engine::Debug::Log("[GameLog] " + text); }
