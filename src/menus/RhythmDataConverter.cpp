/*
 * Leads from a music file to a loaded game scene through a chain of coroutines and callbacks.
 * OnAudioClipLoaded stores the clip and starts the analysis, the character panel's callback asks
 * for a rewarded ad, and the ad's success starts StartGameRoutine. That routine settles the song,
 * then loads the scene directly or by way of an interstitial. The clip itself travels through
 * LevelController's customAudioClip, not through the routines. Callbacks that need the component
 * hold a Ref to it and do nothing once it is gone.
 */
#include "menus/RhythmDataConverter.h"

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/net/WebRequest.h"
#include "frame/scenes/AlphaLoading.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/ToastManager.h"
#include "menus/CharacterSelect.h"
#include "services/AdsManager.h"
#include "services/AnalyticsService.h"
#include "frame/audio/AudioManager2.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

namespace {

constexpr float FadeTime = 0.5f;

}  // namespace

// Both parameters are taken by value because the coroutine keeps running after the caller has
// returned; references could dangle during the request.
engine::Routine RhythmDataConverter::LoadAudioClipRoutine(
    std::string address, std::function<void(std::shared_ptr<engine::AudioClip>)> callback) {
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::GetAudioClip(std::move(address), ".mp3");
    co_yield request->SendWebRequest();
    const engine::WebRequest::Result result = request->result();
    // Stays null on the three error results below, which is how the callback can tell a failure;
    // every other result counts as success.
    std::shared_ptr<engine::AudioClip> clip;
    if (result == engine::WebRequest::Result::ConnectionError || result == engine::WebRequest::Result::ProtocolError ||
        result == engine::WebRequest::Result::DataProcessingError) {
        engine::Debug::Log(std::string(FileLoadErrorLine) + request->error());
    } else {
        clip = request->audioClip();
    }
    // The request is released here, whatever the outcome.
    request.reset();
    if (callback) callback(std::move(clip));
}

void RhythmDataConverter::OnAudioClipLoaded(std::shared_ptr<engine::AudioClip> clip) {
    // The clip must be stored before the coroutine starts, since AnalyzeRoutine reads the member
    // and takes no argument.
    audioClip = std::move(clip);
    StartCoroutine(AnalyzeRoutine());
}

bool RhythmDataConverter::IsAnalysisDone() const {
    const engine::RhythmAnalyzer* a = analyzer.get();
    return a && a->isDone();
}

engine::Routine RhythmDataConverter::AnalyzeRoutine() {
    AlphaLoading::Instance()->StartLoading(FadeTime);
    engine::RhythmAnalyzer* a = analyzer.get();
    if (!a) {
        engine::Debug::LogError("RhythmDataConverter: no analyser on the screen");
        AlphaLoading::Instance()->EndLoading(FadeTime);
        co_return;
    }
    // The result object is kept while the analysis may still be running; its onsets are read only
    // after the wait below has ended without a failure.
    rhythmData = a->Analyze(audioClip, AnalysisValue);
    engine::WaitUntil done{[this] { return IsAnalysisDone(); }};
    co_yield done;
    if (analyzer && analyzer->failed()) {
        // The analyser has logged why; the conversion stops and the screen stays usable.
        AlphaLoading::Instance()->EndLoading(FadeTime);
        co_return;
    }
    engine::Debug::Log("Onset count " + std::to_string(rhythmData ? rhythmData->onsets.size() : 0));
    // Handed over before the character panel opens, because choosing a character there leads on to
    // the game.
    if (LevelController* level = LevelController::ins) level->customAudioClip = audioClip;
    AudioManager2::Instance()->PlaySFX(ConfirmSound);
    // The panel calls back at a time the player decides, so the callback holds a Ref, which gives
    // null if this component was destroyed meanwhile, and not a bare this.
    engine::Ref<RhythmDataConverter> self(this);
    if (CharacterSelect* select = characterSelect.get())
        select->Open([self] {
            if (RhythmDataConverter* c = self.get()) c->OnCharacterChosen();
        });
    SceneLoading::Instance()->EndLoading();
    // The fade overlay of the analysis goes too: left up it would cover the character panel
    // until its own time limit.
    if (AlphaLoading* fade = AlphaLoading::Current()) fade->EndLoading(FadeTime);
    AnalyticsService::NewDesignEvent(EndLoadDataEvent);
}

