/*
 * Fills the achievement list and the notification panel with copies of a prefab, one per
 * achievement, and sends a click on an uncollected entry to the mode where it can be earned.
 * Opening the center starts the list's Show routine, which picks a catalogue, marks the old
 * entries for destruction and stamps new ones through BindToUI; each entry then fills itself in
 * from its achievement. A click derives a destination from the achievement's filters and passes it
 * on through the stored sub-scene or the current week before the menu is asked to move.
 * Notification entries take the same stamping path but shrink away by a tween.
 */
#include "progression/AchievementScreens.h"

#include <algorithm>
#include <cstdio>

#include "engine/animation/Tween.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "frame/analytics/AnalyticsEvents.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "frame/ui/ExitGamePopup.h"
#include "menus/ModeSelectController.h"
#include "progression/AchievementFilters.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

namespace {

void Activate(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

// The search resumes after the inserted text, so a replacement that contains the searched word is
// not replaced again. The searched word must not be empty: an empty one matches at every position
// and the loop would never end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Destroys (at the end of the frame) every object under the container carrying a T.
template <class T>
void DestroyEntries(engine::Transform* container) {
    if (!container) return;
    // Walking forward by index works because destruction waits for the end of the frame, so the
    // child count does not drop during the loop. Children without a T, such as decorations or a
    // template of another kind, are left alone.
    for (int i = 0; i < container->childCount(); ++i) {
        engine::Transform* child = container->GetChild(i);
        if (child && child->gameObject()->GetComponent<T>()) engine::Object::Destroy(child->gameObject());
    }
}

// A copy of the template under the container at scale 1, shown.
engine::GameObject* Stamp(engine::GameObject* prefab, engine::Transform* container) {
    if (!prefab) return nullptr;
    engine::GameObject* copy = engine::Instantiate(prefab, container);
    copy->transform()->setLocalScale({1, 1, 1});
    copy->SetActive(true);
    return copy;
}

// The catalogue packaged at that path; an empty one (with an error line) when there is none.
std::shared_ptr<AchievementCollection> LoadCollection(const std::string& path) {
    if (path.empty() || path == AchievementCollection::RESOURCE_PATH) return AchievementCollection::Load();
    const auto asset = engine::Resources::TryLoad<engine::TextAsset>(path);
    if (!asset) {
        GameLog::LogError("AchievementListController: no catalogue at ", path);
        // The result is an empty catalogue and not null, because the list's Show dereferences it
        // without a check; a wrong path then gives an empty list.
        return std::make_shared<AchievementCollection>();
    }
    return AchievementCollection::Parse(asset->text);
}

}  // namespace

void FillAchievementTexts(const IAchievement& constAchievement, engine::Text* title, engine::Text* content,
                          engine::Image* icon, engine::Image* secondaryIcon) {
    auto& achievement = const_cast<IAchievement&>(constAchievement);
    if (title) title->text = achievement.Title();
    if (content) content->text = achievement.Content();
    if (icon) icon->sprite = achievement.Icon();
    // The second icon is used only by achievements with an avatar filter. It is switched off for
    // the others, and its old sprite is left in place since it can't be seen.
    const bool avatar = achievement.UseAvatarAchievementFilter();
    if (secondaryIcon) {
        secondaryIcon->gameObject()->SetActive(avatar);
        if (avatar) secondaryIcon->sprite = achievement.SecondaryIcon();
    }
}

// ---- one list entry ----

std::string AchievementItemController::RewardText(const IAchievement& achievement) {
    const auto rewards = achievement.Rewards();
    // The reward switch counts as on from 1 upwards; below that no achievement shows any reward
    // text.
    if (GameSettings::IS_REWARD_ACHIEVEMENT_ENABLED < 1 || rewards.empty()) return {};
    std::string text = "Reward:";
    bool any = false;
    for (const auto& reward : rewards) {
        if (!reward) continue;
        const RewardType type = reward->RewardType();
        const bool custom = type == RewardType::UNLOCK_BACKGROUND || type == RewardType::UNLOCK_MUSIC_SONG;
        // Background and song rewards are left out one by one when custom content is disabled, so
        // an achievement with mixed rewards still lists the rest.
        if (custom && GameSettings::CUSTOM_MAP_OR_SONG_ENABLE == GameSettings::CUSTOM_DISABLE) continue;
        std::string line = reward->Description();
        // In custom song mode the wording is swapped in every reward line, not just in the custom
        // ones: "Background 3" would read "custom music of song 3". The match is case-sensitive.
        if (GameSettings::CUSTOM_MAP_OR_SONG_ENABLE == GameSettings::CUSTOM_SONG_ENABLE)
            line = ReplaceAll(line, "Background", "custom music of song");
        text += "\n" + line;
        any = true;
    }
    // The header is already in the text before the first reward is looked at, so this flag is what
    // keeps a lone "Reward:" from showing when all the rewards were null or skipped.
    return any ? text : std::string();
}

void AchievementItemController::Show(const AchievementPtr& shown) {
    achievement = shown;
    if (!achievement) return;
    FillAchievementTexts(*achievement, txtTitle.get(), txtContent.get(), icon.get(), secondaryIcon.get());
    const bool collected = achievement->Collected();
    Activate(locked, !collected);
    Activate(blur, !collected);
    const AchievementProgress p = achievement->Progress();
    // The bar needs a target above zero, which also keeps the division below valid. With 3 of 12
    // the fill is 0.25 and the detail reads "3 / 12"; with 15 of 12 the fill is held at 1 while
    // the detail still reads "15 / 12".
    const bool bar = !collected && p.Target() > 0;
    Activate(progressContainer, bar);
    if (bar) {
        if (engine::Image* fill = progress.get())
            fill->fillAmount = std::clamp(static_cast<float>(p.Current()) / static_cast<float>(p.Target()), 0.0f, 1.0f);
        if (engine::Text* detail = txtProgressDetail.get())
            detail->text = std::to_string(p.Current()) + " / " + std::to_string(p.Target());
    }
    if (engine::Text* reward = txtReward.get()) reward->text = RewardText(*achievement);
    gameObject()->SetActive(true);
}

// Flattens the filters into one list, takes the first filter of each kind and turns them into a
// mode plus a song or week. An achievement that isn't a BaseAchievement has no filters to read and
// keeps the defaults: free play with no song.
AchievementDestination AchievementDestination::Of(const IAchievement& achievement) {
    AchievementDestination to;
    const auto* base = dynamic_cast<const BaseAchievement*>(&achievement);
    if (!base) return to;
    std::vector<FilterPtr> conditions = base->Filters();
    // A countable filter hides the real conditions in its targets, so these are appended one level
    // deep. For "play song X 5 times" the song filter inside the counter is what gives songId. The
    // loop reads base->Filters() again, not the list that is growing.
    for (const auto& filter : base->Filters())
        if (const auto* countable = dynamic_cast<const BaseCountableFilter*>(filter.get()))
            conditions.insert(conditions.end(), countable->targets.begin(), countable->targets.end());
    bool songFound = false, weekFound = false, story = false;
    const GameModeFilter* modeFilter = nullptr;
    for (const auto& filter : conditions) {
        if (!filter) continue;
        if (const auto* song = dynamic_cast<const SongFilter*>(filter.get()); song && !songFound) {
            songFound = true;
            if (const auto target = song->TargetSong()) to.songId = target->id;
        } else if (const auto* week = dynamic_cast<const WeekFilter*>(filter.get()); week && !weekFound) {
            weekFound = true;
            to.week = week->Week();
        } else if (const auto* storyWeek = dynamic_cast<const StoryModeWeekFilter*>(filter.get()); storyWeek && !story) {
            story = true;
            if (storyWeek->WeekFilter()) to.week = storyWeek->WeekFilter()->Week();
        } else if (const auto* mode = dynamic_cast<const GameModeFilter*>(filter.get()); mode && !modeFilter) {
            modeFilter = mode;
        }
    }
    // A story week filter alone implies story mode, but an explicit mode filter overrides it. A
    // mode filter that doesn't require its mode to be played leads to free play. Any mode other
    // than free play or story has no menu to open and becomes Nowhere.
    GameMode mode = story ? GameMode::StoryMode : GameMode::FreePlay;
    if (modeFilter) mode = modeFilter->PlayedInMode() ? modeFilter->GameMode() : GameMode::FreePlay;
    to.kind = mode == GameMode::FreePlay    ? Kind::FreePlay
              : mode == GameMode::StoryMode ? Kind::StoryMode
                                            : Kind::Nowhere;
    return to;
}

void AchievementItemController::OnClick() {
    if (!achievement || achievement->Collected()) return;
    const AchievementDestination to = AchievementDestination::Of(*achievement);
    ModeSelectController* modeSelect = ModeSelectController::ins.get();
    switch (to.kind) {
    case AchievementDestination::Kind::FreePlay: {
        std::string subScene = ModeSelectController::SUBSCENE_FREE_PLAY;
        if (!to.songId.empty()) {
            const LevelController* level = LevelController::ins;
            const std::shared_ptr<Song> song = level ? level->GetSong(to.songId) : nullptr;
            if (song) subScene = std::string(ModeSelectController::SEARCH_PREFIX) + song->songName;
            else GameLog::LogError("AchievementItemController: no song '", to.songId, "' to search for");
        }
        // The sub-scene is stored before the menu is looked up, so the choice is kept even when
        // there is no mode select controller. It holds the search prefix plus the song name, or
        // plain free play when the song is unknown or none was asked for.
        engine::PlayerPrefs::SetString(SceneController::SCENE_LEVEL_SELECT() + "subScene", subScene);
        if (!modeSelect) return;
        if (GameSettings::MODE_SELECT_VERSION > 0) modeSelect->OpenSubScreen("");
        else modeSelect->OnClickFreePlay();
        return;
    }
    case AchievementDestination::Kind::StoryMode:
        // The week is set before the story screen is opened, so the screen can already find it
        // when it comes up.
        if (LevelController* level = LevelController::ins) level->currentWeek = to.week;
        if (modeSelect) modeSelect->OpenSubScreen(ModeSelectController::SUBSCENE_STORY_MODE);
        return;
    case AchievementDestination::Kind::Nowhere: return;
    }
}

// ---- the list ----

engine::Routine AchievementListController::Show() {
    // The catalogue is chosen again at every show, so a changed path or override takes effect the
    // next time the list opens.
    collection = collectionOverride ? collectionOverride : LoadCollection(collectionResourcePath);
    engine::Transform* container = achievementContainer.get();
    DestroyEntries<AchievementItemController>(container);
    int collectedAt = 0;
    for (const auto& achievement : collection->AllAchievements()) {
        auto* base = dynamic_cast<BaseAchievement*>(achievement.get());
        if (base && !base->Show()) continue;
        AchievementItemController* item = BindToUI(achievement);
        // Each collected entry moves to the next place at the front, which keeps catalogue order
        // within both groups: with B and D collected, A B C D becomes B D A C. Old entries
        // awaiting destruction are pushed back behind them. The counter moves only when an entry
        // was really made.
        if (item && achievement->Collected()) item->transform()->SetSiblingIndex(collectedAt++);
    }
    co_yield nullptr;
}

AchievementItemController* AchievementListController::BindToUI(const AchievementPtr& achievement) {
    engine::GameObject* copy = Stamp(achievementItemPrefab.get(), achievementContainer.get());
    AchievementItemController* item = copy ? copy->GetComponent<AchievementItemController>() : nullptr;
    if (item) item->Show(achievement);
    return item;
}

void AchievementCenterController::ShowAchievementList() {
    gameObject()->SetActive(true);
    if (AchievementListController* list = achievementListController.get()) list->StartCoroutine(list->Show());
    if (auto* menu = AnalyticsEvents::Instance().NavigationMenuEvents.get()) menu->OnMenuClick("Achievement");
}

void AchievementCenterController::Hide() { gameObject()->SetActive(false); }

bool AchievementCenterController::IsOpen() const { return gameObject() && gameObject()->activeInHierarchy(); }

void AchievementCenterController::Awake() {
    engine::Ref<AchievementCenterController> self(this);
    // The callback holds a Ref and not a raw pointer, so once the center is destroyed it reports
    // that the key isn't wanted.
    backKeyTaker_ = ExitGamePopup::AddBackKeyTaker([self] {
        const AchievementCenterController* center = self.get();
        return center && center->IsOpen();
    });
}

void AchievementCenterController::Update() {
    if (!IsOpen() || !engine::Input::GetKeyDown(ExitGamePopup::BackKey)) return;
    // One key press must close only one thing, so a press already used by another screen this
    // frame is ignored.
    if (ExitGamePopup::IsBackKeyTakenThisFrame()) return;
    Hide();
    // Hiding makes IsOpen false, so the registered callback no longer claims the key; marking it
    // as taken keeps the same press from also reaching the exit popup.
    ExitGamePopup::BackKeyTaken();
}

void AchievementCenterController::OnDestroy() {
    if (backKeyTaker_) ExitGamePopup::RemoveBackKeyTaker(backKeyTaker_);
    backKeyTaker_ = 0;
}

// ---- notifications ----

void AchievementNotificationItemController::Show(const AchievementPtr& shown) {
    achievement = shown;
    if (!achievement) return;
    FillAchievementTexts(*achievement, txtTitle.get(), txtContent.get(), icon.get(), secondaryIcon.get());
    engine::Ref<engine::Transform> t(transform());
    // The entry waits 6 seconds at the full size given by Stamp, then its scale goes from 1 to 0
    // in 0.5 seconds, so it is gone from view after 6.5. The object itself stays in the container
    // until the next non-empty Show removes it. The link ties the tween to the entry's lifetime.
    engine::Tween::To([t] { return t ? t->localScale().x : 0.0f; },
                      [t](float s) {
                          if (engine::Transform* tr = t.get()) tr->setLocalScale({s, s, s});
                      },
                      0.0f, kShrinkSeconds)
        ->SetDelay(kVisibleSeconds)
        ->SetLink(gameObject());
}

void AchievementNotificationController::Show(const std::vector<AchievementPtr>& achievements) {
    if (achievements.empty()) return;
    // Entries from the previous activity go first, so the panel only holds the newest batch.
    DestroyEntries<AchievementNotificationItemController>(collectedAchievementContainer.get());
    for (const auto& achievement : achievements) BindToUI(achievement);
    gameObject()->SetActive(true);
}

AchievementNotificationItemController* AchievementNotificationController::BindToUI(const AchievementPtr& achievement) {
    engine::GameObject* copy = Stamp(collectedAchievementPrefab.get(), collectedAchievementContainer.get());
    auto* item = copy ? copy->GetComponent<AchievementNotificationItemController>() : nullptr;
    if (item) item->Show(achievement);
    return item;
}

void AchievementNotificationController::Hide() { gameObject()->SetActive(false); }
