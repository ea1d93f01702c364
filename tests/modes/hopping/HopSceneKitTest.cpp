// The ball-hopping scene's kit: the sound switch on the mixer's "Music Volume", the blip sound,
// the stored settings and best score, the menu closer, the camera shake (and its fallback to
// the main camera), the parallax follower, the spectrum bars (idle without an analyser), the
// colour picker, the mode's HUD and the video-site wrapper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioAnalysis.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Prefab.h"
#include "frame/FrameTypes.h"
#include "frame/core/Pool.h"
#include "frame/ui/RoundRingEffect.h"
#include "modes/hopping/CameraFollow.h"
#include "modes/hopping/HoppingScene.h"
#include "modes/hopping/LevelGenerator.h"
#include "modes/hopping/Player.h"
#include "modes/hopping/RegisterHopping.h"
#include "modes/hopping/TarnwickGameManager.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/RectTransform.h"
#include "modes/hopping/CameraShake.h"
#include "modes/hopping/ChangeMaterialColor.h"
#include "modes/hopping/ParallaxBackground.h"
#include "modes/hopping/SiteVideo.h"
#include "modes/hopping/SoundKit.h"
#include "modes/hopping/SpectrumEffects.h"
#include "modes/hopping/TarnwickGameController.h"
#include "modes/hopping/TarnwickGameUI.h"
#include "songs/GameStatic.h"
#include "songs/MusicController.h"
#include "songs/MusicPlayer.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;
using namespace Tarnwick;

namespace {

// Runs the scene's components in a bare engine whose mixer plays into a null device, so a test can
// pull single samples and compare levels. A test builds its objects, steps frames with Frames or
// RunFor to let start and update steps run, then reads the component's state, the mixer's
// parameters, the stored preferences or the captured log. The mixer is shared by the whole
// process, so it is reset on both sides of each test. The HUD tests extend this fixture with a
// filled-in GameUI.
class HopSceneKitTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Mixer::Get().Reset();
        engine::Mixer::Get().SetDevice(std::make_unique<engine::NullAudioDevice>(48000, false));
        // A borrowed pointer: the mixer owns the device, so this must not be used after the reset
        // in TearDown.
        device = engine::Mixer::Get().nullDevice();
    }
    void TearDown() override {
        // The mixer lets go of its device and state before the base fixture takes the engine down.
        engine::Mixer::Get().Reset();
        EngineTest::TearDown();
    }
    static float MusicDb(const SoundManager* sound) {
        // If the parameter cannot be read, 999 is returned, a level that matches no expected
        // value. The check is an EXPECT because gtest's ASSERT macros cannot be used in a function
        // that returns a value.
        float db = 999;
        EXPECT_TRUE(sound->mainMixer->GetFloat(SoundManager::MUSIC_VOLUME, db));
        return db;
    }
    engine::NullAudioDevice* device = nullptr;
};

// ---- sound and settings ----

TEST_F(HopSceneKitTest, TheStoredSoundSwitchSetsTheMixersMusicVolumeAtStart) {
    struct Case {
        const char* stored;  // nothing when null
        float db;
    };
    // A missing key counts as on. Of the stored values 1 alone means on; another number such as 7
    // is treated like 0 and gives -80 dB.
    const std::vector<Case> cases = {{nullptr, 0.0f}, {"1", 0.0f}, {"0", -80.0f}, {"7", -80.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stored ? k.stored : "none");
        // Clears the switch stored by the case before, so the null case really starts with nothing
        // stored.
        PlayerPrefs::DeleteAll();
        if (k.stored) PlayerPrefs::SetInt(SoundManager::SOUND_KEY, std::stoi(k.stored));
        GameObject* go = GameObject::Create("SoundManager");
        auto* sound = go->AddComponent<SoundManager>();
        ASSERT_TRUE(sound->mainMixer);
        // A level none of the cases expects, set before the first frame. If the manager did not
        // write the volume when it starts, the check below would read 5 dB.
        ASSERT_TRUE(sound->mainMixer->SetFloat(SoundManager::MUSIC_VOLUME, 5.0f));
        Frames(1);
        EXPECT_FLOAT_EQ(MusicDb(sound), k.db);
        // Removed at once, so the next case does not run with two sound managers.
        engine::Object::DestroyImmediate(go);
    }
}

