/*
 * Implements the concrete conditions, which judge a finished play record by score values, ranking,
 * mode, time, song or week, or match an action event. Most take the record from FinishedRecord and
 * fail when there is none. Song and week conditions also look up LevelController for their target,
 * and work without one by giving no target or empty texts. StoryModeWeekFilter joins a week and a
 * miss condition and keeps its progress in the achievement store, so its IsMatch changes saved
 * state. The factories near the end build the week conditions that unlock game modes.
 */
#include "progression/AchievementFilters.h"

#include <algorithm>
#include <chrono>
#include <climits>

#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/core/GameUtils.h"
#include "frame/stores/StoreRegistry.h"
#include "gameplay/screens/TwoBrakkanPlayResult.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

using namespace achievement_text;

namespace {

std::string Colour(bool met) { return met ? GREEN : RED; }

const PlayResult& RecordOr(const std::shared_ptr<MatchRecordContext>& context) {
    // One shared default record stands in when there is no context or record, so the result texts
    // can print its values instead of dereferencing null. It is static because a reference to it
    // is returned.
    static const PlayResult empty;
    return context && context->Record() ? *context->Record() : empty;
}

bool IsBattle(const PlayResult& record) { return dynamic_cast<const TwoBrakkanPlayResult*>(&record) != nullptr; }

}  // namespace

// --- thresholds ---

bool ThresholdFilter::IsMatch(const std::shared_ptr<IActivityContext>& context) {
    const PlayResult* record = FinishedRecord(context);
    // The record's value is the left operand and the threshold the right one; swapping them would
    // reverse LESS_THAN and MORE_THAN.
    return record && GameUtils::Compare(compareModes, Value(*record), Threshold());
}

std::string ThresholdFilter::Description() {
    return Translate(Label()) + " " + GameUtils::ComparisonSymbolText(compareModes, RED) + " " +
           std::to_string(Threshold());
}

bool ThresholdFilter::IsBroken(const PlayResult& running) {
    // The cases assume that the value can only grow during a play. With threshold 5, LESS_THAN
    // breaks once the value is 5, while the default case still accepts 5 and breaks at 6.
    // MORE_THAN cannot break, since the value may yet rise.
    switch (compareModes) {
        case CompareMode::LESS_THAN: return Value(running) >= Threshold();
        case CompareMode::MORE_THAN: return false;
        default: return Value(running) > Threshold();
    }
}

std::string ThresholdFilter::DescribeLive(const PlayResult& running) {
    // The colour shows whether the condition holds at this moment, which differs from IsBroken: a
    // MORE_THAN condition is red early in a play without being broken.
    const bool met = GameUtils::Compare(compareModes, Value(running), Threshold());
    return Format("<color={0}>{1} {2} {3}: {4}</color>",
                  {Colour(met), Translate(Label()), GameUtils::ComparisonSymbolText(compareModes, ""),
                   std::to_string(Threshold()), std::to_string(Value(running))});
}

std::string ThresholdFilter::DescribeResult(const std::shared_ptr<MatchRecordContext>& context) {
    // With a null context, IsMatch fails and RecordOr gives the default record, so the line is red
    // and shows that record's value.
    return Format("<color={0}>{1} {2} {3}: {4}</color>",
                  {Colour(IsMatch(context)), Translate(Label()), GameUtils::ComparisonSymbolText(compareModes, ""),
                   std::to_string(Threshold()), std::to_string(Value(RecordOr(context)))});
}

std::string MissFilter::Description() {
    // A limit below one reads better as a plain phrase than as a comparison with 0; larger limits
    // use the common text.
    if (totalMiss < 1) return Translate("No miss");
    return ThresholdFilter::Description();
}

std::shared_ptr<MissFilter> MissFilter::UnlimitMissFilter() {
    auto filter = std::make_shared<MissFilter>();
    // With LESS_THAN, a limit of INT_MAX lets any realistic miss count through. UnlockStoryWeek
    // uses this to fill the miss condition that StoryModeWeekFilter requires without restricting
    // the player.
    filter->totalMiss = INT_MAX;
    filter->compareModes = CompareMode::LESS_THAN;
    return filter;
}

