// The in-game HUD: the score line's two formats and their numbers, the count-down's four steps,
// the choice of revival panel, the revival ad's three endings, the pause panel and time scale,
// the game-over panel (default entrance, custom animation, missing panel), the stage's
// value-change handlers, and a HUD with nothing set.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/AdsSdk.h"
#include "engine/ui/UI.h"
#include "frame/core/BoostState.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/CommonPopup.h"
#include "frame/ui/SettingController.h"
#include "gameplay/assists/AutoPlaySkill.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/screens/GameOverController.h"
#include "gameplay/screens/GameUI.h"
#include "gameplay/screens/GameValueChangeEventHandler.h"
#include "gameplay/screens/IntroData.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/stage/MapData.h"
#include "services/AdsManager.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "songs/MusicTimeBar.h"
#include "songs/Song.h"
#include "support/AdsStandIn.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::ads::AdEnding;
using engine::ads::AdKind;
using engine::ads::AdsSdk;

namespace {

// A play that records the calls the HUD and its panels make.
class RecordingGame : public GameController {
public:
    // Holds the calls in the order they were made, so a test can check sequence and repetition
    // with one comparison.
    std::vector<std::string> calls;
    // This and the other overrides do not call the base class: a request from the HUD is noted and
    // changes nothing in the play. What the tests see afterwards is therefore the HUD's own doing.
    void gameOver() override { calls.push_back("gameOver"); }
    // The argument is written into the entry, so a revival at half health cannot pass for one at
    // full health.
    void Revival(bool half) override { calls.push_back(half ? "Revival(half)" : "Revival(full)"); }
    void CheckAndShowRevivalPopup() override { calls.push_back("CheckAndShowRevivalPopup"); }
    void PauseGame() override { calls.push_back("PauseGame"); }
    void ResumeGame() override { calls.push_back("ResumeGame"); }
    void GoToHome() override { calls.push_back("GoToHome"); }
};

// Music whose time and tempo the test sets.
class FixedMusic : public MusicController {
public:
    float time = 0;
    // Returns the set value and does not advance with the frames, so a test can place the play at
    // an exact moment of the song.
    float GetCurrentTimePlay() override { return time; }
};

// Fixture with a HUD that has a score text and little else. Panels, sprites and ads are added by
// each test, so whatever a test leaves out is also a check that the HUD copes without it.
class GameHudTest : public testsupport::EngineTest {
protected:
    LevelController* level = nullptr;
    RecordingGame* game = nullptr;
    FixedMusic* music = nullptr;
    GameUI* ui = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        auto* levelObject = GameObject::Create("level");
        // Switched off before the component is added, like the game and the music below, so the
        // controller does not start up by itself. The static ins is set by hand for the same
        // reason.
        levelObject->SetActive(false);
        level = levelObject->AddComponent<LevelController>();
        LevelController::ins = level;
        level->gameMode = GameMode::FreePlay;
        auto* gameObject = GameObject::Create("game");
        gameObject->SetActive(false);  // no loading routine: the test sets the play up
        game = gameObject->AddComponent<RecordingGame>();
        GameController::THIS = game;
        game->song = std::make_shared<Song>("sunrise", "sunrise", "Sunrise", "Fourlane Band", true, false, true, false);
        auto* musicObject = GameObject::Create("music");
        musicObject->SetActive(false);
        music = musicObject->AddComponent<FixedMusic>();
        // At 120 beats a minute a beat lasts 60 / 120 = 0.5 s, the step of the count-down tests.
        music->bpm = 120;
        game->musicController = music;
        // The speed on the score line is boxSpeed divided by this value: 10 / 10 shows x1, and a
        // box speed of 15 shows x1.5.
        game->baseBoxSpeed = 10;
        game->boxSpeed = 10;
        ui = GameObject::Create("hud")->AddComponent<GameUI>();
        ui->textInfo = GameObject::Create("score")->AddComponent<engine::Text>();
        game->gameUI = ui;
    }
    void TearDown() override {
        // The static pointers are cleared before the engine is torn down, so they do not outlive
        // their objects.
        GameController::THIS = nullptr;
        LevelController::ins = nullptr;
        // Pausing sets the time scale to 0, and the value is global; a test that fails while
        // paused would otherwise freeze the next one.
        engine::Time::setTimeScale(1);
        EngineTest::TearDown();
        GameSettings::ResetToDefaults();
    }
    // Panels start switched off, so finding one active later proves that the code under test
    // opened it.
    GameObject* Hidden(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
    std::string Score() const { return ui->textInfo->text; }
};

// ------------------------------------------------------------------ score line

TEST_F(GameHudTest, TheScoreLineWritesItsNumbers) {
    struct Case {
        const char* name;
        GameUI::ScoreValues values;
        std::string expected;
    };
    // Takes the four numbers that vary. The flags for one line, bot play and auto play keep their
    // defaults and are set on the copies below.
    const auto values = [](int score, int misses, float accuracy, float speed) {
        GameUI::ScoreValues v;
        v.score = score;
        v.misses = misses;
        v.accuracy = accuracy;
        v.singer = "Fourlane Band";
        v.songName = "Sunrise";
        v.speedRate = speed;
        return v;
    };
    GameUI::ScoreValues landscape = values(0, 0, 100, 1);
    landscape.singleLine = true;
    // Score, misses and accuracy are given values that must not appear: the bot's line ends after
    // the speed.
    GameUI::ScoreValues bot = values(500, 3, 90, 1.5f);
    bot.botPlay = true;
    GameUI::ScoreValues autoPlay = values(12, 0, 100, 1);
    autoPlay.autoPlay = true;
    const Case cases[] = {
        {"start of a play", values(0, 0, 100, 1), "Fourlane Band | Sunrise | Speed:x1\nScore:0 | Misses:0 | Accuracy:100%"},
        {"thousands", values(1234567, 2, 98.5f, 1), "Fourlane Band | Sunrise | Speed:x1\nScore:1,234,567 | Misses:2 | Accuracy:98.5%"},
        {"speed 1.5", values(372, 0, 100, 1.5f), "Fourlane Band | Sunrise | Speed:x1.5\nScore:372 | Misses:0 | Accuracy:100%"},
        {"speed rounds to one decimal", values(1, 0, 99.25f, 1.25f), "Fourlane Band | Sunrise | Speed:x1.3\nScore:1 | Misses:0 | Accuracy:99.25%"},
        {"landscape free play: one line", landscape, "Fourlane Band | Sunrise | Speed:x1 | Score:0 | Misses:0 | Accuracy:100%"},
        {"bot play", bot, "BOT PLAY\nFourlane Band | Sunrise | Speed:x1.5"},
        {"auto-play skill", autoPlay, "<color=#00ff00>AUTO PLAY</color>\nFourlane Band | Sunrise | Speed:x1\nScore:12 | Misses:0 | Accuracy:100%"},
    };
    // ScoreLine is static and gets everything in the values, so the formats are checked here
    // without a play.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameUI::ScoreLine(c.values), c.expected);
    }
}

