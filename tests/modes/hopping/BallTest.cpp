// The ball of the ball-hopping mode and the scene pieces around it: landings judged by their
// distance at the moment the ball reached the platform, misses, steering, pause and revival,
// the ball's speed, the colour themes, the camera that follows and the small companions.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "frame/core/BoostState.h"
#include "frame/core/DNBSettings.h"
#include "frame/core/Pool.h"
#include "frame/ui/RoundRingEffect.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/stage/MapData.h"
#include "modes/hopping/CameraFollow.h"
#include "modes/hopping/GameTheme.h"
#include "modes/hopping/HoppingScene.h"
#include "modes/hopping/LevelGenerator.h"
#include "modes/hopping/Platform.h"
#include "modes/hopping/Player.h"
#include "modes/hopping/RadomParticles.h"
#include "modes/hopping/Star.h"
#include "modes/hopping/TarnwickGameController.h"
#include "modes/hopping/TarnwickGameManager.h"
#include "modes/hopping/TarnwickGameUI.h"
#include "modes/hopping/TarnwickLevelData.h"
#include "modes/hopping/TarnwickMusicController.h"
#include "HopPlayFixture.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace Tarnwick;

namespace {

using hoptest::Note;

// Builds the hopping scene by hand: pools, track generator, manager, runner and ball, wired to
// each other as a scene would be. Most tests feed notes, lay the track and then move the ball by
// direct calls instead of waiting for frames, which lets them choose the exact point of a landing.
class BallTest : public hoptest::HopGameTest {
protected:
    void SetUp() override {
        HopGameTest::SetUp();
        // Boosts are static and feed into the ball's speed, so they are cleared before and after
        // each test.
        BoostState::ResetBoosts();
        auto* barObject = GameObject::Create("HealthBar");
        // The object is switched off before the component is added; the tests need no more of the
        // bar than its health value.
        barObject->SetActive(false);
        game->healthBar = barObject->AddComponent<HealthBar>();

        auto* track = GameObject::Create("Track");
        generator = track->AddComponent<LevelGenerator>();
        generator->gameController = game;
        generator->platformPool = MakePool("Platform", true);
        generator->movingPlatformPool = MakePool("Moving", true);
        // The back plates get no collider, so they cannot catch the ball. The other two pools hold
        // real platforms.
        generator->platformBackPool = MakePool("Back", false);

        manager = GameObject::Create("Manager")->AddComponent<TarnwickGameManager>();
        manager->levelGenerator = generator;
        manager->gameController = game;

        runner = GameObject::Create("Player");
        // The runner carries the forward motion and stands at landing height. The ball is its
        // child, so the ball's local y is the height of the hop alone: 0 on a platform and above 0
        // in the air.
        runner->transform()->setPosition({0.0f, Player::LANDING_POINT_HEIGHT, 0.0f});
        ball = GameObject::Create("Ball");
        // The tag sits on the ball and not on the runner, and the star test depends on that.
        ball->setTag("Player");
        ball->transform()->SetParent(runner->transform(), false);
        ball->AddComponent<SphereCollider>()->radius = 0.5f;
        ball->AddComponent<Rigidbody>();
        player = runner->AddComponent<Player>();
        player->gameController = game;
        player->jumpingPart = ball->transform();
        player->ballBody = ball->GetComponent<Rigidbody>();
        player->levelGenerator = generator;
        // Two separate masks: the ground is what the pointer is cast against for steering, and the
        // platform layer is where landings are looked for. Swapping them would break both.
        player->groundLayer = LayerMask::GetMask({GROUND_LAYER});
        player->platformLayer = LayerMask::GetMask({PLATFORM_LAYER});
        // The references run both ways: the player asks the generator for platforms, and the
        // generator needs the runner to know how far the track has been used up.
        generator->player = runner->transform();
        manager->player = player;
    }
    void TearDown() override {
        BoostState::ResetBoosts();
        HopGameTest::TearDown();
    }
    // Makes a template object and a pool that copies it. With plate set the template can be landed
    // on; without it the template has a mesh renderer instead, whose material the blink after a
    // miss changes.
    Pool* MakePool(const std::string& name, bool plate) {
        auto* templ = GameObject::Create(name);
        templ->AddComponent<Platform>()->anim = templ->AddComponent<Animator>();
        if (plate) {
            templ->layer = LayerMask::NameToLayer(PLATFORM_LAYER);
            auto* box = templ->AddComponent<BoxCollider>();
            box->size = {1.8f, 0.2f, 1.8f};
            // The box is 0.2 high and centred at -0.1, so its top lies at the platform's own y. To
            // each side it reaches 0.9. A ball of radius 0.5 that lands 1.21 aside has its near
            // edge at 0.71, still over the plate; at 5 aside that edge is at 4.5, well clear.
            box->center = {0.0f, -0.1f, 0.0f};
        } else {
            templ->GetComponent<Platform>()->meshRenderer = templ->AddComponent<MeshRenderer>();
        }
        // The template is switched off last, so it does not lie on the track as a platform itself.
        templ->SetActive(false);
        auto* pool = GameObject::Create(name + "Pool")->AddComponent<Pool>();
        pool->prefab = templ;
        return pool;
    }
    // Evenly spaced tiles of one note id (one lane: every platform at x 0).
    void FeedRow(int count, int id = 0) {
        std::vector<Note> notes;
        // Counting starts at 1, so FeedRow(5) gives notes at 1, 2, 3, 4 and 5, and none at 0.
        for (int i = 1; i <= count; ++i) notes.push_back({static_cast<float>(i), id});
        Feed(notes);
    }
    // The track laid and the ball on the first platform, the hop's two platforms taken.
    void Lay() {
        manager->ResetGame();
        // The first frames take the platform left, the one aimed at and the back plate under it.
        for (int i = 0; i < 3; ++i) player->UpdateJump();
        // A failed ASSERT here leaves just this helper, not the test that called it. The test then
        // goes on, but is already marked as failed.
        ASSERT_TRUE(player->currentPlatform);
        ASSERT_TRUE(player->nextPlatform);
    }
    // Runs the ball from where it is to `beyond` past the next platform's z in one step.
    void HopOnto(float beyond = 0.5f) {
        // Distance divided by speed gives the time step MoveForward wants. With the platform 9
        // ahead, the default 0.5 beyond and a speed of 18, that is 9.5 / 18, about 0.53. The ball
        // ends past the platform, so UpdateJump has to judge the landing for a moment that already
        // lies behind it.
        const float gap = player->nextPlatform->position().z - runner->transform()->position().z + beyond;
        player->MoveForward(gap / player->SpeedMoving);
        player->UpdateJump();
    }
    // Projects a ground point at the given x, three units ahead of the runner, onto the screen. A
    // pointer put there meets the ground at that same x again, so steering tests can speak in
    // world units.
    Vector2 ScreenOfGround(const Camera& camera, float x) const {
        const Vector3 at = camera.WorldToScreenPoint({x, 0.0f, runner->transform()->position().z + 3.0f});
        return {at.x, at.y};
    }