bool AccuracyFilter::IsMatch(const std::shared_ptr<IActivityContext>& context) {
    const PlayResult* record = FinishedRecord(context);
    // Accuracy has its own comparison and texts because the common ones print the threshold and
    // value with std::to_string, while these go through Decimal.
    return record && GameUtils::Compare(compareModes, record->accuracy, accuracy);
}

std::string AccuracyFilter::Description() {
    return Translate("Accuracy") + " " + GameUtils::ComparisonSymbolText(compareModes, RED) + " " + Decimal(accuracy);
}

std::string AccuracyFilter::DescribeLive(const PlayResult& running) {
    const bool met = GameUtils::Compare(compareModes, running.accuracy, accuracy);
    return Format("<color={0}>{1} {2} {3}%: {4}%</color>",
                  {Colour(met), Translate("Accuracy"), GameUtils::ComparisonSymbolText(compareModes, ""),
                   Decimal(accuracy), Decimal(running.accuracy)});
}

std::string AccuracyFilter::DescribeResult(const std::shared_ptr<MatchRecordContext>& context) {
    return Format("<color={0}>{1} {2} {3}: {4}</color>",
                  {Colour(IsMatch(context)), Translate("Accuracy"), GameUtils::ComparisonSymbolText(compareModes, ""),
                   Decimal(accuracy), Decimal(RecordOr(context).accuracy)});
}

// --- top percent ---

bool TopPercentFilter::IsMatch(const std::shared_ptr<IActivityContext>& context) {
    const PlayResult* record = FinishedRecord(context);
    // Lower ratings are better and the limit itself is excluded: with rating 10, a record rated 9
    // matches and one rated 10 does not. Battle records are rejected whatever their rating.
    return record && !IsBattle(*record) && rating > static_cast<float>(record->rating);
}

// The template is translated before the number goes in, so a single translation entry serves every
// rating.
std::string TopPercentFilter::Description() { return Format(Translate("Get into {0}% of top players"), {Decimal(rating)}); }

std::string TopPercentFilter::DescribeLive(const PlayResult&) {
    // The running record is not consulted, so the line stays red for the whole play; only
    // DescribeResult can turn it green.
    return std::string("<color=") + RED + ">" + Format(Translate("{0}% of top players"), {Decimal(rating)}) + "</color>";
}

std::string TopPercentFilter::DescribeResult(const std::shared_ptr<MatchRecordContext>& context) {
    return Format("<color={0}>{1}% of top players</color>", {Colour(IsMatch(context)), Decimal(rating)});
}

bool MaxTopPercentFilter::IsMatch(const std::shared_ptr<IActivityContext>& context) {
    const PlayResult* record = FinishedRecord(context);
    // Here the limit is included, so a record rated 1 matches, whereas TopPercentFilter with
    // rating 1 would reject it.
    return record && !IsBattle(*record) && record->rating <= 1;
}

// The "1" in these texts repeats the limit written in IsMatch, so the two must change together.
std::string MaxTopPercentFilter::Description() { return Format(Translate("Get into {0}% of top players"), {"1"}); }

std::string MaxTopPercentFilter::DescribeLive(const PlayResult&) {
    return std::string("<color=") + RED + ">" + Format(Translate("{0}% of top players"), {"1"}) + "</color>";
}

std::string MaxTopPercentFilter::DescribeResult(const std::shared_ptr<MatchRecordContext>& context) {
    return "<color=" + Colour(IsMatch(context)) + ">" + Format(Translate("{0}% of top players"), {"1"}) + "</color>";
}

// --- events, difficulty, mode, lanes, time ---

bool ActionEventFilter::IsMatch(const std::shared_ptr<IActivityContext>& context) {
    auto* action = dynamic_cast<ActionEventContext*>(context.get());
    // The event is checked for null before its id is read, so an action context without an event
    // simply does not match.
    return action && action->Event() && action->Event()->eventId == eventId;
}

std::string ActionEventFilter::Description() { return Translate("Hit") + " " + eventId; }

