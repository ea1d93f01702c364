// The online top lists: which scores a board posts (against its stored best and the cached
// list), the cached list and its order, the null board of modes without one; the leaderboard
// screen end to end against a loopback leaderboard function, its failure text, plain-text names,
// and the menu button (one open at a time, hidden with web requests off).
#include "progression/LeaderboardRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/stores/StoreRegistry.h"
#include "frame/ui/SomethingWentWrong.h"
#include "menus/PlayerNamePopup.h"
#include "progression/LeaderboardScreen.h"
#include "services/DeviceId.h"
#include "services/GamePlayer.h"
#include "services/ILeaderboardClient.h"
#include "services/ServiceSettings.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

namespace {

using Players = Leaderboard::Players;

// Without an id the player gets one made from the name: "Ann" becomes "id-Ann". Players with
// different names therefore count as different people.
LeaderboardPlayer Player(const std::string& name, int score, const std::string& id = "") {
    LeaderboardPlayer p;
    p.name = name;
    p.score = score;
    p.playerId = id.empty() ? "id-" + name : id;
    return p;
}

// Records the requests; answers each post with `answer`, or fails when `fail` is set.
class FakeLeaderboardClient : public ILeaderboardClient {
public:
    // The requests are stored before the outcome is decided, so failed posts are counted too.
    std::vector<PostGameModeScoreRequest> posts;
    int reads = 0;
    bool fail = false;
    Players answer;

