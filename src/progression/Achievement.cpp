/*
 * Decides whether an activity completes an achievement by asking its filters, and builds the
 * texts, icon and progress shown for it. Evaluate takes the uncollected achievements and calls
 * IsMatch on each; the general, hidden and lost-game kinds then mark themselves collected in the
 * achievement store, while the challenge kind only reports the match. Filters are handed the id of
 * their achievement before they are asked for a match or for progress.
 */
#include "progression/Achievement.h"

#include <stdexcept>

#include "engine/scene/Resources.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/StoreRegistry.h"
#include "frame/ui/SettingController.h"
#include "progression/AchievementFilters.h"
#include "songs/Song.h"

using achievement_text::Join;

// --- base ---

std::vector<IKeywordFilter*> BaseAchievement::KeyworkFilters() {
    std::vector<IKeywordFilter*> out;
    // dynamic_cast on a null pointer gives null, so empty entries drop out together with filters
    // that have no keywords. The pointers returned are borrowed from `filters` and must not
    // outlive it.
    for (const FilterPtr& filter : filters)
        if (auto* keyword = dynamic_cast<IKeywordFilter*>(filter.get())) out.push_back(keyword);
    return out;
}

AchievementProgress BaseAchievement::Progress() {
    int current = 0, target = 0;
    for (const FilterPtr& filter : filters) {
        if (!filter) continue;
        // Set before Progress() is called, so that the filter answers for this achievement. Parts
        // are summed: filters at 2 of 5 and 1 of 1 give a current of 3 and a target of 6.
        filter->achievementId = id;
        AchievementProgress part = filter->Progress();
        target += part.Target();
        current += part.Current();
    }
    return AchievementProgress(current, target);
}

std::string BaseAchievement::ContentByLanguage() const {
    if (GameSettings::SETTING_LANGUAGE_ENABLE == 0) return content;
    const int index = SettingController::CurrentLanguage();
    // The sign is tested before the cast, because -1 as size_t would be a huge index. With two
    // translations, index 2 falls back to `content`; a blank translation inside the range is
    // returned as it is.
    if (index >= 0 && static_cast<size_t>(index) < contents.size()) return contents[static_cast<size_t>(index)];
    return content;
}

std::string BaseAchievement::Title() {
    std::string text = title;
    // Each filter works on the text the one before it returned, so their order matters if a
    // replacement itself contains a keyword.
    for (IKeywordFilter* keyword : KeyworkFilters()) text = keyword->ReplaceKeywords(text);
    return text;
}

std::string BaseAchievement::Content() {
    std::string text = ContentByLanguage();
    for (IKeywordFilter* keyword : KeyworkFilters()) text = keyword->ReplaceKeywords(text);
    return text;
}

bool BaseAchievement::Collected() const { return StoreRegistry::Instance->GetAchievementStore()->IsCollected(id); }

bool BaseAchievement::UseAvatarAchievementFilter() {
    if (!usedSongOrWeekSprite) return false;
    for (const FilterPtr& filter : filters)
        if (filter && filter->IsAvatarAchievementFilter()) return true;
    return false;
}

std::shared_ptr<engine::Sprite> BaseAchievement::SecondaryIcon() {
    // Covers both ways of having no avatar: the sprite flag is off, or no filter offers one.
    if (!UseAvatarAchievementFilter())
        throw std::runtime_error("Achievement " + id + " doesn't have any avatar achievement filter");
    // The first avatar filter settles the result: if it fits none of the three casts the answer is
    // null, and later filters are not tried. The casts run in order, so a filter's own avatar
    // interface wins over the countable and multiple kinds.
    for (const FilterPtr& filter : filters) {
        if (!filter || !filter->IsAvatarAchievementFilter()) continue;
        if (auto* avatar = dynamic_cast<IAvatarAchievementFilter*>(filter.get())) return avatar->Icon();
        if (auto* countable = dynamic_cast<BaseCountableFilter*>(filter.get())) return countable->Icon();
        if (auto* multiple = dynamic_cast<BaseMultipleFilter*>(filter.get())) return multiple->Icon();
        return nullptr;
    }
    return nullptr;
}

bool BaseAchievement::AllFiltersHold(const IGameActivity& activity) {
    // Starts true, so an empty filter list holds for whatever activity the kind accepts. A null
    // entry makes the result false but does not end the loop, so the filters after it are still
    // asked.
    bool all = true;
    for (const FilterPtr& filter : filters) {
        if (!filter) {
            all = false;
            continue;
        }
        filter->achievementId = id;
        if (!filter->IsMatch(activity.Context())) all = false;
    }
    return all;
}

// --- kinds ---

