/*
 * Builds the event screen as a column of week rows and reward rows, and drives the event from week
 * to week. The current week in LevelController is the shared state: rows compare themselves with
 * it to show as current, finished or claimable, and the next button plays it. Rewards are claimed
 * from a row or from the next button, and both end in ReceiveReward, which grants them, shows a
 * popup and reloads the scene so that the rows are built afresh. Start needs event data to be
 * loaded already and otherwise returns to mode select.
 */
#include "progression/EventController.h"

#include <algorithm>
#include <cctype>

#include "engine/animation/Tween.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "frame/analytics/AnalyticsSink.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/GameLog.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/UIUtils.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "songs/SongData.h"

using namespace screenparts;

namespace {

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

void Activate(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

LevelController* Level() { return LevelController::ins; }

// The pointer is borrowed from the level's event song data and is null when no event is loaded. A
// non-null result also means that the level controller exists.
const EventData* CurrentEvent() {
    const LevelController* level = Level();
    return level && level->eventSongData ? level->eventSongData->eventData.get() : nullptr;
}

std::string CurrentEventId() {
    const LevelController* level = Level();
    // The id set on the level wins; the one in the event data is used only when that is empty.
    if (level && !level->eventId.empty()) return level->eventId;
    const EventData* event = CurrentEvent();
    return event ? event->eventId : std::string();
}

int CurrentWeek() { return Level() ? Level()->currentWeek : 0; }
int MaxWeekLocal() { return Level() ? Level()->GetMaxWeekLocal() : 0; }

}  // namespace

// ---- rows ----

std::string WeekEventItem::RewardLabel(EventRewardType type) {
    switch (type) {
    case EventRewardType::Partner: return "PARTNER";
    case EventRewardType::OpponentCharacter: return "OPPONENT";
    case EventRewardType::ArrowTheme: return "ARROW";
    case EventRewardType::MyCharacter: break;
    }
    // Reached for MyCharacter and also for a value outside the enum, so a label is always
    // returned.
    return "HERO";
}

void WeekEventItem::SetData(const EventWeekSetting& setting) {
    weekSetting_ = setting;
    if (engine::Text* t = txtName.get()) t->text = Upper(setting.weekName);
    if (engine::Text* t = txtHardMode.get()) t->text = Upper(::ToString(setting.hardMode));
    const int current = CurrentWeek();
    Activate(gGlow, setting.index == current);
    Activate(gFinished, setting.index < current);
    Activate(gNext, type == Type::week || MaxWeekLocal() == setting.index + 1);
    std::vector<std::shared_ptr<Song>> songs;
    if (const LevelController* level = Level()) songs = level->GetWeekSong(setting.index);
    // Labels without a matching song are hidden, so a week with 2 songs on a row of 3 labels shows
    // 2. Songs beyond the last label are not listed.
    for (std::size_t i = 0; i < listTxtTrackName.size(); ++i) {
        engine::Text* label = listTxtTrackName[i].get();
        if (!label) continue;
        const bool shown = i < songs.size() && songs[i];
        label->gameObject()->SetActive(shown);
        if (shown) label->text = songs[i]->songName;
    }
}

void WeekEventItem::SetData(const std::vector<EventReward>& rewards) {
    rewards_ = rewards;
    claimable_ = false;
    // The earlier visuals are left untouched here, but the stored rewards and the claimable flag
    // have already been reset.
    if (rewards.empty()) {
        GameLog::Log("WeekEventItem: a reward row without rewards is left empty");
        return;
    }
    const EventReward& first = rewards.front();
    const bool received = first.IsClaimed(CurrentEventId());
    // The first reward speaks for the whole row. A week's reward opens once the current week has
    // moved past it: at current week 2, weeks 0 and 1 can be claimed if not yet received, week 2
    // can't.
    claimable_ = first.weekIndex < CurrentWeek() && !received;
    if (engine::Button* button = claimButton.get()) {
        // SetData can run more than once on the same row, and without this an old listener would
        // still fire with the earlier rewards.
        button->onClick.RemoveAllListeners();
        button->interactable = claimable_;
        if (claimable_) {
            // The listener gets its own copies because it runs long after this call, when the
            // caller's vector may be gone. The screen is looked up at the click for the same
            // reason.
            const std::vector<EventReward> claimed = rewards;
            const int week = first.weekIndex;
            button->onClick.AddListener([claimed, week] {
                if (EventController* screen = engine::FindObjectOfType<EventController>())
                    screen->ReceiveReward(claimed, week);
            });
        }
    }
    Activate(gGlow, claimable_);
    Activate(gFinished, received);
    Activate(gNext, type == Type::week || first.weekIndex != MaxWeekLocal());
    engine::Transform* holder = tRewardHolder.get();
    engine::GameObject* iconTemplate = rewardIconTemplate.get();
    if (!holder || !iconTemplate) return;
    // The template may itself sit under the holder, so it is skipped; destroying it would leave
    // nothing to copy icons from.
    for (int i = holder->childCount() - 1; i >= 0; --i)
        if (engine::Transform* child = holder->GetChild(i); child && child->gameObject() != iconTemplate)
            engine::Object::Destroy(child->gameObject());
    for (const EventReward& reward : rewards) {
        engine::GameObject* icon = engine::Instantiate(iconTemplate, holder);
        icon->SetActive(true);
        if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = reward.rewardIcon;
        if (auto* label = icon->GetComponentInChildren<engine::Text>(true)) label->text = RewardLabel(reward.rewardType);
    }
}

// ---- the screen ----

float EventController::ScrollPosition(int currentWeek, int maxWeek) {
    // With no weeks beyond the first there is nothing to scroll, and the division is avoided. Week
    // 1 of 4 gives 0.25, and a current week past the last one is held at 1.
    if (maxWeek <= 0) return 0.0f;
    return std::clamp(static_cast<float>(currentWeek) / static_cast<float>(maxWeek), 0.0f, 1.0f);
}

void EventController::Start() {
    SceneController::Start();
    LevelController* level = Level();
    const EventData* event = CurrentEvent();
    if (!event) {
        GameLog::LogError(kNullDataError);
        LoadScene(SCENE_MODE_SELECT());
        return;
    }
    if (SceneLoading* loading = SceneLoading::Current()) loading->EndLoading();
    level->EnterEventMode();
    if (engine::Text* name = txtName.get()) name->text = Upper(event->eventName);

    const int maxWeek = level->GetMaxWeekLocal();
    engine::Transform* holder = tListHolder.get();
    // The maximum is the index of the last week, so it is included: a maximum of 3 gives weeks 0
    // to 3. A week's reward row follows its week row and is added even when the week has no
    // setting.
    for (int week = 0; week <= maxWeek; ++week) {
        if (const EventWeekSetting* setting = event->GetWeekSetting(week); setting && gWeekItem && holder) {
            engine::GameObject* row = engine::Instantiate(gWeekItem.get(), holder);
            row->SetActive(true);
            if (auto* item = row->GetComponent<WeekEventItem>()) {
                item->SetData(*setting);
                rows_.emplace_back(item);
            }
        } else if (!setting) {
            GameLog::Log("EventController: event '", event->eventId, "' has no setting for week ", week,
                         "; its row is left out");
        }
        const std::vector<EventReward> rewards = event->GetRewardsOfWeek(week);
        if (rewards.empty() || !gRewardItem || !holder) continue;
        engine::GameObject* row = engine::Instantiate(gRewardItem.get(), holder);
        row->SetActive(true);
        if (auto* item = row->GetComponent<WeekEventItem>()) {
            item->SetData(rewards);
            rows_.emplace_back(item);
        }
    }
    scrollTarget_ = ScrollPosition(level->currentWeek, maxWeek);
    if (engine::ScrollRect* scroll = scrollbar.get()) {
        engine::Ref<engine::ScrollRect> ref(scroll);
        const float target = scrollTarget_;
        // The scroll runs from the top to the current week's share of the scrollable height. The
        // sizes are read at every step, so the tween follows a layout that changes while it runs.
        // With content 1800 high in a view of 600, the range is 1200 and a target of 0.25 ends at
        // 300. Content shorter than the view gives a range of 0 and stays put.
        engine::Tween::FromTo(
            [ref](float t) {
                engine::ScrollRect* s = ref.get();
                engine::RectTransform* content = s ? s->content.get() : nullptr;
                engine::RectTransform* view = s ? s->viewport.get() : nullptr;
                if (!content || !view) return;
                const float range = std::max(0.0f, content->sizeDelta.y - view->sizeDelta.y);
                s->SetContentPosition({s->contentPosition().x, t * range});
            },
            0.0f, target, kScrollSeconds)
            ->SetLink(scroll);
    }
}

void EventController::OnClickNext() {
    LevelController* level = Level();
    const EventData* event = CurrentEvent();
    // Presses are ignored while a reward is being received or a scene change is under way, so one
    // press can't start a second load.
    if (!level || !event || receiving_ || isChangingScene) return;
    int week = level->currentWeek;
    // An unclaimed reward of the previous week comes first, and the press then only claims it.
    // This stands before the restart below, so the last week's reward is still offered before the
    // event goes back to week 0.
    if (week >= 1) {
        const std::vector<EventReward> rewards = event->GetRewardsOfWeek(week - 1);
        if (!rewards.empty() && !rewards.front().IsClaimed(CurrentEventId())) {
            ReceiveReward(rewards, week - 1);
            return;
        }
    }
    // Being past the last week means the event is finished, and the next press starts it over.
    // With a maximum of 3, current week 4 becomes 0, both in the level and in the stored unlock.
    if (week > level->GetMaxWeekLocal()) {
        level->currentWeek = 0;
        LevelController::SetCurrentWeekUnlock(0);
        week = 0;
    }
    const EventWeekSetting* setting = event->GetWeekSetting(week);
    if (!setting) {
        GameLog::LogError("EventController: event '", event->eventId, "' has no setting for week ", week);
        return;
    }
    level->gameDifficultMode = setting->hardMode;
    const std::vector<std::shared_ptr<Song>> songs = level->GetWeekSong(week);
    if (songs.empty() || !songs.front()) {
        GameLog::LogError("EventController: event week ", week, " has no song");
        return;
    }
    StartCoroutine(LoadGameSceneForSong(songs.front(), GameMode::EventMode, setting->hardMode, false, true, nullptr));
    AnalyticsSink::NewDesignEvent("Event:" + CurrentEventId() + ":play_week_" + std::to_string(week));
}

void EventController::OnClickQuit() {
    if (LevelController* level = Level()) level->QuitEventMode();
    LoadScene(SCENE_MODE_SELECT());
}

void EventController::ReceiveReward(const std::vector<EventReward>& rewards, int weekIndex) {
    const EventData* event = CurrentEvent();
    if (!event || receiving_) return;
    // Blocks a second claim and the next button during the popup. It isn't cleared after the wait,
    // since that ends in a scene load.
    receiving_ = true;
    if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX("confirmMenu", "", -1);
    if (WeekEventItem* popup = gRewardReceive.get()) {
        popup->SetData(rewards);
        // This has to follow SetData, which sets the same object by its own rule.
        Activate(popup->gNext, false);
        popup->gameObject()->SetActive(true);
    }
    // The grant comes before the wait, so the rewards don't depend on the coroutine running to its
    // end.
    event->GrantRewards(weekIndex);
    const std::string id = CurrentEventId();
    StartCoroutine(ReloadAfterReceive(id));
    AnalyticsSink::NewDesignEvent("Event:" + id + ":receive_reward_week_" + std::to_string(weekIndex));
}

// The id is taken by value because the coroutine outlives the caller's local string. It doubles as
// the scene name, so loading it brings the event screen up again.
engine::Routine EventController::ReloadAfterReceive(std::string eventId) {
    co_yield engine::WaitForSeconds{kReceivedSeconds};
    if (WeekEventItem* popup = gRewardReceive.get()) popup->gameObject()->SetActive(false);
    LoadScene(eventId);
}