TEST_F(HopSceneKitTest, SoundOffSilencesTheMusicRoutedThroughTheMixerAndOnBringsItBack) {
    auto* sound = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    auto* music = GameObject::Create("Music")->AddComponent<engine::AudioSource>();
    music->setOutputAudioMixerGroup(sound->musicGroup());
    // Eight equal samples, so each one-sample pull below reads the same level wherever playback
    // stands.
    music->setClip(engine::AudioClip::Create("music", std::vector<float>(8, 0.5f), 1, 48000));
    music->Play();
    sound->Sounds(false);
    EXPECT_FLOAT_EQ(MusicDb(sound), -80.0f);
    // The sample is exactly zero. As a plain gain, -80 dB is 0.0001 and would leave 0.00005 of the
    // 0.5, so the mixer treats this level as full silence.
    EXPECT_EQ(device->Pull(1)[0], 0.0f);
    sound->Sounds(true);
    EXPECT_FLOAT_EQ(MusicDb(sound), 0.0f);
    EXPECT_FLOAT_EQ(device->Pull(1)[0], 0.5f);
}

TEST_F(HopSceneKitTest, ThePlaysMusicStaysOnTheMusicGroupWhenItsPlayerIsSwapped) {
    auto* sound = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    GameObject* controllerObject = GameObject::Create("MusicController");
    controllerObject->SetActive(false);  // its own loading is not needed here
    auto* music = controllerObject->AddComponent<MusicController>();
    auto* route = GameObject::Create("Route")->AddComponent<MusicMixerRoute>();
    Frames(1);  // no controller yet: nothing to route
    route->music = music;
    auto* first = GameObject::Create("Player")->AddComponent<MusicPlayer>();
    music->musicPlayer = first;
    // The route does its work during a frame, so a newly set player is on the group only after the
    // next one.
    Frames(1);
    EXPECT_EQ(first->instSource->outputAudioMixerGroup(), sound->musicGroup());
    // Instruments and voices are two sources, and the sound switch silences the song only if both
    // go through the group.
    EXPECT_EQ(first->voiceSource->outputAudioMixerGroup(), sound->musicGroup());
    auto* second = GameObject::Create("Player2")->AddComponent<MusicPlayer>();
    music->musicPlayer = second;
    // Nobody tells the route about the swap. It looks up the controller's present player again,
    // which is how the second player gets the group as well.
    Frames(1);
    EXPECT_EQ(second->instSource->outputAudioMixerGroup(), sound->musicGroup());
    // The route still holds its reference to the controller here, so the next frame must cope with
    // a destroyed object.
    engine::Object::DestroyImmediate(controllerObject);
    Frames(1);  // the controller gone: nothing happens
}

TEST_F(HopSceneKitTest, BitSoundPlaysBlipThenThreeBlopsAndStartsOver) {
    auto* sound = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    ASSERT_TRUE(sound->SFX);
    // One-sample clips told apart by their level in the mix.
    sound->blip = engine::AudioClip::Create("blip", std::vector<float>{0.5f}, 1, 48000);
    sound->blop = engine::AudioClip::Create("blop", std::vector<float>{0.25f}, 1, 48000);
    std::vector<std::string> played;
    // The sequence is four calls long, so five calls show one full round and the blip that opens
    // the next.
    for (int i = 0; i < 5; ++i) {
        sound->BitSound();
        // Pulling one sample uses up the whole clip, so the next sound is not mixed with this one.
        const float level = device->Pull(1)[0];
        // Exact comparison works because 0.5 and 0.25 have exact binary forms. Any other level,
        // such as 0.75 for both clips at once, is recorded as a number and shows up in the failure
        // message.
        played.push_back(level == 0.5f ? "blip" : level == 0.25f ? "blop" : std::to_string(level));
    }
    EXPECT_EQ(played, (std::vector<std::string>{"blip", "blop", "blop", "blop", "blip"}));
    // The fifth call opened a new round, so the counter reads 1 again and not 5.
    EXPECT_EQ(sound->counter(), 1);
    // Without clips the counter still steps and nothing plays.
    sound->blip = sound->blop = nullptr;
    sound->BitSound();
    EXPECT_EQ(device->Pull(1)[0], 0.0f);
    EXPECT_EQ(sound->counter(), 2);
}

