#pragma once
// SettingMusicDelayController: the song check of the note delay. The "tutorial" song plays with
// its notes on a timeline that scrolls left timeLineSpeed units a second, so a note passes the
// viewport's centre at its time; the player taps along, each tap is matched with the nearest
// untouched note within maxOffsetTime, and the average error is proposed as the delay, which
// the slider also shows and edits. Save stores the slider's value for the output the settings
// screen shows.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"

class LevelData;
class MusicNoteUI;
class MusicPlayer;
class Song;

enum class DelayCheckState { PREPARING = 0, PLAYING = 1, PAUSE = 2, GAME_OVER = 3 };

class SettingMusicDelayController : public engine::Component {
public:
    static constexpr const char* CHECK_SONG_ID = "tutorial";
    // Height at which note views are laid out, and the height they fall from.
    static constexpr float NOTE_START_HEIGHT = 500.0f;

    engine::Ref<LevelData> levelData;
    engine::Ref<MusicPlayer> musicPlayer;
    engine::Ref<engine::GameObject> musicNoteUITemplate;
    engine::Ref<engine::GameObject> dotObjectTemplate;
    engine::Ref<engine::RectTransform> listNoteContainer;
    engine::Ref<engine::Transform> defaultNotePosition;
    engine::Ref<engine::Text> offsetText;
    engine::Ref<engine::Button> btnStart, btnReplay, btnSave, btnTouch;
    engine::Ref<engine::RectTransform> timeLineRect;
    engine::Ref<engine::Slider> offsetTimeSlider;
    engine::Ref<engine::Text> currentOffsetTimeSliderText, minOffsetTimeSliderText, maxOffsetTimeSliderText;
    engine::Ref<engine::ScrollRect> listNoteScrollRect;
    engine::Ref<engine::RectTransform> listNoteViewPortRect;

    float timeLineSpeed = 150.0f;
    float maxOffsetTime = 1000.0f;  // ms
    float timeMoving = 0.0f;
    float offsetTime = 0.0f;  // ms
    DelayCheckState state = DelayCheckState::PREPARING;
    bool isMusicLoaded = false;
    bool wasBgmPlaying = false;
    std::vector<float> touchOffsets;
    std::vector<engine::Ref<MusicNoteUI>> noteViews;

    // Loads the check song; a build without it logs and the check cannot start.
    void Start() override;
    // Starts over when loaded, sets the slider to the stored delay, pauses the music and a
    // paused play's clock runs.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void LoadCheckSong(std::shared_ptr<Song> song);
    void OnCheckMusicLoaded();
    // Shows the "Failed" toast; the start button stays hidden.
    void OnCheckMusicError();
    void BuildTimeline();
    void StartChecking();
    void FinishChecking();
    void HandleTouchInput();
    void RegisterTouch();
    void OnReplay();
    void ApplyOffsetTimeToSlider();
    void SaveOffsetTime();
    void OnClose();
    void OnOffsetTimeSliderChanged();

    // The music time of the check (0 before it loads).
    float MusicTime() const;

private:
    void SetupSlider();
    static void Show(const engine::Ref<engine::Button>& button, bool shown);
    void SetManualScroll(bool on);
    engine::Ref<engine::GameObject> stage_;
};
