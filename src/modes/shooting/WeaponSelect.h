#pragma once
// WeaponSelect: the shooting mode's weapon chooser. Its cells (children of tParentIcon, or the
// `cells` list when it has none) show locked, selected and in-use states from the store: a
// weapon n is unlocked when "UnlockWeapon" + n holds a value other than 0, in use when
// "InUseWeapon" is n (the first cell's weapon when nothing is stored). The preview's buttons
// follow the selected cell: unlock by ad for a locked weapon priced below 1 coin, unlock by
// coin for a locked priced one, use for an unlocked weapon not in use.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"

class WeaponSelectCell;

class WeaponSelect : public engine::Component {
public:
    static constexpr const char* KEY_UNLOCK_PREFIX = "UnlockWeapon";
    static constexpr const char* KEY_IN_USE = "InUseWeapon";
    static constexpr const char* USE_EVENT_PREFIX = "Game:WeaponSelect:";
    static constexpr const char* UNLOCK_EVENT_PREFIX = "Game:WeaponUnlock:";
    static constexpr const char* NO_PLAYER_PROPERTY_LOG = "Khong tim thay PlayerProperty cho nhan vat ";
    static constexpr const char* NO_WEAPON_HOLDER_LOG = "Load weapon fail. Please check weapon holder name : ";

    // Weapons unlocked from the start.
    std::vector<std::string> listDefault;
    engine::Ref<engine::Transform> tParentIcon;
    engine::Ref<engine::Transform> tWeaponShow;
    engine::Ref<engine::GameObject> gButtonUse;
    engine::Ref<engine::GameObject> gButtonUnlockAds;
    engine::Ref<engine::GameObject> gButtonUnlockCoin;
    engine::Ref<engine::Text> tCoinNumber;
    engine::Ref<engine::Text> tName;
    bool isInitialized = false;
    // The cells when the panel has no tParentIcon.
    std::vector<engine::Ref<WeaponSelectCell>> cells;

    WeaponSelect();
    void Open();
    void Close();
    // Selects the cell and previews its weapon on the character (which has no holder yet, so
    // the preview only logs).
    void OnCellClick(WeaponSelectCell* cell);
    void OnWeaponUse(WeaponSelectCell* cell);
    // No cell: the selected one.
    void OnCellUnlock(WeaponSelectCell* cell, bool use);
    void OnPreviewUse();
    void OnPreviewUnlockWithAds();
    // Coins do not unlock weapons yet: does nothing.
    void OnUnlockWithCoin() {}
    void UpdateState();
    engine::GameObject* GetWeapon();
    WeaponSelectCell* selected() const { return selected_.get(); }
    // The active cells, in order.
    std::vector<WeaponSelectCell*> ActiveCells() const;

private:
    std::string InUseName() const;
    engine::Ref<WeaponSelectCell> selected_;
};