TEST_F(HopSceneKitTest, ASettingStartsFromItsStoredValueAndAFlipStoresItAndSwitchesTheSound) {
    auto* sound = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    struct Case {
        int stored;  // -1: nothing stored
        bool startsOn;
    };
    // Without a stored value the setting starts on, in step with the sound manager, which also
    // takes a missing key as on.
    for (const Case& k : std::vector<Case>{{-1, true}, {1, true}, {0, false}}) {
        SCOPED_TRACE(k.stored);
        PlayerPrefs::DeleteKey("Sound");
        if (k.stored >= 0) PlayerPrefs::SetInt("Sound", k.stored);
        GameObject* go = GameObject::Create("Setting");
        // Kept inactive while the name and the two objects are filled in, because the setting
        // reads the stored value under its name when it wakes.
        go->SetActive(false);
        auto* setting = go->AddComponent<Setting>();
        setting->settingName = "Sound";
        setting->on = GameObject::Create("On");
        setting->off = GameObject::Create("Off");
        // Activation wakes the setting, which loads its value and shows either the on or the off
        // object.
        go->SetActive(true);
        EXPECT_EQ(setting->isOn(), k.startsOn);
        EXPECT_EQ(setting->on->activeSelf(), k.startsOn);
        EXPECT_EQ(setting->off->activeSelf(), !k.startsOn);
        setting->ChangeSetting();
        EXPECT_EQ(setting->isOn(), !k.startsOn);
        EXPECT_EQ(setting->on->activeSelf(), !k.startsOn);
        // The fallback of -1 is neither on nor off, so a flip that stored nothing would be
        // noticed.
        EXPECT_EQ(PlayerPrefs::GetInt("Sound", -1), k.startsOn ? 0 : 1);
        // The setting was never handed the sound manager, yet its flip reaches the mixer at once,
        // without a frame in between.
        EXPECT_FLOAT_EQ(MusicDb(sound), k.startsOn ? -80.0f : 0.0f);
    }
}

TEST_F(HopSceneKitTest, TheBestScoreIsLoadedOnWakingAndSavedUnderItsKey) {
    auto* first = GameObject::Create("Saving")->AddComponent<SavingHandler>();
    EXPECT_EQ(first->bestScore, 0);
    first->bestScore = 420;
    // Nothing is stored by changing bestScore alone; the value goes to the preferences with this
    // call.
    first->SaveData();
    EXPECT_EQ(PlayerPrefs::GetInt("bestScore"), 420);
    // The second handler wakes after the save, so its score can only come from the preferences.
    auto* second = GameObject::Create("Saving2")->AddComponent<SavingHandler>();
    EXPECT_EQ(second->bestScore, 420);
}

TEST_F(HopSceneKitTest, ClosingTheMenuTriggersItsCloseAndShowsTheGameUI) {
    auto* ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
    ui->CloseMenu();  // nothing set: nothing happens
    ui->menuAnim = GameObject::Create("Menu")->AddComponent<engine::Animator>();
    ui->gameUI = GameObject::Create("GameUI");
    // Hidden first, so its being active afterwards is the work of CloseMenu.
    ui->gameUI->SetActive(false);
    ui->CloseMenu();
    EXPECT_TRUE(ui->menuAnim->IsTriggerSet("Close"));
    EXPECT_TRUE(ui->gameUI->activeSelf());
}

// ---- camera and background ----

TEST_F(HopSceneKitTest, AShakeWithoutACameraOfItsOwnTakesTheMainCameraWithAWarningAndEndsAtRest) {
    auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    // The camera is moved before the shake component exists, because the rest position is taken
    // from the camera when the component wakes.
    camera->transform()->setLocalPosition({1, 2, -10});
    // The capture has to be in place before the component is added, since the warning is logged
    // while it wakes.
    engine::LogCapture log;
    auto* shake = GameObject::Create("Shake")->AddComponent<CameraShake>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, CameraShake::NO_CAMERA_WARNING));
    ASSERT_EQ(shake->camTransform.get(), camera->transform());
    EXPECT_EQ(shake->restPosition(), (Vector3{1, 2, -10}));
    shake->Shake(0.5f);
    bool moved = false;
    // Enough frames for the half second to run out, so the checks after the loop see the shake
    // finished.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        const float away = Vector3::Distance(camera->transform()->localPosition(), shake->restPosition());
        // 30% of the way towards points at most amount x time left from rest: never further.
        EXPECT_LE(away, shake->shakeAmount * 0.5f + 1e-4f);
        moved = moved || away > 0.0f;
    }
    EXPECT_TRUE(moved);
    // The remaining time is set to exactly zero at the end, not left a fraction of a frame below
    // it.
    EXPECT_EQ(shake->shakeDuration, 0.0f);
    // The camera is put back on its rest position exactly; easing towards it would leave a small
    // remainder.
    EXPECT_EQ(camera->transform()->localPosition(), (Vector3{1, 2, -10}));
}

