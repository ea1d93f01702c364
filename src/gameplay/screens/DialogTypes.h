#pragma once
// Prefab loader of the story dialogue. Part of RegisterGameplay; registers once per process.
#include <nlohmann/json.hpp>

#include "engine/scene/Prefab.h"

class Dialog;

void RegisterDialogTypes();
// The dialogue's own fields, for the loaders of its subclasses.
void LoadDialog(Dialog& d, const nlohmann::json& j, engine::PrefabContext& ctx);
