/*
 * Drives the play scene's HUD: the score line, the elements hidden around stage animations, the
 * count-down, and the panels for pause, revival, game over and results. Most methods look up the
 * current GameController through Game() at the moment of use and do nothing, or use a default,
 * when it is missing. listStartGame is the shared set of HUD objects: StartAnimation and the end
 * screens hide it, and ApplyHudVisibility brings it back according to the settings. Coroutines and
 * ad callbacks run later, so they hold Refs or look objects up again.
 */
#include "gameplay/screens/GameUI.h"

#include <charconv>
#include <cmath>

#include "engine/animation/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/BoostState.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameMode.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/AlphaLoading.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "frame/text/TextUtils.h"
#include "frame/ui/CommonPopup.h"
#include "frame/ui/ExitGamePopup.h"
#include "engine/input/Input.h"
#include "frame/ui/FpsCounter.h"
#include "frame/ui/SettingController.h"
#include "gameplay/assists/AutoPlaySkill.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/screens/GameOverController.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/stage/MapData.h"
#include "services/AdsManager.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "songs/MusicTimeBar.h"
#include "songs/Song.h"

namespace {

GameController* Game() { return GameController::THIS.get(); }

AdsManager* Ads() { return AdsManager::ins.get(); }

void HideBanner() {
    if (AdsManager* ads = Ads()) ads->hideBannerView();
}

// An empty Ref is ignored, so callers can pass optional scene objects without testing them.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

void EndOverlay() {
    if (AlphaLoading* fade = AlphaLoading::Current()) fade->EndLoading(AdsManager::FADE_SECONDS);
}

std::string Translated(const std::string& english) {
    TextTranslator* translator = TextTranslator::Instance();
    return translator ? translator->GetCurrentLanguageTextByContentDefault(english) : english;
}

// Looks the text up by id, with the English text as the fallback handed to the translator; without
// a translator the English text is returned as it is.
std::string TranslatedById(const std::string& id, const std::string& english) {
    TextTranslator* translator = TextTranslator::Instance();
    return translator ? translator->GetCurrentLanguageText(id, english) : english;
}

// The speed the tiles scroll at against the speed the play started with (the song's speed for
// its difficulty), so a play that never changed its speed reads x1.
float SpeedRateOf(const GameController* game) {
    if (!game) return 1.0f;
    // With a start speed of 8 and a box speed of 12 the rate is 1.5. A start speed of 0 or less
    // can't be divided by, so the controller's own rate is used.
    const float start = game->GetStartSpeed();
    return start > 0.0f ? game->boxSpeed / start : game->GetSpeedRate();
}

float MusicTime(GameController* game) {
    if (!game) return 0;
    // The music controller's play time takes precedence; the controller's stored time is used only
    // when there is none.
    if (MusicController* music = game->musicController.get()) return music->GetCurrentTimePlay();
    return game->currentTimeMusic;
}

// Full opacity, then a fade to 0 over the beat: a stage sprite fades linearly and stays
// active, a default (UI image) sprite eases in and out and goes when the fade ends.
void FlashSprite(engine::GameObject* sprite, bool stage, float seconds) {
    if (!sprite) return;
    // A sprite renderer is tried before a UI graphic. An object with neither is left unchanged.
    if (auto* renderer = sprite->GetComponent<engine::SpriteRenderer>()) {
        renderer->color.a = 1;
        auto tween = engine::Tweens::Fade(renderer, 0, seconds);
        if (!stage) tween->SetEase(engine::Ease::InOutCubic);
        // The fade ends a beat later, so the callback keeps a Ref instead of the raw pointer.
        engine::Ref<engine::GameObject> ref(sprite);
        if (!stage) tween->OnComplete([ref] { SetActive(ref, false); });
        return;
    }
    if (auto* graphic = sprite->GetComponent<engine::Graphic>()) {
        graphic->color.a = 1;
        auto tween = engine::Tweens::Fade(graphic, 0, seconds);
        if (!stage) {
            tween->SetEase(engine::Ease::InOutCubic);
            engine::Ref<engine::GameObject> ref(sprite);
            tween->OnComplete([ref] { SetActive(ref, false); });
        }
    }
}

}  // namespace