TEST_F(HopSceneKitTest, AShakeInASceneWithoutAnyCameraStaysStill) {
    engine::LogCapture log;
    auto* shake = GameObject::Create("Shake")->AddComponent<CameraShake>();
    EXPECT_EQ(shake->camTransform.get(), nullptr);
    // The search for a main camera fails as well, so two warnings are logged.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    shake->Shake(1.0f);
    Frames(5);
    EXPECT_GT(shake->shakeDuration, 0.0f) << "nothing to shake: the time is left as it is";
}

TEST_F(HopSceneKitTest, TheParallaxFollowsTheGameBackgroundByItsMultiplierAndNothingWithoutAGame) {
    auto* layer = GameObject::Create("Layer")->AddComponent<ParallaxBackground>();
    layer->SetValue(0.5f);
    EXPECT_FLOAT_EQ(layer->GetValue(), 0.5f);
    layer->transform()->setLocalPosition({10, 10, 0});
    Frames(2);
    // With no game to take a background from, the layer follows nothing and keeps the position it
    // was given.
    EXPECT_EQ(layer->followed(), nullptr);
    EXPECT_EQ(layer->transform()->localPosition(), (Vector3{10, 10, 0}));

    // A game appears later: its background is taken on the next frame.
    auto* statics = GameObject::Create("GameStatic")->AddComponent<GameStatic>();
    GameObject* gameObject = GameObject::Create("GameController");
    gameObject->SetActive(false);  // its own steps are not needed here
    auto* game = gameObject->AddComponent<TarnwickGameController>();
    // The background is set before the game is made known, so it is there when the layer looks for
    // it on the next frame.
    game->background = GameObject::Create("Background")->transform();
    statics->gameController = game;
    Frames(1);
    ASSERT_EQ(layer->followed(), game->background.get());
    game->background->setPosition({2, -4, 0});
    Frames(3);
    // The background's shift is scaled by 0.5 and added to the layer's own start: 10 + 2 x 0.5 =
    // 11 across and 10 - 4 x 0.5 = 8 up. Three frames give the same result as one, so the shift is
    // not added again on each frame.
    EXPECT_NEAR(layer->transform()->localPosition().x, 11.0f, 1e-4f);
    EXPECT_NEAR(layer->transform()->localPosition().y, 8.0f, 1e-4f);
    EXPECT_EQ(layer->transform()->localPosition().z, 0.0f);
}

// ---- music-driven decoration ----

TEST_F(HopSceneKitTest, WithoutAnAnalyserTheBarsStayIdle) {
    auto* effects = GameObject::Create("Spectrum")->AddComponent<SpectrumEffects>();
    GameObject* bar = GameObject::Create("Bar");
    bar->transform()->setLocalScale({1, 2, 1});
    effects->cubeList.push_back(bar);
    // The bars must keep their scale over several frames, since there is no analyser to send
    // values.
    Frames(3);
    EXPECT_FALSE(effects->listening());
    EXPECT_EQ(bar->transform()->localScale(), (Vector3{1, 2, 1}));
}

TEST_F(HopSceneKitTest, EachSpectrumEasesTheBarsTowardsTheirValuesAndEachBeatIsLogged) {
    // No source to listen to: the test raises the events.
    auto* analyser = GameObject::Create("Analyser")->AddComponent<engine::AudioAnalysis>();
    auto* effects = GameObject::Create("Spectrum")->AddComponent<SpectrumEffects>();
    effects->height = 10.0f;
    effects->width = 0.5f;
    std::vector<GameObject*> bars;
    for (int i = 0; i < 2; ++i) {
        bars.push_back(GameObject::Create("Bar"));
        bars.back()->transform()->setLocalScale({1, 2, 1});
        effects->cubeList.push_back(bars.back());
    }
    effects->cubeList.push_back(nullptr);  // a bar gone from the scene
    // The effects subscribe during this frame; an event raised earlier would reach no one.
    Frames(1);
    ASSERT_TRUE(effects->listening());
    engine::LogCapture log;
    analyser->onBeat.Invoke(1.5f);
    EXPECT_TRUE(log.Contains("Beat!!!"));
    // More values than bars, and a bar gone, are passed over.
    analyser->onSpectrum.Invoke(std::vector<float>{1.0f, 0.0f, 3.0f, 4.0f});
    // The target height is value x height, 1 x 10, and one event covers a fifth of the way there:
    // 2 + 8 x 0.2 = 3.6. Width and depth take the set width directly, without easing.
    EXPECT_EQ(bars[0]->transform()->localScale(), (Vector3{0.5f, 2 + (10 - 2) * 0.2f, 0.5f}));
    // A value of zero has a target of zero, so the bar shrinks by a fifth, from 2 to 1.6.
    EXPECT_EQ(bars[1]->transform()->localScale(), (Vector3{0.5f, 2 - 2 * 0.2f, 0.5f}));
    // Destroying the component must also remove its listener, because the analyser lives on and
    // would otherwise call into a dead object.
    engine::Object::DestroyImmediate(effects->gameObject());
    analyser->onSpectrum.Invoke(std::vector<float>{5.0f});  // no listener is left behind
    EXPECT_EQ(bars[1]->transform()->localScale(), (Vector3{0.5f, 2 - 2 * 0.2f, 0.5f}));
}

