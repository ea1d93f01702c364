// Character resources: the voice switch, skills behind the remote switch, the icon, the
// unlockable characters of a role, the live view of a collection, loading a character's object
// and its failure, and the character test mode's records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "frame/FrameTypes.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "gameplay/RegisterGameplay.h"
#include "gameplay/stage/CharacterConfig.h"
#include "gameplay/stage/CharacterDialog.h"
#include "gameplay/stage/CharacterResource.h"
#include "gameplay/stage/CharacterResourceCollection.h"
#include "gameplay/cosmetics/SelectedCharacter.h"
#include "services/AssetLoader.h"
#include "songs/SongTypes.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

namespace {

// A minimal skill whose null icon is acceptable because the test only counts how many skills are
// handed out.
class NamedSkill : public ISkill {
public:
    std::string Name() const override { return "Healing"; }
    std::shared_ptr<engine::Sprite> Icon() const override { return nullptr; }
    std::string Information() const override { return "Restore 50% HP."; }
};

// Results and empty markers are counted apart because they mean different things: loaded can be 1
// while value is null, when an object was found but lacks the wanted component.
struct LoadOutcome {
    int loaded = 0;
    int empty = 0;
    std::shared_ptr<engine::Prefab> value;
};

// Drives a load to its end without running any frames between steps, so it suits routines that
// need no frame to make progress. A load that waits on a download needs the frame-stepping loop
// further down. If several results appear, the last one's value is kept.
LoadOutcome RunLoad(engine::Routine routine) {
    LoadOutcome out;
    while (routine.MoveNext()) {
        if (const auto* found = routine.Current<LoadedObjectResult>()) {
            ++out.loaded;
            out.value = found->Value;
        }
        if (routine.Current<EmptyLoadResult>()) ++out.empty;
    }
    return out;
}

// Keeps the list's order, so comparisons also check that filtering does not reorder characters.
std::vector<std::string> Ids(const std::vector<CharacterResource>& list) {
    std::vector<std::string> ids;
    for (const CharacterResource& c : list) ids.push_back(c.id);
    return ids;
}

class CharacterResourceTest : public testsupport::EngineTest {
protected:
    // SKILL_ENABLE is static and one test leaves it changed, so settings return to their defaults
    // before and after each test.
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
    }
    void TearDown() override {
        GameSettings::ResetToDefaults();
        EngineTest::TearDown();
    }
};

TEST_F(CharacterResourceTest, TheVoiceIsOnUntilTurnedOffAndSkillsNeedTheRemoteSwitch) {
    CharacterResource bf("bf");
    EXPECT_TRUE(bf.IsVoiceEnabled()) << "never set";
    bf.SetVoiceEnabled(false);
    EXPECT_FALSE(bf.IsVoiceEnabled());
    // The stored key is "CharacterVoice" followed by the id. A value of -2 is non-zero yet still
    // off, so the switch must be tested as above 0, not as non-zero.
    engine::PlayerPrefs::SetInt("CharacterVoicebf", -2);
    EXPECT_FALSE(bf.IsVoiceEnabled()) << "only a value above 0 is on";
    bf.SetVoiceEnabled(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CharacterVoicebf", 0), 1);

    bf.skills = {std::make_shared<NamedSkill>()};
    // The remote value enables skills from 1 upwards, so 2 works like 1. At 0 Skills() returns an
    // empty list although the character's own skills field is still filled.
    for (int enabled : {0, 1, 2}) {
        GameSettings::SKILL_ENABLE = enabled;
        EXPECT_EQ(bf.Skills().size(), enabled >= 1 ? 1u : 0u) << enabled;
    }
    CharacterResource fresh("gf");
    EXPECT_EQ(fresh.prefabFolder, "chars");
    EXPECT_TRUE(fresh.canUnlockByAds);
    EXPECT_FALSE(fresh.IsBundled());
    // Naming a bundle file is enough to make the character bundled; nothing is loaded here.
    fresh.assetBundleFilePath = "characters";
    EXPECT_TRUE(fresh.IsBundled());
}

TEST_F(CharacterResourceTest, TheIconIsTheSpriteElseTheRenderersElseNone) {
    // Two separate sprites are made with equal sizes, so the pointer comparisons below show which
    // source the icon came from.
    auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2), engine::Rect{0, 0, 2, 2});
    auto rendered = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2), engine::Rect{0, 0, 2, 2});
    CharacterResource c("bf");
    EXPECT_FALSE(c.Icon());
    auto* renderer = engine::GameObject::Create("icon")->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = rendered;
    // With no sprite of its own, the character borrows the renderer's. Once SetIconSprite is
    // called its own sprite wins, even though the renderer is still attached.
    c.iconRenderer = renderer;
    EXPECT_EQ(c.Icon(), rendered);
    c.SetIconSprite(sprite);
    EXPECT_EQ(c.Icon(), sprite);
}