    void GetGameModeLeaderboard(const GetGameModeLeaderboardRequest&,
                                std::function<void(GetGameModeLeaderboardResponse)> onSuccess,
                                std::function<void()> onFailed) override {
        // Counted before the failure branch, which lets a test tell a second request from an
        // answer out of the cache.
        ++reads;
        // The failure callback may be empty, in which case the read ends silently. The answer
        // comes inside the call, so tests with this client need no frames to pass.
        if (fail) return onFailed ? onFailed() : void();
        GetGameModeLeaderboardResponse r;
        r.topPlayers = answer;
        onSuccess(r);
    }
    void PostGameModeScore(const PostGameModeScoreRequest& request,
                           std::function<void(PostGameModeScoreResponse)> onSuccess,
                           std::function<void()> onFailed) override {
        posts.push_back(request);
        if (fail) return onFailed ? onFailed() : void();
        PostGameModeScoreResponse r;
        r.topPlayers = answer;
        if (onSuccess) onSuccess(r);
    }
};

class LeaderboardTest : public testsupport::EngineTest {
protected:
    // The engine is torn down first and the settings go back to their defaults afterwards, so the
    // web request switch that the screen tests flip does not leak into the next test.
    void TearDown() override {
        EngineTest::TearDown();
        GameSettings::ResetToDefaults();
    }
    // The registry holds the board for the whole run, so the raw pointer stays good after the
    // returned handle is gone. The board is pointed at this test's client before it is used.
    GameModeLeaderboard* FreePlayBoard() {
        auto* board = dynamic_cast<GameModeLeaderboard*>(LeaderboardRegistry::GetLeaderboard(GameMode::FreePlay).get());
        board->SetClient(&client);
        return board;
    }
    // Builds a list already in descending order, in steps of 10 down to `lowest`: Ranked(3, 50)
    // scores 70, 60, 50.
    static Players Ranked(int count, int lowest) {
        Players list;
        for (int i = 0; i < count; ++i) list.push_back(Player("p" + std::to_string(i), lowest + (count - 1 - i) * 10));
        return list;
    }
    FakeLeaderboardClient client;
};

TEST_F(LeaderboardTest, TheFourModesHaveTheirBoardsAndEveryOtherModeANullOne) {
    const struct {
        GameMode mode;
        const char* key;
    } boards[] = {{GameMode::StoryMode, "LeaderboardStoryMode"},
                  {GameMode::FreePlay, "LeaderboardFreePlay"},
                  {GameMode::FreePlayNoteUp, "LeaderboardFreePlayNoteUp"},
                  {GameMode::TarnwickFreePlay, "LeaderboardTarnwickFreePlay"}};
    for (const auto& b : boards) {
        auto board = LeaderboardRegistry::GetLeaderboard(b.mode);
        // The cast tells a real board from the null one, which is of another class.
        auto* real = dynamic_cast<GameModeLeaderboard*>(board.get());
        ASSERT_TRUE(real) << b.key;
        EXPECT_EQ(real->GameMode(), b.mode);
        EXPECT_EQ(real->BestScoreKey(), b.key);
        EXPECT_EQ(board, LeaderboardRegistry::GetLeaderboard(b.mode));  // held for the run
    }
    auto battle = LeaderboardRegistry::GetLeaderboard(GameMode::TwoBrakkan);
    EXPECT_FALSE(dynamic_cast<GameModeLeaderboard*>(battle.get()));
    // The optional keeps "not called" apart from "called with an empty list", and the null board
    // must do the latter before Load returns.
    std::optional<Players> got;
    battle->Load([&](const Players& p) { got = p; }, nullptr);
    ASSERT_TRUE(got);  // at once
    EXPECT_TRUE(got->empty());
}

TEST_F(LeaderboardTest, AFullListOnlyTakesScoresAboveItsLowest) {
    GameModeLeaderboard* board = FreePlayBoard();
    // A hundred players make the list full, and from then on its lowest score is the bar to pass.
    board->SetPlayers(Ranked(100, 5000));
    EXPECT_EQ(board->MinTopScore(), 5000);
    client.answer = Ranked(100, 5001);
    // Equal to the lowest entry is not enough: 5000 is held back and 5001 goes out.
    board->PostScore(5000);
    EXPECT_TRUE(client.posts.empty());
    board->PostScore(5001);
    ASSERT_EQ(client.posts.size(), 1u);
    EXPECT_EQ(client.posts[0].score, 5001);
    EXPECT_EQ(client.posts[0].gameModeName, "FreePlay");
    EXPECT_EQ(client.posts[0].player.playerId, DeviceId::Get());
    // After a successful post the score becomes the stored best, under the board's own key in
    // PlayerPrefs.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LeaderboardFreePlay", 0), 5001);
    // The threshold moves along with the new list, whose lowest score is now 5001.
    EXPECT_EQ(board->TopPlayers().back().score, 5001);  // the answer replaced the list
}

TEST_F(LeaderboardTest, BelowAHundredPlayersAnyScoreAboveTheStoredBestIsPostedButAnEqualOneNever) {
    GameModeLeaderboard* board = FreePlayBoard();
    board->SetPlayers(Ranked(99, 5000));
    // With 99 players there is still room, so the lowest listed score of 5000 sets no bar and the
    // stored best decides alone.
    EXPECT_EQ(board->MinTopScore(), 0);
    engine::PlayerPrefs::SetInt("LeaderboardFreePlay", 20);
    client.answer = Ranked(99, 5000);
    // With a stored best of 20, an equal score and a lower one both stay at home.
    board->PostScore(20);
    board->PostScore(3);
    EXPECT_TRUE(client.posts.empty());
    board->PostScore(21);
    // The fake client answers inside the first call, so 21 is already stored when the second one
    // compares against it.
    board->PostScore(21);  // now equal to the stored best
    ASSERT_EQ(client.posts.size(), 1u);
    EXPECT_EQ(client.posts[0].score, 21);
}

TEST_F(LeaderboardTest, AFailedPostKeepsTheStoredBestAndTheNextQualifyingScorePostsAgain) {
    GameModeLeaderboard* board = FreePlayBoard();
    engine::PlayerPrefs::SetInt("LeaderboardFreePlay", 10);
    client.fail = true;
    int failures = 0;
    // PostScore has two forms. The typed empty callback selects the one that hands over the player
    // list, whose failure callback takes no argument; the form further down reports a reason text.
    board->PostScore(50, Leaderboard::OnPlayers(), [&] { ++failures; });
    EXPECT_EQ(failures, 1);
    // The best is written after success, not before sending. It stays at 10, so the same 50 still
    // qualifies for the next attempt.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LeaderboardFreePlay", 0), 10);
    std::string reason;
    board->PostScore(50, [] {}, [&](std::string why) { reason = why; });
    EXPECT_EQ(reason, GameModeLeaderboard::POST_FAILED);
    EXPECT_EQ(client.posts.size(), 2u);
}

TEST_F(LeaderboardTest, TheListIsFetchedOnceAndSortedStablyHighestFirst) {
    GameModeLeaderboard* board = FreePlayBoard();
    // Given out of order and with a tie at 90, so the result shows both the sorting and that "a"
    // stays ahead of "b" as the server sent them.
    client.answer = {Player("low", 10), Player("a", 90), Player("b", 90), Player("top", 500)};
    std::vector<std::string> names;
    // The second pass is answered from the cache. The names are cleared on each callback, so the
    // final list comes from that cached answer.
    for (int i = 0; i < 2; ++i)
        board->Load(
            [&](const Players& p) {
                names.clear();
                for (const auto& player : p) names.push_back(player.name);
            },
            nullptr);
    EXPECT_EQ(client.reads, 1);
    EXPECT_EQ(names, (std::vector<std::string>{"top", "a", "b", "low"}));
    ASSERT_EQ(board->TopList().size(), 4u);
    EXPECT_EQ(board->TopList()[0].score, 500);
}

TEST_F(LeaderboardTest, AFailedReadCachesNothingSoTheNextLoadAsksAgain) {
    GameModeLeaderboard* board = FreePlayBoard();
    client.fail = true;
    int failed = 0;
    // A failure leaves the cache unset, which differs from caching an empty list: the next Load
    // goes to the client again, hence two reads.
    board->Load([](const Players&) {}, [&] { ++failed; });
    client.fail = false;
    client.answer = {Player("a", 1)};
    bool loaded = false;
    board->Load([&](const Players&) { loaded = true; }, nullptr);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(client.reads, 2);
}

// The screen and the button against a loopback leaderboard function.
class LeaderboardScreenTest : public LeaderboardTest {
protected:
    void SetUp() override {
        LeaderboardTest::SetUp();
        // The server is started first because its address goes into the settings that the service
        // code reads.
        server.Start();
        ServiceSettings s;
        s.leaderboardUrl = server.Url("/leaderboard");
        s.tokenA = "0a1b2c3d-0000-4000-8000-00000000000a";
        ServiceSettings::Override(s);
        GameSettings::IS_CALL_API_REQUEST = 1;
    }
    LeaderboardController* OpenScreen(GameMode mode) {
        // Mode and colour are static fields, the way a caller hands them to the screen. They have
        // to be set before the scene is built and the screen starts in the frame below.
        LeaderboardController::gameMode = mode;
        LeaderboardController::backgroundColor = engine::Color{0.1f, 0.2f, 0.3f, 1};
        BuildLeaderboardScene();
        auto* screen = engine::GameObject::Find("Leaderboard")->GetComponent<LeaderboardController>();
        Frames(1);
        return screen;
    }
    // Paths without an answer of their own get a 404, so a request a test did not prepare for
    // takes the failure path.
    testsupport::RecordingHttpServer server{404, "{}"};
};

TEST_F(LeaderboardScreenTest, APostedFreePlayScoreComesBackAndTheOwnRowIsGreenUnderTheCurrentName) {
    const std::string me = DeviceId::Get();
    // The device's own id is spliced into the answer, which makes the second row the player's own.
    // Its name differs from the local one on purpose.
    server.Answer("/leaderboard/player", 200,
                  R"({"gameMode":0,"topPlayers":[{"name":"Ann","playerId":"p1","score":1234567},
                     {"name":"Server kept this","playerId":")" + me + R"(","score":4200}]})");
    server.Answer("/leaderboard/", 500, "{}");  // the screen must use the posted list
    StoreRegistry::Instance->GetProfileStore()->SetPlayerName("Mia");
    std::optional<Players> posted;
    // The typed empty function picks the form of PostScore that passes the player list on.
    LeaderboardRegistry::GetLeaderboard(GameMode::FreePlay)->PostScore(4200, [&](const Players& p) { posted = p; },
                                                                      std::function<void()>());
    // This request travels over HTTP, so the answer arrives in a later frame and the test steps
    // frames until it does.
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return posted.has_value(); }));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LeaderboardFreePlay", 0), 4200);

    LeaderboardController* screen = OpenScreen(GameMode::FreePlay);
    const auto rows = screen->Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->txtOrder->text, "1");
    EXPECT_EQ(rows[0]->txtPlayerName->text, "Ann");
    EXPECT_EQ(rows[0]->textPlayerScore->text, "1,234,567");
    EXPECT_EQ(rows[0]->background->color, engine::Color::white());
    // The own row is found by player id and shows the name from the local profile, so a rename is
    // visible at once even if the server still has the old name.
    EXPECT_EQ(rows[1]->txtPlayerName->text, "Mia");
    EXPECT_EQ(rows[1]->background->color, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(screen->background->color, (engine::Color{0.1f, 0.2f, 0.3f, 1}));
    // The post's answer filled the cache, so opening the screen sends no read. A read would have
    // run into the 500 set above.
    EXPECT_EQ(server.Requests().size(), 1u);  // the list came with the post
}

