/*
 * Mirrors on one cell's markers and flags the state its panel works out, and hands clicks back to
 * that panel; the cell itself decides nothing about locking or use.
 */
#include "modes/shooting/WeaponSelectCell.h"

#include <algorithm>

#include "engine/core/Messages.h"
#include "modes/shooting/WeaponSelect.h"

WeaponSelectCell::WeaponSelectCell() {
    // The static local makes the registration run once, at the first construction, however many
    // cells follow.
    static const bool registered = [] {
        engine::Messages::Register<WeaponSelectCell>("OnClick", &WeaponSelectCell::OnClick);
        return true;
    }();
    (void)registered;
}

void WeaponSelectCell::Init(WeaponSelect* select, engine::GameObject* model) {
    BGSelect = select;
    weaponModel = model;
}

std::string WeaponSelectCell::GetId() const { return weaponModel ? weaponModel->name() : std::string(); }

std::string WeaponSelectCell::GetDisplayName() const {
    std::string name = GetId();
    std::replace(name.begin(), name.end(), '-', ' ');
    return name;
}

void WeaponSelectCell::UpdateStatus(bool locked, bool selected, bool inUse) {
    // Each marker may be missing; the flags below are stored either way.
    if (gLock) gLock->SetActive(locked);
    if (gSelect) gSelect->SetActive(selected);
    if (gInUse) gInUse->SetActive(inUse);
    isLock = locked;
    isSelect = selected;
    isInUse = inUse;
}

void WeaponSelectCell::OnClick() {
    if (BGSelect) BGSelect->OnCellClick(this);
}