    LevelGenerator* generator = nullptr;
    TarnwickGameManager* manager = nullptr;
    GameObject* runner = nullptr;
    GameObject* ball = nullptr;
    Player* player = nullptr;
};

TEST_F(BallTest, LandingsAreJudgedByTheirDistanceFromThePlatformsPoint) {
    struct Case {
        float distance;
        JudgeResult judgement;
        bool perfectAnimation;
    };
    // The cases sit on the edges. 0.6 still counts as PERFECT but no longer plays the perfect
    // animation, which ends just below it; 1.2 is the last COOL and 1.21 is BAD. The negative case
    // shows that the side does not matter, just the size of the distance.
    const Case cases[] = {
        {0.0f, JudgeResult::PERFECT, true},  {0.59f, JudgeResult::PERFECT, true}, {0.6f, JudgeResult::PERFECT, false},
        {0.8f, JudgeResult::GOOD, false},    {1.2f, JudgeResult::COOL, false},    {1.21f, JudgeResult::BAD, false},
        {-0.7f, JudgeResult::GOOD, false},
    };
    FeedRow(20);
    Lay();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance));
        // Taken before the hop, because landing moves nextPlatform on to the following one.
        Transform* target = player->nextPlatform.get();
        auto* animator = target->gameObject()->GetComponent<Animator>();
        // Platforms come from a pool and may still carry a trigger from earlier use, which would
        // pass for the result of this landing.
        animator->ResetTrigger("Hit");
        animator->ResetTrigger("Perfect");
        const int scoreBefore = game->score;
        // The expected gain comes from the game's own bonus method. The test therefore ties the
        // score to the judgement without fixing the number of points.
        const int bonus = game->GetScoreTouchedBonus(c.judgement);
        const int landingsBefore = player->landings;
        // The platforms of this row lie at x 0, so the ball's offset is the distance to be judged.
        player->offsetX = c.distance;
        HopOnto();
        // Stops the test before the log is read, since back() on an empty log is undefined.
        ASSERT_EQ(player->landings, landingsBefore + 1);
        EXPECT_EQ(player->currentPlatform.get(), target);
        EXPECT_NEAR(player->landingLog.back().distance, std::fabs(c.distance), 1e-4f);
        EXPECT_EQ(TarnwickGameManager::JudgeDistance(player->landingLog.back().distance), c.judgement);
        EXPECT_EQ(game->score - scoreBefore, bonus);
        EXPECT_TRUE(animator->IsTriggerSet("Hit"));
        EXPECT_EQ(animator->IsTriggerSet("Perfect"), c.perfectAnimation);
    }
    EXPECT_EQ(player->missedLandings, 0);
}

