// The ball-hopping track: platforms placed by tile time and lane rules, the moving-platform
// chance, recycling through the pools, the dry feed and the active window ahead of the ball.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "gameplay/notes/BoxBase.h"
#include "frame/core/GameSettings.h"
#include "frame/core/Pool.h"
#include "modes/hopping/LevelGenerator.h"
#include "modes/hopping/Platform.h"
#include "modes/hopping/TarnwickGameController.h"
#include "modes/hopping/TarnwickLevelData.h"
#include "modes/hopping/TarnwickMusicController.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace Tarnwick;

namespace {

// Shorthand for one tile handed to Feed. The side defaults to the player's, so {1.0f, 0} is a
// player tile with id 0 at 1.0 s, and a third value of false makes it the opponent's.
struct Note {
    float time;
    int id;
    bool player = true;
};

// Builds the controller, the music, the level data and the generator by hand, with pools whose
// templates are made in code. Each test then feeds its own tiles and calls Init itself, because
// SetUp lays no track.
class HopTrackTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* object = GameObject::Create("GameController");
        object->SetActive(false);
        game = object->AddComponent<TarnwickGameController>();
        auto* musicObject = GameObject::Create("Music");
        musicObject->SetActive(false);
        music = musicObject->AddComponent<TarnwickMusicController>();
        data = musicObject->AddComponent<TarnwickLevelData>();
        // The level data is wired to the music as well as kept in the fixture, so the list that
        // Feed builds is the one the music works with.
        music->levelData = data;
        music->currentSong = std::make_shared<Song>();
        game->musicController = music;
        game->isMustHit = true;
        auto* track = GameObject::Create("Track");
        generator = track->AddComponent<LevelGenerator>();
        generator->gameController = game;
        generator->platformPool = MakePool("Platform", false);
        generator->movingPlatformPool = MakePool("Moving", true);
        generator->platformBackPool = MakePool("Back", false);
    }
    void TearDown() override {
        // The flag is a global setting that several tests switch on. It is put back here, or the
        // next test would run with auto play.
        GameSettings::AUTO_PLAY_FLAG = false;
        EngineTest::TearDown();
    }
    // Makes a pool with its own template: a platform with a child icon that holds the sprite
    // renderer, and four note sprites. The template is switched off before it becomes the pool's
    // prefab.
    Pool* MakePool(const std::string& name, bool moving) {
        auto* templ = GameObject::Create(name);
        auto* platform = templ->AddComponent<Platform>();
        auto* icon = GameObject::Create("Icon");
        icon->transform()->SetParent(templ->transform(), false);
        platform->sprite = icon->AddComponent<SpriteRenderer>();
        for (int i = 0; i < 4; ++i)
            platform->noteSprites.push_back(Sprite::Create(std::make_shared<Texture2D>(2, 2), Rect{0, 0, 2, 2}));
        // The tag is how a placed platform is later told to be a moving one, so only the template
        // of the moving pool carries it.
        if (moving) templ->setTag(LevelGenerator::MOVING_TAG);
        templ->SetActive(false);
        auto* pool = GameObject::Create(name + "Pool")->AddComponent<Pool>();
        pool->prefab = templ;
        return pool;
    }
    // Turns the short notes into tile nodes, hands them over as the new list and then resets the
    // music. The reset comes after the list is built. A test may call it twice, with a new Init
    // after each.
    void Feed(const std::vector<Note>& notes) {
        std::vector<std::shared_ptr<HopTileNode>> tiles;
        for (const Note& n : notes) {
            auto t = std::make_shared<HopTileNode>();
            t->time = n.time;
            t->noteId = n.id;
            t->isPlayerSide = n.player;
            tiles.push_back(t);
        }
        data->BuildList(std::move(tiles));
        music->resetData();
    }
    // The index counts from the near end of the track as it stands now, so the same index means
    // another platform after a hop. It isn't checked, so it must be below placedPlatforms.size().
    Platform* At(int i) const { return generator->placedPlatforms[static_cast<std::size_t>(i)]->GetComponent<Platform>(); }
    // The platform times in track order, nearest first.
    std::vector<float> Times() const {
        std::vector<float> t;
        for (const auto& p : generator->placedPlatforms) t.push_back(p->GetComponent<Platform>()->timePlay);
        return t;
    }

    // Plain pointers to the components that SetUp adds; the fixture deletes none of them.
    TarnwickGameController* game = nullptr;
    TarnwickMusicController* music = nullptr;
    TarnwickLevelData* data = nullptr;
    LevelGenerator* generator = nullptr;
};

