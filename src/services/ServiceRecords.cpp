/*
 * Stamps new request records with the device and app identity and converts records to and from
 * JSON. The to_json and from_json overloads are free functions beside their types, where
 * nlohmann::json finds them by argument-dependent lookup. Derived records handle their base part
 * first, then add their own keys.
 */
#include "services/ServiceRecords.h"

#include "frame/core/GameSettings.h"
#include "frame/core/JsonFields.h"
#include "services/DeviceId.h"

namespace {
std::string PackageId() { return std::string(GameSettings::APP_IDENTIFIER); }
}  // namespace

ExtendedRequest::ExtendedRequest() : deviceId(DeviceId::Get()), gamePackageId(PackageId()), os("android") {}

// Number and name are set together because both are sent; setting one field alone could make them
// disagree. The leading :: is needed since the record's own GameMode() hides the enum's name here.
void GetGameModeLeaderboardRequest::SetGameMode(::GameMode mode) {
    gameMode = static_cast<int>(mode);
    gameModeName = ToString(mode);
}

PostGameModeScoreRequest::PostGameModeScoreRequest() : player(GamePlayer::CurrentPlayer()) {}

void PostGameModeScoreRequest::SetGameMode(::GameMode mode) {
    gameMode = static_cast<int>(mode);
    gameModeName = ToString(mode);
}

Feedback::Feedback() : userId(DeviceId::Get()), gamePackageId(PackageId()) {}

OnAdsBannerClickedRequest::OnAdsBannerClickedRequest() : gamePackageId(PackageId()), os("android") {}

OnAdsBannerViewedRequest::OnAdsBannerViewedRequest() : gamePackageId(PackageId()), os("android") {}

void to_json(nlohmann::json& j, const ExtendedRequest& r) {
    j = {{"deviceId", r.deviceId}, {"gamePackageId", r.gamePackageId}, {"os", r.os}};
}

void to_json(nlohmann::json& j, const FollowUsRequest& r) {
    // Has to come first: the base overload assigns a whole new object to j and would wipe keys
    // written earlier. The cast selects that overload; without it this function would call itself
    // endlessly.
    to_json(j, static_cast<const ExtendedRequest&>(r));
    j["email"] = r.email;
}

void to_json(nlohmann::json& j, const GetGameModeLeaderboardRequest& r) {
    to_json(j, static_cast<const ExtendedRequest&>(r));
    j["gameModeName"] = r.gameModeName;
    j["gameMode"] = r.gameMode;
}

void to_json(nlohmann::json& j, const PostGameModeScoreRequest& r) {
    // This record does not derive from ExtendedRequest, so no deviceId, gamePackageId or os key is
    // sent at this level.
    j = {{"gameModeName", r.gameModeName}, {"gameMode", r.gameMode}, {"player", r.player}, {"score", r.score}};
}

void to_json(nlohmann::json& j, const Feedback& r) {
    j = {{"userId", r.userId},
         {"type", r.type},
         {"gamePackageId", r.gamePackageId},
         {"email", r.email},
         {"content", r.content}};
}

// The doubled braces make an object with one key; a single pair would make the array ["feedback",
// {...}].
void to_json(nlohmann::json& j, const SendFeedbackRequest& r) { j = {{"feedback", r.feedback}}; }

void to_json(nlohmann::json& j, const OnAdsBannerClickedRequest& r) {
    j = {{"bannerId", r.bannerId}, {"gamePackageId", r.gamePackageId}, {"os", r.os}};
}

void to_json(nlohmann::json& j, const OnAdsBannerViewedRequest& r) {
    j = {{"rawBannerIds", r.rawBannerIds}, {"gamePackageId", r.gamePackageId}, {"os", r.os}};
}

void from_json(const nlohmann::json& j, GeneralResponse& r) { JsonFields::Read(j, "success", r.success); }

void from_json(const nlohmann::json& j, FollowUsResponse& r) {
    from_json(j, static_cast<GeneralResponse&>(r));
    JsonFields::Read(j, "subscribed", r.subscribed);
}

void from_json(const nlohmann::json& j, SendFeedbackResponse& r) {
    from_json(j, static_cast<GeneralResponse&>(r));
    JsonFields::Read(j, "id", r.id);
    JsonFields::Read(j, "message", r.message);
}

// There is no success flag to read here: an answer of {} gives an empty email and subscribed
// false.
void from_json(const nlohmann::json& j, GetUserInformationResponse& r) {
    JsonFields::Read(j, "email", r.email);
    JsonFields::Read(j, "subscribed", r.subscribed);
}

// Also reads GetGameModeLeaderboardResponse and PostGameModeScoreResponse, which add no fields and
// bind here through their base.
void from_json(const nlohmann::json& j, GameModeLeaderboardAnswer& r) {
    JsonFields::Read(j, "gameMode", r.gameMode);
    JsonFields::Read(j, "topPlayers", r.topPlayers);
}

void from_json(const nlohmann::json& j, PostGameModeScoreRequest& r) {
    JsonFields::Read(j, "gameModeName", r.gameModeName);
    JsonFields::Read(j, "gameMode", r.gameMode);
    JsonFields::Read(j, "player", r.player);
    JsonFields::Read(j, "score", r.score);
}

void from_json(const nlohmann::json& j, SendFeedbackRequest& r) {
    const auto it = j.find("feedback");
    // A missing "feedback", or one of another kind such as {"feedback": 3}, is skipped without an
    // error, and the record keeps what its constructor set, this device's userId included.
    if (it == j.end() || !it->is_object()) return;
    JsonFields::Read(*it, "userId", r.feedback.userId);
    JsonFields::Read(*it, "type", r.feedback.type);
    JsonFields::Read(*it, "gamePackageId", r.feedback.gamePackageId);
    JsonFields::Read(*it, "email", r.feedback.email);
    JsonFields::Read(*it, "content", r.feedback.content);
}