TEST_F(HopSceneKitTest, ChangeColorPicksOneOfItsColoursAndNothingWithoutAny) {
    auto* change = GameObject::Create("Change")->AddComponent<ChangeMaterialColor>();
    change->ChangeColor();  // no material
    change->targetMaterial = std::make_shared<engine::Material>();
    // A grey that is not among the colours set later, so a change made with an empty list would be
    // seen.
    change->targetMaterial->setColor({0.1f, 0.1f, 0.1f, 1});
    change->ChangeColor();  // no colours
    EXPECT_EQ(change->targetMaterial->color(), (engine::Color{0.1f, 0.1f, 0.1f, 1}));
    change->colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    std::vector<bool> seen(3, false);
    // The pick is random, so the test draws often. With three equally likely colours the chance
    // that one never comes up in 60 draws is about 3 x (2/3)^60, far below one in a billion.
    for (int i = 0; i < 60; ++i) {
        change->ChangeColor();
        // The colour is looked up by value, which proves that it is one of the list's entries and
        // also tells which one.
        const auto it = std::find(change->colors.begin(), change->colors.end(), change->targetMaterial->color());
        ASSERT_NE(it, change->colors.end());
        seen[static_cast<std::size_t>(it - change->colors.begin())] = true;
    }
    EXPECT_EQ(seen, std::vector<bool>(3, true));
}

// ---- the mode's HUD ----

class HopHudTest : public HopSceneKitTest {
protected:
    void SetUp() override {
        // The base fixture goes first, since objects can be created only once the engine is up.
        HopSceneKitTest::SetUp();
        ui = GameObject::Create("HUD")->AddComponent<Tarnwick::GameUI>();
        ui->scoreText = GameObject::Create("Score")->AddComponent<engine::Text>();
        ui->progressStar = GameObject::Create("Progress")->AddComponent<engine::RectTransform>();
        // The height of 40 is a marker: a progress update may change the width and must leave this
        // alone.
        ui->progressStar->sizeDelta = {10, 40};
        ui->star1 = GameObject::Create("Star1");
        ui->star2 = GameObject::Create("Star2");
        ui->star3 = GameObject::Create("Star3");
        ui->loadingTextObj = GameObject::Create("Loading");
    }
    std::vector<bool> StarsShown() const {
        return {ui->star1->activeSelf(), ui->star2->activeSelf(), ui->star3->activeSelf()};
    }
    Tarnwick::GameUI* ui = nullptr;
};

TEST_F(HopHudTest, ScoreProgressAndLoadingText) {
    ui->UpdateScoreUI(1234);
    EXPECT_EQ(ui->scoreText->text, "1234");
    // The bar's full width is 1165, so a half gives 582.5 and zero closes it completely.
    for (float fraction : {0.0f, 0.5f, 1.0f}) {
        ui->UpdateProgressStar(fraction);
        EXPECT_FLOAT_EQ(ui->progressStar->sizeDelta.x, 1165.0f * fraction);
        EXPECT_FLOAT_EQ(ui->progressStar->sizeDelta.y, 40.0f);
    }
    ui->HideLoadingText();
    EXPECT_FALSE(ui->loadingTextObj->activeSelf());
    ui->ShowLoadingText();
    EXPECT_TRUE(ui->loadingTextObj->activeSelf());
    // The HUD keeps its reference to the text object, so this tests a reference whose object has
    // been destroyed, not one that was never set.
    engine::Object::DestroyImmediate(ui->loadingTextObj.get());
    ui->HideLoadingText();  // the object is gone: nothing happens
    ui->Hide();
    EXPECT_FALSE(ui->gameObject()->activeSelf());
    ui->Show();
    EXPECT_TRUE(ui->gameObject()->activeSelf());
}

