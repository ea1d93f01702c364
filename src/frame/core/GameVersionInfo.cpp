/*
 * Writes the prefixed game version into the label, if one is set.
 */
#include "frame/core/GameVersionInfo.h"

#include "frame/core/GameSettings.h"

void GameVersionInfo::Start() {
    if (engine::Text* t = gameVersionText.get()) t->text = std::string(Prefix) + GameSettings::GAME_VERSION;
}
