#pragma once
// The selection lists as templates hold them: the panel base and its cells, the character list
// of a role, the customisation view with its display, the boost-item buttons and the character
// details, with the operations their buttons call.
#include <nlohmann/json.hpp>

#include "engine/scene/PrefabFields.h"

class CharacterSelect;
class CharacterSelectCell;

void RegisterCharacterSelectTypes();
// The fields every list and every cell reads; subclasses' loaders call them first.
void LoadCharacterSelectFields(CharacterSelect& c, const nlohmann::json& j, engine::PrefabContext& ctx);
void LoadCharacterSelectCellFields(CharacterSelectCell& c, const nlohmann::json& j, engine::PrefabContext& ctx);
