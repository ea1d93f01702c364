// The gun's drag and barrel, the gun chooser's browsing and its rewarded try, and the weapon
// chooser's buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/Transform.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UI.h"
#include "frame/stores/PlayerProgressStore.h"
#include "modes/shooting/GunController.h"
#include "modes/shooting/RegisterShootingMode.h"
#include "modes/shooting/SelectGunController.h"
#include "modes/shooting/WeaponSelect.h"
#include "modes/shooting/WeaponSelectCell.h"
#include "services/AdsManager.h"
#include "support/AdsStandIn.h"
#include "support/EngineFixture.h"
#include "support/SceneObjects.h"

using namespace engine;

namespace {

using testsupport::Child;

// Drives the gun, the gun chooser and the weapon chooser through their public methods on small
// object trees built by hand. The other fixtures derive from GunTest, and a SetUp that overrides
// its own must call it first, because it starts the engine fixture and registers the shooting
// types. Choices travel through shared state: a test seeds PlayerProgressStore or PlayerPrefs,
// opens or clicks the panel, then reads the same stores back along with the buttons. Rewarded
// unlocks also need an AdsManager and a few frames before their outcome can be read.
class GunTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterShootingTypes();
    }
    // Both transforms are assigned before the single frame runs, so whatever the gun does in its
    // first frame already finds its sight and barrel.
    GunController* MakeGun() {
        GameObject* root = GameObject::Create("gun");
        auto* g = root->AddComponent<GunController>();
        g->gunSightTrans = Child(root, "Sight")->transform();
        g->gunTrans = Child(root, "Barrel")->transform();
        Frames(1);
        return g;
    }
};

struct DragCase {
    const char* name;
    // The limits of the sight's x. Their difference is the span that scales both the drag and the
    // barrel's turn.
    float min, max;
    float startX;       // the sight's x when the drag begins
    // Signed: a negative value drags to the left.
    float widths;       // the drag, in screen widths
    float x;            // where the sight ends
};

