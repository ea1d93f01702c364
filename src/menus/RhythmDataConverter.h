#pragma once
// RhythmDataConverter: the custom-song screen's steps that turn a music file into the music of
// a free-play game: load the file as MP3 audio (LoadAudioClipRoutine), analyse it for onsets
// and beats (OnAudioClipLoaded -> AnalyzeRoutine), make it the level state's custom clip, let
// the player choose a character, show a rewarded ad and start the game (StartGameRoutine). The
// analysis stays on the component: the game plays the chosen song's chart to the custom clip.
// Nothing in the game starts the conversion; StartLoadData and the creation do nothing.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/audio/RhythmAnalyzer.h"
#include "engine/core/Routine.h"
#include "frame/core/GameMode.h"

class CharacterSelect;

class RhythmDataConverter : public engine::Component {
public:
    static constexpr const char* FileLoadErrorLine = "File load error.\n";
    static constexpr const char* NoAdsLogLine = "No ads avaiable now";
    static constexpr const char* NoAdsTextId = "text_3001";
    static constexpr const char* NoAdsText = "No ads or network is not available, please try again later";
    static constexpr const char* EndLoadDataEvent = "DataConvert:end-load-data";
    static constexpr const char* StartGameEvent = "DataConvert:start-game";
    static constexpr const char* ConfirmSound = "confirmMenu";
    static constexpr const char* InUseMapKey = "MAP-InUseCharacter";
    static constexpr const char* DefaultMap = "default-map";
    // The analyser's second argument (see RhythmAnalyzer).
    static constexpr float AnalysisValue = 5.0f;

    engine::Ref<engine::RhythmAnalyzer> analyzer;
    std::shared_ptr<engine::AudioClip> audioClip;
    std::shared_ptr<engine::RhythmData> rhythmData;
    engine::Ref<CharacterSelect> characterSelect;

    void StartLoadData() {}

    // Loads the address as MPEG audio; the callback (when given) gets the clip, or none after
    // "File load error.\n" and the request's error in the engine log.
    static engine::Routine LoadAudioClipRoutine(std::string address,
                                                std::function<void(std::shared_ptr<engine::AudioClip>)> callback);
    void OnAudioClipLoaded(std::shared_ptr<engine::AudioClip> clip);
    engine::Routine AnalyzeRoutine();
    engine::Routine StartGameRoutine(GameMode mode, bool tryWeek);
    engine::Routine LoadSceneRoutine(std::string scene);

    void OnCharacterChosen();
    void OnRewardedAdDone();
    void OnInterstitialResult(bool shown);
    void OnInterstitialClosed();
    void LoadGameScene();
    bool IsAnalysisDone() const;
};
