/*
 * Decides whether a mode button works or only explains what unlocks it. `Start` compares the
 * mode's required story week with the player's progress and, when the mode is locked, swaps the
 * button's click handlers for a warning. The warning path runs from `ShowLockedWarning` through
 * `ShowWarningText`, which finds the week's name, fills it into the translated text and passes
 * that to the popup. Subclasses supply the week and the text; the decision and the button handling
 * stay in the base class. Level progress comes from the shared `LevelController::ins`, and each
 * reader here has an answer for when it is null.
 */
#include "progression/ModeLocker.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/FeatureRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/scene/PrefabFields.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameMode.h"
#include "frame/core/GameSettings.h"
#include "frame/core/GameUtils.h"
#include "frame/text/TextTranslator.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

namespace {

std::string Translated(const std::string& id, const std::string& fallback) {
    const TextTranslator* translator = TextTranslator::Instance();
    return translator ? translator->GetCurrentLanguageText(id, fallback) : fallback;
}

// The search resumes behind the inserted text, so a replacement that itself contains `what` is not
// expanded again. `what` must not be empty: an empty string matches at every position and the loop
// would not end.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

// With a last week of 8, a setting of 12 gives 8 and a setting of 3 stays 3. Without a level state
// there is nothing to cap against and the setting is returned unchanged.
int ModeLocker::CappedWeek(int setting) {
    const LevelController* level = LevelController::ins;
    return level ? std::min(setting, level->GetMaxWeek()) : setting;
}

// The comparison includes equality: a mode that requires week 4 is still locked when the highest
// unlocked week is 4 and opens at 5. Without a level state the highest week counts as 0, so a
// requirement of 0 or more stays locked.
bool ModeLocker::IsLocked() const {
    const LevelController* level = LevelController::ins;
    const int highest = level ? level->GetMaxWeekUnlocked(GameMode::StoryMode) : 0;
    return RequiredWeek() >= highest;
}

// An empty optional means the week has no name, which differs from a song whose singer is an empty
// string: the first suppresses the warning, the second still shows it. A null first song is
// treated like a week without songs.
std::optional<std::string> ModeLocker::WeekName() const {
    const int week = RequiredWeek();
    if (const LevelController* level = LevelController::ins) {
        const auto songs = level->GetWeekSong(week);
        if (!songs.empty() && songs.front()) return songs.front()->singer;
    }
    // The ordinal error is caught here so that it does not escape into the button's click handler,
    // from which this is reached.
    try {
        return "Week " + GameUtils::ToOrdinal(week);
    } catch (const std::invalid_argument& e) {
        GameLog::LogError("ModeLocker: ", e.what());
        return std::nullopt;
    }
}

std::string ModeLocker::RequiredWeekName() const { return WeekName().value_or(""); }

void ModeLocker::ShowWarningText(const std::string& textId, const std::string& fallback) {
    const std::optional<std::string> name = WeekName();
    if (!name) return;
    // The placeholder is filled after translation, so translated texts and fallbacks can each put
    // {0} where their sentence needs it.
    const std::string text = ReplaceAll(Translated(textId, fallback), "{0}", *name);
    if (SomethingWentWrong* warning = modeWarning.get()) warning->ShowWarning(text);
}

void ModeLocker::ShowLockedWarning() { ShowWarningText("text_3019", "Clear {0} in STORY MODE to unlock this mode"); }

void ModeLocker::Start() {
    button = GetComponent<engine::Button>();
    const bool locked = IsLocked();
    // The icon is set before the early return because an unlocked mode has to hide it as well.
    if (engine::GameObject* icon = lockIcon.get()) icon->SetActive(locked);
    if (!locked) return;
    engine::Button* b = button.get();
    if (!b) return;
    engine::ColorBlock colors = b->colors;
    colors.normalColor = kLockedColor;
    b->colors = colors;
    // Clearing has to come before `AddListener`, or it would take the warning handler away too.
    // Without it the button's earlier handlers would still run beside the warning.
    GameUtils::ClearButtonListeners(b);
    // The handler keeps a reference that it checks on each click instead of a bare `this`, so a
    // click after the locker is gone does nothing. The call is virtual and reaches the subclass's
    // own text.
    engine::Ref<ModeLocker> self(this);
    b->onClick.AddListener([self] {
        if (ModeLocker* locker = self.get()) locker->ShowLockedWarning();
    });
}

// ---- The six lockers ----

namespace {
// Belongs to the fallback texts alone: when the id has a translation, that text replaces this line
// together with the mode's description.
const std::string kClearLine = "Clear {0} in STORY MODE to unlock.\n----------------\n";
}

// The setting is read again on each call. If it changes after `Start`, the warning names the new
// week while the button keeps the state it was given at the start.
int ChallengeModeLocker::RequiredWeek() const { return CappedWeek(GameSettings::CHALLENGE_MODE_UNLOCK_WEEK); }
void ChallengeModeLocker::ShowLockedWarning() {
    ShowWarningText("text_3020", kClearLine + "<color=#1AA200>Hard mode with multi target, dare you to play.</color>");
}

int CharacterTestModeLocker::RequiredWeek() const {
    return CappedWeek(GameSettings::CHARACTER_TEST_MODE_UNLOCK_WEEK);
}
void CharacterTestModeLocker::ShowLockedWarning() {
    ShowWarningText("text_3021", kClearLine + "<color=#1AA200>Play test your character</color>");
}

int NodeUpModeLocker::RequiredWeek() const { return CappedWeek(GameSettings::NOTE_UP_MODE_UNLOCK_WEEK); }
void NodeUpModeLocker::ShowLockedWarning() {
    ShowWarningText("text_3022", kClearLine + "<color=#1AA200>Music notes move from bottom to top.</color>");
}

int ShottingGameModeLocker::RequiredWeek() const { return CappedWeek(GameSettings::SHOOTING_MODE_UNLOCK_WEEK); }
void ShottingGameModeLocker::ShowLockedWarning() {
    ShowWarningText("text_3023",
                    kClearLine + "<color=#1AA200>Hold and drag the Gun follow the rhythm (music)</color>");
}

int TarnwickModeLocker::RequiredWeek() const { return CappedWeek(GameSettings::TARNWICK_MODE_UNLOCK_WEEK); }
void TarnwickModeLocker::ShowLockedWarning() {
    ShowWarningText("text_3024", kClearLine + "<color=#1AA200>Hop the ball follow the music.</color>");
}

int TwoBrakkanModeLocker::RequiredWeek() const { return CappedWeek(GameSettings::TWO_PLAYER_MODE_UNLOCK_WEEK); }
void TwoBrakkanModeLocker::ShowLockedWarning() {
    ShowWarningText("text_3025", kClearLine + "<color=#1AA200>2 Player vs offline in single screen.</color>");
}

// ---- Prefab types ----

namespace {

// Both references live in the base class, so one loader serves each locker type.
void LoadLocker(ModeLocker& locker, const nlohmann::json& j, engine::PrefabContext& ctx) {
    engine::fields::ReadRef(j, "lockIcon", ctx, locker.lockIcon);
    engine::fields::ReadRef(j, "modeWarning", ctx, locker.modeWarning);
}

template <class T>
void RegisterLocker(const char* name) {
    engine::FeatureRegistry::Component<T>(name, [](T& t, const nlohmann::json& j, engine::PrefabContext& ctx) {
        LoadLocker(t, j, ctx);
    });
}

}  // namespace

// The static's initialiser runs on the first call; later calls find it done and register nothing
// twice.
void RegisterModeLockerTypes() {
    static const bool registered = [] {
        RegisterLocker<ChallengeModeLocker>("ChallengeModeLocker");
        RegisterLocker<CharacterTestModeLocker>("CharacterTestModeLocker");
        RegisterLocker<NodeUpModeLocker>("NodeUpModeLocker");
        RegisterLocker<ShottingGameModeLocker>("ShottingGameModeLocker");
        RegisterLocker<TarnwickModeLocker>("TarnwickModeLocker");
        RegisterLocker<TwoBrakkanModeLocker>("TwoBrakkanModeLocker");
        return true;
    }();
    (void)registered;
}