TEST_F(GameHudTest, PlacesThatAreNotArgumentsStayAsWritten) {
    // Text places are filled from the first list and number places from the second, by the same
    // index: {1:0.#} takes 2.25, shown as 2.3. {7} is past the end, {x} is not a number and the
    // last brace is not closed, so all three stay.
    EXPECT_EQ(GameUI::FillPlaces("{0} {7} {x} {1:0.#} {", {"a", "b"}, {0, 2.25}), "a {7} {x} 2.3 {");
}

TEST_F(GameHudTest, TheScoreLineFollowsThePlay) {
    // The line shows the level's score so far plus that of this play: 1,000,000 + 234,567 =
    // 1,234,567.
    level->currentScore = 1000000;
    game->score = 234567;
    ui->UpdateScoreInfo();
    EXPECT_EQ(Score(), "Fourlane Band | Sunrise | Speed:x1\nScore:1,234,567 | Misses:0 | Accuracy:100%")
        << "before the first judgement the accuracy is 100";

    level->gameMode = GameMode::FreePlayLandscape;
    level->currentScore = 0;
    game->score = 0;
    ui->UpdateScoreInfo();
    EXPECT_EQ(Score(), "Fourlane Band | Sunrise | Speed:x1 | Score:0 | Misses:0 | Accuracy:100%");

    level->gameMode = GameMode::FreePlay;
    game->boxSpeed = 15;
    ui->UpdateScoreInfo();
    EXPECT_NE(Score().find("Speed:x1.5\n"), std::string::npos) << Score();

    // The controller's own changes refresh it.
    game->boxSpeed = 10;
    // No UpdateScoreInfo is called here or in the next steps: the controller must refresh the line
    // itself, or the old numbers would still be found.
    game->updateScore(42);
    EXPECT_NE(Score().find("Score:42 |"), std::string::npos) << Score();
    game->MissNoteCore(1, 0, "");
    EXPECT_NE(Score().find("Misses:1 |"), std::string::npos) << Score();
    game->AutoPlay();
    // rfind from position 0 can match only at the start, so this checks that the line begins with
    // the prefix.
    EXPECT_EQ(Score().rfind(GameUI::AUTO_PLAY_PREFIX, 0), 0u) << Score();
    game->StopAutoPlay();
    EXPECT_EQ(Score().find("AUTO PLAY"), std::string::npos) << Score();
    // Set directly on the level, without a controller call, so here the line has to be refreshed
    // by hand.
    level->isBotPlay = true;
    ui->UpdateScoreInfo();
    EXPECT_EQ(Score(), "BOT PLAY\nFourlane Band | Sunrise | Speed:x1");
}

