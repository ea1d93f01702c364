#pragma once
// SelectGunController: the gun chooser panel. It shows one gun of the config at a time; Next
// and Prev browse with wrap-around; the gun in use says so, any other offers a try for a
// rewarded ad, which makes it the current gun ("current_gun_id").
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "modes/shooting/GunController.h"

class SelectGunController : public engine::Component {
public:
    GunsConfig gunsConfig;
    engine::Ref<engine::Transform> container;
    std::vector<engine::Ref<engine::GameObject>> listGuns;
    engine::Ref<engine::GameObject> btnSelectGun;
    engine::Ref<engine::Text> guideText;
    bool isLoaded = false;
    int currentIndex = 0;
    int gunCount = 0;

    SelectGunController();
    void Show();
    void Hide();
    void LoadGuns();
    void NextGun();
    void PrevGun();
    void SelectGun();
    // The gun model on show, or none.
    engine::GameObject* ShownGun() const;

private:
    void ShowAt(int index);
    void UpdateGuide();
    void SetGuide(const char* id, const char* fallback);
};