TEST_F(LeaderboardScreenTest, ARefusedReadShowsTheFailureTextAndServerNamesStayPlainText) {
    server.Answer("/leaderboard/", 401, "Unauthorized");
    // With a name in the profile, the screen goes straight to loading and does not stop to ask for
    // one.
    StoreRegistry::Instance->GetProfileStore()->SetPlayerName("Mia");
    LeaderboardController* screen = OpenScreen(GameMode::FreePlayNoteUp);
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return screen->somethingWentWrong->gameObject()->activeSelf(); }));
    EXPECT_EQ(screen->somethingWentWrong->txtContent->text, LeaderboardController::LoadFailedText);
    EXPECT_TRUE(screen->Rows().empty());
    // Garbage in a success answer takes the same way; nothing was cached, so each load asks again.
    screen->somethingWentWrong->Hide();
    server.Answer("/leaderboard/", 200, "<html>busy</html>");
    screen->Load();
    // The failure text was hidden before this load, so the wait ends on the new failure and not on
    // the one left from before.
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return screen->somethingWentWrong->gameObject()->activeSelf(); }));
    EXPECT_TRUE(screen->Rows().empty());
    EXPECT_EQ(server.Requests().size(), 2u);

    server.Answer("/leaderboard/", 200, R"({"gameMode":7,"topPlayers":[{"name":"<color=red>x","score":0}]})");
    screen->Load();
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return !screen->Rows().empty(); }));
    EXPECT_EQ(screen->Rows()[0]->txtPlayerName->text, "<color=red>x");
    // Names come from other players. With rich text off, a tag in a name is drawn as typed and
    // cannot change how the row looks.
    EXPECT_FALSE(screen->Rows()[0]->txtPlayerName->supportRichText);
    EXPECT_EQ(screen->Rows()[0]->textPlayerScore->text, "0");
}