TEST_F(CharacterResourceTest, UnlockableCharactersOfARoleSkipTheUnlockedTheDefaultsAndTheNotByAdvert) {
    CharacterResourceCollection opponents;
    opponents.characterResources = {{"dad"}, {"default-op"}, {"mom"}, {"pico"}, {"spooky"}};
    // Index 3 is "pico", which becomes the one character in the list that an advert cannot unlock.
    opponents.characterResources[3].canUnlockByAds = false;
    PlayerProgressStore::SetCharacterUnlocked(CharacterResourceCollection::OP_PREFIX, "mom", 1);
    // The player's unlock of the same id counts for the player only.
    PlayerProgressStore::SetCharacterUnlocked(CharacterResourceCollection::HERO_PREFIX, "spooky", 1);
    // The role is part of the stored key, which is what keeps an opponent's unlock and a player's
    // unlock of the same id apart.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("OP-UnlockCharactermom", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UnlockCharacterspooky", 0), 1);

    // For the opponent role, "default-op" is a default, "mom" is unlocked and "pico" is barred
    // from adverts, which leaves "dad" and "spooky". For the player role "spooky" is the unlocked
    // one instead, so "dad" and "mom" remain.
    EXPECT_EQ(Ids(opponents.FindUnlockableByPrefix(CharacterResourceCollection::OP_PREFIX)),
              (std::vector<std::string>{"dad", "spooky"}));
    EXPECT_EQ(Ids(opponents.FindUnlockableByPrefix(CharacterResourceCollection::HERO_PREFIX)),
              (std::vector<std::string>{"dad", "mom"}));
    EXPECT_TRUE(opponents.HasUnlockableByPrefix(CharacterResourceCollection::OP_PREFIX));
    // These are the last two candidates, so unlocking them must make both the yes-or-no query and
    // the list come out empty.
    PlayerProgressStore::SetCharacterUnlocked(CharacterResourceCollection::OP_PREFIX, "dad", 1);
    PlayerProgressStore::SetCharacterUnlocked(CharacterResourceCollection::OP_PREFIX, "spooky", 1);
    EXPECT_FALSE(opponents.HasUnlockableByPrefix(CharacterResourceCollection::OP_PREFIX));
    EXPECT_TRUE(opponents.FindUnlockableByPrefix(CharacterResourceCollection::OP_PREFIX).empty());
}

TEST_F(CharacterResourceTest, TheSetWalksTheLiveListAfreshEachTime) {
    CharacterResourceCollection heroes;
    heroes.characterResources = {{"a"}, {"b"}};
    // The set looks at the collection rather than holding its own characters, so the collection
    // must outlive it.
    const CharacterResourceSet set = heroes.Resources();
    auto walk = [&] {
        std::vector<std::string> ids;
        for (const CharacterResource& c : set) ids.push_back(c.id);
        return ids;
    };
    EXPECT_EQ(walk(), (std::vector<std::string>{"a", "b"}));
    // Growing the vector may move its elements. That does no harm here because each walk asks the
    // set for new iterators, but one held across this line would be invalid.
    heroes.characterResources.push_back({"c"});
    EXPECT_EQ(walk(), (std::vector<std::string>{"a", "b", "c"})) << "not a copy";
}