TEST_F(HopHudTest, TheStarsShowByCountAndTheOneJustWonPopsThroughThreeBackToOne) {
    struct Case {
        int count;
        std::vector<bool> shown;
        int pops;  // the star that pops, 0 for none
    };
    // The star that pops is the one the count has just reached. A count of 4 still shows all three
    // but pops none, since there is no fourth star.
    const std::vector<Case> cases = {
        {0, {false, false, false}, 0}, {1, {true, false, false}, 1}, {2, {true, true, false}, 2},
        {3, {true, true, true}, 3},    {4, {true, true, true}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.count);
        // The cases share one HUD, so the scales are set back to one and a star at zero afterwards
        // was put there by this call.
        for (GameObject* s : {ui->star1.get(), ui->star2.get(), ui->star3.get()}) s->transform()->setLocalScale(Vector3::one());
        ui->UpdateStarUI(k.count);
        EXPECT_EQ(StarsShown(), k.shown);
        GameObject* stars[3] = {ui->star1.get(), ui->star2.get(), ui->star3.get()};
        // Right after the call the new star has scale zero and the others keep theirs, because the
        // growth starts with the frames that follow.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(stars[i]->transform()->localScale(), i + 1 == k.pops ? Vector3::zero() : Vector3::one()) << i;
        if (k.pops == 0) continue;
        engine::Transform* popped = stars[k.pops - 1]->transform();
        RunFor(Tarnwick::GameUI::STAR_POP_SECONDS);
        // The first leg takes the star from zero to three times its size. The tolerance is wide
        // because a frame need not fall exactly on the peak.
        EXPECT_NEAR(popped->localScale().x, 3.0f, 0.25f);
        // The second leg takes as long as the first. The extra 0.05 s lets the last step finish,
        // so the scale can be compared exactly with one.
        RunFor(Tarnwick::GameUI::STAR_POP_SECONDS + 0.05);
        EXPECT_EQ(popped->localScale(), Vector3::one());
    }
}

// ---- video ----

TEST_F(HopSceneKitTest, TheVideoPlayerRemembersItsControllerPlaysTheAddressAndSeeksOnlyPastZero) {
    GameObject* go = GameObject::Create("Video");
    // Inactive until the engine's player, the wrapper and the controller are all set up, so
    // nothing wakes half configured.
    go->SetActive(false);
    auto* engineVideo = go->AddComponent<engine::VideoPlayer>();
    // With playing on awake turned off, playback seen later was started by the wrapper.
    engineVideo->playOnAwake = false;
    // Long enough for the seek to 12 s below to land inside the video.
    engineVideo->standIn.length = 120;
    auto* player = go->AddComponent<MySiteVideoPlayer>();
    // No waiting time for resolving the address, so a few frames are enough to become ready.
    player->standIn.resolveDelay = 0;
    GameObject* controllerObject = GameObject::Create("SiteVideoController");
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<SiteVideoController>();
    controller->player = player;
    go->SetActive(true);
    int errors = 0;
    player->OnSiteVideoLoadedError.AddListener([&] { ++errors; });

    player->LoadSiteVideo(controller, "https://video.example.invalid/watch?v=song");
    EXPECT_EQ(player->controller(), controller);
    EXPECT_EQ(player->count(), 0);
    EXPECT_EQ(player->siteVideoUrl, "https://video.example.invalid/watch?v=song");
    // Loading is spread over frames; the player is not expected to be ready as soon as the load
    // call returns.
    Frames(10);
    ASSERT_TRUE(player->isReady());
    EXPECT_TRUE(engineVideo->isPlaying());
    player->Pause();
    player->Play(12.0f);
    Frames(3);
    // The clock has run on for three frames since the seek, which the tolerance of 0.2 s allows
    // for.
    EXPECT_NEAR(engineVideo->time(), 12.0, 0.2);
    EXPECT_TRUE(engineVideo->isPlaying());
    player->Pause();
    player->Play(0.0f);  // no seek back to the start
    Frames(1);
    // A seek to zero would read close to 0 here. Playback goes on from about 12 s instead, so a
    // start time of zero means resume.
    EXPECT_GT(engineVideo->time(), 11.9);
    EXPECT_EQ(errors, 0);

    EXPECT_EQ(engineVideo->url, "https://video.example.invalid/watch?v=song");

    // A failed load is passed on as the player's own error event.
    GameObject* other = GameObject::Create("Video2");
    other->AddComponent<engine::VideoPlayer>()->playOnAwake = false;
    auto* failing = other->AddComponent<MySiteVideoPlayer>();
    failing->standIn.resolveDelay = 0;
    failing->standIn.loadError = "gone";
    int failed = 0;
    failing->OnSiteVideoLoadedError.AddListener([&] { ++failed; });
    failing->LoadSiteVideo(controller, "https://video.example.invalid/watch?v=other");
    Frames(5);
    // Exactly one event for one failed load, although several frames pass.
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(failing->isReady());
}

}  // namespace