TEST_F(HopTrackTest, InitLaysTheFirstPlatformsAndSkipsCrowdedTiles) {
    music->currentSong->startTime = 0.0f;
    // 1.1 s is 0.1 s after the platform at 1.0 s: no platform of its own.
    Feed({{1.0f, 0}, {1.1f, 1}, {1.5f, 2, false}, {2.0f, 1}, {3.0f, 2}, {4.0f, 3}, {5.0f, 0}, {6.0f, 1}, {7.0f, 2}});
    generator->Init();
    // Nine tiles give seven platforms: the start at 0 and the player tiles from 1.0 to 6.0 s. The
    // tile at 1.1 s is too close, the one at 1.5 s is the opponent's, and the one at 7.0 s is left
    // for the first hop.
    EXPECT_EQ(Times(), (std::vector<float>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(generator->platformsPassed, 7);
    ASSERT_EQ(generator->placedBacks.size(), 7u);
    // The first: lane 2 (x 0), no tile, where the ball is 0.2 s after the start at 15 units/s.
    EXPECT_EQ(At(0)->currentLane, 2);
    EXPECT_EQ(At(0)->noteData, nullptr);
    const Vector3 first = generator->placedPlatforms[0]->transform()->position();
    EXPECT_FLOAT_EQ(first.x, 0.0f);
    // (0 + 0.2) s x 15 units/s = 3.
    EXPECT_NEAR(first.z, 3.0f, 1e-4);
    const Vector3 back = generator->placedBacks[1]->transform()->position();
    EXPECT_NEAR(back.z, generator->placedPlatforms[1]->transform()->position().z, 1e-4);
    EXPECT_FLOAT_EQ(back.y, -0.2f);
    EXPECT_EQ(generator->placedBacks[1]->transform()->localScale(), (Vector3{4.5f, 1, 1}));
    EXPECT_FALSE(data->At(1)->isFocusHandled);
    EXPECT_TRUE(data->At(1)->isTaken) << "the crowded tile is taken and never judged";
    EXPECT_FALSE(data->At(2)->isTaken) << "the opponent's tile is not the track's";
}

TEST_F(HopTrackTest, LanesFollowTheNoteIdsAndTheGaps) {
    // With steps to the right from lane 0, the gap picks the size of the step: 0.1 s is below 0.15
    // and moves one lane, 0.2 s moves two, 0.7 s lies between 0.6 and 0.8 and moves two or three,
    // and 0.9 s moves three or four. The result is then held within lanes 0 to 4.
    generator->laneConfig = DNBChangeLaneConfig{};  // 0.8, 0.6, 0.15 s
    struct Case {
        int fromLane, fromId, toId;
        float gap;
        int lane;  // -1: one of the two in `either`
        std::array<int, 2> either{0, 0};
    };
    const Case cases[] = {
        {3, 1, 2, 1.0f, 3},            // 1 then 2 keep the lane
        {3, 2, 1, 1.0f, 3},            // and 2 then 1
        {1, 3, 3, 1.0f, 1},            // same id
        {0, 0, 3, 0.2f, 2},            // a step of 2 to the right
        {0, 0, 3, 0.1f, 1},            // a short gap steps one lane
        {4, 0, 3, 0.2f, 4},            // never past lane 4
        {1, 3, 0, 0.2f, 0},            // left, never below lane 0
        {0, 0, 3, 0.7f, -1, {2, 3}},   // 2 or 3
        {0, 0, 3, 0.9f, -1, {3, 4}},   // 3 or 4
    };
    auto* before = GameObject::Create("Before");
    auto* a = before->AddComponent<Platform>();
    auto* after = GameObject::Create("After");
    auto* b = after->AddComponent<Platform>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromId) + "->" + std::to_string(c.toId) + " gap " + std::to_string(c.gap));
        // The two platforms serve all cases, so the starting lane, both ids and both times are
        // written anew for each. Only the difference of the times makes the gap; the 10 s base
        // cancels out.
        a->currentLane = c.fromLane;
        a->noteID = c.fromId;
        a->timePlay = 10.0f;
        b->noteID = c.toId;
        b->timePlay = 10.0f + c.gap;
        // Where two lanes are allowed the choice may differ from call to call, so each case is
        // asked twenty times and each answer must be a permitted one. It isn't required that both
        // lanes turn up.
        for (int roll = 0; roll < 20; ++roll) {
            const LaneChoice choice = generator->ChooseLane(before, after);
            if (c.lane >= 0) EXPECT_EQ(choice.lane, c.lane);
            else EXPECT_TRUE(choice.lane == c.either[0] || choice.lane == c.either[1]) << choice.lane;
        }
    }
    // With no platform before it there is nothing to step from, and the middle lane is taken.
    EXPECT_EQ(generator->ChooseLane(nullptr, after).lane, 2);
}

