#pragma once
// Request and response records of the maker's cloud functions (leaderboard, supporter,
// banners). The JSON keys are the field names. Reading an answer: an absent or null key leaves
// the field's default; a key of the wrong kind fails the read (the caller reports failure).
// When made, ExtendedRequest (and the requests derived from it) and Feedback take the device's
// identifier (DeviceId::Get); every request takes the app's package identifier, and
// ExtendedRequest and the banner reports "android" as the os.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "services/GamePlayer.h"
#include "frame/core/GameMode.h"

struct ExtendedRequest {
    ExtendedRequest();
    std::string deviceId;
    std::string gamePackageId;
    std::string os;
};

struct FollowUsRequest : ExtendedRequest {
    std::string email;
};

// Sent as the query of the user-information read.
struct GetUserInformationRequest : ExtendedRequest {};

// Sent as the query of a leaderboard read; SetGameMode sets the mode's number and name.
struct GetGameModeLeaderboardRequest : ExtendedRequest {
    std::string gameModeName;
    int gameMode = 0;
    void SetGameMode(::GameMode mode);
    ::GameMode GameMode() const { return static_cast<::GameMode>(gameMode); }
};

struct PostGameModeScoreRequest {
    PostGameModeScoreRequest();  // player = GamePlayer::CurrentPlayer()
    std::string gameModeName;
    int gameMode = 0;
    GamePlayer player;
    int score = 0;
    void SetGameMode(::GameMode mode);
    ::GameMode GameMode() const { return static_cast<::GameMode>(gameMode); }
};

struct Feedback {
    Feedback();  // userId = device id, gamePackageId = the app's
    std::string userId;
    int type = 0;
    std::string gamePackageId;
    std::string email;
    std::string content;

    int Type() const { return type; }
    void SetType(int value) { type = value; }
    const std::string& Email() const { return email; }
    void SetEmail(std::string value) { email = std::move(value); }
    const std::string& Content() const { return content; }
    void SetContent(std::string value) { content = std::move(value); }
};

struct SendFeedbackRequest {
    Feedback feedback;
};

struct OnAdsBannerClickedRequest {
    OnAdsBannerClickedRequest();
    std::string bannerId;
    std::string gamePackageId;
    std::string os;
};

struct OnAdsBannerViewedRequest {
    OnAdsBannerViewedRequest();
    std::string rawBannerIds;  // one banner id, or several joined by ","
    std::string gamePackageId;
    std::string os;
};

struct GeneralResponse {
    bool success = false;
};

struct FollowUsResponse : GeneralResponse {
    bool subscribed = false;
    bool Subscribed() const { return subscribed; }
};

struct SendFeedbackResponse : GeneralResponse {
    std::string id;
    std::string message;
    bool Success() const { return success; }
    const std::string& FeedbackId() const { return id; }
    const std::string& Message() const { return message; }
};

struct GetUserInformationResponse {
    std::string email;
    bool subscribed = false;
    const std::string& Email() const { return email; }
    bool Subscribed() const { return subscribed; }
};

// The answer of a leaderboard read and of a score post.
struct GameModeLeaderboardAnswer {
    int gameMode = 0;
    std::vector<LeaderboardPlayer> topPlayers;
    ::GameMode GameMode() const { return static_cast<::GameMode>(gameMode); }
    const std::vector<LeaderboardPlayer>& TopPlayers() const { return topPlayers; }
};
struct GetGameModeLeaderboardResponse : GameModeLeaderboardAnswer {};
struct PostGameModeScoreResponse : GameModeLeaderboardAnswer {};

void to_json(nlohmann::json& j, const ExtendedRequest& r);
void to_json(nlohmann::json& j, const FollowUsRequest& r);
void to_json(nlohmann::json& j, const GetGameModeLeaderboardRequest& r);
void to_json(nlohmann::json& j, const PostGameModeScoreRequest& r);
void to_json(nlohmann::json& j, const Feedback& r);
void to_json(nlohmann::json& j, const SendFeedbackRequest& r);
void to_json(nlohmann::json& j, const OnAdsBannerClickedRequest& r);
void to_json(nlohmann::json& j, const OnAdsBannerViewedRequest& r);

void from_json(const nlohmann::json& j, GeneralResponse& r);
void from_json(const nlohmann::json& j, FollowUsResponse& r);
void from_json(const nlohmann::json& j, SendFeedbackResponse& r);
void from_json(const nlohmann::json& j, GetUserInformationResponse& r);
void from_json(const nlohmann::json& j, GameModeLeaderboardAnswer& r);
// Requests read back (tests and logs).
void from_json(const nlohmann::json& j, PostGameModeScoreRequest& r);
void from_json(const nlohmann::json& j, SendFeedbackRequest& r);