// A language may reorder the values: the format is translated before they go in.
TEST_F(GameHudTest, TheFormatIsTranslatedBeforeTheValuesGoIn) {
    // The key is the format with its places still empty, and the French text swaps {3} and {4}.
    // Were the values filled in first, the text to look up would differ with every score and would
    // not be found.
    TextTranslator::Instance()->LoadTextTable(
        R"({"{3} | {4} | Speed:x{5:0.#}{6}Score:{0} | Misses:{1} | Accuracy:{2}%":
              {"fr": "{4} ({3}) x{5:0.#}{6}Points:{0} Ratés:{1} Précision:{2}%"}})");
    SettingController::CurrentLanguage(3);  // French
    game->score = 1500;
    ui->UpdateScoreInfo();
    EXPECT_EQ(Score(), "Sunrise (Fourlane Band) x1\nPoints:1,500 Ratés:0 Précision:100%");
}

// ------------------------------------------------------------------ count-down

TEST_F(GameHudTest, TheDefaultCountDownStepsOnceABeatWithItsSpritesAndSounds) {
    GameObject* holder = Hidden("countdown");
    ui->gStartGameCountDown = holder;
    std::vector<GameObject*> sprites;
    // The list runs in the reverse of the order shown: index 0 is go and index 2 is ready. The
    // checks after StartGameCount hold the HUD to this order.
    for (const char* name : {"go", "set", "ready"}) {
        GameObject* s = GameObject::Create(name);
        s->transform()->SetParent(holder->transform());
        s->AddComponent<engine::Image>();
        s->SetActive(false);
        sprites.push_back(s);
        ui->listCountDown.emplace_back(s);
    }
    // No intro component was put on the holder, so the HUD has to add one itself and fill it from
    // the list and the packaged sounds.
    ui->StartGameCount();
    IntroData* intro = ui->introData.get();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->gameObject(), holder);
    EXPECT_EQ(intro->readySprite.get(), sprites[2]);
    EXPECT_EQ(intro->setSprite.get(), sprites[1]);
    EXPECT_EQ(intro->goSprite.get(), sprites[0]);
    // The packaged sounds, step 1 to 4: three, two, one, go.
    ASSERT_TRUE(intro->intro3Clip && intro->intro2Clip && intro->intro1Clip && intro->introGoClip);
    // Sound names count down while steps count up: step 1 uses intro3, and step 4 uses the go
    // sound, named intro4.
    EXPECT_EQ(intro->StepClip(1), intro->intro3Clip);
    EXPECT_EQ(intro->StepClip(2), intro->intro2Clip);
    EXPECT_EQ(intro->StepClip(3), intro->intro1Clip);
    EXPECT_EQ(intro->StepClip(4), intro->introGoClip);
    EXPECT_EQ(intro->intro3Clip->name(), "intro3");
    EXPECT_EQ(intro->introGoClip->name(), "intro4");

    // 120 bpm: a step each 0.5 s. Sampled a little into each step.
    struct Sample {
        int step;
        bool ready, set, go;
    };
    std::vector<Sample> samples;
    // Moves the samples a few frames past the start of each step, so that a small drift in time
    // cannot put one on an edge.
    Frames(3);
    // Five samples for four steps: the last falls after the end and shows that everything is
    // switched off again.
    for (int i = 0; i < 5; ++i) {
        samples.push_back({ui->countDownStep, sprites[2]->activeSelf(), sprites[1]->activeSelf(), sprites[0]->activeSelf()});
        RunFor(0.5);
    }
    EXPECT_EQ(samples[0].step, 1);
    // The first step has a sound but no sprite. Ready, set and go belong to steps 2 to 4, one at a
    // time.
    EXPECT_FALSE(samples[0].ready || samples[0].set || samples[0].go);
    EXPECT_EQ(samples[1].step, 2);
    EXPECT_TRUE(samples[1].ready);
    EXPECT_FALSE(samples[1].set || samples[1].go);
    EXPECT_EQ(samples[2].step, 3);
    EXPECT_TRUE(samples[2].set);
    EXPECT_FALSE(samples[2].ready || samples[2].go);
    EXPECT_EQ(samples[3].step, 4);
    EXPECT_TRUE(samples[3].go);
    EXPECT_FALSE(samples[3].ready || samples[3].set);
    // One beat after go: the holder and its sprites are off.
    EXPECT_EQ(samples[4].step, 0);
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_FALSE(samples[4].ready || samples[4].set || samples[4].go);
}

