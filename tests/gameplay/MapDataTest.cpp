/*
 * Exercises the stage object MapData: which characters sing a note, how characters are replaced or
 * swapped during a play, and how voice, difficulty and video settings fall back to defaults.
 * MapDataTest gives every test a fresh map on a running test engine, and StageTest adds the level
 * state, game controller, music and health bar that the map reaches through globals. The play
 * itself is published separately by GoLive, so a test can also check what happens before one
 * exists. Small counting subclasses stand in for the health bar and the beat listeners, turning
 * callbacks into numbers that can be compared.
 */
#include "gameplay/stage/MapData.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "frame/core/GameSettings.h"
#include "frame/core/IBeatTickReceiver.h"
#include "gameplay/cosmetics/SelectedCharacter.h"
#include "songs/BPMTick.h"
#include "songs/NoteMappingData.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/ui/TextAnimation.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/controller/GameController.h"
#include "songs/BoxBaseData.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "support/EngineFixture.h"

namespace {

class MapDataTest : public testsupport::EngineTest {
protected:
    // The base set-up has to run first, because the map is created as a component on an engine
    // object.
    void SetUp() override {
        EngineTest::SetUp();
        // The settings are static and the difficulty test overwrites the HELL_ values, so without
        // this reset they would carry over into whichever test runs next.
        GameSettings::ResetToDefaults();
        map = engine::GameObject::Create("map")->AddComponent<MapData>();
    }
    // With voice true the character gets both a sound font clip and its text asset; with false it
    // has neither. The resource is attached in both cases, so a test can later switch the voice
    // off through it.
    Character* MakeCharacter(bool voice) {
        Character* c = engine::GameObject::Create("character")->AddComponent<Character>();
        // The counter gives singer1, singer2 and so on, so no two characters made in one test
        // share a resource id.
        const std::string id = "singer" + std::to_string(++made);
        c->characterResource =
            std::make_shared<SelectedCharacter>(std::make_shared<CharacterResource>(id), CharacterRole::Hero);
        if (voice) {
            c->SoundFontClip = engine::AudioClip::Create("voice", 1, 1, 48000);
            c->SoundFontTextAsset = std::make_shared<engine::TextAsset>();
        }
        return c;
    }
    int made = 0;
    MapData* map = nullptr;
};

// Replaces the bar's refresh with a recorder: tests read how often a refresh was asked for and
// whether the last one was animated.
class CountingHealthBar : public HealthBar {
public:
    void UpdateBar(bool animated) override {
        ++updates;
        lastAnimated = animated;
    }
    int updates = 0;
    bool lastAnimated = false;
};

// A stage with a live play: level state, game controller with music and health bar, statics.
class StageTest : public MapDataTest {
protected:
    // Wires the controllers together by hand. The game controller is not yet reachable through
    // GameStatic; that is left to GoLive.
    void SetUp() override {
        MapDataTest::SetUp();
        engine::GameObject* holder = engine::GameObject::Create("holders");
        // Switched off before the components are added, so the controllers join an inactive object
        // and serve here as state for the map to read and write.
        holder->SetActive(false);
        level = holder->AddComponent<LevelController>();
        // MapData gets no level pointer from the fixture, so the swap flag and difficulty set on
        // this instance reach it through the static.
        LevelController::ins = level;
        game = holder->AddComponent<GameController>();
        music = holder->AddComponent<MusicController>();
        bar = holder->AddComponent<CountingHealthBar>();
        game->musicController = music;
        game->healthBar = bar;
        game->mapData = map;
    }
    // Clears the static before the base tear-down, so it doesn't keep pointing at this test's
    // level once the engine objects are gone.
    void TearDown() override {
        LevelController::ins = nullptr;
        MapDataTest::TearDown();
    }
    // Starts the play as far as the map is concerned. Call it before any Change...InMap call that
    // is meant to take effect; without it those calls leave the stage as it was.
    void GoLive() { engine::GameObject::Create("GameStatic")->AddComponent<GameStatic>()->gameController = game; }
    // A character can carry a single tag, a list of tags, or both; the lookups match on either, so
    // tests set them separately.
    Character* Named(const std::string& name, const std::string& tag = "", std::vector<std::string> tags = {}) {
        Character* c = engine::GameObject::Create(name)->AddComponent<Character>();
        c->tag = tag;
        c->tags = std::move(tags);
        return c;
    }
    // Turns a lookup result into names so that order and length are compared too. A null entry
    // becomes "none" instead of being dropped, which makes an empty slot visible.
    static std::vector<std::string> Names(const std::vector<Character*>& list) {
        std::vector<std::string> names;
        for (Character* c : list) names.push_back(c ? c->gameObject()->name() : "none");
        return names;
    }
    // Compares object identity, not names, against the beat listeners held by the music
    // controller.
    bool Registered(engine::GameObject* object) const {
        for (const auto& ref : music->listTick)
            if (ref.get() == object) return true;
        return false;
    }

