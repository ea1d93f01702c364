#pragma once
// DebugList: the cheat commands of the in-game debug console, for testing on a device; lives
// across scenes. At its start it hides its test objects and, in builds with the debug console,
// registers the ten commands below and runs the lines queued for the console (the program's
// --debug-command). The operations run without the console too, for tests.
//
//   kc <int>     NotDie                   no-death switch on for 0 or more
//   uw <int>     UnlockStoryModeWeek      event week unlocked; story weeks 0..n completed, unlocked
//   un <int>     UnlockNoteUpModeWeek     the same for the rising-note story
//   sc           SwapCharacter            toggles the character swap (at once on a loaded stage)
//   uac          UnlockAllChallenge
//   dct <text>   DebugChangeTime          "dd/MM/yyyy HH:mm:ss": the game's clock moves there
//   drt          DebugResetTime
//   dsc <int>    DebugSetPlayerCoin
//   dgpp <text>  DebugGetPlayerPrefInfo   the stored int, float and text of a key
//   duac <int>   DebugUnlockAllCharacter  every item of one category (0 to 9) unlocked
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "frame/core/GameDateTime.h"
#include "frame/core/Singleton.h"
#include "frame/core/GameMode.h"

class DebugList : public Singleton<DebugList> {
public:
    static constexpr const char* TimePattern = "dd/MM/yyyy HH:mm:ss";

    // Scene objects used only while testing; hidden at the start.
    std::vector<engine::Ref<engine::GameObject>> listTestObjects;

    void Start() override;
    void OnDestroy() override;

    void NotDie(int value);
    void UnlockStoryModeWeek(int n);
    void UnlockNoteUpModeWeek(int n);
    void SwapCharacter();
    void UnlockAllChallenge();
    // False (logged) when the text does not match the pattern; nothing changes then.
    bool DebugChangeTime(const std::string& time);
    void DebugResetTime();
    void DebugSetPlayerCoin(int coins);
    void DebugGetPlayerPrefInfo(const std::string& key);
    void DebugUnlockAllCharacter(int category);

    // "dd/MM/yyyy HH:mm:ss" (two-digit day, month, hours, minutes, seconds; four-digit year) as
    // a local date and time; none when the text does not match or names no real moment.
    static std::optional<GameDateTime> ParseTime(const std::string& text);

    // The console words this list registers, in order.
    static const std::vector<std::string>& CommandWords();

private:
    void UnlockWeeks(int n, GameMode mode);
    void RegisterCommands();
    bool registered_ = false;
};
