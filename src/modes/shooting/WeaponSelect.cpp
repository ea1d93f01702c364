/*
 * Lets the player pick, unlock and equip a weapon from a panel of cells. The unlocked ids and the
 * id in use live in PlayerPrefs; UpdateState reads them back into the cells, so each change is
 * stored first and the cells are refreshed after it. The selected cell is separate from the one in
 * use and is what the preview buttons act on.
 */
#include "modes/shooting/WeaponSelect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "frame/core/GameLog.h"
#include "modes/shooting/ShootingTexts.h"
#include "modes/shooting/WeaponProperties.h"
#include "modes/shooting/WeaponSelectCell.h"
#include "services/AdsManager.h"

// Registers the handlers by name so that they can be called through messages. The static
// initialiser runs once, however many panels are created.
WeaponSelect::WeaponSelect() {
    static const bool registered = [] {
        using C = WeaponSelect;
        engine::Messages::Register<C>("Open", &C::Open);
        engine::Messages::Register<C>("Close", &C::Close);
        engine::Messages::Register<C>("OnPreviewUse", &C::OnPreviewUse);
        engine::Messages::Register<C>("OnPreviewUnlockWithAds", &C::OnPreviewUnlockWithAds);
        engine::Messages::Register<C>("OnUnlockWithCoin", &C::OnUnlockWithCoin);
        return true;
    }();
    (void)registered;
}

// When the icon parent is set, its children alone count, in child order, even if none is active;
// the cells list serves only without a parent.
std::vector<WeaponSelectCell*> WeaponSelect::ActiveCells() const {
    std::vector<WeaponSelectCell*> out;
    auto add = [&out](WeaponSelectCell* cell) {
        if (cell && cell->gameObject()->activeInHierarchy()) out.push_back(cell);
    };
    if (const engine::Transform* parent = tParentIcon.get()) {
        for (int i = 0; i < parent->childCount(); ++i)
            add(parent->GetChild(i)->gameObject()->GetComponent<WeaponSelectCell>());
        return out;
    }
    for (const auto& c : cells) add(c.get());
    return out;
}

// With nothing stored yet, the first active cell counts as the one in use, so the order of the
// cells decides the initial weapon.
std::string WeaponSelect::InUseName() const {
    const std::vector<WeaponSelectCell*> active = ActiveCells();
    const std::string first = active.empty() ? std::string() : active.front()->GetId();
    return engine::PlayerPrefs::GetString(KEY_IN_USE, first);
}

void WeaponSelect::Open() {
    gameObject()->SetActive(true);
    if (isInitialized) return;
    isInitialized = true;
    // The default weapons are marked as unlocked before the first refresh, or they would be shown
    // as locked. UpdateState then selects the cell in use, which the lines below rely on.
    for (const std::string& name : listDefault) engine::PlayerPrefs::SetInt(KEY_UNLOCK_PREFIX + name, 1);
    UpdateState();
    if (WeaponSelectCell* cell = selected_.get()) {
        OnCellClick(cell);
        OnWeaponUse(cell);
    }
}

void WeaponSelect::Close() {
    gameObject()->SetActive(false);
    if (AdsManager* ads = AdsManager::ins.get()) ads->ShowAdsAndLoading(false, {}, {});
}

void WeaponSelect::OnCellClick(WeaponSelectCell* cell) {
    if (!cell) return;
    selected_ = cell;
    // The preview on the character: it needs the character's placement and a weapon holder,
    // which no character has, so it stops at the log lines and changes nothing more.
    const PlayerProperty* player =
        tWeaponShow ? tWeaponShow->gameObject()->GetComponentInChildren<PlayerProperty>(true) : nullptr;
    if (!player) GameLog::Log(std::string(NO_PLAYER_PROPERTY_LOG) + (tWeaponShow ? tWeaponShow->gameObject()->name() : gameObject()->name()));
    GameLog::Log(std::string(NO_WEAPON_HOLDER_LOG) + cell->GetId());
    if (engine::Text* name = tName.get()) name->text = cell->GetDisplayName();
    if (engine::Text* price = tCoinNumber.get()) price->text = std::to_string(cell->coin);
    UpdateState();
}

void WeaponSelect::UpdateState() {
    const std::string inUse = InUseName();
    const std::string selectedName = selected_ ? selected_->GetId() : std::string();
    WeaponSelectCell* firstInUse = nullptr;
    for (WeaponSelectCell* cell : ActiveCells()) {
        const std::string id = cell->GetId();
        const bool used = id == inUse;
        // An id without a stored flag reads as 0 and so as locked.
        cell->UpdateStatus(engine::PlayerPrefs::GetInt(KEY_UNLOCK_PREFIX + id, 0) == 0,
                           selected_ && id == selectedName, used);
        if (used && !firstInUse) firstInUse = cell;
    }
    // The first selection is made after the loop, so the cells show it only at the next refresh;
    // on opening, OnCellClick brings that.
    if (!selected_ && firstInUse) selected_ = firstInUse;
}

// The id is stored before the refresh, and the cell's flags are read after it, so the buttons
// follow the new state. A locked cell with a price of 500 shows the coin button, one with a price
// of 0 the ad button.
void WeaponSelect::OnWeaponUse(WeaponSelectCell* cell) {
    if (!cell) return;
    selected_ = cell;
    engine::PlayerPrefs::SetString(KEY_IN_USE, cell->GetId());
    UpdateState();
    const bool locked = cell->isLock;
    if (gButtonUnlockAds) gButtonUnlockAds->SetActive(locked && cell->coin < 1);
    if (gButtonUnlockCoin) gButtonUnlockCoin->SetActive(locked && cell->coin > 0);
    if (gButtonUse) gButtonUse->SetActive(!locked && !cell->isInUse);
}

void WeaponSelect::OnPreviewUse() {
    WeaponSelectCell* cell = selected_.get();
    if (!cell) return;
    OnWeaponUse(cell);
    shootingtexts::DesignEvent(USE_EVENT_PREFIX + cell->GetId());
}

void WeaponSelect::OnPreviewUnlockWithAds() {
    auto fail = [] { shootingtexts::Toast(shootingtexts::NO_ADS_ID, shootingtexts::NO_ADS); };
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        fail();
        return;
    }
    // The panel may be gone when the ad ends, so the reward goes through a ref. The null cell
    // passed below stands for the one selected at that time.
    engine::Ref<WeaponSelect> self(this);
    ads->ShowRewardedAd(
        [self] {
            if (WeaponSelect* panel = self.get()) panel->OnCellUnlock(nullptr, true);
        },
        fail, fail, true);
}

void WeaponSelect::OnCellUnlock(WeaponSelectCell* cell, bool use) {
    if (!cell) cell = selected_.get();
    if (!cell) return;
    // Stored before OnWeaponUse or UpdateState, since both refresh the cells from this flag.
    engine::PlayerPrefs::SetInt(KEY_UNLOCK_PREFIX + cell->GetId(), 1);
    if (use) OnWeaponUse(cell);
    else UpdateState();
    shootingtexts::DesignEvent(UNLOCK_EVENT_PREFIX + cell->GetId());
}

engine::GameObject* WeaponSelect::GetWeapon() {
    // A selected cell decides alone, even if it has no model. Otherwise the model whose object
    // name equals the id in use is looked for.
    if (WeaponSelectCell* cell = selected_.get()) return cell->weaponModel.get();
    const std::string inUse = InUseName();
    for (WeaponSelectCell* cell : ActiveCells())
        if (cell->weaponModel && cell->weaponModel->name() == inUse) return cell->weaponModel.get();
    return nullptr;
}
