#pragma once
// CosmeticResource: one selectable cosmetic (health bar, touch effect, combo text, count-down
// skin, note theme) by its id; the selected-resource singletons list them. The packaged demo
// lists none.
#include <string>
#include <vector>

struct CosmeticResource {
    std::string id;
};

using CosmeticResourceList = std::vector<CosmeticResource>;