namespace {

// A finished song without a record does not count as the tutorial.
bool IsTutorialPlay(const FinishedSongActivity& finished) {
    return finished.Record() && finished.Record()->songId == Song::TutorialId;
}

}  // namespace

bool GeneralAchievement::IsMatch(const std::shared_ptr<IGameActivity>& activity) {
    if (!activity) return false;
    // The kind of activity is settled before the filters are asked, so a refused one, such as a
    // tutorial play, never reaches a counting filter. Action events carry no song here and skip
    // the tutorial test.
    if (auto* finished = dynamic_cast<FinishedSongActivity*>(activity.get())) {
        if (IsTutorialPlay(*finished)) return false;
    } else if (!dynamic_cast<ActionEventActivity*>(activity.get())) {
        return false;
    }
    if (!AllFiltersHold(*activity)) return false;
    // Reached only when all filters held. IsMatch therefore writes to the store and is not a plain
    // query.
    StoreRegistry::Instance->GetAchievementStore()->MarkCollected(id);
    return true;
}

bool HiddenAchievement::IsMatch(const std::shared_ptr<IGameActivity>& activity) {
    // A null activity also casts to null, so the next line refuses it without a test of its own.
    auto* finished = dynamic_cast<FinishedSongActivity*>(activity.get());
    if (!finished || IsTutorialPlay(*finished)) return false;
    if (!AllFiltersHold(*activity)) return false;
    StoreRegistry::Instance->GetAchievementStore()->MarkCollected(id);
    return true;
}

bool LostGameAchievement::IsMatch(const std::shared_ptr<IGameActivity>& activity) {
    if (!dynamic_cast<LostGameActivity*>(activity.get())) return false;
    if (!AllFiltersHold(*activity)) return false;
    StoreRegistry::Instance->GetAchievementStore()->MarkCollected(id);
    return true;
}

bool ChallengeAchievement::IsMatch(const std::shared_ptr<IGameActivity>& activity) {
    // Tutorial plays are not excluded here. On true the caller still has to record the pass, with
    // MarkGotOver or MarkGotOverByAds.
    if (!dynamic_cast<FinishedSongActivity*>(activity.get())) return false;
    return AllFiltersHold(*activity);
}

std::string ChallengeAchievement::SongId() const {
    if (!songFilter) return "";
    std::shared_ptr<Song> song = songFilter->TargetSong();
    return song ? song->id : "";
}

std::vector<GameMode> ChallengeAchievement::GameModes() const {
    if (!gameModes.empty()) return gameModes;
    return {GameMode::FreePlay};
}

std::string ChallengeAchievement::Description() {
    std::vector<std::string> parts;
    for (const FilterPtr& filter : filters)
        if (filter) parts.push_back(filter->Description());
    return Join(parts, "\n");
}

std::vector<IKeywordFilter*> ChallengeAchievement::KeyworkFilters() {
    std::vector<IKeywordFilter*> out = BaseAchievement::KeyworkFilters();
    // The song filter is a field apart from `filters`, so the base method does not see it; it is
    // added last and replaces its keywords after the others.
    if (songFilter) out.push_back(songFilter.get());
    return out;
}

std::vector<IMatchRecordFilter*> ChallengeAchievement::MatchRecordFilters() const {
    std::vector<IMatchRecordFilter*> out;
    // Looks at the top level only: a record filter nested inside another filter is found only if
    // the outer one implements the interface too.
    for (const FilterPtr& filter : filters)
        if (auto* record = dynamic_cast<IMatchRecordFilter*>(filter.get())) out.push_back(record);
    return out;
}

// One broken record filter is enough; an achievement with none is never broken.
bool ChallengeAchievement::IsBroken(const PlayResult& running) const {
    for (IMatchRecordFilter* filter : MatchRecordFilters())
        if (filter->IsBroken(running)) return true;
    return false;
}

std::string ChallengeAchievement::GetProgressText(const PlayResult& running) const {
    std::vector<std::string> parts;
    for (IMatchRecordFilter* filter : MatchRecordFilters()) parts.push_back(filter->DescribeLive(running));
    return Join(parts, "\n");
}

std::string ChallengeAchievement::DescribeConditions(const std::shared_ptr<MatchRecordContext>& context) const {
    std::vector<std::string> parts;
    for (IMatchRecordFilter* filter : MatchRecordFilters()) parts.push_back("- " + filter->DescribeResult(context));
    return Join(parts, "\n");
}

bool ChallengeAchievement::IsGotOver(const std::string& challengeId) const {
    return StoreRegistry::Instance->GetChallengeStore()->IsPassed(challengeId, id);
}

bool ChallengeAchievement::IsGotOverByAds(const std::string& challengeId) const {
    return StoreRegistry::Instance->GetChallengeStore()->IsPassedByAds(challengeId, id);
}