bool DifficultyModeFilter::IsMatch(const std::shared_ptr<IActivityContext>& context) {
    const PlayResult* record = FinishedRecord(context);
    return record && record->difficulty == difficultMode;
}

std::string DifficultyModeFilter::Description() {
    return Format(Translate("Play in {0} mode"), {ToString(difficultMode)});
}

bool GameModeFilter::IsMatch(const std::shared_ptr<IActivityContext>& context) {
    const PlayResult* record = FinishedRecord(context);
    if (!record) return false;
    // With playedInMode off the test is inverted and any other mode matches. A context without a
    // record fails in both settings, because it was turned away above.
    return playedInMode ? record->GetGameMode() == gameMode : record->GetGameMode() != gameMode;
}

std::string GameModeFilter::Description() {
    return Format(Translate("Finish song in <color=#00FF00>{0}</color> mode"), {ToString(gameMode)});
}

std::string GameModeFilter::ReplaceKeywords(const std::string& text) {
    return ReplaceAll(text, "~mode~", std::string("<color=#00FF00>") + ToString(gameMode) + "</color>");
}

bool LimitLaneFilter::IsMatch(const std::shared_ptr<IActivityContext>& context) {
    const PlayResult* record = FinishedRecord(context);
    // The number of lanes must be equal, not merely within the limit: with limitLane 3, a play
    // that used only 2 lanes does not match.
    return record && record->CountPressedLanes() == limitLane;
}

std::string LimitLaneFilter::Description() {
    return Format(Translate("Only press on {0} lanes"), {std::to_string(limitLane)});
}

bool PlayAtDayOfWeekFilter::IsMatch(const std::shared_ptr<IActivityContext>& context) {
    const PlayResult* record = FinishedRecord(context);
    if (!record) return false;
    // Day and hour come from the record's date as stored, with no time zone conversion here.
    const auto day = std::chrono::floor<std::chrono::days>(record->date);
    const std::chrono::weekday weekday{day};
    // The time since midnight is cut down to whole hours, 0 to 23.
    const auto hour = std::chrono::floor<std::chrono::hours>(record->date - day).count();
    // Sunday is 0 in dayOfWeek. Both bounds are inclusive on the whole hour: from 18 to 20 accepts
    // 20:59 and rejects 21:00, and a lower bound of 18.5 rejects 18:45 because that counts as 18.
    // A range such as 22 to 2 does not wrap past midnight and matches nothing.
    return static_cast<int>(weekday.c_encoding()) == dayOfWeek && static_cast<float>(hour) >= fromHour &&
           static_cast<float>(hour) <= toHour;
}

std::string PlayAtDayOfWeekFilter::Description() {
    static const char* const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // A day outside 0 to 6 is printed as its number, which keeps the index within the table.
    const std::string day = dayOfWeek >= 0 && dayOfWeek < 7 ? names[dayOfWeek] : std::to_string(dayOfWeek);
    return Format(Translate("Playing from {0} to {1} on {2}"), {Decimal(fromHour), Decimal(toHour), day});
}

// --- song, week, story week ---

std::shared_ptr<Song> SongFilter::TargetSong() const {
    LevelController* level = LevelController::ins;
    if (!level) return nullptr;
    const auto& songs = level->listSong;
    // In this mode songIndex is ignored, and an id that is not in the list gives no target without
    // logging.
    if (targetSpecificSong) {
        for (const auto& song : songs)
            if (song && song->id == songId) return song;
        return nullptr;
    }
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (songIndex >= 0 && static_cast<size_t>(songIndex) < songs.size()) return songs[static_cast<size_t>(songIndex)];
    // An index outside the list is logged and then falls back to the last song: with 10 songs,
    // both 12 and -1 select the one at index 9.
    GameLog::LogError("Song filter ", name, " has index is out of range", songIndex);
    // An empty list has no last song: then there is no target.
    return songs.empty() ? nullptr : songs.back();
}

