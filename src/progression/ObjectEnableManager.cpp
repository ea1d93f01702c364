/*
 * Hands its condition list to the shared test and applies the answer to its object.
 */
#include "progression/ObjectEnableManager.h"

#include "engine/core/GameObject.h"

bool ObjectEnableManager::ShouldBeEnabled() const { return BaseObjectEnableCondition::AllEnabled(objectEnables); }

void ObjectEnableManager::Start() { gameObject()->SetActive(ShouldBeEnabled()); }
