/*
 * Runs the gun chooser: the first Show creates one copy per configured gun, and browsing then
 * switches which copy is active. A copy's object name is its gun id, and both the guide text and
 * the selection read the id back from there. currentIndex and the copy's own active flag together
 * decide which gun counts as shown. Selecting goes through a rewarded ad, whose callback stores
 * the id and then refreshes the panel.
 */
#include "modes/shooting/SelectGunController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Transform.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/UI.h"
#include "frame/core/GameLog.h"
#include "frame/stores/PlayerProgressStore.h"
#include "modes/shooting/ShootingTexts.h"
#include "services/AdsManager.h"

SelectGunController::SelectGunController() {
    // Message names belong to the type, so the first instance registers them and later ones skip
    // it.
    static const bool registered = [] {
        using C = SelectGunController;
        engine::Messages::Register<C>("Show", &C::Show);
        engine::Messages::Register<C>("Hide", &C::Hide);
        engine::Messages::Register<C>("NextGun", &C::NextGun);
        engine::Messages::Register<C>("PrevGun", &C::PrevGun);
        engine::Messages::Register<C>("SelectGun", &C::SelectGun);
        return true;
    }();
    (void)registered;
}

void SelectGunController::Show() {
    gameObject()->SetActive(true);
    // Later shows reuse the copies, so the panel reopens on the gun last browsed to.
    if (!isLoaded) LoadGuns();
}

void SelectGunController::Hide() { gameObject()->SetActive(false); }

void SelectGunController::LoadGuns() {
    // Set before the work, so an empty list or a missing template is not tried again at the next
    // Show.
    isLoaded = true;
    gunCount = static_cast<int>(gunsConfig.listGuns.size());
    listGuns.clear();
    const std::string& current = PlayerProgressStore::currentGunId();
    for (int i = 0; i < gunCount; ++i) {
        const std::string& id = gunsConfig.listGuns[static_cast<std::size_t>(i)];
        const auto prefab = GunsConfig::LoadTemplate(id);
        engine::GameObject* copy = prefab ? engine::Instantiate(*prefab, container.get()) : nullptr;
        if (!copy) {
            GameLog::LogError("SelectGunController: no gun template for " + id);
            // An empty object takes the missing model's place, which keeps the indexes of listGuns
            // equal to those of the config.
            copy = engine::GameObject::Create(id);
            if (container) copy->transform()->SetParent(container.get(), false);
        }
        copy->setName(id);
        copy->transform()->setLocalPosition({0, 0, 0});
        copy->transform()->setLocalScale({1, 1, 1});
        // A chooser copy shows the gun only: it neither follows the drags nor becomes the play's gun.
        if (auto* gun = copy->GetComponent<GunController>()) gun->setEnabled(false);
        // If the current id is not in the list, no copy is activated and the button and guide are
        // left as they were.
        const bool shown = id == current;
        copy->SetActive(shown);
        if (shown) {
            currentIndex = i;
            if (btnSelectGun) btnSelectGun->SetActive(false);
            SetGuide(shootingtexts::SELECTED_ID, shootingtexts::SELECTED);
        }
        listGuns.emplace_back(copy);
    }
}

engine::GameObject* SelectGunController::ShownGun() const {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(listGuns.size())) return nullptr;
    engine::GameObject* gun = listGuns[static_cast<std::size_t>(currentIndex)].get();
    // Tests the copy's own flag: before any browsing the indexed copy may be inactive, and then no
    // gun counts as shown.
    return gun && gun->activeSelf() ? gun : nullptr;
}

// The index must lie within listGuns; NextGun and PrevGun wrap it before calling.
void SelectGunController::ShowAt(int index) {
    if (listGuns.empty()) return;
    if (currentIndex >= 0 && currentIndex < static_cast<int>(listGuns.size()))
        if (engine::GameObject* old = listGuns[static_cast<std::size_t>(currentIndex)].get()) old->SetActive(false);
    currentIndex = index;
    if (engine::GameObject* gun = listGuns[static_cast<std::size_t>(currentIndex)].get()) gun->SetActive(true);
    // Comes last because the guide depends on the new index and on the new copy being active.
    UpdateGuide();
}

void SelectGunController::NextGun() {
    if (listGuns.empty()) return;
    const int count = static_cast<int>(listGuns.size());
    // With three guns, index 2 goes on to 0.
    ShowAt(currentIndex + 1 >= count ? 0 : currentIndex + 1);
}

void SelectGunController::PrevGun() {
    if (listGuns.empty()) return;
    const int count = static_cast<int>(listGuns.size());
    // With three guns, index 0 goes back to 2.
    ShowAt(currentIndex - 1 < 0 ? count - 1 : currentIndex - 1);
}

void SelectGunController::UpdateGuide() {
    const engine::GameObject* gun = ShownGun();
    // No gun on show counts as not in use, so the button appears with the try text.
    const bool inUse = gun && gun->name() == PlayerProgressStore::currentGunId();
    if (btnSelectGun) btnSelectGun->SetActive(!inUse);
    if (inUse) SetGuide(shootingtexts::SELECTED_ID, shootingtexts::SELECTED);
    else SetGuide(shootingtexts::TRY_ID, shootingtexts::TRY);
}

void SelectGunController::SetGuide(const char* id, const char* fallback) {
    if (engine::Text* text = guideText.get()) text->text = shootingtexts::Text(id, fallback);
}

void SelectGunController::SelectGun() {
    const engine::GameObject* shown = ShownGun();
    if (!shown) return;
    // Copied now, so the reward goes to the gun shown at the press even if the player browses on
    // before the callback.
    const std::string id = shown->name();
    // Captures nothing, so it can run after the panel is gone.
    auto fail = [] { shootingtexts::Toast(shootingtexts::NO_ADS_ID, shootingtexts::NO_ADS); };
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        fail();
        return;
    }
    engine::Ref<SelectGunController> self(this);
    ads->ShowRewardedAd(
        [self, id] {
            // The id in use for this process and in the store, so the next play and the next
            // start both take it.
            PlayerProgressStore::currentGunId() = id;
            // Stored before the panel is checked, so the reward counts even if the panel was
            // destroyed in the meantime.
            PlayerProgressStore::SetCurrentGunId(id);
            SelectGunController* panel = self.get();
            if (!panel) return;
            if (panel->btnSelectGun) panel->btnSelectGun->SetActive(false);
            panel->SetGuide(shootingtexts::SELECTED_ID, shootingtexts::SELECTED);
        },
        fail, fail, true);
}