GameUI::GameUI() {
    // Registers the handlers that can be called by message name. The static guard makes this
    // happen once, however many instances are built.
    static const bool registered = [] {
        using engine::Messages;
        Messages::Register<GameUI>("OnPauseButtonClick", &GameUI::OnPauseButtonClick);
        Messages::Register<GameUI>("OnPauseScreenPlayButtonClick", &GameUI::OnPauseScreenPlayButtonClick);
        Messages::Register<GameUI>("OnPauseScreenExitButtonClick", &GameUI::OnPauseScreenExitButtonClick);
        Messages::Register<GameUI>("OnBtnHomeClick", &GameUI::OnBtnHomeClick);
        Messages::Register<GameUI>("OnBtnReplayClick", &GameUI::OnBtnReplayClick);
        Messages::Register<GameUI>("ShowAdsRewardToRevival", &GameUI::ShowAdsRewardToRevival);
        Messages::Register<GameUI>("ShowResultScreen", &GameUI::ShowResultScreen);
        Messages::Register<GameUI>("ShowWeekClearScreen", &GameUI::ShowWeekClearScreen);
        Messages::Register<GameUI>("ApplySetting", &GameUI::ApplySetting);
        Messages::Register<GameUI>("HideSkipButton", &GameUI::HideSkipButton);
        return true;
    }();
    (void)registered;
}

void GameUI::Awake() { ApplyHudVisibility(); }

void GameUI::Start() {
    if (engine::GameObject* skip = gButtonSkipTutorial.get()) {
        const LevelController* level = LevelController::ins;
        const GameController* game = Game();
        // The skip button shows only when the tutorial song is played in story mode; either
        // condition alone hides it.
        const bool tutorial = game && game->songID == Song::TutorialId && level &&
                              level->gameMode == GameMode::StoryMode;
        skip->SetActive(tutorial);
    }
    if (PlayerProgressStore::isPlayingTutorial) SetActive(buttonPause, false);
}

void GameUI::Update() {
    // The back key acts as the pause button, but only if nobody else has taken the press.
    if (!engine::Input::GetKeyDown(ExitGamePopup::BackKey) || ExitGamePopup::IsBackKeyTaken()) return;
    const GameController* game = Game();
    engine::GameObject* pause = buttonPause.get();
    if (!game || !game->isPlaying() || !pause || !pause->activeInHierarchy()) return;
    // With the pause panel already open the press is left untaken, so pausing can't be triggered
    // twice.
    if (pausePanel && pausePanel->activeSelf()) return;
    ExitGamePopup::BackKeyTaken();
    // A real Button is clicked so that the key follows the same path as a tap; the direct call
    // covers an object without one.
    if (auto* button = pause->GetComponent<engine::Button>()) button->Click();
    else OnPauseButtonClick();
}

// ------------------------------------------------------------------ score line

std::string GameUI::PlainNumber(double value, int decimals) {
    // Rounds to at most the given decimals and drops trailing zeros: 99.50 with two decimals gives
    // "99.5", and 100 gives "100".
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    // Negative zero compares equal to 0, so this assignment replaces it with positive zero. For
    // example, -0.04 with one decimal rounds to -0.
    if (rounded == 0) rounded = 0;  // no "-0"
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
    // A number too long for the buffer comes out as "0".
    if (ec != std::errc()) return "0";
    std::string text(buffer, end);
    // Zeros are stripped only when there is a decimal point; otherwise 100 printed with no
    // decimals would shrink to "1".
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    return text;
}

