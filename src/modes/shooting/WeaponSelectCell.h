#pragma once
// WeaponSelectCell: one weapon of the shooting mode's chooser: its model (whose name is the
// weapon id), the lock, selection and in-use markers and its coin price.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class WeaponSelect;

class WeaponSelectCell : public engine::Component {
public:
    engine::Ref<WeaponSelect> BGSelect;
    engine::Ref<engine::GameObject> weaponModel;
    engine::Ref<engine::GameObject> gLock, gSelect, gInUse;
    // Price in coins; a locked cell below 1 is unlocked by an ad instead.
    int coin = 0;
    bool isLock = false, isSelect = false, isInUse = false;

    WeaponSelectCell();
    void Init(WeaponSelect* select, engine::GameObject* model);
    std::string GetId() const;
    // The id with every "-" as a space.
    std::string GetDisplayName() const;
    void UpdateStatus(bool locked, bool selected, bool inUse);
    void SetState(bool locked, bool selected, bool inUse) { UpdateStatus(locked, selected, inUse); }
    void OnClick();
};
