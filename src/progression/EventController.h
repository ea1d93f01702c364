#pragma once
// The event screen: the weeks of the event being played, each followed by a row of its rewards;
// "next" claims the reward of the week just cleared or plays the current week, "quit" leaves.
// Everything is rebuilt from LevelController and the key-value store whenever the scene loads;
// the scene is registered under the event's id ("event1").
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "frame/scenes/SceneController.h"
#include "songs/EventData.h"

class EventController;

class WeekEventItem : public engine::Component {
public:
    enum class Type { week = 0, reward = 1 };

    Type type = Type::week;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtHardMode;
    engine::Ref<engine::GameObject> gGlow;
    engine::Ref<engine::GameObject> gFinished;
    engine::Ref<engine::GameObject> gNext;
    std::vector<engine::Ref<engine::Text>> listTxtTrackName;
    engine::Ref<engine::Transform> tRewardHolder;
    // One reward icon: an image, with a text label below it.
    engine::Ref<engine::GameObject> rewardIconTemplate;
    // Added when the row's reward can be claimed.
    engine::Ref<engine::Button> claimButton;

    void SetData(const EventWeekSetting& setting);
    void SetData(const std::vector<EventReward>& rewards);

    const EventWeekSetting& WeekSetting() const { return weekSetting_; }
    const std::vector<EventReward>& Rewards() const { return rewards_; }
    bool Claimable() const { return claimable_; }

    // "PARTNER", "OPPONENT", "ARROW", "HERO" for any other type.
    static std::string RewardLabel(EventRewardType type);

private:
    EventWeekSetting weekSetting_;
    std::vector<EventReward> rewards_;
    bool claimable_ = false;
};

class EventController : public SceneController {
public:
    // How long the received popup stays before the screen reloads.
    static constexpr float kReceivedSeconds = 3.0f;
    static constexpr float kScrollSeconds = 2.0f;
    static constexpr const char* kNullDataError = "Event data null error";

    engine::Ref<engine::Transform> tListHolder;
    engine::Ref<engine::GameObject> gWeekItem;
    engine::Ref<engine::GameObject> gRewardItem;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::Button> btnQuit;
    engine::Ref<WeekEventItem> gRewardReceive;
    engine::Ref<engine::ScrollRect> scrollbar;

    void Start() override;
    void OnClickNext();
    void OnClickQuit();
    void ReceiveReward(const std::vector<EventReward>& rewards, int weekIndex);

    // Current week over the last local week; 0 when there is no later week to divide by.
    static float ScrollPosition(int currentWeek, int maxWeek);
    // The rows built at the start, top to bottom.
    const std::vector<engine::Ref<WeekEventItem>>& Rows() const { return rows_; }
    // Where the list scrolls to (0 top .. 1 bottom).
    float ScrollTarget() const { return scrollTarget_; }
    bool Receiving() const { return receiving_; }

private:
    engine::Routine ReloadAfterReceive(std::string eventId);
    std::vector<engine::Ref<WeekEventItem>> rows_;
    float scrollTarget_ = 0.0f;
    bool receiving_ = false;
};

// Builds the event screen's objects (rows, buttons, popup) in the active scene.
void BuildEventScene();
