/*
 * Derives a weapon's label from its object's name: "laser-gun" becomes "laser gun", and without an
 * object the label is empty.
 */
#include "modes/shooting/WeaponProperties.h"

#include <algorithm>

#include "engine/core/GameObject.h"

std::string WeaponProperty::weaponName() const {
    std::string name = gameObject() ? gameObject()->name() : std::string();
    std::replace(name.begin(), name.end(), '-', ' ');
    return name;
}