TEST_F(GameHudTest, ASecondCountDownReplacesTheFirst) {
    GameObject* holder = Hidden("countdown");
    ui->gStartGameCountDown = holder;
    for (int i = 0; i < 3; ++i) ui->listCountDown.emplace_back(GameObject::Create("sprite" + std::to_string(i)));
    ui->StartGameCount();
    // Steps begin at 0, 0.5, 1.0 and 1.5 s, so 1.1 s lies within the third.
    RunFor(1.1);
    ASSERT_EQ(ui->countDownStep, 3);
    ui->StartGameCount();
    // Checked with no frame in between: the restart takes effect inside the call.
    EXPECT_EQ(ui->countDownStep, 1) << "the new count-down starts over";
    // 1.6 s after the restart is within step 4. A first count-down still running would have moved
    // on to its own end by now and disturbed the step.
    RunFor(1.6);
    EXPECT_EQ(ui->countDownStep, 4) << "the first one no longer steps it";
    // 2.1 s after the restart the last beat is over, and step 0 means that no count-down runs.
    RunFor(0.5);
    EXPECT_EQ(ui->countDownStep, 0);
}

TEST_F(GameHudTest, APreviewStepsHalfASecondApartAndKeepsGo) {
    GameObject* asset = GameObject::Create("intro");
    auto* intro = asset->AddComponent<IntroData>();
    GameObject* ready = GameObject::Create("ready");
    GameObject* set = GameObject::Create("set");
    GameObject* go = GameObject::Create("go");
    auto* goImage = go->AddComponent<engine::Image>();
    intro->readySprite = ready;
    intro->setSprite = set;
    intro->goSprite = go;
    // Runs on the component alone, without the HUD. All three sprites were active until now, so
    // the preview has to hide them first.
    intro->Preview();
    EXPECT_FALSE(ready->activeSelf() || set->activeSelf() || go->activeSelf());
    // The changes come at 0.5, 1.0 and 1.5 s. The extra 0.05 s puts each check just after one of
    // them.
    RunFor(0.55);
    EXPECT_TRUE(ready->activeSelf());
    RunFor(0.5);
    EXPECT_TRUE(set->activeSelf());
    EXPECT_FALSE(ready->activeSelf());
    RunFor(0.5);
    EXPECT_TRUE(go->activeSelf());
    RunFor(2.0);
    EXPECT_TRUE(go->activeSelf()) << "no end step";
    // Go must stay fully opaque as well as active, since a faded picture would still count as
    // active.
    EXPECT_FLOAT_EQ(goImage->color.a, 1.0f);
}

// ------------------------------------------------------------------ revival