// Typed for the stage character: a packaged template carrying a Character (a stage's, here)
// loads; one without gives a result holding none; a character nobody has yields nothing from
// the packaged sources and an empty marker from a failed download, which a chosen character
// never passes on.
TEST_F(CharacterResourceTest, ACharacterLoadsItsStageCharacterTemplateThroughItsSources) {
    // The stage character's component type and those of the stage around it.
    RegisterFrameTypes();
    RegisterSongTypes();
    RegisterGameplayTypes();
    CharacterResource packaged("sunrise");
    packaged.prefabFolder = "maps";
    const LoadOutcome found = RunLoad(packaged.Load(nullptr));
    EXPECT_EQ(found.loaded, 1);
    EXPECT_EQ(found.empty, 0);
    EXPECT_TRUE(found.value);
    // This prefab exists but has no stage character on it. The load therefore still reports one
    // result, with a null value, and callers must check the value as well as the result.
    CharacterResource plain("BoxSquare");
    plain.prefabFolder = "Prefabs";
    const LoadOutcome lacking = RunLoad(plain.Load(nullptr));
    EXPECT_EQ(lacking.loaded, 1);
    EXPECT_FALSE(lacking.value);

    struct Case {
        const char* what;
        CharacterResource resource;
        int empty;
    };
    // Keeps the default folder, where no such id exists, so the routine ends without a result or a
    // marker.
    CharacterResource missing("nobody");
    // The id is one that loads from "maps", but the folder is changed so the packaged lookup
    // misses. What remains is the bundle path, which must yield nothing here.
    CharacterResource bundled("sunrise");
    bundled.prefabFolder = "nowhere";
    bundled.assetBundleFilePath = "characters";
    // The same id and folder loaded successfully above, yet with a download address set the
    // expected count is zero. The packaged copy does not stand in for a download that failed.
    CharacterResource downloadable("sunrise");
    downloadable.prefabFolder = "maps";
    // The address is on the local machine, so the failure needs no outside network.
    downloadable.cloudAssetUrl = "http://127.0.0.1:9/chars/bf.bundle";
    for (Case c : {Case{"missing", missing, 0}, Case{"bundle only", bundled, 0},
                   Case{"downloadable, not downloaded", downloadable, 1}}) {
        LoadOutcome out;
        engine::Routine routine = c.resource.Load(nullptr);
        while (routine.MoveNext()) {
            if (routine.Current<LoadedObjectResult>()) ++out.loaded;
            if (routine.Current<EmptyLoadResult>()) ++out.empty;
            // An asynchronous wait is given frames until its operation reports done, and other
            // waits get a single frame. Resuming the routine without this would not give the
            // download a chance to finish.
            if (routine.currentKind() == engine::WaitKind::Async) {
                auto op = routine.handle().promise().operation;
                testsupport::StepFramesUntil([&] { return op->isDone(); });
            } else {
                Frames(1);
            }
        }
        EXPECT_EQ(out.loaded, 0) << c.what;
        EXPECT_EQ(out.empty, c.empty) << c.what;
        EXPECT_FALSE(c.resource.IsAvailable()) << c.what;
    }
    // A chosen character's load adds up to zero for both kinds, so a caller sees no result at all
    // rather than an empty marker. A default-constructed selection, with no character behind it,
    // ends the same way.
    const LoadOutcome chosen = RunLoad(SelectedCharacter(std::make_shared<CharacterResource>(missing), CharacterRole::Hero)
                                       .Load(nullptr));
    EXPECT_EQ(chosen.loaded + chosen.empty, 0);
    const LoadOutcome byDefault = RunLoad(SelectedCharacter().Load(nullptr));
    EXPECT_EQ(byDefault.loaded + byDefault.empty, 0);
    // The wrapper must still pass a real result through, here for the opponent role.
    const LoadOutcome chosenPackaged =
        RunLoad(SelectedCharacter(std::make_shared<CharacterResource>(packaged), CharacterRole::Opponent).Load(nullptr));
    EXPECT_EQ(chosenPackaged.loaded, 1);
}

