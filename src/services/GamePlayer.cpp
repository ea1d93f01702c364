/*
 * Builds, keeps and converts the player records of the top lists. One function-local optional
 * holds the current player: the first read fills it from the profile store and the device id, and
 * later reads return that same record until it is replaced or reset. StoreRegistry::Instance is
 * dereferenced on that first read, so it must be set by then.
 */
#include "services/GamePlayer.h"

#include <optional>

#include "frame/core/GameSettings.h"
#include "frame/stores/StoreRegistry.h"
#include "frame/core/JsonFields.h"
#include "services/DeviceId.h"

namespace {
std::optional<GamePlayer>& Current() {
    static std::optional<GamePlayer> current;
    return current;
}
}  // namespace

GamePlayer GamePlayer::ForThisDevice() {
    GamePlayer p;
    p.name = StoreRegistry::Instance->GetProfileStore()->GetPlayerName();
    p.playerId = DeviceId::Get();
    p.gamePackageId = std::string(GameSettings::APP_IDENTIFIER);
    return p;
}

std::string GamePlayer::Name() const {
    return IsMainPlayer() ? StoreRegistry::Instance->GetProfileStore()->GetPlayerName() : name;
}

bool GamePlayer::IsMainPlayer() const { return playerId == DeviceId::Get(); }

// The reference points into the shared optional, so copy the record to keep it across a reset or
// replacement.
const GamePlayer& GamePlayer::CurrentPlayer() {
    if (!Current()) Current() = ForThisDevice();
    return *Current();
}

void GamePlayer::SetCurrentPlayer(GamePlayer player) { Current() = std::move(player); }

void GamePlayer::ResetCurrentPlayer() { Current().reset(); }

void to_json(nlohmann::json& j, const GamePlayer& p) {
    j = {{"name", p.name}, {"playerId", p.playerId}, {"gamePackageId", p.gamePackageId}};
}

void from_json(const nlohmann::json& j, GamePlayer& p) {
    JsonFields::Read(j, "name", p.name);
    JsonFields::Read(j, "playerId", p.playerId);
    JsonFields::Read(j, "gamePackageId", p.gamePackageId);
}

void to_json(nlohmann::json& j, const LeaderboardPlayer& p) {
    // The cast selects the base overload; without it the call would recurse. It assigns the whole
    // object, so the score must be added afterwards.
    to_json(j, static_cast<const GamePlayer&>(p));
    j["score"] = p.score;
}

void from_json(const nlohmann::json& j, LeaderboardPlayer& p) {
    from_json(j, static_cast<GamePlayer&>(p));
    JsonFields::Read(j, "score", p.score);
}