TEST_F(GameHudTest, TheRevivalPanelFollowsLaunchesMusicTimeAndTheAd) {
    struct Case {
        const char* name;
        int launches;
        bool offered;
        float musicTime;
        bool adReady;
        int dialogType;
        bool plain;
        bool offeredAfter;
    };
    // The plain panel comes first while launches are few or the music is at most 5 s in, and that
    // marks it as offered. Otherwise the ad panel needs a ready ad and dialog type 0; failing one
    // of these, the plain panel is shown without the mark. The second case shows that an earlier
    // offer also ends the plain panel's turn.
    const Case cases[] = {
        {"third launch, late in the song", 3, false, 60, true, 0, true, true},
        {"third launch, offered already: the ad panel", 3, true, 60, true, 0, false, true},
        {"fifth launch at 4 s of music", 5, false, 4, true, 0, true, true},
        {"fifth launch at 5 s of music", 5, false, 5, true, 0, true, true},
        {"fifth launch at 6 s, ad ready", 5, false, 6, true, 0, false, false},
        {"fifth launch at 6 s, no ad", 5, false, 6, false, 0, true, false},
        {"fifth launch at 6 s, other dialog type", 5, false, 6, true, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every round gets a new ad manager and new hidden panels, so a panel opened or an ad
        // loaded in one case cannot decide the next.
        AdsSdk::Reset();
        AdsManager* ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
        if (c.adReady) testsupport::ReadyAds(ads, {AdKind::RewardedInterstitial});
        ui->gReplayScreen = Hidden("plain");
        ui->gReplayAutoScreen = Hidden("auto");
        PlayerProgressStore::SetGamePlayCount(c.launches);
        // The mark is static, so it is set in every case, also to false.
        PlayerProgressStore::replayScreenShown = c.offered;
        GameSettings::REPLAY_DIALOG_TYPE = c.dialogType;
        music->time = c.musicTime;
        ui->ShowReplayScreen();
        EXPECT_EQ(ui->gReplayScreen->activeSelf(), c.plain);
        // The opposite of the plain panel: exactly one of the two may be open.
        EXPECT_EQ(ui->gReplayAutoScreen->activeSelf(), !c.plain);
        EXPECT_EQ(PlayerProgressStore::replayScreenShown, c.offeredAfter);
        // Destroyed at once and not at the end of the frame, so the next round does not start with
        // two ad managers.
        engine::Object::DestroyImmediate(ads->gameObject());
    }
}

TEST_F(GameHudTest, TheRevivalAdRevivesAtFullHealthShowsThePopupOrEndsThePlay) {
    CommonPopup* popup = nullptr;
    {
        popup = GameObject::Create("popup")->AddComponent<CommonPopup>();
        popup->container = Hidden("container");
        popup->titleText = GameObject::Create("title")->AddComponent<engine::Text>();
        popup->messageText = GameObject::Create("message")->AddComponent<engine::Text>();
    }
    struct Case {
        const char* name;
        bool adReady;
        AdEnding ending;
        std::vector<std::string> calls;
        bool popupShown;
    };
    // The three endings lead to three different outcomes. In the last one no ad is ready, so the
    // popup tells the player and the play is neither revived nor ended.
    const Case cases[] = {
        {"rewarded", true, AdEnding::RewardThenClose, {"Revival(full)"}, false},
        {"skipped", true, AdEnding::Close, {"gameOver"}, false},
        {"failed: no ad", false, AdEnding::Stay, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->calls.clear();
        popup->container->SetActive(false);
        AdsSdk::Reset();
        AdsManager* ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
        AdsManager::ins = ads;
        // The ending is chosen in advance, so the shown ad rewards and closes, or just closes,
        // without the test doing it.
        if (c.adReady) testsupport::ReadyAds(ads, {AdKind::Rewarded}, c.ending);
        ui->gReplayScreen = GameObject::Create("plain");
        ui->gReplayAutoScreen = GameObject::Create("auto");
        ui->ShowAdsRewardToRevival();
        // The outcome of an ad arrives some frames after it, so the calls are compared once these
        // have passed.
        Frames(5);
        EXPECT_EQ(game->calls, c.calls);
        EXPECT_EQ(popup->container->activeSelf(), c.popupShown);
        if (c.popupShown) {
            EXPECT_EQ(popup->messageText->text, "No ads or network is not available, please try again later");
        }
        // Worked out from the expected calls: the first case alone revives, and in the other two
        // the panels stay as they were.
        const bool revived = !c.calls.empty() && c.calls[0] == "Revival(full)";
        EXPECT_EQ(ui->gReplayScreen->activeSelf(), !revived) << "a revival hides both panels";
        EXPECT_EQ(ui->gReplayAutoScreen->activeSelf(), !revived);
        engine::Object::DestroyImmediate(ads->gameObject());
    }
}

TEST_F(GameHudTest, TheRevivalCheckOffersThePanelWhileRevivalsAreLeft) {
    // A controller that runs the real check.
    GameObject* other = GameObject::Create("real");
    other->SetActive(false);
    // The plain GameController, because RecordingGame replaces the very method under test. Its
    // object is switched off so that it does not start loading a song.
    auto* real = other->AddComponent<GameController>();
    real->gameUI = ui;
    ui->gReplayScreen = Hidden("plain");
    PlayerProgressStore::SetGamePlayCount(1);
    // One below the limit, the highest count at which a revival must still be offered.
    level->numRevival = GameSettings::MAX_REVIVAL_COUNT - 1;
    real->CheckAndShowRevivalPopup();
    EXPECT_TRUE(ui->gReplayScreen->activeSelf());
    EXPECT_FALSE(real->isGameOverFinal);
}

// ------------------------------------------------------------------ game over

TEST_F(GameHudTest, WithoutAGameOverPanelTheRevivalCheckRunsAtOnce) {
    // No panel is set, and the null argument means no custom animation. The play must still go on,
    // or it would hang after the last miss.
    ui->ShowGameOverScreen(nullptr);
    EXPECT_EQ(game->calls, std::vector<std::string>{"CheckAndShowRevivalPopup"});
}

TEST_F(GameHudTest, TheGameOverPanelSlidesThePictureInThenGrowsNextAndLeadsOn) {
    GameObject* panel = Hidden("gameOver");
    auto* over = panel->AddComponent<GameOverController>();
    GameObject* picture = GameObject::Create("picture");
    picture->transform()->SetParent(panel->transform());
    GameObject* next = GameObject::Create("next");
    next->transform()->SetParent(panel->transform());
    over->charSprite = picture->transform();
    over->btnNext = next->transform();
    ui->gGameOver = panel;
    ui->gReplayScreen = GameObject::Create("plain");
    GameObject* bar = GameObject::Create("bar");
    // The score text is in the same list as the bar, so the test shows that it is left out when
    // the list is hidden.
    ui->listStartGame = {bar, ui->textInfo->gameObject()};

    ui->ShowGameOverScreen(nullptr);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(ui->gReplayScreen->activeSelf());
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_TRUE(ui->textInfo->gameObject()->activeSelf()) << "the score line stays";
    // Next starts at size 0 and grows after the picture has arrived, so it cannot be seen while
    // the picture moves.
    EXPECT_FLOAT_EQ(next->transform()->localScale().x, 0.0f);
    RunFor(1.1);
    EXPECT_NEAR(picture->transform()->position().y, 0.0f, 1e-4);
    // 1.7 s in all: the picture reaches its place within the first 1.1 s, and the button then
    // grows to its final size of 0.6.
    RunFor(0.6);
    EXPECT_NEAR(next->transform()->localScale().x, 0.6f, 1e-4);

    over->OnClickNextBtn();
    // A second click on the closing panel must not ask for the revival again; the list below
    // therefore holds one entry.
    over->OnClickNextBtn();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(game->calls, std::vector<std::string>{"CheckAndShowRevivalPopup"}) << "once";
}

TEST_F(GameHudTest, ACustomGameOverAnimationTakesTheConfirmThenLeadsOnASecondLater) {
    GameObject* stage = GameObject::Create("stage");
    auto* map = stage->AddComponent<MapData>();
    game->mapData = map;
    GameObject* customObject = Hidden("custom");
    auto* custom = customObject->AddComponent<engine::Animator>();
    // The stage knows the animation as well as the HUD, which is given the same animator as the
    // argument below.
    map->animCustomGameOver = custom;
    GameObject* panel = Hidden("gameOver");
    auto* over = panel->AddComponent<GameOverController>();
    GameObject* title = GameObject::Create("title");
    title->transform()->SetParent(panel->transform());
    // The parts of the default panel. They have to disappear, or they would show together with the
    // stage's own animation.
    over->listGameOverObject = {title};
    ui->gGameOver = panel;

    ui->ShowGameOverScreen(custom);
    EXPECT_TRUE(customObject->activeSelf());
    EXPECT_EQ(over->animator.get(), custom);
    EXPECT_FALSE(title->activeSelf()) << "the default panel's objects give way";
    // With a custom animation the click does not lead on directly: it sets the Confirm trigger and
    // leaves the animation a second to play out.
    over->OnClickNextBtn();
    EXPECT_TRUE(custom->IsTriggerSet("Confirm"));
    // 0.9 s is still inside that second and 1.1 s is past it, so the two checks enclose the delay.
    RunFor(0.9);
    EXPECT_TRUE(game->calls.empty());
    RunFor(0.2);
    EXPECT_EQ(game->calls, std::vector<std::string>{"CheckAndShowRevivalPopup"});
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(customObject->activeSelf());
}

// ------------------------------------------------------------------ pause

TEST_F(GameHudTest, PauseStopsTimeAndPlayResumesAfterTheAdOrAtOnce) {
    ui->pausePanel = Hidden("pause");
    ui->OnPauseButtonClick();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(ui->pausePanel->activeSelf());
    EXPECT_EQ(game->calls, std::vector<std::string>{"PauseGame"});

    // No ad layer: the play resumes at once.
    game->calls.clear();
    // The fixture creates no ad manager, so there is nothing to wait for and the resume is
    // expected with no frame in between.
    ui->OnPauseScreenPlayButtonClick();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(ui->pausePanel->activeSelf());
    EXPECT_EQ(game->calls, std::vector<std::string>{"ResumeGame"});

    // An interstitial shows: the play resumes when it closes.
    AdsManager* ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
    AdsManager::ins = ads;
    testsupport::ReadyAds(ads, {AdKind::Interstitial});
    ui->OnPauseButtonClick();
    // Cleared after the pause, so that PauseGame is not in the list and an empty list means that
    // nothing has resumed.
    game->calls.clear();
    ui->OnPauseScreenPlayButtonClick();
    Frames(3);
    EXPECT_TRUE(game->calls.empty()) << "waits for the ad";
    testsupport::CloseShownAd();
    Frames(3);
    EXPECT_EQ(game->calls, std::vector<std::string>{"ResumeGame"});

    // The gate refuses a second ad so soon: "not shown" resumes at once.
    ui->OnPauseButtonClick();
    game->calls.clear();
    ui->OnPauseScreenPlayButtonClick();
    // No ad is closed here. If the request had opened one, the resume would still be waiting and
    // the list would be empty.
    Frames(2);
    EXPECT_EQ(game->calls, std::vector<std::string>{"ResumeGame"});
}

TEST_F(GameHudTest, ExitFromPauseGoesHomeAndClearsTheBoosts) {
    BoostState::SetActive(BoostType::Health, true);
    ui->OnPauseButtonClick();
    // The time scale is back at 1 when this returns. It has to be, since the home scene would
    // otherwise start with its time stopped.
    ui->OnPauseScreenExitButtonClick();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Only the last entry is compared, because the pause has put its own call in front.
    EXPECT_EQ(game->calls.back(), "GoToHome");
    EXPECT_FALSE(BoostState::IsActive(BoostType::Health));
}

// ------------------------------------------------------------------ around animations

TEST_F(GameHudTest, StageAnimationsHideTheHudAndItComesBackWithTheSettings) {
    GameObject* skip = Hidden("skip");
    ui->gButtonSkip = skip;
    GameObject* barObject = GameObject::Create("bar");
    // The component marks this entry as the health bar, which the HUD treats differently from the
    // score text when it comes back.
    barObject->AddComponent<HealthBar>();
    ui->listStartGame = {barObject, ui->textInfo->gameObject()};
    GameObject* tap = GameObject::Create("tap");
    game->tTapArea = tap->transform();

    ui->StartAnimation();
    EXPECT_TRUE(skip->activeSelf());
    EXPECT_FALSE(barObject->activeSelf());
    EXPECT_FALSE(ui->textInfo->gameObject()->activeSelf());
    EXPECT_FALSE(tap->activeSelf());

    // Changed while the HUD is hidden, so EndAnimation has to apply the setting as it is now and
    // not bring back what was visible before.
    SettingController::IsShowHUD(false);
    ui->EndAnimation();
    EXPECT_FALSE(skip->activeSelf());
    EXPECT_TRUE(tap->activeSelf());
    // Active again, but still at its low start position, because no frame has run to move it up.
    EXPECT_FLOAT_EQ(tap->transform()->localPosition().y, GameUI::TAP_AREA_HIDDEN_Y) << "it comes in from below";
    EXPECT_FALSE(barObject->activeSelf()) << "the health bar follows show HUD";
    EXPECT_FALSE(ui->textInfo->gameObject()->activeSelf());
    SettingController::IsShowHUD(true);
    // The setting alone changes nothing on screen; the HUD has to be asked to apply it.
    ui->ApplyHudVisibility();
    EXPECT_TRUE(barObject->activeSelf());
    EXPECT_TRUE(ui->textInfo->gameObject()->activeSelf());
    game->isTwoBrakkanMode = true;
    ui->ApplyHudVisibility();
    EXPECT_FALSE(ui->textInfo->gameObject()->activeSelf()) << "no score line in the battle mode";
}

// A stage's own time bar takes the scene's place, in the HUD's list too.
TEST_F(GameHudTest, AReplacedTimeBarTakesItsPlaceInTheHudList) {
    GameObject* stage = GameObject::Create("stage");
    auto* map = stage->AddComponent<MapData>();
    game->mapData = map;
    GameObject* parent = GameObject::Create("hudParent");
    GameObject* old = GameObject::Create("timeBar");
    old->transform()->SetParent(parent->transform());
    game->timeBar = old->AddComponent<MusicTimeBar>();
    GameObject* custom = GameObject::Create("customBar");
    custom->AddComponent<MusicTimeBar>();
    map->timeBarCustom = custom;
    GameObject* score = ui->textInfo->gameObject();
    // The old bar is second in the list, so the checks can show that the new one takes that very
    // position and the score keeps its own.
    ui->listStartGame = {score, old};
    game->ReplaceTimeBar();
    // Lets the frame end, so the old bar is really gone when the list is read; an entry still
    // pointing to it would then fail the check for null.
    Frames(1);
    ASSERT_EQ(ui->listStartGame.size(), 2u);
    EXPECT_EQ(ui->listStartGame[0].get(), score);
    GameObject* fresh = ui->listStartGame[1].get();
    ASSERT_NE(fresh, nullptr) << "the entry is the new bar, not the destroyed one";
    EXPECT_NE(fresh, custom) << "a copy of the stage's bar";
    EXPECT_NE(fresh->GetComponent<MusicTimeBar>(), nullptr);
    // The copy hangs under the old bar's parent, so it is drawn in the HUD's own hierarchy.
    EXPECT_EQ(fresh->transform()->parent(), parent->transform());
}

// ------------------------------------------------------------------ value-change handlers

TEST_F(GameHudTest, AHealthHandlerFiresOnceWhenTheValueEntersANewRange) {
    auto* handler = GameObject::Create("handler")->AddComponent<GameHealthChangeEventHandler>();
    std::vector<int> fired;
    // Three ranges that join without a gap. The last ends at 1.01, so full health, a value of
    // exactly 1, lies inside it.
    const float bounds[][2] = {{0, 0.3f}, {0.3f, 0.6f}, {0.6f, 1.01f}};
    for (int i = 0; i < 3; ++i) {
        GameValueChangeEventData& entry = handler->listEvents.emplace_back();
        entry.min = bounds[i][0];
        entry.max = bounds[i][1];
        // The index is captured by value, since i changes with the loop, while fired is shared by
        // all three listeners.
        entry.trigger.AddListener([&fired, i] { fired.push_back(i); });
    }
    // 0.9 lies in the third range, so the first change, to 0.5, is a step into another one and
    // fires entry 1.
    handler->currentValue = 0.9f;
    handler->OnGameValueChange(0.5f);
    EXPECT_EQ(fired, std::vector<int>{1});
    handler->OnGameValueChange(0.4f);
    EXPECT_EQ(fired, std::vector<int>{1}) << "still in the same range";
    // Fires nothing, and afterwards 0.1 must still count as entering a new range.
    handler->OnGameValueChange(2.0f);
    EXPECT_EQ(fired, std::vector<int>{1}) << "outside every range";
    handler->OnGameValueChange(0.1f);
    EXPECT_EQ(fired, (std::vector<int>{1, 0})) << "the next value inside a range fires it";

    // The base handler fires the range of the value every time.
    auto* base = GameObject::Create("base")->AddComponent<GameValueChangeEventHandler>();
    int baseFired = 0;
    GameValueChangeEventData& entry = base->listEvents.emplace_back();
    entry.min = 0;
    entry.max = 1;
    entry.trigger.AddListener([&baseFired] { ++baseFired; });
    base->OnGameValueChange(0.5f);
    // The same value twice, without leaving the range: this handler does not remember the last
    // value, so both calls count.
    base->OnGameValueChange(0.5f);
    EXPECT_EQ(baseFired, 2);
}

TEST_F(GameHudTest, TheControllerFeedsTheStagesActiveHandlers) {
    GameObject* stage = GameObject::Create("stage");
    auto* map = stage->AddComponent<MapData>();
    game->mapData = map;
    GameObject* barObject = GameObject::Create("bar");
    auto* bar = barObject->AddComponent<HealthBar>();
    bar->MAX_HEALTH = 30;
    // 15 of 30 is 0.5: the handlers receive health as a share of the maximum, on the scale of
    // their ranges.
    bar->currentHealth = 15;
    game->healthBar = bar;
    auto* health = GameObject::Create("health")->AddComponent<GameHealthChangeEventHandler>();
    GameObject* offObject = GameObject::Create("off");
    auto* off = offObject->AddComponent<GameHealthChangeEventHandler>();
    offObject->SetActive(false);
    auto* accuracy = GameObject::Create("accuracy")->AddComponent<GameAccuracyHandler>();
    map->listGameHealthChangeHandlers = {health, off};
    map->listGameAccuracyChangeHandlers = {accuracy};
    // A value that no share of health can have, so any update of the switched-off handler would
    // show.
    off->currentValue = -1;
    game->OnUpdateHealthBar();
    EXPECT_FLOAT_EQ(health->currentValue, 0.5f);
    EXPECT_FLOAT_EQ(off->currentValue, -1.0f) << "an inactive handler is not told";
    game->perfectCount = 1;
    game->missCount = 1;
    game->judgedNoteCount = 2;
    game->OnUpdateAccuracy();
    // Compared with the controller's own figure, so the test holds for whatever scale the accuracy
    // uses.
    EXPECT_FLOAT_EQ(accuracy->currentValue, game->GetAccuracy());
}

// ------------------------------------------------------------------ bad input

TEST_F(GameHudTest, AHudWithNothingSetDoesNothingAndDoesNotFail) {
    auto* bare = GameObject::Create("bare")->AddComponent<GameUI>();
    // The controller is given the bare HUD as well, so calls that come back from it meet the same
    // empty fields.
    game->gameUI = bare;
    bare->UpdateScoreInfo();
    bare->StartAnimation();
    bare->EndAnimation();
    bare->HideSkipButton();
    bare->ApplySetting();
    bare->StartGameCount();
    bare->ShowReplayScreen();
    bare->ShowResultScreen();
    bare->ShowWeekClearScreen();
    bare->OnPauseButtonClick();
    bare->OnPauseScreenPlayButtonClick();
    bare->OnBtnHomeClick();
    bare->OnBtnReplayClick();
    // The home and replay buttons act after a wait, so their calls are looked for once it has
    // passed.
    RunFor(0.5);
    // The pause above set the scale to 0 and the play button must undo that even without a pause
    // panel.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The first two entries are read by index next, so a shorter list has to stop the test here.
    ASSERT_GE(game->calls.size(), 2u);
    EXPECT_EQ(game->calls[0], "PauseGame");
    EXPECT_EQ(game->calls[1], "ResumeGame") << "no ad layer: the play resumes at once";
    // The home and replay buttons still lead on after the wait.
    EXPECT_NE(std::find(game->calls.begin(), game->calls.end(), "GoToHome"), game->calls.end());
    // With no controller either: nothing is written and nothing fails.
    GameController::THIS = nullptr;
    // What remains must also work when the static controller is null, as it is before a play is
    // set up.
    bare->UpdateScoreInfo();
    bare->ShowGameOverScreen(nullptr);
    bare->StartAnimation();
    bare->EndAnimation();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