    LevelController* level = nullptr;
    GameController* game = nullptr;
    MusicController* music = nullptr;
    CountingHealthBar* bar = nullptr;
};

// A beat listener that remembers how many ticks it got and the last bpm passed to it.
class CountingReceiver : public engine::Component, public IBeatTickReceiver {
public:
    void Tick(int bpm) override {
        ++ticks;
        lastBpm = bpm;
    }
    int ticks = 0;
    int lastBpm = 0;
};

}  // namespace

// HasVoicePlayer needs the chart plus at least one singing side, HasBothVoicePlayer needs both
// sides. A character counts as singing when it has its voice assets and its resource has the voice
// enabled.
TEST_F(MapDataTest, VoicePlayersNeedAVoiceChartAndACharacterThatSings) {
    map->myPlayer = MakeCharacter(true);
    map->opPlayer = MakeCharacter(false);
    EXPECT_FALSE(map->HasVoicePlayer());  // no voice chart
    map->voiceData = std::make_shared<engine::TextAsset>();
    EXPECT_TRUE(map->HasVoicePlayer());
    EXPECT_FALSE(map->HasBothVoicePlayer());
    // Both sides can now sing, so the voice switch below is the only thing that changes between
    // the last two checks.
    map->opPlayer = MakeCharacter(true);
    EXPECT_TRUE(map->HasBothVoicePlayer());
    map->opPlayer->characterResource->resource->SetVoiceEnabled(false);  // the player switched that voice off
    EXPECT_FALSE(map->HasBothVoicePlayer());
}

// A negative window means "not set". Before is set to 0.4 and is used as it stands, while after
// stays at -1 and reads as the default. The offset is 0 until mapping data is attached.
TEST_F(MapDataTest, VoiceWindowAndOffsetFallBackToTheDefaults) {
    EXPECT_FLOAT_EQ(map->DataOffsetTime(), 0.0f);
    EXPECT_FLOAT_EQ(map->VoiceBpmBefore(), GameSettings::VOICE_BEFORE_DEFAULT);
    EXPECT_FLOAT_EQ(map->VoiceBpmAfter(), GameSettings::VOICE_AFTER_DEFAULT);
    map->voiceBpmDeltaBefore = 0.4f;
    map->voiceBpmDeltaAfter = -1.0f;
    EXPECT_FLOAT_EQ(map->VoiceBpmBefore(), 0.4f);
    EXPECT_FLOAT_EQ(map->VoiceBpmAfter(), GameSettings::VOICE_AFTER_DEFAULT);
    map->noteMappingData = std::make_shared<NoteMappingData>();
    map->noteMappingData->dataOffsetTime = 35.0f;
    EXPECT_FLOAT_EQ(map->DataOffsetTime(), 35.0f);
}

TEST_F(MapDataTest, TheStageStartsWithoutRulesAddedInAnEarlierPlay) {
    map->noteMappingData = std::make_shared<NoteMappingData>();
    map->noteMappingData->list.push_back(std::make_shared<NoteMappingItem>());
    map->noteMappingData->listRuntime.push_back(std::make_shared<NoteMappingItem>());
    // One frame lets the stage start, which empties the runtime list. The authored list beside it
    // must survive, hence the size check of 1.
    Frames(1);
    EXPECT_TRUE(map->noteMappingData->listRuntime.empty());
    EXPECT_EQ(map->noteMappingData->list.size(), 1u);
}