bool SongFilter::IsMatch(const std::shared_ptr<IActivityContext>& context) {
    std::shared_ptr<Song> song = TargetSong();
    const PlayResult* record = FinishedRecord(context);
    // The target is looked up anew on each call, so a change to the song list takes effect at
    // once. Without a target nothing matches.
    return song && record && record->songId == song->id;
}

std::string SongFilter::Description() {
    std::shared_ptr<Song> song = TargetSong();
    return Format(Translate("Play {0} song"), {song ? song->songName : ""});
}

std::string SongFilter::ReplaceKeywords(const std::string& text) {
    std::shared_ptr<Song> song = TargetSong();
    // Without a target song the keywords are replaced by nothing, so the raw markers do not reach
    // the player.
    std::string out = ReplaceAll(text, "~songName~", song ? song->songName : "");
    out = ReplaceAll(out, "~singer~", song ? song->singer : "");
    return ReplaceAll(out, "~week~", song ? std::to_string(song->week) : "");
}

std::shared_ptr<engine::Sprite> SongFilter::Icon() {
    std::shared_ptr<Song> song = TargetSong();
    return song ? song->opCharacterIcon : nullptr;
}

int WeekFilter::Week() const {
    if (!useWeekId) return week;
    LevelController* level = LevelController::ins;
    if (!level) return 0;
    auto songs = level->GetWeekSong(weekId);
    // Songs found by week id carry the week number, so the first one is enough. An unknown id, or
    // a null first entry, gives 0.
    return songs.empty() || !songs.front() ? 0 : songs.front()->week;
}

std::shared_ptr<Song> WeekFilter::FirstSong() const {
    LevelController* level = LevelController::ins;
    if (!level) return nullptr;
    // The overload is picked by argument type: the id is looked up as text, the week as a number.
    auto songs = useWeekId ? level->GetWeekSong(weekId) : level->GetWeekSong(week);
    return songs.empty() ? nullptr : songs.front();
}

bool WeekFilter::IsMatch(const std::shared_ptr<IActivityContext>& context) {
    const PlayResult* record = FinishedRecord(context);
    if (!record) return false;
    // Ids are compared directly with the record, so this branch works even without a
    // LevelController.
    return useWeekId ? record->weekId == weekId : record->week == Week();
}

std::string WeekFilter::Description() {
    return Format(Translate("Play at {0} week"), {useWeekId ? weekId : GameUtils::ToOrdinal(week)});
}

std::string WeekFilter::ReplaceKeywords(const std::string& text) {
    std::shared_ptr<Song> song = FirstSong();
    std::string out = ReplaceAll(text, "~singer~", song ? song->singer : "");
    return ReplaceAll(out, "~week~", song ? std::to_string(song->week) : "");
}

std::shared_ptr<engine::Sprite> WeekFilter::Icon() {
    std::shared_ptr<Song> song = FirstSong();
    return song ? song->opCharacterIcon : nullptr;
}

namespace {

std::shared_ptr<WeekFilter> UnlockWeek(int unlockWeek) {
    auto filter = std::make_shared<WeekFilter>();
    // The unlock week is capped at the last existing week, so the condition stays reachable:
    // unlock week 8 with 5 weeks becomes 5. Without a LevelController the configured week is used
    // unchanged.
    const int maxWeek = LevelController::ins ? LevelController::ins->GetMaxWeek() : unlockWeek;
    filter->week = std::min(unlockWeek, maxWeek);
    return filter;
}

std::shared_ptr<StoryModeWeekFilter> UnlockStoryWeek(std::shared_ptr<WeekFilter> week) {
    auto filter = std::make_shared<StoryModeWeekFilter>();
    filter->weekFilter = std::move(week);
    // StoryModeWeekFilter fails when it has no miss condition, so an unlimited one is set instead
    // of leaving it null.
    filter->missFilter = MissFilter::UnlimitMissFilter();
    return filter;
}

}  // namespace