std::string GameUI::FillPlaces(const std::string& pattern, const std::vector<std::string>& args,
                               const std::vector<double>& numbers) {
    // Copies the pattern and replaces places such as {2} or {5:0.#} by index. Inserted text is not
    // scanned again, so a brace in a song name stays a plain character.
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        const size_t close = pattern.find('}', i);
        if (close == std::string::npos) {
            // A brace that is never closed ends the scan, and the rest of the pattern is copied
            // unchanged.
            out += pattern.substr(i);
            break;
        }
        const std::string place = pattern.substr(i + 1, close - i - 1);
        const size_t colon = place.find(':');
        // Without a colon, find gives npos and substr takes the whole place, so {2} and {2:0.#}
        // both yield the index text "2".
        const std::string indexText = place.substr(0, colon);
        int index = -1;
        const auto [p, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The whole index text must be a number within args: {}, {1a}, {-1} and, with seven
        // arguments, {7} all stay in the output.
        if (ec != std::errc() || p != indexText.data() + indexText.size() || index < 0 ||
            index >= static_cast<int>(args.size())) {
            // Not a place of ours: kept as written.
            out += pattern.substr(i, close - i + 1);
        } else if (colon != std::string::npos && place.substr(colon + 1) == "0.#" &&
                   index < static_cast<int>(numbers.size())) {
            // The number is formatted afresh from its raw value: 1.25 becomes "1.3", whatever args
            // holds at that index.
            out += PlainNumber(numbers[index], 1);
        } else {
            // Any other format after the colon is ignored and the prepared text is used.
            out += args[index];
        }
        i = close + 1;
    }
    return out;
}

std::string GameUI::ScoreLine(const ScoreValues& v) {
    // The order is a contract with the translated patterns: 0 score, 1 misses, 2 accuracy, 3
    // singer, 4 song name, 5 speed rate, 6 separator. Moving an entry changes what existing
    // patterns show.
    const std::vector<std::string> args = {
        TextUtils::FormatNumber(v.score), std::to_string(v.misses), PlainNumber(v.accuracy, 2), v.singer, v.songName,
        PlainNumber(v.speedRate, 1),      v.singleLine ? " | " : "\n"};
    // Runs parallel to args. The zeros at 3 and 4 stand in for the two names so that the speed
    // rate keeps index 5.
    const std::vector<double> numbers = {static_cast<double>(v.score), static_cast<double>(v.misses), v.accuracy, 0,
                                         0, v.speedRate};
    // Bot play returns here, so it never receives the auto-play prefix, even when both flags are
    // set.
    if (v.botPlay) return FillPlaces(Translated(BOT_SCORE_FORMAT), args, numbers);
    std::string line = FillPlaces(Translated(SCORE_FORMAT), args, numbers);
    if (v.autoPlay) line = AUTO_PLAY_PREFIX + line;
    return line;
}

void GameUI::UpdateScoreInfo() {
    engine::Text* text = textInfo.get();
    if (!text) return;
    const GameController* game = Game();
    const LevelController* level = LevelController::ins;
    ScoreValues v;
    // Adds the score held by the level controller to that of the current play: 300 held and 120
    // now shows 420.
    v.score = (level ? level->currentScore : 0) + (game ? game->score : 0);
    v.misses = game ? game->missCount : 0;
    // Without a controller the line reads as a flawless start: no misses and 100 accuracy.
    v.accuracy = game ? game->GetAccuracy() : 100.0f;
    if (game && game->song) {
        v.singer = game->song->singer;
        v.songName = game->song->songName;
    }
    v.speedRate = SpeedRateOf(game);
    v.singleLine = level && level->gameMode == GameMode::FreePlayLandscape;
    v.botPlay = level && level->isBotPlay;
    v.autoPlay = AutoPlaySkill::TRIGGERED_AUTO_PLAY;
    text->text = ScoreLine(v);
}

// ------------------------------------------------------------------ HUD around animations