TEST_F(HopTrackTest, MovingChanceRisesAfterFailuresAndFallsAfterASuccess) {
    struct Step {
        int roll;
        bool moves;
        float chanceAfter;
    };
    // The rows run in order and the chance carries over from one to the next. From 30, a roll of
    // 50 fails and adds 30, 61 just misses 60 and adds 30 more, and 90 meets 90 exactly, which
    // counts as a move and brings the chance back to 30. Then 31 just misses.
    const Step steps[] = {{0, true, 30}, {50, false, 60}, {61, false, 90}, {90, true, 30}, {31, false, 60}};
    for (const Step& s : steps) {
        EXPECT_EQ(generator->IsProbabilityMovingNote(s.roll), s.moves) << s.roll;
        EXPECT_FLOAT_EQ(generator->movingChance, s.chanceAfter);
    }
    // Gaps below 0.5 s never move, whatever the chance; auto play never moves.
    generator->movingChance = 1000;
    // One short gap is enough to forbid a move, so each side is tried alone.
    EXPECT_FALSE(generator->IsPlatformMoving(0.4f, 1.0f));
    EXPECT_FALSE(generator->IsPlatformMoving(1.0f, 0.4f));
    EXPECT_TRUE(generator->IsPlatformMoving(1.0f, 1.0f));
    GameSettings::AUTO_PLAY_FLAG = true;
    // Raised again because a successful roll drops the chance to 30. With the chance this high,
    // the refusal below can only come from auto play.
    generator->movingChance = 1000;
    EXPECT_FALSE(generator->IsPlatformMoving(1.0f, 1.0f));
}

TEST_F(HopTrackTest, WithAutoPlayNoPlatformOfTheTrackMoves) {
    // Set before Init, which already places the first platforms and would otherwise be free to
    // choose moving ones.
    GameSettings::AUTO_PLAY_FLAG = true;
    std::vector<Note> notes;
    // The tiles stand 1 s apart, wide enough for a platform to move without auto play. Thirty
    // outlast the run: Init uses six and the twenty hops use twenty more.
    for (int i = 1; i <= 30; ++i) notes.push_back({static_cast<float>(i), i % 4});
    Feed(notes);
    generator->Init();
    for (int i = 0; i < 20; ++i) ASSERT_NE(generator->GetNextPlatform(), nullptr);
    EXPECT_EQ(generator->movingPlatformsPlaced, 0);
    // The tag can be checked only on the platforms still placed. Those recycled during the hops
    // are covered by the counter above.
    for (const auto& p : generator->placedPlatforms) EXPECT_FALSE(p->CompareTag(LevelGenerator::MOVING_TAG));
}

