/*
 * Emit passes a text to the engine's log behind a "[GameLog]" tag that sets it apart.
 */
#include "frame/GameLog.h"

#include "engine/Log.h"

void GameLog::Emit(const std::string& text) { engine::Debug::Log("[GameLog] " + text); }
