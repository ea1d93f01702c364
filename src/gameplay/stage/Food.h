#pragma once
// Food: a dish of the food mode, a stored asset ("<name>.food", a JSON object) that a stage may
// name as its own. `health` is what eating it restores; the food mode writes it for each stage
// it sets up. `color` is compared with the opponent's health-bar colour to pick a dish for a
// stage that names none; `weight` is carried but not read.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

class Food {
public:
    std::string name;
    std::shared_ptr<engine::Sprite> foodImage;
    int health = 0;
    float weight = 0.0f;
    engine::Color color{1, 1, 1, 1};

    // Registers the ".food" resource type; safe to call more than once.
    static void RegisterResourceType();
};
