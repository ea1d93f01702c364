#pragma once
// WeaponSelect: the shooting mode's weapon chooser, as far as its cells need it: a click
// selects the cell and previews its weapon; UpdateState marks every active cell locked,
// selected and in use from the store.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class WeaponSelectCell;

class WeaponSelect : public engine::Component {
public:
    static constexpr const char* KEY_UNLOCK_PREFIX = "UnlockWeapon";
    static constexpr const char* KEY_IN_USE = "InUseWeapon";

    std::vector<engine::Ref<WeaponSelectCell>> cells;

    void OnCellClick(WeaponSelectCell* cell);
    void UpdateState();
    WeaponSelectCell* selected() const { return selected_.get(); }

private:
    engine::Ref<WeaponSelectCell> selected_;
};
