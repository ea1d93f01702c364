#pragma once
// MapConfig: a stage's tuning for one difficulty. -1 means "not set" for every field.
class MapData;

class MapConfig {
public:
    float enemyDamage = -1.0f;
    int minHPRemainWhenEnemyDamage = -1;
    // Read by the game controller from the record; not copied onto the stage.
    float minSpeed = -1.0f;

    // Copies the fields that are set onto the stage.
    void ApplyToMapData(MapData& mapData) const;
};