namespace {

// ---- templates of the ball and its scene pieces ----

// A template sets the ball's, the track's, the scene manager's and the physics pieces' fields;
// what it does not name keeps its default, and an unknown layer name is left out of its mask.
TEST_F(HopSceneKitTest, ATemplateSetsTheFieldsOfTheBallItsPhysicsAndTheSceneManager) {
    // The template names its component types as text, so both sets of types are registered before
    // it is instantiated.
    RegisterFrameTypes();
    RegisterHoppingTypes();
    // A reference gives an object's name and the component wanted on it. An empty name means the
    // object that holds the reference, as with the manager's player. The root refers to children
    // listed further down, so references can be resolved only after the whole tree exists.
    const nlohmann::json j = R"({
      "name": "Rig",
      "components": [
        {"type": "Tarnwick.Player", "SpeedMoving": 12.5, "jumpHeigh": 6, "groundLayer": ["Ground", "NoSuchLayer"],
         "platformLayer": 24, "jumpingPart": {"ref": "Ball", "component": "Transform"}, "ballBody": {"ref": "Ball", "component": "Rigidbody"},
         "mainCamera": {"ref": "Eye", "component": "Camera"},
         "levelGenerator": {"ref": "Track", "component": "Tarnwick.LevelGenerator"}},
        {"type": "Tarnwick.TarnwickGameManager", "player": {"ref": "", "component": "Tarnwick.Player"},
         "levelGenerator": {"ref": "Track", "component": "Tarnwick.LevelGenerator"},
         "roundRingPool": {"ref": "Rings", "component": "Pool"}}
      ],
      "children": [
        {"name": "Ball", "components": [
          {"type": "SphereCollider", "radius": 0.7, "center": [0, 0.1, 0], "isTrigger": true},
          {"type": "Rigidbody", "mass": 2, "useGravity": false, "isKinematic": true, "velocity": [0, 0, 3]}]},
        {"name": "Plate", "components": [{"type": "BoxCollider", "size": [2, 0.2, 3]}]},
        {"name": "Eye", "components": [{"type": "Camera"},
          {"type": "Tarnwick.CameraFollow", "target": {"ref": "Ball", "component": "Transform"},
           "smoothDamp": 0.25}]},
        {"name": "Track", "components": [{"type": "Tarnwick.LevelGenerator", "platformsDrawn": 5,
                                          "platformTurnStep": 0.75}]},
        {"name": "Rings", "components": [{"type": "Pool", "startAmount": 0, "prefab": "Ring"},
                                         {"type": "RoundRingEffect", "time": 1.5}]},
        {"name": "Ring", "active": false}
      ]
    })"_json;
    GameObject* rig = engine::Instantiate(*engine::Prefab::FromJson(j, "Prefabs/rig"));
    ASSERT_NE(rig, nullptr);
    auto* ball = rig->GetComponent<Tarnwick::Player>();
    ASSERT_NE(ball, nullptr);
    GameObject* part = rig->transform()->Find("Ball")->gameObject();
    EXPECT_EQ(ball->SpeedMoving, 12.5f);
    EXPECT_EQ(ball->jumpHeigh, 6.0f);
    EXPECT_EQ(ball->baseSize, 1.0f) << "a default the template leaves alone";
    // The mask equals that of the known layer alone: the unknown name adds no bit and does not
    // spoil the rest.
    EXPECT_EQ(ball->groundLayer, engine::LayerMask::GetMask({Tarnwick::GROUND_LAYER}));
    // A mask may also be written as a number, which is taken over unchanged.
    EXPECT_EQ(ball->platformLayer, 24);
    EXPECT_EQ(ball->jumpingPart.get(), part->transform());
    EXPECT_EQ(ball->ballBody.get(), part->GetComponent<engine::Rigidbody>());
    EXPECT_EQ(ball->mainCamera.get(), rig->transform()->Find("Eye")->GetComponent<engine::Camera>());
    auto* track = rig->transform()->Find("Track")->GetComponent<Tarnwick::LevelGenerator>();
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(ball->levelGenerator.get(), track);
    EXPECT_EQ(track->platformsDrawn, 5);
    EXPECT_EQ(track->platformTurnStep, 0.75f);

    auto* manager = rig->GetComponent<Tarnwick::TarnwickGameManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->player.get(), ball);
    EXPECT_EQ(manager->levelGenerator.get(), track);
    GameObject* rings = rig->transform()->Find("Rings")->gameObject();
    // Checked before the lines below read through it, so a reference that was not resolved fails
    // the test without a crash.
    ASSERT_NE(manager->roundRingPool.get(), nullptr);
    EXPECT_EQ(manager->roundRingPool.get(), rings->GetComponent<Pool>());
    // The pool's prefab is written as a plain name and leads to the inactive child of that name in
    // the same rig.
    EXPECT_EQ(manager->roundRingPool->prefab.get(), rig->transform()->Find("Ring")->gameObject());
    EXPECT_EQ(manager->roundRingPool->startAmount, 0);
    EXPECT_EQ(rings->GetComponent<RoundRingEffect>()->time, 1.5f);

    const auto* sphere = part->GetComponent<engine::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->radius, 0.7f);
    EXPECT_EQ(sphere->center, (engine::Vector3{0, 0.1f, 0}));
    EXPECT_TRUE(sphere->isTrigger);
    const auto* box = rig->transform()->Find("Plate")->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, (engine::Vector3{2, 0.2f, 3}));
    // The template says nothing about this plate being a trigger, so it stays a solid collider,
    // unlike the ball.
    EXPECT_FALSE(box->isTrigger);
    const auto* body = part->GetComponent<engine::Rigidbody>();
    EXPECT_EQ(body->mass, 2.0f);
    EXPECT_FALSE(body->useGravity);
    EXPECT_TRUE(body->isKinematic());
    // The velocity is kept even though the same template makes the body kinematic.
    EXPECT_EQ(body->velocity(), (engine::Vector3{0, 0, 3}));
    const auto* follow = rig->transform()->Find("Eye")->GetComponent<Tarnwick::CameraFollow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->target.get(), part->transform());
    EXPECT_EQ(follow->smoothDamp, 0.25f);
}