// The game starts only from the ad's success callback. When there is no ads manager or the ad
// fails, the player gets a toast and stays on this screen.
void RhythmDataConverter::OnCharacterChosen() {
    engine::Ref<RhythmDataConverter> self(this);
    AdsManager* ads = AdsManager::ins.get();
    // One lambda serves both failure paths. It captures nothing, so it stays valid even if the
    // component is gone when the ad reports back.
    auto onFail = [] {
        engine::Debug::Log(NoAdsLogLine);
        ToastManager::Instance()->showToast(TextTranslator::Instance()->GetCurrentLanguageText(NoAdsTextId, NoAdsText));
    };
    if (!ads) {
        onFail();
        return;
    }
    ads->ShowRewardedAd(
        [self] {
            if (RhythmDataConverter* c = self.get()) c->OnRewardedAdDone();
        },
        onFail);
}

void RhythmDataConverter::OnRewardedAdDone() {
    StartCoroutine(StartGameRoutine(GameMode::FreePlay, false));
    // Logged once the routine has been started, not when the game scene is up.
    AnalyticsService::NewDesignEvent(StartGameEvent);
}

engine::Routine RhythmDataConverter::StartGameRoutine(GameMode mode, bool tryWeek) {
    AudioManager2::Instance()->PlaySFX(ConfirmSound);
    AlphaLoading::Instance()->StartLoading(FadeTime);
    // The wait of 1 second outlasts the 0.5 seconds given to the fade, which leaves half a second
    // before the song is settled.
    co_yield engine::WaitForSeconds{1.0f};
    LevelController* level = LevelController::ins;
    if (!level) {
        engine::Debug::LogError("RhythmDataConverter: no level state; the game cannot start");
        co_return;
    }
    // Neither an empty id nor the default one names a song to play, so a random song is drawn and
    // its id saved. For example, a first run reads "default-map", draws a song and stores its id;
    // the next run reads that id and skips the draw. If no song could be drawn, the stored id is
    // empty and the next run draws again.
    std::string songId = engine::PlayerPrefs::GetString(InUseMapKey, DefaultMap);
    if (songId.empty() || songId == DefaultMap) {
        const std::shared_ptr<Song> song = level->SetRandomSong();
        songId = song ? song->id : std::string();
        engine::PlayerPrefs::SetString(InUseMapKey, songId);
    }
    // Comes before every path to LoadGameScene, so the scene name is asked for only after the mode
    // and the song are set.
    level->StartGame(mode, songId, tryWeek);
    if (PlayerProgressStore::GetGamePlayCount() < GameSettings::SCENE_ADS_MIN_PLAY_COUNT) {
        LoadGameScene();
    } else if (AdsManager* ads = AdsManager::ins.get()) {
        engine::Ref<RhythmDataConverter> self(this);
        ads->ShowAdsAndLoading(
            false,
            [self](bool shown) {
                if (RhythmDataConverter* c = self.get()) c->OnInterstitialResult(shown);
            },
            [self] {
                if (RhythmDataConverter* c = self.get()) c->OnInterstitialClosed();
            });
    } else {
        LoadGameScene();
    }
}

void RhythmDataConverter::OnInterstitialResult(bool shown) {
    // A shown ad leaves the loading to OnInterstitialClosed; loading here as well would start the
    // scene twice.
    if (!shown) LoadGameScene();
}

void RhythmDataConverter::OnInterstitialClosed() { LoadGameScene(); }

void RhythmDataConverter::LoadGameScene() { StartCoroutine(LoadSceneRoutine(LevelController::GetSceneGameName())); }

engine::Routine RhythmDataConverter::LoadSceneRoutine(std::string scene) {
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(scene);
    if (!load) co_return;
    while (!load->isDone()) {
        // Progress is a fraction and the cast cuts off decimals: 0.5 shows as 50% and 0.999 as
        // 99%.
        AlphaLoading::Instance()->ShowCustomLoadingText(std::to_string(static_cast<int>(load->progress() * 100.0f)) + "%");
        // Gives control back between two checks; without it the loop would never let the load
        // advance on the main thread.
        co_yield nullptr;
    }
}