// The cap is worked out when the filter is created, so create these after LevelController is set
// up; a filter made earlier keeps its uncapped week.
std::shared_ptr<WeekFilter> WeekFilter::ShootingWeekFilter() { return UnlockWeek(GameSettings::SHOOTING_MODE_UNLOCK_WEEK); }
std::shared_ptr<WeekFilter> WeekFilter::NoteUpWeekFilter() { return UnlockWeek(GameSettings::NOTE_UP_MODE_UNLOCK_WEEK); }
std::shared_ptr<WeekFilter> WeekFilter::ChallengeWeekFilter() {
    return UnlockWeek(GameSettings::CHALLENGE_MODE_UNLOCK_WEEK);
}
std::shared_ptr<WeekFilter> WeekFilter::TwoBrakkanWeekFilter() {
    return UnlockWeek(GameSettings::TWO_PLAYER_MODE_UNLOCK_WEEK);
}
std::shared_ptr<WeekFilter> WeekFilter::TarnwickWeekFilter() { return UnlockWeek(GameSettings::TARNWICK_MODE_UNLOCK_WEEK); }

std::shared_ptr<StoryModeWeekFilter> StoryModeWeekFilter::UnlockShottingModeFilter() {
    return UnlockStoryWeek(::WeekFilter::ShootingWeekFilter());
}
std::shared_ptr<StoryModeWeekFilter> StoryModeWeekFilter::UnlockNoteUpModeFilter() {
    return UnlockStoryWeek(::WeekFilter::NoteUpWeekFilter());
}
std::shared_ptr<StoryModeWeekFilter> StoryModeWeekFilter::UnlockChallengeModeFilter() {
    return UnlockStoryWeek(::WeekFilter::ChallengeWeekFilter());
}
std::shared_ptr<StoryModeWeekFilter> StoryModeWeekFilter::UnlockTwoBrakkanFilter() {
    return UnlockStoryWeek(::WeekFilter::TwoBrakkanWeekFilter());
}
std::shared_ptr<StoryModeWeekFilter> StoryModeWeekFilter::UnlockTarnwickModeFilter() {
    return UnlockStoryWeek(::WeekFilter::TarnwickWeekFilter());
}

bool StoryModeWeekFilter::IsMatch(const std::shared_ptr<IActivityContext>& context) {
    const PlayResult* record = FinishedRecord(context);
    // Plays outside story mode and those marked isTryWeek leave here, before the store is touched,
    // so they neither add to nor remove from the stored songs.
    if (!record || record->GetGameMode() != GameMode::StoryMode || record->isTryWeek) return false;
    // The week is checked before the misses, so a play in another week cannot remove a song from
    // the stored list.
    if (!weekFilter || !weekFilter->IsMatch(context)) return false;
    IAchievementStore* store = StoreRegistry::Instance->GetAchievementStore();
    if (!missFilter || !missFilter->IsMatch(context)) {
        // Failing the miss condition takes the song off the list even if an earlier play had put
        // it there, so it has to be played again within the limit.
        store->RemoveNoMissSong(achievementId, record->week, record->songId);
        return false;
    }
    // The song is stored before the week-clear check, because songs are collected over several
    // plays and most of those do not finish the week. Moving this below the check would lose them.
    const std::vector<std::string> clean = store->AddNoMissSong(achievementId, record->week, record->songId);
    if (!record->isClearWeek) return false;
    LevelController* level = LevelController::ins;
    const size_t weekSongs = level ? level->GetWeekSong(record->week).size() : 0;
    // Only the sizes are compared: in a week of 3 songs, a list of 2 does not match even when the
    // record clears the week, and the third song completes it.
    return clean.size() == weekSongs;
}

std::string StoryModeWeekFilter::Description() {
    // The week condition's own sentence becomes the start of this one; without a week filter that
    // part is empty.
    return Format(Translate("{0} and unlock it in the Story Mode"), {weekFilter ? weekFilter->Description() : ""});
}

std::string StoryModeWeekFilter::ReplaceKeywords(const std::string& text) {
    // Without a week filter the text comes back untouched, keywords included.
    return weekFilter ? weekFilter->ReplaceKeywords(text) : text;
}

std::shared_ptr<engine::Sprite> StoryModeWeekFilter::Icon() { return weekFilter ? weekFilter->Icon() : nullptr; }
