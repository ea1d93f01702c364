/*
 * Keeps a list of coin headers and passes refresh calls on to them; headers add themselves on
 * start and leave on destruction.
 */
#include "progression/PlayerInfoController.h"

#include <algorithm>

#include "progression/PlayerInfo.h"

void PlayerInfoController::Register(PlayerInfo* view) {
    if (!view) return;
    // Empty references go first, so the duplicate test below compares the new view with live
    // entries.
    std::erase_if(views_, [](const engine::Ref<PlayerInfo>& v) { return !v; });
    if (std::none_of(views_.begin(), views_.end(), [view](const auto& v) { return v.raw() == view; }))
        views_.emplace_back(view);
}

void PlayerInfoController::Unregister(PlayerInfo* view) {
    std::erase_if(views_, [view](const engine::Ref<PlayerInfo>& v) { return v.raw() == view || !v; });
}

void PlayerInfoController::UpdatePlayerCoin() {
    // Because the loop walks a copy, a view registered during the pass waits for the next one.
    const auto views = views_;  // a view may unregister while updating
    for (auto& v : views)
        if (PlayerInfo* view = v.get()) view->UpdateCoinInfo();
}

void PlayerInfoController::UpdatePlayerInfo() {
    const auto views = views_;  // a view may unregister while updating
    // `get` is checked per entry, since an earlier update in the same pass may have removed a
    // later view.
    for (auto& v : views)
        if (PlayerInfo* view = v.get()) view->UpdateInfo();
}
