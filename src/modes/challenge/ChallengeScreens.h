#pragma once
// The challenge screens: the road map (ChallengeController) with one item per node
// (ChallengeItemController) and one small item per achievement of a node
// (ChallengeAchievementItemController), and the detail panel of one achievement
// (ChallengeAchievementDetail), whose play button starts the challenge play.
//
// The road map is laid out again every time the screen is shown, so the node states always
// follow the stored flags. Every item sits under the one before it; a fork puts its branches
// side by side ("left", "center"..., "right"), each with its own chain under it.
//
// A challenge start sets the achievement's difficulty, clears the character swap and starts
// the song in the Challenge mode; after the loading wait the stage of a song outside the build
// is downloaded (a stage still missing shows the download-failed popup, hides the overlay and
// stops), then the challenge game scene of the chosen play mode loads, behind an interstitial
// only from the second launch on and never right after the rewarded ad that paid for the play.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "frame/core/GameMode.h"
#include "frame/scenes/SceneController.h"
#include "modes/challenge/ChallengeRoadMap.h"

class TabHeader;
class ChallengeAchievementDetail;

class ChallengeAchievementItemController : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::GameObject> byPassIcon;
    engine::Ref<engine::GameObject> collectedIcon;

    // Raised with the achievement by OnClick.
    engine::Event<std::shared_ptr<ChallengeAchievement>> OnPlayingChallengeEvent;

    void Show(std::shared_ptr<ChallengeAchievement> achievement, const std::string& challengeId);
    void OnClick();

    const std::shared_ptr<ChallengeAchievement>& Achievement() const { return achievement_; }
    const std::string& ChallengeId() const { return challengeId_; }

    static constexpr float kPassedIconAlpha = 1.0f;
    static constexpr float kNotPassedIconAlpha = 0.3f;

private:
    std::shared_ptr<ChallengeAchievement> achievement_;
    std::string challengeId_;
};

class ChallengeItemController : public engine::Component {
public:
    // The connectors to the neighbours of a fork, the one down to the next node, the lock.
    engine::Ref<engine::Image> left;
    engine::Ref<engine::Image> right;
    engine::Ref<engine::GameObject> bottom;
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::Transform> challengeAchievementContainer;
    // The template of one achievement item (kept inactive; the container's first child).
    engine::Ref<engine::GameObject> achievementItemTemplate;
    // The node's name on the map.
    engine::Ref<engine::Text> txtName;

    // Raised when the node or one of its achievements is clicked.
    engine::Event<> OnChallengeItemClickedEvent;

    static constexpr float kShownConnectorAlpha = 1.0f;
    // Hidden but still laid out.
    static constexpr float kHiddenConnectorAlpha = 0.0001f;

    void Show(std::shared_ptr<BaseChallenge> challenge, const ChallengeItemPosition& position,
              engine::Ref<ChallengeAchievementDetail> detail);
    void OnChallengeItemClickedCallback();

    const std::shared_ptr<BaseChallenge>& Challenge() const { return challenge_; }
    const ChallengeItemPosition& Position() const { return position_; }
    // The achievement items, in list order.
    std::vector<ChallengeAchievementItemController*> AchievementItems() const;

private:
    std::shared_ptr<BaseChallenge> challenge_;
    ChallengeItemPosition position_ = ChallengeItemPosition::Alone();
    engine::Ref<ChallengeAchievementDetail> detail_;
};

class ChallengeAchievementDetail : public engine::Component {
public:
    engine::Ref<engine::Text> txtDescription;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::GameObject> adsIcon;
    engine::Ref<engine::Image> imgIcon;
    // The play-mode tabs.
    engine::Ref<TabHeader> noteDownButton;
    engine::Ref<TabHeader> noteUpButton;
    engine::Ref<TabHeader> tarnwickButton;
    engine::Ref<TabHeader> shootingGameButton;
    // The difficulty markers.
    engine::Ref<engine::GameObject> gameDificultModeEasy;
    engine::Ref<engine::GameObject> gameDificultModeNormal;
    engine::Ref<engine::GameObject> gameDificultModeHard;
    engine::Ref<engine::GameObject> gameDificultModeHell;

    // The scene each start loaded, last first missing: what a test of the start reads.
    std::string lastRequestedScene;

    ChallengeAchievementDetail();

    void Show(std::shared_ptr<BaseChallenge> challenge, std::shared_ptr<ChallengeAchievement> achievement);
    void Hide();
    void OnPlayButtonClicked();
    void SelectNoteDownMode();
    void SelectNoteUpMode();
    void SelectTarnwickMode();
    void SelectShootingGameMode();

    // The network check (when asked for), then the start, then the playing challenge.
    void PlayChallenge();
    void StartChallengeGame();

    const std::shared_ptr<BaseChallenge>& Challenge() const { return challenge_; }
    const std::shared_ptr<ChallengeAchievement>& Achievement() const { return achievement_; }

    static constexpr const char* NO_ADS_TEXT_ID = "text_3001";
    static constexpr const char* NO_ADS_TEXT = "No ads or network is not available, please try again later";

private:
    void SelectMode(GameMode mode);
    void ShowModeTabs();
    void StartAndSetPlaying();
    engine::Routine LoadRoutine(std::shared_ptr<BaseChallenge> challenge, std::shared_ptr<ChallengeAchievement> achievement);
    void LoadChallengeScene();

    std::shared_ptr<BaseChallenge> challenge_;
    std::shared_ptr<ChallengeAchievement> achievement_;
    bool starting_ = false;
};

class ChallengeController : public SceneController {
public:
    std::shared_ptr<ChallengeRoadMap> challengeRoadMap;
    engine::Ref<engine::Transform> rootContainer;
    // The template of one node item and of a fork (both kept inactive).
    engine::Ref<engine::GameObject> challengeItemTemplate;
    engine::Ref<engine::GameObject> challengeForkTemplate;
    engine::Ref<ChallengeAchievementDetail> challengeAchievementDetail;
    engine::Ref<engine::ScrollRect> scrollContainer;
    bool hasRestoredScroll = false;

    // Vertical distance between an item and the one under it, and between fork branches.
    float itemSpacingY = 200.0f;
    float forkSpacingX = 175.0f;

    static constexpr float kScrollRestoreSeconds = 1.0f;

    ChallengeController();

    void Start() override;
    // Shown again (a sub-screen of mode select opens once more): laid out again.
    void OnEnable() override;
    void Update() override;

    void Show();
    void Hide();
    void OnBack();
    void BuildRoadMap();
    void RememberScroll();

    // The node items laid out, in layout order.
    std::vector<ChallengeItemController*> Items() const;

    // The vertical scroll value: 1 at the top of the map, 0 at its bottom (0 when it fits).
    float VerticalScrollValue() const;
    void SetVerticalScrollValue(float value);

private:
    void LayoutChallenges(std::vector<std::shared_ptr<BaseChallenge>> challenges, engine::Transform* parent, int depth);
    ChallengeItemController* AddChallengeItem(const std::shared_ptr<BaseChallenge>& challenge,
                                              const ChallengeItemPosition& position, engine::Transform* parent,
                                              engine::Vector2 offset);
    float ScrollRange() const;

    bool started_ = false;
    int deepest_ = 0;
    std::vector<engine::Ref<ChallengeItemController>> items_;
};
