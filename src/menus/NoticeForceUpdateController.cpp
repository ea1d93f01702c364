/*
 * Decides once, at Start, whether to activate the notice, by walking the level state's weeks in
 * order until one is not completed.
 */
#include "menus/NoticeForceUpdateController.h"

#include <cstddef>

#include "engine/platform/Application.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "songs/LevelController.h"

bool NoticeForceUpdateController::ShouldShow() {
    if (GameSettings::IS_SHOW_FORCE_UPDATE == 0) return false;
    const LevelController* level = LevelController::ins;
    const std::size_t held = level ? level->weeksInfo.size() : 0;
    // FORCE_UPDATE_WEEK is a zero-based index, so 2 requires three weeks, 0 to 2. The 1LL makes
    // the addition wider than int.
    const long long required =
        GameSettings::FORCE_UPDATE_WEEK == -1 ? static_cast<long long>(held) : GameSettings::FORCE_UPDATE_WEEK + 1LL;
    for (long long i = 0; i < required; ++i) {
        // Must come before the week is read: it keeps the index in range and, as held is 0 without
        // a level state, keeps level from being dereferenced when null.
        if (static_cast<std::size_t>(i) >= held) return false;
        if (!PlayerProgressStore::IsWeekCompleted(GameMode::StoryMode, level->weeksInfo[static_cast<std::size_t>(i)].weekId))
            return false;
    }
    return true;
}

void NoticeForceUpdateController::Start() {
    if (ShouldShow())
        if (engine::GameObject* c = container.get()) c->SetActive(true);
}

void NoticeForceUpdateController::OnUpdateNow() { engine::Application::OpenURL(GameSettings::FORCE_UPDATE_URL); }
