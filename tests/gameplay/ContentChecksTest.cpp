// The development content checks: what a character object must carry, and the music clips of a
// stage map named after the map, with the exact log lines they write.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "gameplay/devtools/CharacterDataUnitTest.h"
#include "gameplay/devtools/MapDataUnitTest.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/MapData.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

namespace {

class ContentChecksTest : public testsupport::EngineTest {
protected:
    // A character object with the items named in `has` ("idleClip", "iconDie", "icon", "animator").
    static GameObject* Figure(const std::string& name, const std::vector<std::string>& has) {
        GameObject* go = GameObject::Create(name);
        auto* c = go->AddComponent<Character>();
        const auto with = [&has](const char* item) { return std::find(has.begin(), has.end(), item) != has.end(); };
        if (with("idleClip")) c->idleClip = std::make_shared<engine::AnimationClip>(engine::AnimationClip{"idle", 1.0f, true});
        if (with("iconDie")) c->iconDie = engine::Sprite::Create(nullptr, {0, 0, 4, 4});
        if (with("icon")) c->icon = engine::Sprite::Create(nullptr, {0, 0, 4, 4});
        c->animator = with("animator") ? go->AddComponent<engine::Animator>() : nullptr;
        return go;
    }
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
        return engine::AudioClip::Create(name, 100, 1, 44100);
    }
    static MapData* Map(const std::string& name, const std::string& inst, const std::string& voice) {
        auto* map = GameObject::Create(name)->AddComponent<MapData>();
        if (!inst.empty()) map->musicInst = Clip(inst);
        if (!voice.empty()) map->musicVoice = Clip(voice);
        return map;
    }
};

}  // namespace

TEST_F(ContentChecksTest, EachCharacterGetsAStartLineThenOneErrorPerMissingItemInOrder) {
    struct Case {
        std::vector<std::string> has;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {{"idleClip", "iconDie", "icon", "animator"}, {}},
        {{}, {"hero :: Character thieu idleClip", "hero :: Character thieu iconDie", "hero :: Character thieu icon",
              "hero :: Character thieu animator"}},
        {{"idleClip", "icon"}, {"hero :: Character thieu iconDie", "hero :: Character thieu animator"}},
        {{"iconDie", "icon", "animator"}, {"hero :: Character thieu idleClip"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errors.size());
        GameObject* figure = Figure("hero", c.has);
        LogCapture log;
        CharacterDataUnitTest::CheckCharacter(figure);
        EXPECT_EQ(log.Texts(LogLevel::Log), std::vector<std::string>{"START Checking character hero"});
        EXPECT_EQ(log.Texts(LogLevel::Error), c.errors);
        engine::Object::DestroyImmediate(figure);
    }
}

TEST_F(ContentChecksTest, AnObjectWithoutTheCharacterGivesOneErrorAndTheListRunsInOrderOnTheFirstFrame) {
    GameObject* holder = GameObject::Create("checks");
    holder->SetActive(false);
    auto* checks = holder->AddComponent<CharacterDataUnitTest>();
    checks->listCharacters = {GameObject::Create("prop"), Figure("gf", {"idleClip", "iconDie", "icon"}), nullptr};
    LogCapture log;
    holder->SetActive(true);
    EXPECT_TRUE(log.lines().empty()) << "nothing before the first frame";
    Frames(1);
    EXPECT_EQ(log.Texts(LogLevel::Log),
              (std::vector<std::string>{"START Checking character prop", "START Checking character gf"}));
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "prop :: thieu class Character");
    EXPECT_EQ(errors[1], "gf :: Character thieu animator");
    EXPECT_NE(errors[2].find("empty entry"), std::string::npos) << "an empty entry is told, not a crash";
}

TEST_F(ContentChecksTest, MapMusicIsNamedAfterTheMapUpToTheFirstUnderscore) {
    struct Case {
        const char* map;
        const char* inst;
        const char* voice;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"Stage3_Forest", "stage3_inst", "", {}},
        {"Stage3_Forest", "forest-inst", "", {"File nhac inst gan vao map bi sai ten Stage3_Forest"}},
        {"Stage3_Forest", "FOREST_inst", "Stage3_Voices", {}},
        {"Stage3_Forest", "stage3_inst", "week2_voices", {"File nhac voice gan vao map bi sai ten Stage3_Forest"}},
        {"Stage3_Forest", "", "", {"Chua gan file nhac cho map Stage3_Forest"}},
        {"Stage3_Forest", "", "lake_voices",
         {"Chua gan file nhac cho map Stage3_Forest", "File nhac voice gan vao map bi sai ten Stage3_Forest"}},
        {"drift", "drift", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " / " + c.inst + " / " + c.voice);
        GameObject* holder = GameObject::Create("checks");
        auto* checks = holder->AddComponent<MapDataUnitTest>();
        checks->listMap = {Map(c.map, c.inst, c.voice)};
        LogCapture log;
        checks->CheckMapMusicFiles();
        EXPECT_EQ(log.Texts(LogLevel::Log), std::vector<std::string>{"TestAllMusicFileInMapData"});
        EXPECT_EQ(log.Texts(LogLevel::Error), c.errors);
    }
}

TEST_F(ContentChecksTest, TheMapCheckRunsOnTheFirstFrameOverTheWholeList) {
    GameObject* holder = GameObject::Create("checks");
    holder->SetActive(false);
    auto* checks = holder->AddComponent<MapDataUnitTest>();
    checks->listMap = {Map("Week1", "week1_inst", ""), nullptr, Map("Week2", "week1_inst", "")};
    LogCapture log;
    holder->SetActive(true);
    Frames(1);
    EXPECT_EQ(log.CountStartingWith("TestAllMusicFileInMapData"), 1);
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("empty entry"), std::string::npos);
    EXPECT_EQ(errors[1], "File nhac inst gan vao map bi sai ten Week2");
}