TEST_F(HopTrackTest, NextPlatformRecyclesTheOldestPairAndPlacesOneMore) {
    std::vector<Note> notes;
    for (int i = 1; i <= 12; ++i) notes.push_back({static_cast<float>(i), i % 4});
    Feed(notes);
    // With both kinds in play the new far platform could come from the other pool, and the check
    // that the oldest one is reused would not hold.
    GameSettings::AUTO_PLAY_FLAG = true;  // plain platforms only
    generator->Init();
    GameObject* oldest = generator->placedPlatforms[0].get();
    GameObject* oldestBack = generator->placedBacks[0].get();
    // The hop goes to index 2. Once the oldest platform has left the front, the same object stands
    // at index 1, as checked further down.
    GameObject* hopTo = generator->placedPlatforms[2].get();
    EXPECT_EQ(generator->GetNextPlatform(), hopTo->transform());
    // The oldest pair came back to its pools and was taken again for the new far end.
    EXPECT_EQ(generator->placedPlatforms.back().get(), oldest);
    EXPECT_EQ(generator->placedBacks.back().get(), oldestBack);
    EXPECT_TRUE(oldest->activeSelf());
    EXPECT_EQ(generator->placedPlatforms.size(), 7u);
    EXPECT_EQ(generator->placedBacks.size(), 7u);
    EXPECT_EQ(generator->placedPlatforms[1].get(), hopTo);
    // Init used the tiles up to 6.0 s, so the hop takes the one at 7.0 s.
    EXPECT_FLOAT_EQ(Times().back(), 7.0f);
    EXPECT_EQ(generator->platformsPassed, 8);
    // Pools reuse: a long run makes no more platforms than the track holds plus one.
    for (int i = 0; i < 3; ++i) generator->GetNextPlatform();
    EXPECT_LE(generator->platformPool->transform()->childCount() + generator->movingPlatformPool->transform()->childCount(), 9);
}

TEST_F(HopTrackTest, DryFeedPlacesATilelessPlatformThirtySecondsOn) {
    // Six tiles and the start fill the seven places exactly, so the first hop finds no tile left.
    Feed({{1.0f, 0}, {2.0f, 1}, {3.0f, 2}, {4.0f, 3}, {5.0f, 0}, {6.0f, 1}});
    generator->Init();
    ASSERT_EQ(generator->placedPlatforms.size(), 7u);
    generator->GetNextPlatform();
    Platform* added = At(6);
    // The last platform stood at 6.0 s, and 6 + 30 = 36.
    EXPECT_FLOAT_EQ(added->timePlay, 36.0f);
    EXPECT_EQ(added->noteData, nullptr);
    EXPECT_FALSE(added->sprite->gameObject()->activeSelf()) << "no icon without a tile";
}

TEST_F(HopTrackTest, AShortTrackIsFilledBeforeTheNextHop) {
    // Two player tiles: Init gives up after its rejects and leaves three platforms; ten hops
    // later the track still stands, carried on by tile-less platforms.
    Feed({{1.0f, 0}, {2.0f, 3}});
    generator->Init();
    EXPECT_EQ(generator->placedPlatforms.size(), 3u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(generator->GetNextPlatform(), nullptr);
        // A hop needs a platform at index 2 to land on, so fewer than three would leave the ball
        // without a target.
        ASSERT_GE(generator->placedPlatforms.size(), 3u);
    }
    // A chart without player tiles: the first platform alone, then the dry feed.
    Feed({{1.0f, 0, false}});
    // Init on a generator that already has a track starts over: one platform is expected, not one
    // added to those left from the hops.
    generator->Init();
    EXPECT_EQ(generator->placedPlatforms.size(), 1u);
    ASSERT_NE(generator->GetNextPlatform(), nullptr);
    EXPECT_GE(generator->placedPlatforms.size(), 3u);
}

