#pragma once
// CharacterTestSimulatorGameController: the character test simulator (game mode CharacterTest,
// scene "GameCharTestSimulator"). The chosen test character (an entry of the packaged
// "CharacterConfig", by the level state's currentCharacterIndex) takes the stage's player
// slot from its object "chars_test_sim/<id>", and every player note that is touched sounds in
// its voice: its sound font when it has one, else the lane's voice clip of its entry.
//
// The chart scrolls on the music controller's simulated clock (no music plays). An untouched
// player note that comes within 0.2 world units above the perfect line (or passes it) stops the
// clock until it is touched (the play waits, PAUSE_TUTORIAL). A touch anywhere on the screen
// takes the lowest untouched player note; a note still on its way makes the chart jump so
// that it stands at the line. A touch that finds no note costs nothing, a miss only resets the
// combo and nothing ever costs health. With bot play each note is touched when it waits.
//
// A play that cannot start (an index outside the list, a missing test object) is logged and
// left for the character test song list.
#include <memory>
#include <string>
#include <vector>

#include "gameplay/controller/GameController.h"
#include "gameplay/stage/CharacterConfig.h"

class CharacterSimulatorMusicController;

class CharacterTestSimulatorGameController : public GameController {
public:
    // The folder of the test characters' objects (the entry's characterID is the name).
    static constexpr const char* TEST_CHARACTER_FOLDER = "chars_test_sim/";

    // The chosen entry of the character test list; set by LoadCurrentCharacterData.
    CharacterData currentCharacter;
    bool hasCurrentCharacter = false;
    // The stage character whose sound font sings the notes; none without a font.
    engine::Ref<Character> character;
    // How far above the perfect line (negative: above) an untouched player note makes the play wait.
    float pauseLineOffset = -0.2f;

    // The play's figures: notes sounded in the character's voice, jumps of the chart to a note
    // still on its way, and why the play was left before it started (empty when it was not).
    int voicesSounded = 0;
    int jumps = 0;
    std::string leaveReason;

    using GameController::FindBoxesAtPoint;

    void Start() override;
    void NextLevel() override;
    engine::Routine LoadGameRoutine(std::shared_ptr<Song> song) override;
    void MissNote(int lane, int damage, const std::string& tag) override;
    void PauseGame() override;
    void FocusCharacter(Character*) override {}
    int ComputeCoinBonus(PlayOutcome outcome) override;
    void AddTick(MapData* map) override;
    engine::Routine ShowAdThenContinueRoutine() override;
    float GetSpawnTimeOffset() override { return 0.0f; }
    // A note stands at the line at its own start time.
    float GetNoteTimeOffset() const override { return 0.0f; }
    void OnDestroy() override;
    void OnTouchedBox(BoxBase* box) override;
    void HandleTouch() override;
    void HandleBoxTouch(BoxBase* box, int touchIndex, engine::Vector3 point, engine::Vector2 touchPoint) override;
    void HandleTouchSuccessNote(BoxBase*) override {}
    // Bot play touches the notes when they wait (HandleTouch), not as they reach the line.
    bool BotPressesBoxes() const override { return false; }
    // The simulated clock; while the play waits at a note it reads at least that note's time
    // plus the seconds waited, so that the touches of a touch file, timed by the note times,
    // come while the chart stands.
    double SongClock() const override;

    // The untouched (or touched) boxes of the player that a finger with this index may take,
    // lowest first: plain and tagged boxes (unless longOnly; tagged pools whose key holds
    // "long" only when longOnly), and long boxes that have not ended their touch.
    std::vector<BoxBase*> FindBoxesAtPoint(bool longOnly, bool touched, int touchIndex);
    // A note still ahead of the clock: the clock jumps to its start, the chart with it.
    void JumpToEarlyNote(BoxBase* box);
    // The play waits while an untouched player box is at or over the pause line.
    void PauseWhenBoxOverLine();
    // Appends the lane voices of the entry (the player's default instrument for an empty slot)
    // to the voice player's instruments; the entry's offsets for the song.
    void SetupVoiceInstruments(const Song& song);
    // The stage character sings with its sound font, whatever the voice setting.
    void SetupVoiceSoundFont(Character* stageCharacter);
    // The entry of the packaged list at the level state's index; false (logged, leaveReason
    // set) when the list is missing or the index is outside it.
    bool LoadCurrentCharacterData();
    // Logs the reason and leaves for the character test song list.
    void LeaveWithError(const std::string& reason);
    // The scene this mode goes back to.
    virtual const std::string& SongListScene() const;

    CharacterSimulatorMusicController* SimulatedMusic() const;

protected:
    // The figures one touch press uses: the box found is touched, its object kept as held.
    void PressFirstBox(int touchIndex, bool setIndex);

private:
    // The note the play waits at, and the game clock when the wait began.
    float waitingNoteTime_ = 0.0f;
    double waitStartedAt_ = 0.0;
};
