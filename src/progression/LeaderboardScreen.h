#pragma once
// The leaderboard screen (scene "Leaderboard") and the menu button that opens it.
//
// The screen shows the top list of the mode the button set, this device's row in green; a
// player still named "Anonymous" is asked for a name first. In story mode the stored story
// total is posted once the list is shown, so a better total redraws the list once. Names from
// the server are shown as plain text, so a name cannot restyle the screen.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "frame/core/GameMode.h"
#include "frame/scenes/SceneController.h"
#include "services/GamePlayer.h"

class PlayerNamePopup;
class SomethingWentWrong;
struct ModeSelectParts;

class LeaderboardItemController : public engine::Component {
public:
    static constexpr engine::Color MainPlayerColor{0, 1, 0, 1};
    engine::Ref<engine::Text> txtPlayerName;
    engine::Ref<engine::Text> txtOrder;
    engine::Ref<engine::Text> textPlayerScore;
    engine::Ref<engine::Image> background;

    void Show(const LeaderboardPlayer& player, int order);
};

class LeaderboardController : public SceneController {
public:
    static constexpr const char* LoadFailedText = "Could not load the leaderboard, please try again later!";
    // Set by the button that opens the screen.
    static inline GameMode gameMode = GameMode::StoryMode;
    static inline engine::Color backgroundColor{0, 0, 0, 0};

    engine::Ref<engine::Image> background;
    // One row, hidden; copied for each player.
    engine::Ref<engine::GameObject> itemTemplate;
    engine::Ref<engine::Transform> leaderboardContainer;
    engine::Ref<SomethingWentWrong> somethingWentWrong;
    engine::Ref<PlayerNamePopup> playerNamePopup;

    void Start() override;
    // Asks the mode's board for its list.
    void Load();
    // The back button: the mode select screen.
    void OnBack();

    // The rows shown, in order.
    std::vector<LeaderboardItemController*> Rows() const;

private:
    void OnLoaded(const std::vector<LeaderboardPlayer>& players);
    void OnFailed();
};

class LeaderboardButtonController : public SceneController {
public:
    static constexpr const char* EventPrefix = "INavigationMenu:click:";
    engine::Color leaderboardBackgroundColor{0, 0, 0, 1};
    GameMode gameMode = GameMode::StoryMode;

    // Shown only while the game's own web requests are switched on.
    void Start() override;
    // Sets the screen's mode and colour, opens it (once), and reports the click.
    void OnClick();
};

// The scene "Leaderboard".
void BuildLeaderboardScene();
// The mode select screen's leaderboard button (story mode) and name button with its dialog.
void AttachLeaderboardButtons(const ModeSelectParts& parts);
