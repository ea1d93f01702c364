/*
 * Attaches the components that hide or lock the mode buttons of the mode select screen. A table
 * pairs each button name with its feature switch and, where a story week applies, a function that
 * adds the matching locker. The loop looks the buttons up in `parts` and adds the components,
 * whose own `Start` later does the hiding and locking. The leaderboard buttons and the week
 * selection are attached last.
 */
#include "progression/ModeSelectGates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "menus/MenuScenes.h"
#include "progression/LeaderboardScreen.h"
#include "progression/ModeLocker.h"
#include "progression/ObjectEnableController.h"
#include "progression/WeekSelect.h"
#include "services/FeatureSwitch.h"

namespace {

// Being a template, it gives each locker type a plain function of the same signature, which the
// gate table can store as a pointer. A button without a "Lock" child leaves `lockIcon` empty, and
// the locker then skips the icon.
template <class Locker>
void Lock(const ModeSelectParts& parts, engine::GameObject* button) {
    auto* locker = button->AddComponent<Locker>();
    if (engine::Transform* icon = button->transform()->Find("Lock")) locker->lockIcon = icon->gameObject();
    locker->modeWarning = parts.warning;
}

}  // namespace

void AttachModeSelectGates(const ModeSelectParts& parts) {
    struct Gate {
        const char* button;
        FeatureSwitch feature;
        void (*lock)(const ModeSelectParts&, engine::GameObject*);
    };
    // A null last entry means the button depends on its feature switch alone: "FoodButton" can be
    // hidden but shows no week lock.
    const Gate gates[] = {
        {"StoryModeNoteUpButton", FeatureSwitch::NOTE_UP_MODE, &Lock<NodeUpModeLocker>},
        {"FreePlayLandscapeButton", FeatureSwitch::FREE_PLAY_LANDSCAPE_MODE, nullptr},
        {"TwoBrakkanButton", FeatureSwitch::TWO_BRAKKAN_MODE, &Lock<TwoBrakkanModeLocker>},
        {"ChallengeButton", FeatureSwitch::CHALLENGE_MODE, &Lock<ChallengeModeLocker>},
        {"CharacterTestButton", FeatureSwitch::CHARACTER_TEST_MODE, &Lock<CharacterTestModeLocker>},
        {"CharacterTestV2Button", FeatureSwitch::CHARACTER_TEST_MODE2, nullptr},
        {"ShottingButton", FeatureSwitch::SHOOTING_GAME_MODE, &Lock<ShottingGameModeLocker>},
        {"TarnwickButton", FeatureSwitch::TARNWICK_MODE, &Lock<TarnwickModeLocker>},
        {"FoodButton", FeatureSwitch::FOOD_MODE, nullptr},
    };
    for (const Gate& gate : gates) {
        auto it = parts.modeButtons.find(gate.button);
        // A missing name and a null button are handled alike: the gap is logged and the remaining
        // buttons still get their gates.
        if (it == parts.modeButtons.end() || !it->second) {
            engine::Debug::LogWarning(std::string("Mode select: no button ") + gate.button + " to gate");
            continue;
        }
        engine::GameObject* button = it->second;
        // `name` is the controller's feature switch, not the object's name. `DEFAULT` keeps its
        // initial 1, so the button shows while the configuration has no value for the switch.
        button->AddComponent<ObjectEnableController>()->name = gate.feature;
        if (gate.lock) gate.lock(parts, button);
    }
    // The top-list button and the player name button.
    AttachLeaderboardButtons(parts);
    // The story week panel's week selection.
    AttachWeekSelect(parts);
}