// Of the four entries, one has an active receiver, one is inactive, one is destroyed and one has
// no receiver. TickAll must skip the last three without stopping, and pass its bpm on unchanged.
TEST_F(MapDataTest, TickAllReachesOnlyPresentActiveListenersWithAReceiver) {
    BPMTick* ticker = engine::GameObject::Create("music")->AddComponent<BPMTick>();
    engine::GameObject* active = engine::GameObject::Create("a");
    engine::GameObject* inactive = engine::GameObject::Create("b");
    engine::GameObject* destroyed = engine::GameObject::Create("c");
    engine::GameObject* plain = engine::GameObject::Create("d");
    auto* heard = active->AddComponent<CountingReceiver>();
    auto* unheard = inactive->AddComponent<CountingReceiver>();
    destroyed->AddComponent<CountingReceiver>();
    inactive->SetActive(false);
    ticker->listTick = {active, inactive, destroyed, plain};
    // Destroyed after it was put in the list, so TickAll meets a reference to an object that no
    // longer exists.
    engine::Object::DestroyImmediate(destroyed);
    ticker->TickAll(128);
    EXPECT_EQ(heard->ticks, 1);
    EXPECT_EQ(heard->lastBpm, 128);
    EXPECT_EQ(unheard->ticks, 0);
}

