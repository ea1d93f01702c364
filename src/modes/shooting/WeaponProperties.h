#pragma once
// Placement values of the weapon chooser: PlayerProperty places a weapon on a character (scene
// data under the preview area), WeaponProperty places one weapon model. Nothing applies them
// yet: the characters have no weapon holder.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class PlayerProperty : public engine::Component {
public:
    float scale = 1.0f;
    engine::Vector3 offsetPosition{};
};

class WeaponProperty : public engine::Component {
public:
    float scale = 1.0f;
    engine::Vector3 offsetPosition{};
    engine::Vector3 offsetRotation{};
    engine::Vector3 offsetScale{1, 1, 1};
    std::string description;
    // The object's name with every "-" as a blank.
    std::string weaponName() const;
};