TEST_F(BallTest, ALandingIsJudgedAtItsMomentAtAnyFrameRate) {
    // Plays the same track from the start at a given frame length and returns the distance of each
    // landing. It empties the log and the counter at the end, so the next run begins clean.
    auto play = [&](double delta) {
        FeedRow(8);
        Lay();
        player->StartMoving();
        player->offsetX = 0.5f;
        // With dragging off no pointer can move the ball, and the offset of 0.5 holds for the
        // whole run.
        player->isDragging = false;
        RunFor(3.2, delta);
        std::vector<float> distances;
        for (const Player::Landing& l : player->landingLog) distances.push_back(l.distance);
        player->landingLog.clear();
        player->landings = 0;
        return distances;
    };
    const std::vector<float> at60 = play(1.0 / 60.0);
    // Guards the comparisons below, which would also hold for runs without a single landing.
    ASSERT_GE(at60.size(), 2u);
    for (float d : at60) EXPECT_NEAR(d, 0.5f, 1e-4f) << "straight down beside the platform's point";
    // Compared without a tolerance: the number of landings and each distance must be the same
    // although the 3.2 seconds take 96 steps here, 192 at 60 frames and 768 at 240. A landing
    // judged at the frame that notices it would not pass this.
    EXPECT_EQ(play(1.0 / 30.0), at60);
    EXPECT_EQ(play(1.0 / 240.0), at60);
}

TEST_F(BallTest, TheHopPeaksHalfWayAtHalfTheDistanceAndNeverAboveFour) {
    struct Case {
        float distance;
        float progress;
        float height;
    };
    // A distance of 10 would peak at 5 and is held at 4, while 6 peaks at 3. At a quarter of the
    // way the height is 3 times the square root of 0.5, about 2.12, which fits a sine arc; a
    // parabola would give 2.25 there.
    const Case cases[] = {{10.0f, 0.5f, 4.0f}, {6.0f, 0.5f, 3.0f}, {6.0f, 0.0f, 0.0f}, {6.0f, 1.0f, 0.0f}, {6.0f, 0.25f, 3.0f * std::sqrt(0.5f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance) + " at " + std::to_string(c.progress));
        EXPECT_NEAR(Player::HopHeight(c.distance, 5.0f, c.progress), c.height, 1e-4f);
    }
}

TEST_F(BallTest, AMissFlashesTheBackPlateChargesThePenaltyAndTheBallRunsOn) {
    FeedRow(10, 6);
    Lay();
    player->StartMoving();
    // The platform and its back plate are both noted before the hop, since the miss moves the
    // player's pointers on to the next pair.
    Transform* missed = player->nextPlatform.get();
    auto* back = player->nextBack->gameObject()->GetComponent<Platform>();
    // Health and the list of character calls are taken afresh here, so what the checks see comes
    // from the miss and not from laying the track.
    const float health = game->healthBar->currentHealth;
    me->calls.clear();
    // Steers five units to the side away from the platform's lane, so the distance is at least 5
    // whichever lane it is in.
    player->offsetX = missed->position().x > 0.0f ? -5.0f : 5.0f;
    HopOnto();
    EXPECT_EQ(player->missedLandings, 1);
    EXPECT_EQ(player->landings, 0);
    EXPECT_EQ(player->currentPlatform.get(), missed) << "the next hop starts from the missed platform";
    EXPECT_TRUE(player->isMoving);
    EXPECT_LT(game->healthBar->currentHealth, health);
    // Note id 6 is direction 2: the penalty and the miss animation name it.
    ASSERT_FALSE(me->calls.empty());
    // The list was shown not to be empty just before; without that, a loop over no calls would
    // pass. Each call has to be the miss of direction 2, so a sing mixed in would fail.
    for (const std::string& call : me->calls) EXPECT_EQ(call, "miss2");
    // The blink runs over frames, so a few must pass before the plate's alpha has risen.
    Frames(3);
    EXPECT_GT(back->meshRenderer->material->alpha(), 0.0f) << "the back plate blinks";
    // The next landing on the following platform is a landing again.
    player->offsetX = player->nextPlatform->position().x;
    // The ball is steered back over the lane first. A normal landing right after shows that the
    // miss did not upset the choice of the next platform.
    HopOnto();
    EXPECT_EQ(player->landings, 1);
}