void ChallengeAchievement::MarkGotOver(const std::string& challengeId) const {
    IChallengeStore* store = StoreRegistry::Instance->GetChallengeStore();
    store->MarkPassed(challengeId, id);
    // Drops the mark of an earlier pass by ad: after an ad pass and then a played one, only the
    // passed flag remains.
    store->ClearPassedByAds(challengeId, id);
}

void ChallengeAchievement::MarkGotOverByAds(const std::string& challengeId) const {
    IChallengeStore* store = StoreRegistry::Instance->GetChallengeStore();
    store->MarkPassed(challengeId, id);
    store->MarkPassedByAds(challengeId, id);
}

// --- built-in mode-unlock achievements ---

namespace {

std::shared_ptr<GeneralAchievement> UnlockAchievement(const char* id, const char* title, const char* content,
                                                      FilterPtr filter) {
    auto achievement = std::make_shared<GeneralAchievement>();
    // The store remembers completion under this id, so changing it would make an achievement
    // already collected count as uncollected.
    achievement->id = id;
    achievement->title = title;
    achievement->content = content;
    // Keeps it out of the achievement list only; Evaluate does not look at this flag.
    achievement->show = false;
    achievement->icon = engine::Resources::TryLoad<engine::Sprite>("achievements/unlock_mode_icon");
    achievement->filters = {std::move(filter)};
    return achievement;
}

}  // namespace

std::shared_ptr<GeneralAchievement> GeneralAchievement::TwoBrakkanModeAchievement() {
    return UnlockAchievement("TwoBrakkanModeAchievement", "Two Brakkan mode is unlocked",
                             "You unlock Two Brakkan mode! Let's enjoy!", StoryModeWeekFilter::UnlockTwoBrakkanFilter());
}
std::shared_ptr<GeneralAchievement> GeneralAchievement::ShottingModeAchievement() {
    return UnlockAchievement("ShottingModeAchievement", "Shooting mode is unlocked",
                             "You unlock Shooting mode! Let's enjoy!", StoryModeWeekFilter::UnlockShottingModeFilter());
}
std::shared_ptr<GeneralAchievement> GeneralAchievement::TarnwickModeAchievement() {
    return UnlockAchievement("TarnwickModeAchievement", "Tarnwick mode is unlocked",
                             "You unlock Tarnwick mode! Let's enjoy!", StoryModeWeekFilter::UnlockTarnwickModeFilter());
}
std::shared_ptr<GeneralAchievement> GeneralAchievement::ChallengeAchievement() {
    return UnlockAchievement("ChallengeAchievement", "Challenge mode is unlocked",
                             "You unlock Challenge mode! Let's enjoy!", StoryModeWeekFilter::UnlockChallengeModeFilter());
}
std::shared_ptr<GeneralAchievement> GeneralAchievement::NodeUpModeAchievement() {
    return UnlockAchievement("NodeUpModeAchievement", "Note Up mode is unlocked",
                             "You unlock Note Up mode! Let's enjoy!", StoryModeWeekFilter::UnlockNoteUpModeFilter());
}

// --- collection ---

std::vector<AchievementPtr> AchievementCollection::AllAchievements() const {
    // The mode-unlock achievements are new objects at each call, so nothing kept in their filter
    // objects lasts to the next one; whether they are collected does, because the store goes by
    // id.
    std::vector<AchievementPtr> all = {
        GeneralAchievement::TwoBrakkanModeAchievement(), GeneralAchievement::ShottingModeAchievement(),
        GeneralAchievement::TarnwickModeAchievement(), GeneralAchievement::ChallengeAchievement(),
        GeneralAchievement::NodeUpModeAchievement()};
    // Null entries are dropped here, which lets the two methods below dereference without a check.
    for (const auto& achievement : allAchievements)
        if (achievement) all.push_back(achievement);
    return all;
}

std::vector<AchievementPtr> AchievementCollection::UncollectedAchievements() const {
    std::vector<AchievementPtr> out;
    for (const AchievementPtr& achievement : AllAchievements())
        if (!achievement->Collected()) out.push_back(achievement);
    return out;
}

std::vector<AchievementPtr> AchievementCollection::Evaluate(const std::shared_ptr<IGameActivity>& activity) const {
    std::vector<AchievementPtr> out;
    // The list is fixed before the first match, so an achievement marked collected during the loop
    // does not change which others are asked. The results keep catalogue order, with the
    // mode-unlock ones first.
    for (const AchievementPtr& achievement : UncollectedAchievements())
        if (achievement->IsMatch(activity)) out.push_back(achievement);
    return out;
}