TEST_F(CharacterResourceTest, InstrumentOffsetsComePerSongElseCommonAndMissingLanesReadZero) {
    std::string error;
    // The sample lists "sunrise" twice to show that the first entry wins, names a voice clip that
    // does not exist, and gives "gf" nothing but an id, so missing fields must parse as empty.
    auto config = CharacterConfig::Parse(R"({"characterData": [
        {"characterID": "bf", "voices": ["", "Audio/none"], "commonInstOffsets": [0, 2, 0, -1],
         "instOffsets": [{"songId": "sunrise", "instOffsets": [1, 1]}, {"songId": "sunrise", "instOffsets": [9, 9, 9, 9]}],
         "songIds": ["sunrise", "pulse"]},
        {"characterID": "gf"}]})",
                                         &error);
    ASSERT_TRUE(config) << error;
    ASSERT_EQ(config->characterData.size(), 2u);
    const CharacterData& bf = *config->At(0);
    // One past the end and a negative index both give null, so callers can probe without checking
    // the range first.
    EXPECT_EQ(config->At(2), nullptr);
    EXPECT_EQ(config->At(-1), nullptr);
    EXPECT_EQ(bf.songIds, (std::vector<std::string>{"sunrise", "pulse"}));
    ASSERT_EQ(bf.voices.size(), 2u);
    EXPECT_FALSE(bf.voices[0]) << "an empty slot plays the default instrument";
    EXPECT_FALSE(bf.voices[1]) << "a clip that is not there is left empty";
    EXPECT_EQ(bf.GetInstOffsets("sunrise"), (std::vector<int>{1, 1})) << "the first entry of the song";
    EXPECT_EQ(bf.GetInstOffsets("echo"), (std::vector<int>{0, 2, 0, -1}));

    std::vector<std::string> warnings;
    const int sink = engine::Debug::AddSink([&](const engine::LogLine& l) {
        if (l.level == engine::LogLevel::Warning) warnings.push_back(l.text);
    });
    struct Case {
        const char* song;
        int lane;
        int expected;
        bool logged;
    };
    // A song with its own list does not borrow from the common one: "sunrise" has two lanes, so
    // lane 3 reads 0 with a warning, although the common list holds -1 there. "echo" has no list,
    // so lane 3 gives that -1 silently, and lane 7 is past the four common lanes.
    for (const Case& c : {Case{"sunrise", 1, 1, false}, Case{"sunrise", 3, 0, true}, Case{"echo", 3, -1, false},
                          Case{"echo", 7, 0, true}}) {
        // The sink adds to one shared vector, so it is emptied for each case or an earlier warning
        // would count for a later lookup.
        warnings.clear();
        EXPECT_EQ(bf.GetInstOffset(c.song, c.lane), c.expected) << c.song << " " << c.lane;
        EXPECT_EQ(!warnings.empty(), c.logged) << c.song << " " << c.lane;
    }
    engine::Debug::RemoveSink(sink);
    // With neither a song list nor common offsets, the lookup still answers 0.
    EXPECT_EQ(config->At(1)->GetInstOffset("sunrise", 0), 0);

    // The inputs fail at different depths: empty text, an array as root, an object where the list
    // belongs, a number as a character, a string among the offsets and a number in place of a
    // song's offsets. One bad value deep inside rejects the whole config.
    for (const char* bad : {"", "[]", R"({"characterData": {}})", R"({"characterData": [3]})",
                            R"({"characterData": [{"commonInstOffsets": [1, "x"]}]})",
                            R"({"characterData": [{"instOffsets": [{"instOffsets": 4}]}]})"}) {
        // Declared inside the loop so that a message from an earlier input cannot satisfy the
        // check for this one.
        std::string why;
        EXPECT_FALSE(CharacterConfig::Parse(bad, &why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
    // The packaged list: the characters of the character test grid and its simulator, each
    // named, pictured, with a song to test and its test object.
    const std::shared_ptr<CharacterConfig> packaged = CharacterConfig::Load();
    ASSERT_TRUE(packaged) << "the packaged character test list";
    ASSERT_FALSE(packaged->characterData.empty());
    for (const CharacterData& entry : packaged->characterData) {
        EXPECT_FALSE(entry.characterID.empty());
        EXPECT_TRUE(entry.characterIcon) << entry.characterID;
        EXPECT_FALSE(entry.songIds.empty()) << entry.characterID;
        // The test object is found by convention, under a folder path joined with the character's
        // id, so renaming an id without its prefab fails here.
        EXPECT_FALSE(engine::Resources::FileOf<engine::Prefab>("chars_test_sim/" + entry.characterID).empty())
            << entry.characterID;
    }
}

TEST_F(CharacterResourceTest, TheDialogueSpeakersMarkCopiesItsPlace) {
    auto* speaker = engine::GameObject::Create("speaker")->AddComponent<CharacterDialog>();
    speaker->dialogue_pos = "left";
    // The mark is read from the clone's own component, so the test fails if copying an object
    // drops this field.
    auto* copy = engine::Instantiate(speaker->gameObject())->GetComponent<CharacterDialog>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->dialogue_pos, "left");
}

}  // namespace