TEST_F(LeaderboardScreenTest, AnAnonymousPlayerIsAskedForANameFirstAndTheBattleModeShowsAnEmptyList) {
    // No name is stored here, so the popup comes up first, and the list follows once SaveName has
    // run.
    LeaderboardController* screen = OpenScreen(GameMode::TwoBrakkan);
    PlayerNamePopup* popup = screen->playerNamePopup.get();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    Frames(1);
    popup->nameField->setText("Ray");
    popup->SaveName();
    Frames(2);
    EXPECT_TRUE(screen->Rows().empty());
    EXPECT_FALSE(screen->somethingWentWrong->gameObject()->activeSelf());
    // The null board answers locally with an empty list: no request goes out, and an empty result
    // is not treated as a failure.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(LeaderboardScreenTest, StoryModeRepostsTheStoredStoryTotalAndRedrawsOnce) {
    // The plain read knows just Ann. The own row exists in the answer to the post alone, so two
    // rows on the screen prove that the post was made and the list redrawn.
    server.Answer("/leaderboard/", 200, R"({"gameMode":1,"topPlayers":[{"name":"Ann","playerId":"p1","score":10}]})");
    server.Answer("/leaderboard/player", 200,
                  R"({"gameMode":1,"topPlayers":[{"name":"me","playerId":")" + DeviceId::Get() +
                      R"(","score":77},{"name":"Ann","playerId":"p1","score":10}]})");
    PlayerProgressStore::UpdateHighScore(GameMode::StoryMode, "mode-story", 77);
    StoreRegistry::Instance->GetProfileStore()->SetPlayerName("Mia");
    LeaderboardController* screen = OpenScreen(GameMode::StoryMode);
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return screen->Rows().size() == 2; }));
    // A few more frames give a further redraw or post the chance to show up in the request count.
    Frames(3);
    EXPECT_EQ(screen->Rows()[0]->txtPlayerName->text, "Mia");
    // Redrawing posts the story total again. By then 77 is the stored best, an equal score is not
    // sent, and so the cycle ends after one round.
    EXPECT_EQ(server.Requests().size(), 2u);  // one read, one post; the redraw's post stops
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LeaderboardStoryMode", 0), 77);
}

TEST_F(LeaderboardScreenTest, TheButtonOpensOneLoadAtATimeAndHidesWithWebRequestsOff) {
    int builds = 0;
    engine::SceneManager::RegisterScene(SceneController::SCENE_LEADERBOARD(), [&](const engine::Scene&) { ++builds; });
    auto* button = engine::GameObject::Create("LeaderboardButton")->AddComponent<LeaderboardButtonController>();
    button->gameMode = GameMode::TarnwickFreePlay;
    button->leaderboardBackgroundColor = engine::Color{1, 0, 0, 1};
    Frames(1);
    EXPECT_TRUE(button->gameObject()->activeSelf());
    button->OnClick();
    // Both clicks come before a frame has passed, while the first load is still under way, and the
    // second must not start another.
    button->OnClick();
    EXPECT_EQ(LeaderboardController::gameMode, GameMode::TarnwickFreePlay);
    EXPECT_EQ(LeaderboardController::backgroundColor, (engine::Color{1, 0, 0, 1}));
    RunFor(0.5);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, SceneController::SCENE_LEADERBOARD());

    // Switched off before the new button exists, because the button decides in its first frame
    // whether to show itself.
    GameSettings::IS_CALL_API_REQUEST = 0;
    auto* hidden = engine::GameObject::Create("LeaderboardButton")->AddComponent<LeaderboardButtonController>();
    Frames(1);
    EXPECT_FALSE(hidden->gameObject()->activeSelf());
    // With the switch off nothing is sent and nothing called back.
    bool called = false;
    // Unlike a failed read, a switched-off one does not report failure: neither callback runs, so
    // a caller must not wait for one.
    LeaderboardRegistry::GetLeaderboard(GameMode::FreePlay)->Load([&](const Players&) { called = true; }, [&] { called = true; });
    RunFor(0.3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
