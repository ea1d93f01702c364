#pragma once
// The achievement list (entries built from the catalogue each time it is shown: collected
// first, each group in catalogue order) and the notification panel that shows the achievements
// an activity has just completed.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UI.h"
#include "progression/Achievement.h"

class AchievementItemController : public engine::Component {
public:
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> secondaryIcon;
    engine::Ref<engine::Text> txtContent;
    engine::Ref<engine::GameObject> locked;
    engine::Ref<engine::GameObject> blur;
    engine::Ref<engine::GameObject> progressContainer;
    engine::Ref<engine::Image> progress;
    engine::Ref<engine::Text> txtProgressDetail;
    engine::Ref<engine::Text> txtReward;
    AchievementPtr achievement;

    void Show(const AchievementPtr& shown);
    // Goes to where the achievement can be earned; nothing once it is collected.
    void OnClick();

    // "Reward:" and one line per reward description, under the reward switch and the custom
    // song switch; empty when no line is left.
    static std::string RewardText(const IAchievement& achievement);
};

// Where an uncollected achievement can be earned, read from its filters.
struct AchievementDestination {
    enum class Kind { FreePlay, StoryMode, Nowhere };
    Kind kind = Kind::FreePlay;
    std::string songId;
    int week = 0;

    static AchievementDestination Of(const IAchievement& achievement);
};

class AchievementListController : public engine::Component {
public:
    engine::Ref<engine::GameObject> achievementItemPrefab;
    engine::Ref<engine::Transform> achievementContainer;
    std::shared_ptr<AchievementCollection> collection;
    std::string collectionResourcePath = AchievementCollection::RESOURCE_PATH;
    // Set by tests in place of the packaged catalogue: used at every show when present.
    std::shared_ptr<AchievementCollection> collectionOverride;

    engine::Routine Show();
    AchievementItemController* BindToUI(const AchievementPtr& achievement);
};

class AchievementCenterController : public engine::Component {
public:
    engine::Ref<AchievementListController> achievementListController;

    void ShowAchievementList();
    void Hide();
    bool IsOpen() const;

    // While the list shows, the back key closes it instead of asking to quit.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    int backKeyTaker_ = 0;
};

class AchievementNotificationItemController : public engine::Component {
public:
    // How long an entry stays at full size, and how long it takes to shrink away.
    static constexpr float kVisibleSeconds = 6.0f;
    static constexpr float kShrinkSeconds = 0.5f;

    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> secondaryIcon;
    engine::Ref<engine::Text> txtContent;
    AchievementPtr achievement;

    void Show(const AchievementPtr& shown);
};

class AchievementNotificationController : public engine::Component {
public:
    engine::Ref<engine::Transform> collectedAchievementContainer;
    engine::Ref<engine::GameObject> collectedAchievementPrefab;

    // An empty list changes nothing (an open panel stays open, a closed one closed).
    void Show(const std::vector<AchievementPtr>& achievements);
    AchievementNotificationItemController* BindToUI(const AchievementPtr& achievement);
    void Hide();
};

// Texts and icons shared by the list entry and the notification entry.
void FillAchievementTexts(const IAchievement& achievement, engine::Text* title, engine::Text* content,
                          engine::Image* icon, engine::Image* secondaryIcon);