class GunDragTest : public GunTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(GunDragTest, ADragMovesTheSightTwiceItsSpanPerScreenWidthWithinItsLimits) {
    const DragCase& c = GetParam();
    GunController* gun = MakeGun();
    gun->SetGunPosXConfig(c.min, c.max);
    gun->gunSightTrans->setLocalPosition({c.startX, 0.4f, 0});
    const float width = static_cast<float>(Screen::width());
    gun->BeginDrag(100.0f);
    // MoveSight takes the distance dragged, not a finger position: NoDrag passes 0 after a drag
    // begun at 100 and still expects the sight at 1.25.
    gun->MoveSight(c.widths * width);
    EXPECT_NEAR(gun->gunSightTrans->localPosition().x, c.x, 1e-4f);
    EXPECT_FLOAT_EQ(gun->gunSightTrans->localPosition().y, 0.4f) << "the sight keeps its height";
    // The yaw follows the sight's place, not the drag: 86 degrees are spread over the span around
    // a rest of -20. At x = 1 with a span of 5 that gives -20 + 17.2 = -2.8, and the limits -3 and
    // 3 give -63 and 23.
    const float yaw = -20.0f + c.x * 86.0f / (c.max - c.min);
    EXPECT_NEAR(gun->barrelYaw, std::fmin(23.0f, std::fmax(-63.0f, yaw)), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, GunDragTest,
    ::testing::Values(DragCase{"FullWidthRightPins", -3, 3, 0, 1.0f, 3},
                      DragCase{"FullWidthLeftPins", -3, 3, 0, -1.0f, -3},
                      DragCase{"HalfWidthAcrossTheShootingLimits", -2.5f, 2.5f, -2.5f, 0.5f, 2.5f},
                      DragCase{"TenthOfTheWidth", -2.5f, 2.5f, 0, 0.1f, 1.0f},
                      DragCase{"NoDrag", -3, 3, 1.25f, 0.0f, 1.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GunTest, APinnedSightTurnsTheBarrel43DegreesEitherSideOfItsRest) {
    GunController* gun = MakeGun();
    gun->BeginDrag(0);
    gun->MoveSight(static_cast<float>(Screen::width()));
    EXPECT_NEAR(gun->barrelYaw, -20.0f + 43.0f, 1e-3f);
    // This drag begins with the sight pinned at the right. Two widths to the left ask for four
    // spans, more than the one span between the limits, so the sight ends pinned at the left.
    gun->BeginDrag(0);
    gun->MoveSight(-2.0f * static_cast<float>(Screen::width()));
    EXPECT_NEAR(gun->barrelYaw, -20.0f - 43.0f, 1e-3f);
    const Vector3 e = gun->gunTrans->localEulerAngles();
    // Adding 360 and taking the remainder makes -63 and 297 compare alike, whichever form the
    // angle is reported in.
    EXPECT_NEAR(std::fmod(e.y + 360.0f, 360.0f), 360.0f - 63.0f, 1e-2f) << "the barrel itself turned";
}

TEST_F(GunTest, TheGunStartsAtItsRestPlaceAndALoopingShotStops) {
    GunController* gun = MakeGun();
    EXPECT_EQ(GunController::ins.get(), gun);
    const Vector3 p = gun->gunTrans->localPosition();
    EXPECT_FLOAT_EQ(p.x, 0.5f);
    EXPECT_FLOAT_EQ(p.y, -1.15f);
    EXPECT_FLOAT_EQ(p.z, -8.0f);
    gun->PlayShotEffLoop();
    EXPECT_TRUE(gun->IsLooping());
    // The loop gets time to act on the sight here. Stopped at once, the scale check below could
    // pass without any pulse having run.
    Frames(3);
    gun->StopShotEffLoop();
    EXPECT_FALSE(gun->IsLooping());
    EXPECT_FLOAT_EQ(gun->gunSightTrans->localScale().x, 1.0f) << "the pulse is undone";
}

// ------------------------------------------------------------------ the gun chooser

class SelectGunTest : public GunTest {
protected:
    SelectGunController* panel = nullptr;
    void SetUp() override {
        GunTest::SetUp();
        GameObject* root = GameObject::Create("SelectGun");
        panel = root->AddComponent<SelectGunController>();
        panel->container = Child(root, "Container")->transform();
        panel->btnSelectGun = Child(root, "Try");
        panel->guideText = Child(root, "Guide")->AddComponent<Text>();
        // The two packaged guns and one without a template.
        panel->gunsConfig.listGuns = {"gun-1", "gun-2", "gun-3"};
        // The panel starts hidden, so Show has to open it.
        root->SetActive(false);
    }
    // Returns the names of the active guns in list order, skipping null entries. Comparing the
    // result with a one-name list therefore also proves that the other guns are hidden.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const auto& g : panel->listGuns)
            if (g && g->activeSelf()) names.push_back(g->name());
        return names;
    }
};

// The current gun must be set before Show, which opens on it. From gun-2 the steps cross the end
// of the list in both directions, 3 to 1 and 1 to 3, and pass gun-2 once more, where the try must
// disappear again.
TEST_F(SelectGunTest, BrowsingWrapsAroundAndOnlyOtherGunsOfferATry) {
    PlayerProgressStore::currentGunId() = "gun-2";
    panel->Show();
    ASSERT_EQ(panel->gunCount, 3);
    EXPECT_EQ(Shown(), std::vector<std::string>{"gun-2"});
    EXPECT_FALSE(panel->btnSelectGun->activeSelf());
    EXPECT_EQ(panel->guideText->text, "You are selected this gun");
    const struct {
        bool next;
        const char* shown;
        bool tryOffered;
    } steps[] = {{true, "gun-3", true}, {true, "gun-1", true}, {false, "gun-3", true},
                 {false, "gun-2", false}, {false, "gun-1", true}, {false, "gun-3", true}};
    for (const auto& s : steps) {
        if (s.next) panel->NextGun();
        else panel->PrevGun();
        EXPECT_EQ(Shown(), std::vector<std::string>{s.shown});
        EXPECT_EQ(panel->btnSelectGun->activeSelf(), s.tryOffered) << s.shown;
        EXPECT_EQ(panel->guideText->text, s.tryOffered ? "Watch an ads to try this gun" : "You are selected this gun");
    }
}

TEST_F(SelectGunTest, ARewardedTryMakesTheShownGunCurrentForTheNextPlay) {
    testsupport::ReadyAds(GameObject::Create("ads")->AddComponent<AdsManager>(), {engine::ads::AdKind::Rewarded},
                          engine::ads::AdEnding::RewardThenClose);
    PlayerProgressStore::currentGunId() = "gun-1";
    panel->Show();
    panel->NextGun();
    panel->SelectGun();
    // The reward arrives over later frames, not inside SelectGun, so the stores are read only
    // after these.
    Frames(4);
    EXPECT_EQ(PlayerPrefs::GetString("current_gun_id", ""), "gun-2");
    EXPECT_EQ(PlayerProgressStore::currentGunId(), "gun-2");
    EXPECT_FALSE(panel->btnSelectGun->activeSelf());
    EXPECT_EQ(panel->guideText->text, "You are selected this gun");
    // The next start of the game reads the stored gun.
    ProcessReset::RunAll();
    // The reset comes between storing and reading so that this value has to come from the
    // preference, not from what the try left in memory.
    EXPECT_EQ(PlayerProgressStore::currentGunId(), "gun-2");
}

TEST_F(SelectGunTest, WithoutAnAdTheTryStoresNothing) {
    GameObject::Create("ads")->AddComponent<AdsManager>();
    PlayerProgressStore::currentGunId() = "gun-1";
    panel->Show();
    panel->NextGun();
    panel->SelectGun();
    Frames(2);
    // The default "unset" tells a key that was never written from one holding an empty string.
    EXPECT_EQ(PlayerPrefs::GetString("current_gun_id", "unset"), "unset");
    EXPECT_EQ(PlayerProgressStore::currentGunId(), "gun-1");
    EXPECT_TRUE(panel->btnSelectGun->activeSelf());
}

TEST_F(SelectGunTest, AnUnknownCurrentGunShowsNoGun) {
    PlayerProgressStore::currentGunId() = "gun-9";
    // A marker text: if it survives Show, no guide message was written for the unknown id.
    panel->guideText->text = "before";
    panel->Show();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(panel->guideText->text, "before");
}

// ------------------------------------------------------------------ the weapon chooser

class WeaponButtonsTest : public GunTest {
protected:
    WeaponSelect* select = nullptr;
    // In creation order: 0 is the pistol, 1 the laser gun, 2 the rocket. The tests rely on these
    // indices.
    std::vector<WeaponSelectCell*> cells;
    void SetUp() override {
        GunTest::SetUp();
        GameObject* root = GameObject::Create("weapons");
        select = root->AddComponent<WeaponSelect>();
        select->tParentIcon = Child(root, "Icons")->transform();
        select->gButtonUse = Child(root, "Use");
        select->gButtonUnlockAds = Child(root, "UnlockAds");
        select->gButtonUnlockCoin = Child(root, "UnlockCoin");
        for (const char* id : {"pistol", "laser-gun", "rocket"}) {
            auto* cell = Child(select->tParentIcon->gameObject(), std::string("cell-") + id)->AddComponent<WeaponSelectCell>();
            // The model child carries the bare id as its name, while the cell's own name has a
            // prefix. The preference keys and values checked below use the bare id.
            cell->Init(select, Child(cell->gameObject(), id));
            cells.push_back(cell);
        }
    }
};

// A locked weapon offers the ad at price 0 and coins from price 1 up; an unlocked one offers
// neither. LockedFree and Unlocked share the price 0, so only the stored unlock flag separates
// them. OnWeaponUse puts even a locked weapon in use, which is why the use button stays hidden in
// every case.
TEST_F(WeaponButtonsTest, TheButtonsFollowTheLockAndThePrice) {
    const struct {
        const char* name;
        bool unlocked;
        int coin;
        bool ads, byCoin, use;
    } cases[] = {{"LockedFree", false, 0, true, false, false},
                 {"LockedPriced", false, 1, false, true, false},
                 {"LockedDear", false, 250, false, true, false},
                 {"Unlocked", true, 0, false, false, false}};
    for (const auto& c : cases) {
        WeaponSelectCell* cell = cells[1];
        cell->coin = c.coin;
        PlayerPrefs::SetInt("UnlockWeaponlaser-gun", c.unlocked ? 1 : 0);
        select->OnWeaponUse(cell);
        EXPECT_EQ(select->gButtonUnlockAds->activeSelf(), c.ads) << c.name;
        EXPECT_EQ(select->gButtonUnlockCoin->activeSelf(), c.byCoin) << c.name;
        EXPECT_EQ(select->gButtonUse->activeSelf(), c.use) << c.name << ": the weapon is in use now";
        EXPECT_EQ(PlayerPrefs::GetString("InUseWeapon", ""), "laser-gun");
    }
}

// Selected, in use and locked are three separate states of a cell. Open selects from InUseWeapon
// rather than from the default list, so the rocket is selected and in use while still locked, and
// the pistol is merely unlocked. A click then moves the selection alone, and OnPreviewUse moves
// the in-use mark to the selected cell.
TEST_F(WeaponButtonsTest, OpeningUnlocksTheDefaultsAndSelectsTheWeaponInUse) {
    select->listDefault = {"pistol"};
    PlayerPrefs::SetString("InUseWeapon", "rocket");
    select->Open();
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockWeaponpistol", 0), 1);
    EXPECT_EQ(select->selected(), cells[2]);
    EXPECT_TRUE(cells[2]->isInUse);
    EXPECT_TRUE(cells[2]->isLock) << "in use is not unlocked";
    EXPECT_FALSE(cells[0]->isLock);
    EXPECT_EQ(select->GetWeapon(), cells[2]->weaponModel.get());
    // A click selects, and previews nothing on a character without a weapon holder.
    cells[0]->OnClick();
    EXPECT_EQ(select->selected(), cells[0]);
    EXPECT_TRUE(cells[0]->isSelect);
    EXPECT_FALSE(cells[2]->isSelect);
    EXPECT_TRUE(cells[2]->isInUse) << "a click does not change the weapon in use";
    EXPECT_TRUE(cells[2]->weaponModel->activeSelf());
    // Using it from the preview makes it the one in use.
    select->OnPreviewUse();
    EXPECT_EQ(PlayerPrefs::GetString("InUseWeapon", ""), "pistol");
    EXPECT_TRUE(cells[0]->isInUse);
    EXPECT_FALSE(cells[2]->isInUse);
}

TEST_F(WeaponButtonsTest, AnUnlockByAdStoresTheWeaponAndPutsItInUse) {
    testsupport::ReadyAds(GameObject::Create("ads")->AddComponent<AdsManager>(), {engine::ads::AdKind::Rewarded},
                          engine::ads::AdEnding::RewardThenClose);
    // The unlock call takes no cell and works on the selected one, so the click has to come first.
    select->OnCellClick(cells[1]);
    select->OnPreviewUnlockWithAds();
    Frames(4);
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockWeaponlaser-gun", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetString("InUseWeapon", ""), "laser-gun");
    EXPECT_FALSE(cells[1]->isLock);
    EXPECT_TRUE(cells[1]->isInUse);
    select->OnUnlockWithCoin();
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockWeaponrocket", 0), 0) << "coins unlock nothing";
}

}  // namespace