void GameUI::SetTapAreasActive(bool active) {
    GameController* game = Game();
    if (!game) return;
    if (engine::Transform* t = game->tTapArea.get()) t->gameObject()->SetActive(active);
    if (engine::Transform* t = game->tTapArea2.get()) t->gameObject()->SetActive(active);
}

void GameUI::ReplaceStartGameEntry(engine::GameObject* from, engine::GameObject* to) {
    // A null `from` must not get through, because it would match every empty entry in the list and
    // fill it with `to`.
    if (!from || !to) return;
    for (auto& ref : listStartGame)
        if (ref.get() == from) ref = to;
}

void GameUI::SetGunActive(bool active) { SetActive(gun, active); }

void GameUI::StartAnimation() {
    SetActive(gButtonSkip, true);
    // Hides every entry regardless of the settings; EndAnimation brings them back through
    // ApplyHudVisibility, which respects them.
    for (auto& object : listStartGame) SetActive(object, false);
    SetTapAreasActive(false);
    if (GameController* game = Game())
        if (MapData* map = game->mapData.get())
            if (engine::VideoPlayer* video = map->videoPlayer.get())
                video->transform()->setPosition({OFF_SCREEN, OFF_SCREEN, OFF_SCREEN});
    SetGunActive(false);
}

void GameUI::EndAnimation() {
    SetActive(gButtonSkip, false);
    ApplyHudVisibility();
    if (GameController* game = Game()) {
        // A hidden tap area comes in from off its side: placed there at once, then shown.
        const auto bringIn = [](engine::Transform* area, float y) {
            // An area that is already active keeps its place, so it doesn't jump when EndAnimation
            // runs without a hidden area.
            if (!area || area->gameObject()->activeSelf()) return;
            engine::Vector3 p = area->localPosition();
            p.y = y;
            area->setLocalPosition(p);
            area->gameObject()->SetActive(true);
        };
        bringIn(game->tTapArea.get(), TAP_AREA_HIDDEN_Y);
        // The second area gets the opposite sign, so the two come in from opposite sides.
        bringIn(game->tTapArea2.get(), -TAP_AREA_HIDDEN_Y);
        // Must follow the placement above, since it moves the areas from where they are now to
        // their play positions over TAP_AREA_RETURN_SECONDS.
        game->UpdateTapAreaPosition(TAP_AREA_RETURN_SECONDS);
        if (MapData* map = game->mapData.get())
            if (engine::VideoPlayer* video = map->videoPlayer.get())
                video->transform()->setPosition(map->videoPlayerDefaultPosition);
    }
    SetGunActive(true);
    HideBanner();
}

void GameUI::HideSkipButton() { SetActive(gButtonSkip, false); }

void GameUI::ApplyHudVisibility() {
    const bool showHud = SettingController::IsShowHUD();
    const bool showLength = SettingController::IsShowSongLengthStatus();
    for (auto& ref : listStartGame) {
        engine::GameObject* object = ref.get();
        if (!object) continue;
        // An entry with neither a time bar nor a health bar is shown whatever the settings say.
        // One with both would need both settings on.
        bool shown = true;
        if (object->GetComponent<MusicTimeBar>()) shown = shown && showLength;
        if (object->GetComponent<HealthBar>()) shown = shown && showHud;
        object->SetActive(shown);
    }
    // Set after the loop, so if the score text's object is also in listStartGame, this rule
    // decides its final state.
    if (engine::Text* text = textInfo.get()) {
        const GameController* game = Game();
        text->gameObject()->SetActive(showHud && !(game && game->isTwoBrakkanMode));
    }
}

void GameUI::ApplySetting() {
    ApplyHudVisibility();
    if (FpsCounter* fps = FpsCounter::ins.get()) fps->ShowFPS(SettingController::IsShowFPSStatus());
}

// ------------------------------------------------------------------ count-down

