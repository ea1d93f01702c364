/*
 * Overlays one difficulty's tuning on a stage: a field still at -1 leaves the stage's own number
 * standing.
 */
#include "gameplay/stage/MapConfig.h"

#include "gameplay/stage/MapData.h"

void MapConfig::ApplyToMapData(MapData& mapData) const {
    if (enemyDamage != -1.0f) mapData.enemyDamage = enemyDamage;
    if (minHPRemainWhenEnemyDamage != -1) mapData.minHPRemainWhenEnemyDamage = minHPRemainWhenEnemyDamage;
}
