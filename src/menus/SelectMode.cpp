/*
 * Steps a difficulty value round a ring of four and brings the labels, the change action and an
 * interstitial request along with it. Start reads the value from the level state, but a step
 * changes only this component's copy; other code learns of it through onValueChanged.
 */
#include "menus/SelectMode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "services/AdsManager.h"
#include "songs/LevelController.h"

namespace {
constexpr int kDifficulties = 4;
}

SelectMode::SelectMode() {
    static const bool registered = [] {
        engine::Messages::Register<SelectMode>("NextMode", &SelectMode::NextMode);
        engine::Messages::Register<SelectMode>("PreviousMode", &SelectMode::PreviousMode);
        engine::Messages::Register<SelectMode>("OnClickCurrentMode", &SelectMode::OnClickCurrentMode);
        return true;
    }();
    (void)registered;
}

void SelectMode::Start() {
    if (const LevelController* level = LevelController::ins) currentDifficultMode = level->gameDifficultMode;
    UpdateTextDifficultMode();
    if (onValueChanged) onValueChanged();
}

void SelectMode::NextMode() {
    int next = static_cast<int>(currentDifficultMode) + 1;
    // From 3 the step gives 4, which wraps to 0.
    if (next >= kDifficulties) next = 0;
    currentDifficultMode = static_cast<Difficulty>(next);
    AfterStep();
}

void SelectMode::PreviousMode() {
    int previous = static_cast<int>(currentDifficultMode) - 1;
    // From 0 the step gives -1, which wraps to 3.
    if (previous < 0) previous = kDifficulties - 1;
    currentDifficultMode = static_cast<Difficulty>(previous);
    AfterStep();
}

void SelectMode::UpdateTextDifficultMode() {
    const int current = static_cast<int>(currentDifficultMode);
    // Bounded by the list and not by the four difficulties, so a shorter list is never read past
    // its end.
    for (int i = 0; i < static_cast<int>(listDifficultMode.size()); ++i)
        if (engine::GameObject* label = listDifficultMode[i].get()) label->SetActive(i == current);
}

void SelectMode::AfterStep() {
    // The labels change first, so the action already finds the new difficulty on screen.
    UpdateTextDifficultMode();
    if (onValueChanged) onValueChanged();
    if (AdsManager* ads = AdsManager::ins.get()) ads->ShowAdsAndLoading(false, nullptr, nullptr);
}
