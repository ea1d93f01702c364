#pragma once
// ModeLocker: keeps a game mode's button locked until a given story week has been unlocked.
// Placed on the mode's button in the mode select screen; when its object starts it decides once
// for this visit:
//   - unlocked (RequiredWeek() below the highest story week unlocked): the lock icon is hidden
//     and the button is left exactly as the scene made it;
//   - locked: the lock icon shows, the button's normal colour turns grey (0.5, 0.5, 0.5, 1) with
//     the rest of its colour block kept, every click handler goes (scene and run-time ones) and
//     ShowLockedWarning becomes the only one.
// The week of each mode is a tuning value of GameSettings that remote configuration may change;
// a value beyond the last story week means the last week.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "frame/ui/SomethingWentWrong.h"

class ModeLocker : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::GameObject> lockIcon;
    engine::Ref<SomethingWentWrong> modeWarning;
    // The button on the locker's own object, taken when the locker starts.
    engine::Ref<engine::Button> button;

    // The grey a locked button is drawn in.
    static constexpr engine::Color kLockedColor{0.5f, 0.5f, 0.5f, 1.0f};

    // The story week whose unlocking opens the mode.
    virtual int RequiredWeek() const = 0;
    // Shows the lock text, with the required week's name, in the warning popup.
    virtual void ShowLockedWarning();

    // RequiredWeek() is at or above the highest story week the player has unlocked.
    bool IsLocked() const;
    // The singer of the required week's first song; without songs "Week " and the week as an
    // ordinal ("Week 4th"). A week below 1 without songs has no name: the ordinal error is logged
    // and the result is empty.
    std::string RequiredWeekName() const;

    void Start() override;

protected:
    // The warning shown: the text of `textId` (or `fallback` without a translation) with {0}
    // replaced by the week's name. Nothing is shown when the week has no name.
    void ShowWarningText(const std::string& textId, const std::string& fallback);
    // `setting`, capped at the level state's last week.
    static int CappedWeek(int setting);

private:
    std::optional<std::string> WeekName() const;
};

class ChallengeModeLocker : public ModeLocker {
public:
    int RequiredWeek() const override;
    void ShowLockedWarning() override;
};

class CharacterTestModeLocker : public ModeLocker {
public:
    int RequiredWeek() const override;
    void ShowLockedWarning() override;
};

// The rising-note modes.
class NodeUpModeLocker : public ModeLocker {
public:
    int RequiredWeek() const override;
    void ShowLockedWarning() override;
};

// The shooting mode.
class ShottingGameModeLocker : public ModeLocker {
public:
    int RequiredWeek() const override;
    void ShowLockedWarning() override;
};

// The ball-hopping mode.
class TarnwickModeLocker : public ModeLocker {
public:
    int RequiredWeek() const override;
    void ShowLockedWarning() override;
};

// The two-player battle mode.
class TwoBrakkanModeLocker : public ModeLocker {
public:
    int RequiredWeek() const override;
    void ShowLockedWarning() override;
};

// Registers the lockers' component types for prefabs ({"type": "TwoBrakkanModeLocker",
// "lockIcon": {"ref": ...}, "modeWarning": {"ref": ..., "component": "SomethingWentWrong"}}).
void RegisterModeLockerTypes();