TEST_F(BallTest, ALandingOnAPlatformWithoutATileIsScoredAndSingsNothing) {
    // A single tile: after it the track runs dry and places tile-less platforms.
    Feed({{1.0f, 1}});
    Lay();
    me->calls.clear();
    player->offsetX = player->nextPlatform->position().x;
    HopOnto();
    // The first platform carries the tile of note id 1, and its landing gives exactly one call,
    // "sing1".
    EXPECT_EQ(me->calls, (std::vector<std::string>{"sing1"}));
    const int score = game->score;
    // Emptied again so that the second landing has to prove its silence on its own.
    me->calls.clear();
    player->offsetX = player->nextPlatform->position().x;
    HopOnto();
    ASSERT_EQ(player->landings, 2);
    // The landing is logged with no tile, and it still scores below: points come from the distance
    // and not from a note.
    EXPECT_EQ(player->landingLog.back().tile, nullptr);
    EXPECT_GT(game->score, score);
    EXPECT_TRUE(me->calls.empty());
}

TEST_F(BallTest, ALandingSendsARingOfTheThemeColourAndWithoutARingPoolOnlyScores) {
    auto* theme = GameObject::Create("Theme")->AddComponent<GameTheme>();
    // The theme is handed to the manager before the track is laid, so it takes part in the reset
    // inside Lay.
    manager->gameTheme = theme;
    auto* templ = GameObject::Create("Ring");
    templ->AddComponent<SpriteRenderer>();
    templ->AddComponent<RoundRingEffect>();
    templ->SetActive(false);
    auto* pool = GameObject::Create("RingPool")->AddComponent<Pool>();
    pool->prefab = templ;
    manager->roundRingPool = pool;
    FeedRow(10);
    Lay();
    // Read after Lay, because the reset may draw another theme and a colour taken earlier would
    // then be out of date.
    const Color colour = theme->currentGameColor;
    // With a white theme, a white ring that was never tinted could not be told from a tinted one.
    ASSERT_NE(colour, Color::white()) << "a theme of its own colour";
    player->offsetX = player->nextPlatform->position().x;
    HopOnto();
    ASSERT_EQ(player->landings, 1);
    std::vector<RoundRingEffect*> shown;
    // The search may also return rings that are waiting in the pool, so it is narrowed to those
    // that are active.
    for (RoundRingEffect* ring : FindObjectsOfType<RoundRingEffect>())
        if (ring->isActiveAndEnabled()) shown.push_back(ring);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()->pool.get(), pool) << "it goes back to the pool it came from";
    const Color tint = shown.front()->GetComponent<SpriteRenderer>()->color;
    // Red, green and blue are compared; the ring's alpha is left out.
    EXPECT_EQ((Vector3{tint.r, tint.g, tint.b}), (Vector3{colour.r, colour.g, colour.b}));

    // No ring pool: the landing is scored all the same and no ring shows.
    manager->roundRingPool = nullptr;
    // The first ring is put away by hand. If it stayed up, the final loop would take it for a ring
    // of the second landing.
    shown.front()->gameObject()->SetActive(false);
    const int score = game->score;
    player->offsetX = player->nextPlatform->position().x;
    HopOnto();
    EXPECT_EQ(player->landings, 2);
    EXPECT_GT(game->score, score);
    for (RoundRingEffect* ring : FindObjectsOfType<RoundRingEffect>()) EXPECT_FALSE(ring->isActiveAndEnabled());
}

