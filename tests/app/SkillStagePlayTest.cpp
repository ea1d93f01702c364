// A headless bot play of the echo stage with a chosen hero that carries skills: the skill bar
// shows the hero's two active skills bound to the play, the stage's trail, shaking sign and
// swinging banner run; and the voiced catalogue character builds its sound font.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/HeadlessPlay.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessReset.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/ui/RectTransform.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/ProfileStore.h"
#include "frame/ui/ShowAnimation.h"
#include "gameplay/assists/AutoPlaySkill.h"
#include "gameplay/assists/BaseSkill.h"
#include "gameplay/assists/SkillContainerController.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/MapData.h"
#include "gameplay/stage/StageEffects.h"
#include "songs/LevelController.h"
#include "songs/LevelData.h"
#include "support/EngineFixture.h"

namespace {

// Runs a play without a window and inspects its live objects from the onSongEnded callback,
// copying the findings into a SeenAtEnd that is checked after the run. The second test skips the
// play and builds a character's sound font directly from its prefab. The mixer, the game settings
// and LevelController::ins are static state, so the fixture resets them before each test.
class SkillStagePlayTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Mixer::Get().Reset();
        GameSettings::ResetToDefaults();
        LevelController::ins = nullptr;
    }
    // The level pointer is static and outlives the test, so it is cleared once the base class has
    // torn down and cannot lead the next test to an old object.
    void TearDown() override {
        EngineTest::TearDown();
        LevelController::ins = nullptr;
    }
};

// Holds plain values rather than pointers, so the checks after the run do not depend on the play's
// objects still existing. The defaults stand for "not found"; swingX starts at 100, outside the 60
// allowed, so a swing that was never read fails its check too.
struct SeenAtEnd {
    std::vector<std::string> skills;
    bool healingOnBar = false, autoPlayOnController = false;
    int echoes = 0;
    bool shakerFound = false;
    float swingX = 100;
    bool swingFound = false;
};

}  // namespace

TEST_F(SkillStagePlayTest, AChosenHerosActiveSkillsShowInTheBarOnTheEchoStage) {
    GameSettings::SKILL_ENABLE = 1;
    engine::PlayerPrefs::SetString(ProfileStore::CHARACTER_KEY, "hero-rival-blue");
    SeenAtEnd seen;
    app::HeadlessPlayOptions options;
    options.songId = "echo";
    options.bot = true;
    options.onSongEnded = [&seen](GameController& game) {
        if (SkillContainerController* bar = game.skillContainer.get())
            for (SkillItemController* item : bar->Items()) {
                // An item without a skill adds an empty name, which shows up as a mismatch in the
                // list comparison instead of a null dereference.
                seen.skills.push_back(item->skill ? item->skill->Name() : "");
                // The cast gives null for another kind of skill, so each flag is set by its own
                // kind: healing has to point at the health bar, auto play at the controller
                // itself.
                if (auto* healing = dynamic_cast<HealingSkill*>(item->skill.get()))
                    seen.healingOnBar = healing->targetObject.get() == game.healthBar.get();
                if (auto* autoPlay = dynamic_cast<AutoPlaySkill*>(item->skill.get()))
                    seen.autoPlayOnController = autoPlay->targetObject.get() == &game;
            }
        MapData* map = game.mapData.get();
        if (!map) return;
        // Adds up active and free objects, so echoes that have already gone back to the pool still
        // count: 3 active and 5 free make 8.
        for (EchoFX* echo : map->GetComponentsInChildren<EchoFX>(true))
            seen.echoes += static_cast<int>(echo->echoPool.activeObjects().size() + echo->echoPool.freeObjects().size());
        seen.shakerFound = !map->GetComponentsInChildren<ShakeRandom>(true).empty();
        for (MovingLopUI* swing : map->GetComponentsInChildren<MovingLopUI>(true)) {
            seen.swingFound = true;
            seen.swingX = swing->GetComponent<engine::RectTransform>()->anchoredPosition().x;
        }
    };
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    ASSERT_EQ(summary.exitCode, 0) << summary.error;
    // The comparison covers order and number as well as names, so an extra or swapped button
    // fails.
    EXPECT_EQ(seen.skills, (std::vector<std::string>{"Auto Play", "Healing"}));
    EXPECT_TRUE(seen.healingOnBar);
    EXPECT_TRUE(seen.autoPlayOnController);
    EXPECT_GT(seen.echoes, 0);
    EXPECT_TRUE(seen.shakerFound);
    EXPECT_TRUE(seen.swingFound);
    EXPECT_LE(std::abs(seen.swingX), 60.0f);
}

TEST_F(SkillStagePlayTest, TheVoicedCharacterBuildsItsSoundFontFromThePackagedRegions) {
    const auto prefab = engine::Resources::Load<engine::Prefab>("chars/hero-rival-blue");
    ASSERT_TRUE(prefab);
    engine::GameObject* figure = engine::Instantiate(*prefab);
    ASSERT_NE(figure, nullptr);
    Character* character = figure->GetComponentInChildren<Character>(true);
    ASSERT_NE(character, nullptr);
    ASSERT_TRUE(character->SoundFontClip);
    ASSERT_TRUE(character->SoundFontTextAsset);
    LevelData* chart = engine::GameObject::Create("chart")->AddComponent<LevelData>();
    // The average is set before InitSoundFont, which is handed the chart.
    chart->averageHeroMidi = 40;
    character->InitSoundFont(*chart, true);
    ASSERT_TRUE(character->SoundFontData);
    const SoundFontData& font = *character->SoundFontData;
    ASSERT_EQ(font.Items.size(), 3u);
    EXPECT_EQ(font.averageKey, 63);
    EXPECT_EQ(font.offsetKey, 12);
    // Each region lies inside the clip.
    for (const SFZItem& region : font.Items) {
        EXPECT_LT(region.offset, region.end);
        // The end has to be a sample index within the clip: with 1000 samples, 999 passes and 1000
        // does not.
        EXPECT_LT(region.end, character->SoundFontClip->samples());
    }
}