TEST_F(HopTrackTest, OnlyPlatformsWithinEightyUnitsOfTheBallAreActive) {
    std::vector<Note> notes;
    for (int i = 1; i <= 10; ++i) notes.push_back({static_cast<float>(i), 0});
    Feed(notes);
    generator->Init();
    auto* ball = GameObject::Create("Ball")->transform();
    ball->setPosition({0, 0, 0});
    generator->player = ball;
    // The player is set only after Init, and the frames then apply the window around it.
    Frames(2);
    // z = (t + 0.2) x 15: 5.0 s stands at 78, 6.0 s at 93.
    for (const auto& p : generator->placedPlatforms) {
        const float z = p->transform()->position().z;
        EXPECT_EQ(p->activeSelf(), z < 80.0f) << z;
    }
    // The window now reaches 20 + 80 = 100, which takes in the last platform at 93. The first, at
    // 3, is behind the ball and stays active too.
    ball->setPosition({0, 0, 20});
    Frames(2);
    for (const auto& p : generator->placedPlatforms) EXPECT_TRUE(p->activeSelf());
}

TEST_F(HopTrackTest, IconsComeFromTheTileTemplateWithItsColour) {
    Feed({{1.0f, 6}, {2.0f, 1}});
    auto* templ = GameObject::Create("Box");
    templ->SetActive(false);
    auto* box = templ->AddComponent<BoxBase>();
    // Sprite 2 alone has its pivot on the bottom edge, the others in the centre, so the two tiles
    // below must get different icon positions.
    for (int i = 0; i < 4; ++i)
        box->iconSpriteList.push_back(Sprite::Create(std::make_shared<Texture2D>(4, 4), Rect{0, 0, 4, 4}, {0.5f, i == 2 ? 0.0f : 0.5f}));
    box->customColor = {0.2f, 0.4f, 0.6f, 0.1f};
    // Set before Init, since the platforms receive their icons as they are placed.
    game->boxSquarePrefab = templ;
    generator->Init();
    Platform* p = At(1);
    EXPECT_EQ(p->noteID, 6);
    // The platform keeps the raw id 6, while the icon is picked from four sprites: 6 % 4 = 2.
    EXPECT_EQ(p->sprite->sprite, box->iconSpriteList[2]);
    EXPECT_EQ(p->sprite->transform()->localPosition(), Platform::ICON_POSITION_BOTTOM_PIVOT);
    EXPECT_FLOAT_EQ(p->sprite->color.b, 0.6f);
    EXPECT_FLOAT_EQ(p->sprite->color.a, 1.0f) << "the icon keeps its own alpha";
    EXPECT_EQ(At(2)->sprite->transform()->localPosition(), Platform::ICON_POSITION);
}

}  // namespace

namespace {

TEST_F(HopTrackTest, PoolsWithoutTemplatesLayNothingAndEndTheirLoops) {
    Feed({{1.0f, 0}, {2.0f, 1}, {3.0f, 2}});
    // Both pools lose their template, so neither kind of platform can be supplied. That the calls
    // return at all is part of the check, as a loop waiting for a platform would hang here.
    generator->platformPool->prefab = nullptr;
    generator->movingPlatformPool->prefab = nullptr;
    generator->Init();
    EXPECT_TRUE(generator->placedPlatforms.empty());
    EXPECT_EQ(generator->GetNextPlatform(), nullptr);
    // A platform that couldn't be made isn't counted.
    EXPECT_EQ(generator->platformsPassed, 0);
}

}  // namespace