void GameUI::StartGameCount() {
    // A new count replaces a running one; two at once would both write countDownStep and flash the
    // sprites.
    if (countDownRoutine) StopCoroutine(countDownRoutine);
    countDownRoutine = StartCoroutine(CountDownRoutine());
}

engine::Routine GameUI::CountDownRoutine() {
    GameController* game = Game();
    MapData* map = game ? game->mapData.get() : nullptr;
    const int bpm = game && game->musicController ? game->musicController->bpm : 0;
    // A tempo of 0 or less counts as 120 bpm, as the beat ticker does.
    const float beat = 60.0f / static_cast<float>(bpm > 0 ? bpm : 120);

    IntroData* intro = nullptr;
    bool stage = false;
    if (map && map->introAsset) {
        engine::GameObject* asset = map->introAsset.get();
        // A stage template (no parent) is copied under the stage first.
        if (!asset->transform()->parent()) asset = engine::Instantiate(asset, map->transform());
        // An asset without IntroData leaves intro null, which leads into the default count-down
        // below.
        intro = asset ? asset->GetComponent<IntroData>() : nullptr;
        stage = intro != nullptr;
        if (!intro) engine::Debug::LogWarning("GameUI: the stage's count-down has no IntroData; the default one plays");
    }
    if (!intro) {
        engine::GameObject* holder = gStartGameCountDown.get();
        if (!holder) {
            GameLog::Log("GameUI: no count-down holder; the count-down is skipped");
            co_return;
        }
        // The component is reused if the holder already has one, and its sprites and clips are
        // assigned again on each count.
        intro = holder->GetOrAddComponent<IntroData>();
        const auto entry = [this](size_t i) {
            return i < listCountDown.size() ? listCountDown[i] : engine::Ref<engine::GameObject>();
        };
        // listCountDown is stored in reverse of the order shown: 0 is go, 1 is set, 2 is ready. A
        // short list gives empty Refs, and those steps flash nothing.
        intro->readySprite = entry(2);
        intro->setSprite = entry(1);
        intro->goSprite = entry(0);
        intro->intro1Clip = engine::Resources::Load<engine::AudioClip>("Audio/intro1");
        intro->intro2Clip = engine::Resources::Load<engine::AudioClip>("Audio/intro2");
        intro->intro3Clip = engine::Resources::Load<engine::AudioClip>("Audio/intro3");
        intro->introGoClip = engine::Resources::Load<engine::AudioClip>("Audio/intro4");
    }
    introData = intro;
    // The coroutine pauses between steps and the intro may be destroyed meanwhile, so each step
    // fetches it again from this Ref.
    engine::Ref<IntroData> ref(intro);
    intro->gameObject()->SetActive(true);
    if (stage && map) {
        intro->transform()->setPosition({0, 0, 0});
        const float sx = map->transform()->localScale().x;
        if (sx != 0) {
            // Dividing by the stage's scale cancels it out for an intro directly under the map: an
            // origin scale of 1 under a stage scale of 0.5 becomes 2, which is 1 in the world. The
            // x scale serves all three axes, and 0 is skipped to avoid a division by zero.
            const engine::Vector3 s = intro->originScale;
            intro->transform()->setLocalScale({s.x / sx, s.y / sx, s.z / sx});
        }
    }
    for (int step = 1; step <= 4; ++step) {
        IntroData* data = ref.get();
        if (!data) co_return;
        // Holds 1 to 4 while the steps run and returns to 0 once the last beat is over.
        countDownStep = step;
        data->ShowStep(step);
        if (AudioManager2* audio = AudioManager2::Instance())
            if (const IntroData::ClipPtr& clip = data->StepClip(step)) audio->PlaySFX(clip, "");
        // The fade lasts exactly as long as the wait below, so one sprite is fading out until the
        // next step begins.
        FlashSprite(data->StepSprite(step), stage, beat);
        co_yield engine::WaitForSeconds{beat};
    }
    countDownStep = 0;
    if (IntroData* data = ref.get()) {
        // Stage sprites stay active after their fade, so they are switched off here; for the
        // default ones this repeats what the fade's end does.
        SetActive(data->readySprite, false);
        SetActive(data->setSprite, false);
        SetActive(data->goSprite, false);
        data->gameObject()->SetActive(false);
    }
}

