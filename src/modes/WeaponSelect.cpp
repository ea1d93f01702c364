/*
 * Keeps the weapon cells in step with the selection and the stored preferences. A click changes
 * the selection and the previewed model, then UpdateState redraws the cells; the selection itself
 * is not stored.
 */
#include "modes/WeaponSelect.h"

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "modes/WeaponSelectCell.h"

void WeaponSelect::OnCellClick(WeaponSelectCell* cell) {
    if (!cell) return;
    selected_ = cell;
    // The preview shows the selected cell's model only.
    for (auto& c : cells)
        if (c && c->weaponModel) c->weaponModel->SetActive(c.get() == cell);
    UpdateState();
}

void WeaponSelect::UpdateState() {
    // The first existing cell's id stands in as the weapon in use until one is stored.
    std::string firstId;
    for (auto& c : cells)
        if (c) {
            firstId = c->GetId();
            break;
        }
    const std::string inUse = engine::PlayerPrefs::GetString(KEY_IN_USE, firstId);
    for (auto& c : cells) {
        WeaponSelectCell* cell = c.get();
        // Cells hidden in the hierarchy keep their old status until an update finds them active.
        if (!cell || !cell->gameObject()->activeInHierarchy()) continue;
        const std::string id = cell->GetId();
        // A missing or zero entry means locked; for an id "3" the key read is "UnlockWeapon3".
        cell->UpdateStatus(engine::PlayerPrefs::GetInt(KEY_UNLOCK_PREFIX + id, 0) == 0, cell == selected_.get(),
                           id == inUse);
    }
}