// The physics pieces made from a template behave as their fields say: a sphere of the
// template's radius is found by an overlap test on its layer.
TEST_F(HopSceneKitTest, ATemplatesColliderAnswersQueriesWithItsOwnShape) {
    const nlohmann::json j = R"({"name": "Plate", "components": [{"type": "BoxCollider", "size": [4, 0.2, 4],
                                                                   "center": [0, -0.1, 0]}]})"_json;
    GameObject* plate = engine::Instantiate(*engine::Prefab::FromJson(j, "Prefabs/plate"));
    ASSERT_NE(plate, nullptr);
    // The template names no layer, so it is set on the finished object. The query below filters by
    // layer and would pass over the plate otherwise.
    plate->layer = engine::LayerMask::NameToLayer(Tarnwick::PLATFORM_LAYER);
    const int mask = engine::LayerMask::GetMask({Tarnwick::PLATFORM_LAYER});
    struct Case {
        float x;
        bool found;
    };
    // The box reaches 2 to each side: a ball of radius 0.5 touches it up to x 2.5.
    for (const Case& c : {Case{0.0f, true}, Case{2.3f, true}, Case{2.7f, false}}) {
        SCOPED_TRACE(c.x);
        // The box's top lies at y 0, since its centre is at -0.1 and it is 0.2 high, and the
        // ball's centre is 0.3 above that. At x 2.3 the nearest edge is 0.3 away in both
        // directions, about 0.42 in all and within the radius of 0.5. At x 2.7 the sideways gap of
        // 0.7 alone is too much. No frame runs before the query, so a new collider answers at
        // once.
        EXPECT_EQ(engine::Physics::CheckSphere({c.x, 0.3f, 0.0f}, 0.5f, mask), c.found);
    }
}

}  // namespace