// ------------------------------------------------------------------ revival and panels

void GameUI::ShowReplayScreen() {
    // Picks the revival offer. The plain panel opens on the first showing while the play count is
    // within the free limit, and whenever the music time is within its own limit. Only past both
    // tests can the ad panel appear.
    const int launches = PlayerProgressStore::GetGamePlayCount();
    if (!PlayerProgressStore::replayScreenShown && launches <= GameSettings::NUM_PLAY_FREE_REPLAY) {
        SetActive(gReplayScreen, true);
        PlayerProgressStore::replayScreenShown = true;
        return;
    }
    if (MusicTime(Game()) <= static_cast<float>(GameSettings::NUM_PLAY_FREE_REVIVAL)) {
        SetActive(gReplayScreen, true);
        PlayerProgressStore::replayScreenShown = true;
        return;
    }
    AdsManager* ads = Ads();
    // The ad panel needs its object, a ready ad and dialog type 0; if one is lacking, the plain
    // panel opens. Neither choice here sets replayScreenShown.
    const bool adPanel = gReplayAutoScreen && ads && ads->IsRewardedInterstitialAdReady() &&
                         GameSettings::REPLAY_DIALOG_TYPE == 0;
    if (adPanel) SetActive(gReplayAutoScreen, true);
    else SetActive(gReplayScreen, true);
}

void GameUI::ShowAdsRewardToRevival() {
    AdsManager* ads = Ads();
    engine::Ref<GameUI> self(this);
    // Shared by two cases: no ads manager at all, and the failure callback of the ad itself. It
    // captures nothing, so it can outlive this object, and it leaves the revival panels as they
    // are.
    auto failed = [] {
        if (CommonPopup* popup = CommonPopup::ins.get()) {
            engine::Ref<CommonPopup> popupRef(popup);
            popup->Show(TranslatedById("text_3009", "Error"),
                        TranslatedById("text_3001", "No ads or network is not available, please try again later"),
                        TranslatedById("text_3014", "OK"),
                        [popupRef] {
                            if (CommonPopup* p = popupRef.get()) p->Hide();
                        },
                        false);
        }
        EndOverlay();
    };
    if (!ads) {
        failed();
        return;
    }
    ads->ShowRewardedAd(
        [self] {
            if (GameUI* ui = self.get()) ui->OnRevivalAdRewarded();
        },
        failed,
        [] {
            if (GameController* game = Game()) game->gameOver();
            EndOverlay();
        });
}

void GameUI::OnRevivalAdRewarded() {
    // Both offers are closed because ShowReplayScreen may have opened either one.
    SetActive(gReplayScreen, false);
    SetActive(gReplayAutoScreen, false);
    if (GameController* game = Game()) game->Revival(false);
    EndOverlay();
    if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
}

void GameUI::ShowGameOverScreen(engine::Animator* animator) {
    engine::GameObject* panel = gGameOver.get();
    if (!panel) {
        // Without a panel there is no next button to press, so the revival check that the button
        // leads to is made directly.
        if (GameController* game = Game()) game->CheckAndShowRevivalPopup();
        return;
    }
    // The animator or the start position must be set before the panel is activated below, because
    // GameOverController::OnEnable reads charPosStart for its slide.
    if (GameOverController* over = panel->GetComponent<GameOverController>()) {
        if (animator) {
            over->animator = animator;
            animator->gameObject()->SetActive(true);
        } else {
            const GameController* game = Game();
            // The slide starts from the player-side character; if there is none, the panel's
            // previous start position is kept.
            if (const Character* player = game ? game->PlayerSideCharacter() : nullptr)
                over->charPosStart = player->transform()->position();
        }
    }
    SetActive(gReplayScreen, false);
    SetActive(gReplayAutoScreen, false);
    panel->SetActive(true);
    // The score line stays visible behind the game-over panel, so its object is spared from the
    // hiding loop.
    const engine::GameObject* scoreObject = textInfo ? textInfo->gameObject() : nullptr;
    for (auto& ref : listStartGame)
        if (engine::GameObject* o = ref.get(); o && o != scoreObject) o->SetActive(false);
    SetGunActive(false);
}

