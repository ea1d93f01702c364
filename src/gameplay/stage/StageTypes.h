#pragma once
// The stage's component types that stage templates (prefabs) hold: the map data, the singing
// characters and the health bar, with the field loaders that read them. Part of
// RegisterGameplay; registers once per process.
#include <nlohmann/json.hpp>

#include "engine/scene/Prefab.h"

class HealthBar;

void RegisterStageTypes();

// The health bar's fields; the mode bars derived from it read these first.
void LoadHealthBarFields(HealthBar& bar, const nlohmann::json& j, engine::PrefabContext& ctx);
