#pragma once
// Prefab loaders of the skill bar and its buttons, and the skill assets' resource type.
void RegisterSkillTypes();