void GameUI::ShowResultScreen() {
    SetActive(gGameResult, true);
    SetActive(gButtonSkip, false);
    // Unlike the game-over screen, this hides the whole list, including the score line if it is
    // listed.
    for (auto& object : listStartGame) SetActive(object, false);
    SetTapAreasActive(false);
    SetGunActive(false);
}

void GameUI::ShowWeekClearScreen() {
    SetActive(gWeekClear, true);
    SetActive(gGameResult, false);
    if (AdsManager* ads = Ads()) ads->ShowAdsAndLoading(false, nullptr, nullptr);
}

// ------------------------------------------------------------------ buttons

void GameUI::OnPauseButtonClick() {
    SetActive(pausePanel, true);
    if (GameController* game = Game()) game->PauseGame();
    if (AdsManager* ads = Ads()) ads->showBannerView();
    engine::Time::setTimeScale(0);
}

void GameUI::OnPauseScreenPlayButtonClick() {
    // Time must run again before anything else here, since OnPauseButtonClick stopped it by
    // setting the scale to 0.
    engine::Time::setTimeScale(1);
    SetActive(pausePanel, false);
    const auto resume = [] {
        if (GameController* game = Game()) game->ResumeGame();
    };
    if (AdsManager* ads = Ads()) {
        ads->ShowAdsAndLoading(
            true,
            [resume](bool shown) {
                if (!shown) resume();
            },
            resume);
    } else {
        resume();
    }
    HideBanner();
}

void GameUI::OnPauseScreenExitButtonClick() {
    // Undoes the zero time scale of the pause, so that the way home doesn't start with time
    // stopped.
    engine::Time::setTimeScale(1);
    if (GameController* game = Game()) game->GoToHome();
    if (LevelController* level = LevelController::ins) level->ResetCustomSong();
    BoostState::ResetBoosts();
}

void GameUI::ConfirmGameOverAnimator() {
    // Fires only if the panel was given a custom animator; with the default entrance there is none
    // and nothing happens.
    if (engine::GameObject* panel = gGameOver.get())
        if (GameOverController* over = panel->GetComponent<GameOverController>())
            if (engine::Animator* a = over->animator.get()) a->SetTrigger("Confirm");
}

void GameUI::OnBtnHomeClick() { StartCoroutine(ReturnHomeRoutine()); }

void GameUI::OnBtnReplayClick() { StartCoroutine(ReplayRoutine()); }

engine::Routine GameUI::ReturnHomeRoutine() {
    if (AudioManager2* audio = AudioManager2::Instance()) {
        audio->StopBGM();
        audio->PlaySFX("gameOverEnd");
    }
    ConfirmGameOverAnimator();
    // Leaves LOADING_ANIM_TIME for the sound and the confirm animation before the scene is left.
    co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    if (GameController* game = Game()) game->GoToHome();
}

engine::Routine GameUI::ReplayRoutine() {
    if (AudioManager2* audio = AudioManager2::Instance()) {
        audio->StopBGM();
        audio->PlaySFX("gameOverEnd");
    }
    ConfirmGameOverAnimator();
    // Loading is started before the wait and the replay itself after it, so the two calls must
    // keep this order.
    if (GameController* game = Game()) game->StartLoadNextLevel();
    co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    // The controller is looked up again because it may have gone during the wait.
    if (GameController* game = Game()) game->ReplayLevel();
}
