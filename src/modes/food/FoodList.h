#pragma once
// FoodList: a stored list of foods ("<name>.foods", a JSON object whose "list" holds the
// resource paths of ".food" assets).
#include <memory>
#include <vector>

#include "gameplay/stage/Food.h"

class FoodList {
public:
    std::vector<std::shared_ptr<Food>> list;

    // Registers the ".foods" resource type; safe to call more than once.
    static void RegisterResourceType();
};
