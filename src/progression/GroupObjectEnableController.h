#pragma once
// GroupObjectEnableController: an ObjectEnableController whose switch must hold one of
// `objectEnableConfigValues` (instead of a value above 0) to show the object.
//   { "type": "GroupObjectEnableController", "name": 12, "objectEnableConfigValues": [2, 3],
//     "note": "custom maps only" }
#include <string>
#include <vector>

#include "progression/ObjectEnableController.h"

class GroupObjectEnableController : public ObjectEnableController {
public:
    // The switch values that show the object.
    std::vector<int> objectEnableConfigValues;
    // A free remark for the scene author; never read.
    std::string note;

protected:
    bool SwitchAllows(int value) const override;
};