TEST_F(BallTest, TheManagerDrivesTheHudByTheSongsProgressAndEachLanding) {
    auto* hud = GameObject::Create("HUD")->AddComponent<Tarnwick::GameUI>();
    hud->scoreText = GameObject::Create("Score")->AddComponent<Text>();
    hud->progressStar = GameObject::Create("Progress")->AddComponent<RectTransform>();
    // The height of 40 is there to show that the bar's progress changes its width and leaves the
    // height alone.
    hud->progressStar->sizeDelta = {0, 40};
    hud->star1 = GameObject::Create("Star1");
    hud->star2 = GameObject::Create("Star2");
    hud->star3 = GameObject::Create("Star3");
    hud->loadingTextObj = GameObject::Create("Loading");
    manager->gameUI = hud;
    // With an end time of 40 the stars come at 10, 20 and 30.
    music->currentSong->endTime = 40.0f;
    FeedRow(10);
    Lay();
    // A star for each quarter of the song; the bar is its full width times the share played.
    struct Case {
        float now;
        float width;
        std::vector<bool> stars;
    };
    // At 9 the share is 9 / 40 = 0.225, so the bar is about 262 of 1165 wide and has no star; at
    // exactly 10 the first star is on. At 50 the song is over, and the width stays at 1165 instead
    // of growing with the time.
    const Case cases[] = {{0.0f, 0.0f, {false, false, false}},  {9.0f, 1165.0f * 0.225f, {false, false, false}},
                          {10.0f, 1165.0f * 0.25f, {true, false, false}}, {25.0f, 1165.0f * 0.625f, {true, true, false}},
                          {39.0f, 1165.0f * 0.975f, {true, true, true}},  {50.0f, 1165.0f, {true, true, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        // The manager reads the music time once a frame, so one frame has to pass before the bar
        // is checked.
        music->now = c.now;
        Frames(1);
        EXPECT_NEAR(hud->progressStar->sizeDelta.x, c.width, 1e-2f);
        EXPECT_EQ(hud->progressStar->sizeDelta.y, 40.0f);
        EXPECT_EQ((std::vector<bool>{hud->star1->activeSelf(), hud->star2->activeSelf(), hud->star3->activeSelf()}),
                  c.stars);
    }
    EXPECT_EQ(manager->star, 3);
    // A landing shows the game's new score; a new play starts the HUD over.
    player->offsetX = player->nextPlatform->position().x;
    HopOnto();
    // A score of 0 would match a text that was never updated, so it is ruled out first.
    ASSERT_GT(game->score, 0);
    EXPECT_EQ(hud->scoreText->text, std::to_string(game->score));
    // The time goes back before the replay; otherwise the song would still count as played to its
    // end and the bar could fill again.
    music->now = 0.0f;
    manager->Replay();
    EXPECT_EQ(hud->scoreText->text, "0");
    EXPECT_FALSE(hud->star1->activeSelf());
    EXPECT_EQ(hud->progressStar->sizeDelta.x, 0.0f);
}

TEST_F(BallTest, PauseAndRevivalPutTheBallBackOnThePlatformItLastLeft) {
    FeedRow(10);
    Lay();
    player->StartMoving();
    // One full hop first, so the platform to go back to is one the ball landed on during play.
    HopOnto();
    Transform* left = player->currentPlatform.get();
    // Half way to the next one, in the air, steered aside.
    player->MoveForward((player->nextPlatform->position().z - left->position().z) / 2 / player->SpeedMoving);
    player->offsetX = 3.0f;
    player->UpdateJump();
    // Makes sure the ball really is in the air; on the ground the revival would have less to put
    // right.
    ASSERT_GT(ball->transform()->localPosition().y, 0.0f);
    // A time that belongs to no platform here, so the rewind to the platform's own timePlay can be
    // seen.
    music->now = 42.0f;
    player->Revive();
    EXPECT_FALSE(player->isMoving);
    // Position and offset are compared exactly: they are copied from the platform and not
    // approached step by step.
    EXPECT_EQ(runner->transform()->position().z, left->position().z);
    EXPECT_EQ(player->offsetX, left->position().x);
    EXPECT_EQ(ball->transform()->localPosition(), (Vector3{left->position().x, 0.0f, 0.0f}));
    EXPECT_EQ(music->now, left->gameObject()->GetComponent<Platform>()->timePlay);
    // A kinematic body ignores gravity, so the ball rests on the platform until play goes on.
    EXPECT_TRUE(player->ballBody->isKinematic());
}

TEST_F(BallTest, StoppingLetsTheBallFlyOffUnderPhysics) {
    FeedRow(5);
    Lay();
    player->StartMoving();
    // World positions are used here because physics moves the ball away from its parent.
    const Vector3 before = ball->transform()->position();
    player->StopMoving();
    EXPECT_FALSE(player->isMoving);
    // Turning the kinematic flag off hands the ball to physics. It must keep its forward speed,
    // more than 1 unit in half a second, while gravity pulls it down.
    EXPECT_FALSE(player->ballBody->isKinematic());
    RunFor(0.5);
    EXPECT_GT(ball->transform()->position().z, before.z + 1.0f);
    EXPECT_LT(ball->transform()->position().y, before.y);
}

TEST_F(BallTest, SpeedComesFromTheLevelTheSongAndTheBoosts) {
    music->currentSong->speedMultiple = 1.2f;
    player->ChangeSpeed();
    // 18 divided by the song's 1.2 leaves a level speed of 15. The level's offset of 5 below
    // raises that to 20, which gives 24 before the boost factor.
    EXPECT_FLOAT_EQ(player->SpeedMoving, 18.0f);
    EXPECT_FLOAT_EQ(generator->ballSpeed, 18.0f) << "the track is laid at the ball's speed";
    data->offsetSpeed = 5.0f;
    BoostState::SetActive(BoostType::SpeedUp, true);
    player->ChangeSpeed();
    EXPECT_FLOAT_EQ(player->SpeedMoving, 20.0f * 1.2f * BoostState::GetSpeedScoreFactor());
    // If the factor were 1, the line above would hold with or without the boost.
    EXPECT_NE(BoostState::GetSpeedScoreFactor(), 1.0f);
}

TEST_F(BallTest, SteeringClosesFortyPercentAFrameAndStopsAtFive) {
    auto* eye = GameObject::Create("Camera");
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographic = false;
    camera->fieldOfView = TrackCamera::FIELD_OF_VIEW;
    eye->transform()->setPosition({0.0f, TrackCamera::HEIGHT, -TrackCamera::BACK});
    eye->transform()->setRotation(Quaternion::Euler(TrackCamera::PITCH, 0.0f, 0.0f));
    auto* floor = GameObject::Create("Ground");
    floor->layer = LayerMask::NameToLayer(GROUND_LAYER);
    // The slab is 0.1 thick and centred at -0.05, so its top is at y 0, the height for which
    // ScreenOfGround works out its points.
    floor->transform()->setPosition({0.0f, -0.05f, 0.0f});
    floor->AddComponent<BoxCollider>()->size = {200.0f, 0.1f, 400.0f};
    player->mainCamera = camera;
    game->gameState = GameState::PLAYING;
    player->StartMoving();
    // The forward motion is switched off again after the start. The runner stays where it is, and
    // the finger's ground point does not drift while steering goes on.
    player->isMoving = false;
    player->sensitivity = 1.0f;
    struct Case {
        float finger;
        float limit;
    };
    for (const Case c : {Case{2.0f, 2.0f}, Case{10.0f, 5.0f}, Case{-3.0f, -3.0f}}) {
        SCOPED_TRACE(c.finger);
        player->offsetX = 0.0f;
        // Follows the same rule as the player, step by step. For a finger at 2 it goes 0.8, 1.28,
        // 1.568; for a finger at 10 it goes 4, then 6.4 cut to 5.
        float expected = 0.0f;
        for (int frame = 0; frame < 30; ++frame) {
            Input::InjectMouseMove(ScreenOfGround(*camera, c.finger), Time::realtimeSinceStartupAsDouble());
            Frames(1);
            expected += (c.finger - expected) * Player::STEER_FOLLOW;
            expected = std::clamp(expected, -5.0f, 5.0f);
            ASSERT_NEAR(player->offsetX, expected, 1e-2f) << "frame " << frame;
        }
        // After 30 frames 0.6 to the power of 30 of the way is left, far below the tolerance, so
        // the ball has arrived at the finger or at the limit of 5.
        EXPECT_NEAR(player->offsetX, c.limit, 1e-2f);
    }
    // A press and a release in one frame: no drag goes on.
    const double now = Time::realtimeSinceStartupAsDouble();
    // Both events carry times inside the same frame, so the frame sees the press and its release
    // together. The release has to win.
    Input::InjectMouseButton(0, true, ScreenOfGround(*camera, 1.0f), now + 0.001);
    Input::InjectMouseButton(0, false, ScreenOfGround(*camera, 1.0f), now + 0.002);
    Frames(1);
    EXPECT_FALSE(player->isDragging);
    const float still = player->offsetX;
    Input::InjectMouseMove(ScreenOfGround(*camera, 4.0f), Time::realtimeSinceStartupAsDouble());
    Frames(2);
    EXPECT_EQ(player->offsetX, still);
    // Off the ground the pointer steers nothing.
    floor->SetActive(false);
    // Dragging is forced on, which leaves the absent ground as the one reason for the ball to stay
    // where it is.
    player->isDragging = true;
    Input::InjectMouseMove(ScreenOfGround(*camera, -4.0f), Time::realtimeSinceStartupAsDouble());
    Frames(2);
    EXPECT_EQ(player->offsetX, still);
}

TEST_F(BallTest, PlayStartsTheBallOnlyOnceTheMusicPassesTheLevelStart) {
    FeedRow(5);
    Lay();
    data->startTime = 2.0f;
    music->now = 0.0f;
    manager->StartGame();
    // The music plays at once, while the ball waits for the song to reach the level's start time
    // of 2.
    EXPECT_TRUE(music->played);
    Frames(3);
    EXPECT_FALSE(player->isMoving);
    music->now = 2.0f;
    Frames(2);
    EXPECT_FALSE(player->isMoving) << "strictly past the start";
    music->now = 2.01f;
    Frames(2);
    EXPECT_TRUE(player->isMoving);
}

TEST_F(BallTest, ResetGameClearsTheCountersAndDrawsANewTheme) {
    auto* theme = GameObject::Create("Theme")->AddComponent<GameTheme>();
    manager->gameTheme = theme;
    FeedRow(10);
    // Values a fresh game would not have, so each check below shows a real reset. The round goes
    // back to 1, the others to 0.
    manager->score = 5;
    manager->round = 4;
    manager->star = 2;
    manager->isRevival = true;
    manager->InitGame();
    EXPECT_EQ(manager->score, 0);
    EXPECT_EQ(manager->round, 1);
    EXPECT_EQ(manager->star, 0);
    EXPECT_FALSE(manager->isRevival);
    // The reset also lays a full track and puts the runner at its first platform.
    EXPECT_EQ(generator->placedPlatforms.size(), static_cast<std::size_t>(generator->platformsDrawn));
    EXPECT_EQ(runner->transform()->position().z, generator->GetSpecificPlatform(0)->position().z);
    // The index starts at 0 and a draw leaves out the current theme, so the first draw cannot give
    // 0.
    EXPECT_NE(theme->currentThemeIndex, 0) << "the first theme of a scene is never theme 0";
}

TEST_F(BallTest, RandomThemeNeverRepeatsTheCurrentOne) {
    auto* theme = GameObject::Create("Theme")->AddComponent<GameTheme>();
    ASSERT_EQ(GameTheme::ThemeColors().size(), 4u);
    std::set<int> picked;
    // With even odds, the chance that one given theme of the three is not drawn in 200 tries is
    // (2/3) to the power of 200, so the exact set at the end can be asked for.
    for (int i = 0; i < 200; ++i) {
        // The current theme is set back to 2 each time, so every draw has the same three themes to
        // choose from.
        theme->currentThemeIndex = 2;
        theme->RandomTheme();
        picked.insert(theme->currentThemeIndex);
        EXPECT_EQ(theme->currentGameColor, GameTheme::ThemeColors()[static_cast<std::size_t>(theme->currentThemeIndex)]);
    }
    EXPECT_EQ(picked, (std::set<int>{0, 1, 3}));
}

TEST_F(BallTest, ThemeTweensRoadAndPlatformMaterialsAndTintsTheBackground) {
    struct Case {
        float roadAlpha;
        float expectedAlpha;
    };
    // A road alpha of 0.4 is taken as it is. The negative value is not used as an alpha, and the
    // road ends fully opaque.
    for (const Case c : {Case{0.4f, 0.4f}, Case{-1.0f, 1.0f}}) {
        SCOPED_TRACE(c.roadAlpha);
        auto* theme = GameObject::Create("Theme")->AddComponent<GameTheme>();
        auto road = std::make_shared<Material>();
        auto plate = std::make_shared<Material>();
        theme->roadShaderList.push_back(road);
        theme->platformShaderList.push_back(plate);
        auto* bg = GameObject::Create("Bg")->AddComponent<SpriteRenderer>();
        theme->bgList.emplace_back(bg->gameObject());
        theme->roadAlpha = c.roadAlpha;
        theme->tweenTime = 0.5f;
        theme->SetTheme(1);
        const Color target = GameTheme::ThemeColors()[1];
        // A fifth of the tween time: the road must not be at its target yet, which tells a tween
        // from a direct set.
        RunFor(0.1);
        EXPECT_NE(road->GetColor(Material::TINT_COLOR), GameTheme::GetColor(target, c.roadAlpha)) << "still on its way";
        // 0.7 seconds have now passed in all, beyond the 0.5 of the tween.
        RunFor(0.6);
        const Color r = road->GetColor(Material::TINT_COLOR);
        EXPECT_NEAR(r.r, target.r, 1e-4f);
        EXPECT_NEAR(r.a, c.expectedAlpha, 1e-4f);
        const Color p = plate->GetColor(Material::COLOR);
        // Platforms take the theme colour scaled by their own factor, but keep its alpha unscaled.
        EXPECT_NEAR(p.g, target.g * theme->platformColorFactor, 1e-4f);
        EXPECT_NEAR(p.a, target.a, 1e-4f);
        EXPECT_NEAR(bg->color.b, target.b, 1e-4f);
        // Removed at the end of the round so that the next one works with a single theme.
        Object::Destroy(theme->gameObject());
    }
}

TEST_F(BallTest, TheCameraFollowsItsTargetAtItsOffsetWithoutOvershooting) {
    auto* target = GameObject::Create("Target");
    auto* eye = GameObject::Create("Eye");
    eye->transform()->setPosition({0.0f, 7.0f, -9.0f});
    // The camera object is off while the component gets its target. The offset is worked out when
    // the object wakes, and by then the target has to be known.
    eye->SetActive(false);
    auto* follow = eye->AddComponent<CameraFollow>();
    follow->target = target->transform();
    eye->SetActive(true);
    EXPECT_EQ(follow->offset(), (Vector3{0.0f, 7.0f, -9.0f}));
    target->transform()->setPosition({0.0f, 0.0f, 10.0f});
    float last = eye->transform()->position().z;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        const float z = eye->transform()->position().z;
        EXPECT_GE(z, last);
        // The goal is the target's 10 plus the offset of -9, so 1. Each frame may come closer but
        // must neither pass that value nor step back.
        EXPECT_LE(z, 1.0f + 1e-4f);
        last = z;
    }
    EXPECT_NEAR(last, 1.0f, 1e-2f);
    EXPECT_NEAR(eye->transform()->position().y, 7.0f, 1e-4f);
}

TEST_F(BallTest, AStarIsCollectedOnlyByTheBall) {
    auto makeStar = [&] {
        auto* star = GameObject::Create("Star");
        star->transform()->setPosition({0.0f, 0.3f, 30.0f});
        auto* trigger = star->AddComponent<SphereCollider>();
        trigger->isTrigger = true;
        auto* effect = GameObject::Create("Sparkle");
        effect->setTag("Sparkle");
        // The effect on the star is an inactive template, so an active object with the same tag
        // must be the copy made when the star is collected.
        effect->SetActive(false);
        star->AddComponent<Star>()->collectedEffect = effect;
        return star;
    };
    // The reference turns false once the object is destroyed, which a raw pointer could not show.
    Ref<GameObject> first(makeStar());
    auto* other = GameObject::Create("Rock");
    other->transform()->setPosition({0.0f, 0.3f, 30.0f});
    // The rock overlaps the star in the same way the ball will, but has no Player tag, so the tag
    // is what the first check depends on.
    other->AddComponent<SphereCollider>();
    Frames(3);
    EXPECT_TRUE(first) << "only an object tagged Player collects it";
    // Moving the runner brings the ball along as its child, and the ball is the one with the
    // collider and the tag.
    runner->transform()->setPosition({0.0f, 0.3f, 30.0f});
    Frames(2);
    EXPECT_FALSE(first);
    GameObject* copy = nullptr;
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Sparkle"))
        if (go->activeSelf()) copy = go;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->position(), (Vector3{0.0f, 0.3f, 30.0f}));
    Ref<GameObject> played(copy);
    // Just over the three seconds the copy lives.
    RunFor(3.2);
    EXPECT_FALSE(played) << "the effect's copy goes after three seconds";
}

TEST_F(BallTest, RandomParticlesWakeOneOfTheirObjects) {
    // The choice is random, so it is repeated with fresh objects each round.
    for (int round = 0; round < 5; ++round) {
        auto* holder = GameObject::Create("Holder");
        // The holder stays off until its list is filled, because the component picks an object
        // when its holder is switched on. Woken earlier, it would find an empty list.
        holder->SetActive(false);
        auto* particles = holder->AddComponent<RadomParticles>();
        std::vector<GameObject*> list;
        for (int i = 0; i < 4; ++i) {
            auto* go = GameObject::Create("P" + std::to_string(i));
            go->SetActive(false);
            list.push_back(go);
            particles->gos.emplace_back(go);
        }
        holder->SetActive(true);
        int shown = 0;
        // Counting the active objects catches both none and more than one, whichever of the four
        // was picked.
        for (GameObject* go : list) shown += go->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
    }
}

}  // namespace
