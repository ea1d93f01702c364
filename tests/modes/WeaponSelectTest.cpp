// The weapon chooser: its cells show locked, selected and in-use states and report clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/Transform.h"
#include "modes/shooting/WeaponSelect.h"
#include "modes/shooting/WeaponSelectCell.h"
#include "support/EngineFixture.h"
#include "support/SceneObjects.h"

using namespace engine;

namespace {

using testsupport::Child;

class WeaponSelectTest : public testsupport::EngineTest {};

TEST_F(WeaponSelectTest, WeaponCellsShowTheirStateAndReportClicks) {
    auto* selectObject = GameObject::Create("weapons");
    auto* select = selectObject->AddComponent<WeaponSelect>();
    std::vector<WeaponSelectCell*> cells;
    for (const char* id : {"laser-gun", "rocket"}) {
        // Each cell sits on its own child of the chooser, and the child given to Init is named
        // after the weapon id, so "laser-gun" goes in here and GetDisplayName answers "laser gun".
        auto* cell = Child(selectObject, std::string("cell-") + id)->AddComponent<WeaponSelectCell>();
        cell->Init(select, Child(cell->gameObject(), id));
        cell->gLock = Child(cell->gameObject(), "lock");
        cell->gSelect = Child(cell->gameObject(), "select");
        cell->gInUse = Child(cell->gameObject(), "inUse");
        // The chooser's list and the local vector fill in the same order, which makes cells[0] the
        // laser gun and the first weapon.
        select->cells.emplace_back(cell);
        cells.push_back(cell);
    }
    EXPECT_EQ(cells[0]->GetDisplayName(), "laser gun");
    // The key is "UnlockWeapon" with the id joined straight on. It is stored before the click
    // because the lock states are checked right after it, with no frame run in between.
    PlayerPrefs::SetInt("UnlockWeaponrocket", 1);
    cells[1]->OnClick();
    EXPECT_EQ(select->selected(), cells[1]);
    EXPECT_TRUE(cells[0]->isLock);
    EXPECT_TRUE(cells[0]->isInUse) << "the first weapon is in use by default";
    EXPECT_FALSE(cells[1]->isLock);
    EXPECT_TRUE(cells[1]->isSelect);
    EXPECT_TRUE(cells[1]->gSelect->activeSelf());
    EXPECT_FALSE(cells[0]->gSelect->activeSelf());
}

}  // namespace