TEST_F(StageTest, TagLookupsFallBackToTheMainCharacter) {
    map->myPlayer = Named("me");
    Character* drummer = Named("drummer", "", {"band", "drums"});
    Character* singer = Named("singer", "band");
    Character* resting = Named("resting", "", {"rest"});
    // Its tag does match "rest", but an inactive character is not eligible, so that lookup ends at
    // the main character.
    resting->gameObject()->SetActive(false);
    map->myPlayers = {drummer, singer, resting};
    struct Case {
        const char* tag;
        std::vector<std::string> expected;
    };
    // "band" finds drummer through its tag list and singer through its single tag, in the order of
    // myPlayers. An empty tag and a tag nobody carries both give the main character alone.
    const Case cases[] = {
        {"", {"me"}}, {"band", {"drummer", "singer"}}, {"drums", {"drummer"}}, {"rest", {"me"}}, {"none", {"me"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Names(map->GetMyPlayer(c.tag)), c.expected) << c.tag;
    // A side without a main character gives one empty entry.
    EXPECT_EQ(Names(map->GetPartnerPlayer("band")), std::vector<std::string>{"none"});
    map->opPlayer = Named("op");
    // The three sides are joined in the order player, opponent, partner, each with its own
    // fallback: two matches, then op because no tagged opponent exists, then an empty entry for
    // the missing partner.
    EXPECT_EQ(Names(map->GetPlayer("band")), (std::vector<std::string>{"drummer", "singer", "op", "none"}));
}

TEST_F(StageTest, TheSingersOfANoteFollowItsSectionAndBecomeCurrent) {
    map->myPlayer = Named("me");
    map->opPlayer = Named("op");
    Character* gf = Named("gf");
    struct Case {
        bool partnerSection, partner, gfSection, mustHit;
        const char* singer;
    };
    // The partner sings only when the stage uses partner sections, a partner exists and the note
    // is in a gf section. Each of the next rows breaks at least one of these, and mustHit then
    // decides: true gives me, false gives op.
    const Case cases[] = {
        {true, true, true, false, "gf"},  {true, false, true, true, "me"},  {true, false, true, false, "op"},
        {false, true, true, true, "me"},  {true, true, false, false, "op"}, {false, false, false, true, "me"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.singer);
        map->isUsePartnerSection = c.partnerSection;
        map->partnerPlayer = c.partner ? gf : nullptr;
        // Cleared for each case, so a current character seen afterwards was set by this note and
        // not by the one before.
        map->currentMyPlayer = map->currentOpPlayer = map->currentPartnerPlayer = nullptr;
        BoxBaseData note;
        note.gfSection = c.gfSection;
        note.mustHitSection = c.mustHit;
        EXPECT_EQ(Names(map->GetPlayers(note)), std::vector<std::string>{c.singer});
        const std::string current = c.singer;
        // Exactly one side becomes current: the one that sings. The other two stay unset.
        EXPECT_EQ(map->currentMyPlayer.get() != nullptr, current == "me");
        EXPECT_EQ(map->currentOpPlayer.get() != nullptr, current == "op");
        EXPECT_EQ(map->currentPartnerPlayer.get() != nullptr, current == "gf");
    }
    // Unset current characters read as the main ones.
    map->currentMyPlayer = nullptr;
    EXPECT_EQ(map->CurrentMyPlayer(), map->myPlayer.get());
    BoxBaseData tagged;
    tagged.mustHitSection = true;
    tagged.note_tag = "solo";
    Character* soloist = Named("soloist", "solo");
    map->myPlayers = {soloist};
    // Called for its side effect: the tagged character becomes current, although the main player
    // is still me.
    map->GetPlayers(tagged);
    EXPECT_EQ(map->CurrentMyPlayer(), soloist);
}

// While the sides are swapped, a change of "my" player lands in the opponent slot, and the reverse
// flag must not be set when the opponent is to be changed directly. The newcomer also becomes
// current, joins the beat listeners and, for the two main sides, refreshes the health bar.
TEST_F(StageTest, ChangingThePlayerFollowsTheSwapAndRegistersTheTicks) {
    GoLive();
    Character* me = Named("me");
    Character* op = Named("op");
    map->myPlayer = me;
    map->opPlayer = op;
    Character* guest = Named("guest");
    // Makes the next call replace op by guest and leave me in place.
    level->isSwapCharacter = true;
    engine::LogCapture log;
    map->ChangeMyPlayerInMap(guest->gameObject());
    EXPECT_TRUE(log.Contains("ChangeMyPlayerInMap guest"));
    EXPECT_EQ(map->myPlayer.get(), me);
    EXPECT_EQ(map->opPlayer.get(), guest);
    EXPECT_EQ(map->CurrentOpPlayer(), guest);
    EXPECT_TRUE(Registered(guest->gameObject()));
    EXPECT_EQ(bar->updates, 1);
    EXPECT_TRUE(bar->lastAnimated);

    level->isSwapCharacter = false;
    Character* rival = Named("rival");
    map->ChangeOpPlayerInMap(rival->gameObject());
    EXPECT_EQ(map->opPlayer.get(), rival);
    Character* friendly = Named("friend");
    map->ChangePartnerInMap(friendly->gameObject());
    EXPECT_EQ(map->partnerPlayer.get(), friendly);
    EXPECT_EQ(map->CurrentPartnerPlayer(), friendly);
    EXPECT_TRUE(Registered(friendly->gameObject()));
    EXPECT_EQ(bar->updates, 2);  // the partner leaves the bar alone
}

TEST_F(StageTest, AChangeWithoutACharacterOrWithoutAPlayChangesNothing) {
    Character* me = Named("me");
    map->myPlayer = me;
    engine::GameObject* plain = engine::GameObject::Create("plain");
    {
        // Scoped on its own, so the silence before the play is checked apart from the warning
        // expected later.
        engine::LogCapture log;
        map->ChangeMyPlayerInMap(Named("early")->gameObject());  // no play yet
        EXPECT_TRUE(log.lines().empty());
    }
    GoLive();
    engine::LogCapture log;
    map->ChangeMyPlayerInMap(plain);
    map->ChangeMyPlayerInMap(nullptr);
    // Vietnamese without accents, roughly "character change failed, check again". Unlike the call
    // made before the play, a failed change during it is reported.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Doi nhan vat khong thanh cong - kiem tra lai - null"));
    EXPECT_EQ(map->myPlayer.get(), me);
    EXPECT_FALSE(map->currentMyPlayer);
    EXPECT_TRUE(music->listTick.empty());
    EXPECT_EQ(bar->updates, 0);
}

// A swap exchanges the main characters and the extra lists together: after the first one backing
// is found among the opponents, after the second everything is back in its slot.
TEST_F(StageTest, SwappingTwicePutsBothBackFacingTheOtherSide) {
    Character* me = Named("me");
    Character* op = Named("op");
    Character* backing = Named("backing");
    // One hero prefab and one that isn't, so both facing checks below expect isSwapCharacter to be
    // true, each by a different route.
    me->isHeroPrefab = true;
    op->isHeroPrefab = false;
    map->myPlayer = me;
    map->opPlayer = op;
    map->myPlayers = {backing};
    map->SwapCharacter();
    EXPECT_EQ(map->myPlayer.get(), op);
    EXPECT_EQ(map->opPlayers.size(), 1u);
    EXPECT_EQ(map->CurrentMyPlayer(), op);
    map->SwapCharacter();
    EXPECT_EQ(map->myPlayer.get(), me);
    EXPECT_EQ(map->opPlayer.get(), op);
    EXPECT_EQ(map->myPlayers.size(), 1u);
    // The player's character last faced as the opponent, the opponent's as the player.
    EXPECT_EQ(me->isSwapCharacter, me->isHeroPrefab);
    EXPECT_EQ(op->isSwapCharacter, !op->isHeroPrefab);

    // A stage without its player character swaps what it has.
    map->myPlayer = nullptr;
    // Here my slot is empty and op holds the other, so the swap moves op across and leaves the
    // opponent slot empty.
    map->SwapCharacter();
    EXPECT_EQ(map->myPlayer.get(), op);
    EXPECT_FALSE(map->opPlayer);
}

TEST_F(StageTest, ALoadedCharacterTakesThePlaceholdersPlaceAndKeepsItsObject) {
    engine::GameObject* stage = engine::GameObject::Create("stage");
    // Builds the smallest figure the exchange works on: an animator on the object itself, a sprite
    // on a direct child and a foot one unit below the origin.
    auto makeFigure = [&](const std::string& name, engine::Vector3 position, float selectionScale, bool heroPrefab) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->SetParent(stage->transform(), false);
        object->transform()->setLocalPosition(position);
        object->AddComponent<engine::Animator>();
        engine::GameObject* sprite = engine::GameObject::Create(name + "-sprite");
        sprite->transform()->SetParent(object->transform(), false);
        sprite->AddComponent<engine::SpriteRenderer>()->sprite = std::make_shared<engine::Sprite>();
        engine::GameObject* foot = engine::GameObject::Create("foot");
        foot->transform()->SetParent(object->transform(), false);
        foot->transform()->setLocalPosition({0.0f, -1.0f, 0.0f});
        Character* c = object->AddComponent<Character>();
        c->footTranform = foot->transform();
        c->characterSelectionScale = selectionScale;
        c->isHeroPrefab = heroPrefab;
        return c;
    };
    Character* holder = makeFigure("holder", {-3.0f, 0.0f, 0.0f}, 1.0f, false);
    Character* loaded = makeFigure("loaded", {5.0f, 5.0f, 0.0f}, 2.0f, true);
    loaded->tags = {"duet"};
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states.push_back({"idle", 1.0f, true, 1.0f, {}});
    loaded->GetComponent<engine::Animator>()->SetController(controller);
    // Kept for comparison afterwards: the exchange must fill this same object, so that references
    // to it held elsewhere stay good.
    engine::GameObject* holderObject = holder->gameObject();

    // The exchange is tried only on well-formed figures; a failed assert ends the test here.
    ASSERT_TRUE(MapData::IsValidCharacterFormat(holder));
    ASSERT_TRUE(MapData::IsValidCharacterFormat(loaded));
    map->ChangeCharacterInfo(holder, loaded, CharacterRole::Opponent);

    EXPECT_EQ(holder->gameObject(), holderObject);
    EXPECT_EQ(holderObject->name(), "holder");
    // The size comes from the loaded character's selection scale of 2, not the holder's 1. The
    // negative x mirrors a hero prefab that stands as the opponent, and z is 0.
    EXPECT_EQ(holder->transform()->localScale(), (engine::Vector3{-2.0f, 2.0f, 0.0f}));
    EXPECT_EQ(loaded->transform()->localScale(), (engine::Vector3{-2.0f, 2.0f, 0.0f}));
    EXPECT_EQ(holder->tags, std::vector<std::string>{"duet"});
    // The very same controller object is expected, not an equal one.
    EXPECT_EQ(holder->GetComponent<engine::Animator>()->controller(), controller);
    // Its own sprite (renamed after the loaded one), animator and foot, facing as the opponent.
    ASSERT_TRUE(holder->spriteRenderer);
    EXPECT_EQ(holder->spriteRenderer->gameObject()->name(), "loaded-sprite");
    EXPECT_EQ(holder->spriteRenderer->transform()->parent(), holder->transform());
    EXPECT_EQ(holder->animator.get(), holder->GetComponent<engine::Animator>());
    ASSERT_TRUE(holder->footTranform);
    EXPECT_EQ(holder->footTranform->parent(), holder->transform());
    EXPECT_TRUE(holder->isSwapCharacter);  // drawn as the player's, standing as the opponent
    // The foot kept its world place, so the figure still stands where the placeholder stood.
    EXPECT_NEAR(holder->GetFootPosition().x, -3.0f, 1e-4f);
    // The foot began at (-3, 0) plus (0, -1). Had it kept its local offset instead, the new scale
    // of 2 would have put it 2 units below the origin.
    EXPECT_NEAR(holder->GetFootPosition().y, -1.0f, 1e-4f);
}

TEST_F(StageTest, OnlyASpriteOnADirectChildIsAValidFormat) {
    struct Case {
        const char* name;
        int spriteDepth;  // 0 on the object, -1 none
        bool valid;
    };
    const Case cases[] = {{"child", 1, true}, {"grandchild", 2, false}, {"own", 0, false}, {"none", -1, false}};
    for (const Case& c : cases) {
        engine::GameObject* object = engine::GameObject::Create(c.name);
        engine::GameObject* at = object;
        // Depth 0 and -1 both skip this loop; the check after it then adds the sprite to the
        // object itself for 0 and adds none for -1. Depth 2 hangs it one level too deep.
        for (int depth = 0; depth < c.spriteDepth; ++depth) {
            engine::GameObject* child = engine::GameObject::Create("part");
            child->transform()->SetParent(at->transform(), false);
            at = child;
        }
        if (c.spriteDepth >= 0) at->AddComponent<engine::SpriteRenderer>();
        Character* character = object->AddComponent<Character>();
        engine::LogCapture log;
        EXPECT_EQ(MapData::IsValidCharacterFormat(character), c.valid) << c.name;
        // The capture is new for each case, so the error must appear for an invalid figure and
        // must be absent for a valid one.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, std::string("Character invalid format :: ") + c.name), !c.valid);
    }
}

// The difficulty picks an entry by position, held to the last one when the list is shorter. A hell
// entry that leaves its damage unset is filled from the HELL_ settings and stored back into the
// list.
TEST_F(StageTest, DifficultyConfigsAreClampedAndHellIsFilledInPlace) {
    GameSettings::HELL_ENEMY_DAMAGE = 2;
    GameSettings::HELL_MIN_HP_REMAIN = 5;
    GameSettings::HELL_MIN_SPEED = 3;
    MapConfig first, second, third;
    first.enemyDamage = 0.5f;
    second.enemyDamage = 1.0f;
    second.minSpeed = 1.5f;
    map->mapDataConfigV2.difficultyConfigs = {first, second, third};

    level->gameDifficultMode = Difficulty::normal;
    EXPECT_FLOAT_EQ(map->mapDataConfigV2.GetConfigForDifficulty().minSpeed, 1.5f);
    level->gameDifficultMode = Difficulty::hell;
    // The first call fills the entry, the second reads what was stored; both must give the same
    // values.
    for (int call = 0; call < 2; ++call) {
        const MapConfig hell = map->mapDataConfigV2.GetConfigForDifficulty();
        EXPECT_FLOAT_EQ(hell.enemyDamage, 2.0f);
        EXPECT_EQ(hell.minHPRemainWhenEnemyDamage, 5);
        EXPECT_FLOAT_EQ(hell.minSpeed, 3.0f);
    }
    GameSettings::HELL_ENEMY_DAMAGE = 9;  // already filled: the stored values stay
    EXPECT_FLOAT_EQ(map->mapDataConfigV2.difficultyConfigs[2].enemyDamage, 2.0f);
    EXPECT_FLOAT_EQ(map->mapDataConfigV2.GetConfigForDifficulty().enemyDamage, 2.0f);

    // An entry that sets its own damage is not filled.
    map->mapDataConfigV2.difficultyConfigs = {first};
    // The single entry is used for hell as well. Its own damage of 0.5 blocks the filling as a
    // whole, so minSpeed stays at the unset -1 instead of becoming 3.
    EXPECT_FLOAT_EQ(map->mapDataConfigV2.GetConfigForDifficulty().enemyDamage, 0.5f);
    EXPECT_FLOAT_EQ(map->mapDataConfigV2.GetConfigForDifficulty().minSpeed, -1.0f);
    map->mapDataConfigV2.difficultyConfigs.clear();
    level->gameDifficultMode = Difficulty::easy;
    // With no entries at all the result is a default config, its fields at -1, and no element is
    // read.
    const MapConfig none = map->mapDataConfigV2.GetConfigForDifficulty();
    EXPECT_FLOAT_EQ(none.enemyDamage, -1.0f);
    EXPECT_EQ(none.minHPRemainWhenEnemyDamage, -1);
}

// Pins values other code relies on: -1 marks a voice window as unset, and with isUsePartnerSection
// false a gf section is sung by one of the two main sides.
TEST_F(MapDataTest, DefaultsOfTheStageAndItsTuning) {
    EXPECT_FLOAT_EQ(map->voiceBpmDeltaBefore, -1.0f);
    EXPECT_FLOAT_EQ(map->voiceBpmDeltaAfter, -1.0f);
    EXPECT_EQ(map->hpReduceWhenPressWrong, 1);
    EXPECT_TRUE(map->isAllowChangeCharacter);
    EXPECT_TRUE(map->isShowOpNote);
    EXPECT_FALSE(map->isUsePartnerSection);
    const MapDataConfig config;
    EXPECT_FLOAT_EQ(config.heroDamageReceivedRatioEasy, 0.0f);
    EXPECT_FLOAT_EQ(config.heroDamageReceivedRatioHell, 1.0f);
    EXPECT_FLOAT_EQ(config.minTimeBetweenTwoNoteEasy, 0.2f);
    EXPECT_FLOAT_EQ(config.minTimeBetweenTwoNoteNormal, -1.0f);
    EXPECT_FLOAT_EQ(config.damageReceivedWhenPressWrongNoteHard, -1.0f);
}

TEST_F(MapDataTest, TextAnimationsAreHiddenAndTheVideoGoesBackToItsPlace) {
    engine::GameObject* shown = engine::GameObject::Create("shown");
    shown->transform()->SetParent(map->transform(), false);
    shown->AddComponent<TextAnimation>();
    engine::GameObject* video = engine::GameObject::Create("video");
    video->transform()->SetParent(map->transform(), false);
    video->transform()->setPosition({1.0f, 2.0f, 0.0f});
    map->videoPlayer = video->AddComponent<engine::VideoPlayer>();
    // The first frame records the video's position as its default, so the video has to be placed
    // and assigned before it.
    Frames(1);
    EXPECT_EQ(map->videoPlayerDefaultPosition, (engine::Vector3{1.0f, 2.0f, 0.0f}));
    map->DisableAllInGameTextAnimation();
    // The whole object is switched off, not just its text component.
    EXPECT_FALSE(shown->activeSelf());
    video->transform()->setPosition({9.0f, 9.0f, 0.0f});
    map->ResetVideoPlayerPositionToDefault();
    EXPECT_EQ(video->transform()->position(), (engine::Vector3{1.0f, 2.0f, 0.0f}));
}
