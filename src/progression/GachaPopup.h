#pragma once
// The gacha popup: a ring of prize slots around a draw button. A draw spends the gacha's items
// and grants the drawn prize at once (the progress store holds both before the spin starts);
// the highlight then runs round the ring at least minLoops times and stops on a slot showing the
// prize, and 0.2 s later the reward popup shows what was granted. Closing the popup or leaving
// the scene mid-spin therefore loses nothing.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UI.h"
#include "gameplay/activity/GachaMasterCollection.h"
#include "progression/GachaDrawer.h"
#include "progression/RewardDisplayInfo.h"

// One prize slot of the ring.
class GachaRewardItemUI : public engine::Component {
public:
    std::string rewardId;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> numText;
    engine::Ref<engine::Image> selected;  // the spin's highlight
    engine::Ref<engine::Image> backgroundImg;

    // Keeps the prize id, shows its icon and "x" + amount (nothing below 1).
    void SetInfo(const std::string& id, std::shared_ptr<engine::Sprite> sprite, int amount);
    // The background sprite only when one is given; the colour always.
    void SetBackground(std::shared_ptr<engine::Sprite> sprite, engine::Color colour);
    void SetSelectedAlpha(float alpha);
};

class GachaPopup : public engine::Component {
public:
    static constexpr const char* NOT_ENOUGH_ITEM_TEXT = "Not enough item!!!";
    static constexpr float kGrantShowDelay = 0.2f;

    std::vector<engine::Ref<GachaRewardItemUI>> listRewardUI;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> numItemPerRoundText;
    engine::Ref<engine::Text> numPlayerItemText;
    engine::Ref<engine::Image> iconItemInButton;
    engine::Ref<engine::Image> iconItemInfo;
    engine::Ref<engine::GameObject> buttonDrawEffect;
    engine::Ref<engine::Image> buttonDrawImg;
    std::string drawSoundEff;  // sound effect name, empty for none
    GachaMaster gachaMaster;

    bool initialised = false;
    float stepTimer = 0;
    float stepInterval = 0.02f;
    bool spinning = false;
    int currentSlot = 0;
    int targetSlot = 0;
    int loops = 0;
    int minLoops = 5;
    int slotCount = 1;
    GachaDrawer drawer;

    // Fills the slots the first time (a popup keeps the gacha it was first opened with), then
    // refreshes the counts and shows the popup.
    void Open(const GachaMaster& master);
    void UpdateInfo();
    // The draw button.
    void DrawGacha();
    // The close button (and Escape).
    void Close();
    bool IsOpen() const;

    // What the last draw granted, until it is shown.
    const std::vector<RewardDisplayInfo>& PendingShow() const { return pendingShow_; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void StartSpin(const std::string& rewardId);
    void StepSpin();
    void ShowGranted();

    std::vector<RewardDisplayInfo> pendingShow_;
    bool showPending_ = false;
    float showTimer_ = 0;
    int backKeyTaker_ = 0;
};

// Whether the back key of this frame closes a popup of the gacha or login screens: it went down,
// no panel took it yet, and no reward popup shows above (that one closes first). Marks it taken.
bool TakeBackKeyForPopup();
