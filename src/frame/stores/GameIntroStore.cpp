/*
 * The mark is keyed by url alone, so intros sharing one share it.
 */
#include "frame/stores/GameIntroStore.h"

bool GameIntroStore::WasShown(const GameIntroData& intro) { return Get(KEY_PREFIX + intro.url, 0) != 0; }

void GameIntroStore::MarkShown(const GameIntroData& intro) { Set(KEY_PREFIX + intro.url, 1); }
