#pragma once
// SongOptionPopup: the custom song options dialog, opened from a song cell's options button. The
// player picks the side, the note direction, bot play, the difficulty and an optional start and
// end time in whole seconds. Plain settings play at once; custom settings are unlocked once per
// song and mode by a rewarded ad.
//
// A time field counts as a whole number only when it is decimal digits that fit an int; any
// other text ("-0", " 5", "5x", "abc", a number past the int range) counts as empty, both when
// deciding whether the settings are custom and when playing.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UI.h"
#include "frame/core/GameMode.h"
#include "menus/SelectMode.h"

class LevelController;
class Song;

class SongOptionPopup : public engine::Component {
public:
    static constexpr const char* AD_GUIDE_TEXT = "Watch an ads to unlock all feature!";

    static inline SongOptionPopup* ins = nullptr;

    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Image> character1Enable, character1Disable, character2Enable, character2Disable;
    engine::Ref<engine::GameObject> noteUpEnable, noteDownEnable;
    engine::Ref<SelectMode> selectMode;
    engine::Ref<engine::InputField> startTime, endTime;
    engine::Ref<engine::GameObject> botPlayEnable;
    engine::Ref<engine::GameObject> buttonPlay, buttonPlayByAds;
    engine::Ref<engine::Text> guideText;
    bool swapChosen = false;
    bool noteUpChosen = false;
    bool botPlayChosen = false;
    std::shared_ptr<Song> song;
    GameMode gameMode = GameMode::FreePlay;

    SongOptionPopup();
    ~SongOptionPopup() override;

    // The back key (Escape) closes the open dialog, before the screen under it sees the key.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Show(std::shared_ptr<Song> song, GameMode mode);
    void Hide();

    void OnSelectCharacter1();
    void OnSelectCharacter2();
    void OnSelectNoteUp();
    void OnSelectNoteDown();
    void OnSelectBotPlay();
    void OnResetAll();
    void OnStartEndTimeValueChanged();

    // Writes the chosen side, bot play, difficulty, start and end time and the custom flag into
    // the level state (the first step of Play).
    void ApplyChoices(LevelController& level) const;
    void Play();
    void PlayWithAds();
    void OpenStoryMode();

    // Whether the current choices differ from a plain play.
    bool IsCustom() const;
    // The whole number in a time field: decimal digits only, fitting an int; otherwise 0.
    static int WholeSeconds(const std::string& text);

private:
    void RefreshButtons();
    std::string SongId() const;
    Difficulty ChosenDifficulty() const;
    static engine::Routine LoadWithProgress(std::string sceneName);
    bool playStarting_ = false;
    int backKeyTaker_ = 0;
};
