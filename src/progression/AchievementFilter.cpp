/*
 * Supplies the shared text helpers and the composite filters that turn one activity context into a
 * yes or no. A call to IsMatch runs down the targets or members in list order and stops at the
 * first one that settles the answer, so filters with side effects further down may not run.
 * Countable filters also keep a counter, which moves only when their targets all hold. The icon
 * and keyword methods walk the same lists and hand the work to whichever children support it.
 */
#include "progression/AchievementFilter.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "frame/core/GameLog.h"
#include "frame/core/GameUtils.h"
#include "frame/stores/StoreRegistry.h"
#include "frame/text/TextTranslator.h"

namespace achievement_text {

std::string Translate(const std::string& english) {
    TextTranslator* translator = TextTranslator::Instance();
    return translator ? translator->GetCurrentLanguageTextByContentDefault(english) : english;
}

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not expanded again: "a" to "aa" turns "aba" into "aabaa" and ends.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // An empty search text is found at every position, so the loop would keep inserting without
    // end.
    if (from.empty()) return text;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string Format(std::string text, const std::vector<std::string>& values) {
    // Values go in by index, one pass each, so a placeholder may occur several times, and one
    // without a value stays in the text.
    for (size_t i = 0; i < values.size(); ++i) text = ReplaceAll(text, "{" + std::to_string(i) + "}", values[i]);
    return text;
}

std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

std::string Decimal(float value) {
    std::ostringstream out;
    // Default stream formatting drops trailing zeros and keeps six significant digits: 92.50
    // prints as "92.5" and 1234567 as "1.23457e+06".
    out << value;
    return out.str();
}

}  // namespace achievement_text

using namespace achievement_text;

const PlayResult* FinishedRecord(const std::shared_ptr<IActivityContext>& context) {
    // Casting a null context gives null, so callers need one null check for both a missing context
    // and one of another kind. The returned pointer does not own the record.
    auto* match = dynamic_cast<MatchRecordContext*>(context.get());
    return match ? match->Record().get() : nullptr;
}

namespace {

template <class Targets>
std::shared_ptr<engine::Sprite> FirstAvatarIcon(const Targets& targets) {
    for (const auto& target : targets) {
        // The first target that reports an avatar decides the result; later ones are not tried,
        // even when this one yields no icon.
        if (!target || !target->IsAvatarAchievementFilter()) continue;
        if (auto* avatar = dynamic_cast<IAvatarAchievementFilter*>(target.get())) return avatar->Icon();
        return nullptr;
    }
    return nullptr;
}

template <class Targets>
std::vector<IKeywordFilter*> KeywordTargets(const Targets& targets) {
    // The pointers are borrowed from the targets and must not outlive them. Null targets drop out
    // because casting null gives null.
    std::vector<IKeywordFilter*> out;
    for (const auto& target : targets)
        if (auto* keyword = dynamic_cast<IKeywordFilter*>(target.get())) out.push_back(keyword);
    return out;
}

template <class Targets>
bool AnyAvatar(const Targets& targets) {
    for (const auto& target : targets)
        if (target && target->IsAvatarAchievementFilter()) return true;
    return false;
}

}  // namespace

// --- countable ---

bool BaseCountableFilter::IsMatch(const std::shared_ptr<IActivityContext>& context) {
    if (achievementId.empty()) throw std::runtime_error("Achievement id is not assigned!");
    // Without this, an empty list would pass the loop below and raise the counter on each call.
    if (targets.empty()) return false;
    for (const FilterPtr& target : targets)
        if (!target || !target->IsMatch(context)) return false;
    // The count rises before the comparison, so the current activity is included. With count 3 and
    // a counter at 2, this call compares 3 with 3 and the next successful one 4 with 3. Evaluate
    // once per activity, since each successful call counts.
    IncrementCount();
    return GameUtils::Compare(compareModes, GetCount(), count);
}

std::string BaseCountableFilter::Description() { throw std::logic_error("Countable filters have no description"); }
bool BaseCountableFilter::IsAvatarAchievementFilter() { return AnyAvatar(targets); }
std::shared_ptr<engine::Sprite> BaseCountableFilter::Icon() { return FirstAvatarIcon(targets); }
std::vector<IKeywordFilter*> BaseCountableFilter::KeyworkFilters() { return KeywordTargets(targets); }
std::string BaseCountableFilter::ReplaceKeywords(const std::string& text) {
    std::string out = text;
    // Each filter works on the previous one's output, so when two targets know the same keyword,
    // the first in the list fills it.
    for (IKeywordFilter* keyword : KeyworkFilters()) out = keyword->ReplaceKeywords(out);
    return out;
}

void NoneVolatineCountableFilter::IncrementCount() { StoreRegistry::Instance->GetAchievementStore()->IncrementCounter(achievementId); }
int NoneVolatineCountableFilter::GetCount() { return StoreRegistry::Instance->GetAchievementStore()->GetCounter(achievementId); }

// --- multiple ---

bool BaseMultipleFilter::IsMatch(const std::shared_ptr<IActivityContext>& context) {
    if (achievementId.empty()) {
        GameLog::LogError("achievementId is required :: ", name);
        return false;
    }
    return MatchTargets(context);
}

bool BaseMultipleFilter::MatchTargets(const std::shared_ptr<IActivityContext>& context) {
    // An empty list fails in both modes; the AND loop alone would accept it.
    if (targets.empty()) return false;
    if (conditionMode == ConditionMode::AND) {
        // A null target fails the AND, while the OR below skips it.
        for (const FilterPtr& target : targets)
            if (!target || !target->IsMatch(context)) return false;
        return true;
    }
    if (conditionMode == ConditionMode::OR) {
        for (const FilterPtr& target : targets)
            if (target && target->IsMatch(context)) return true;
        return false;
    }
    return false;
}

bool BaseMultipleFilter::IsAvatarAchievementFilter() { return AnyAvatar(targets); }
std::shared_ptr<engine::Sprite> BaseMultipleFilter::Icon() { return FirstAvatarIcon(targets); }
std::vector<IKeywordFilter*> BaseMultipleFilter::KeyworkFilters() { return KeywordTargets(targets); }
std::string BaseMultipleFilter::ReplaceKeywords(const std::string& text) {
    std::string out = text;
    for (IKeywordFilter* keyword : KeyworkFilters()) out = keyword->ReplaceKeywords(out);
    return out;
}

// --- logical groups ---

bool CombinedFilter::IsMatch(const std::shared_ptr<IActivityContext>& context) {
    // Starting from true means an empty member list holds, unlike an empty target list in
    // BaseMultipleFilter.
    bool result = true;
    for (const FilterPtr& member : filters) {
        if (!result) break;
        result = member && member->IsMatch(context);
    }
    return result;
}

std::string CombinedFilter::Description() {
    std::vector<std::string> parts;
    for (const FilterPtr& member : filters)
        if (member) parts.push_back(member->Description());
    return Join(parts, " & ");
}

bool CombinedFilter::IsBroken(const PlayResult& running) {
    for (const FilterPtr& member : filters)
        if (auto* record = dynamic_cast<IMatchRecordFilter*>(member.get()); record && record->IsBroken(running))
            return true;
    return false;
}

std::string CombinedFilter::DescribeLive(const PlayResult& running) {
    std::vector<std::string> parts;
    for (const FilterPtr& member : filters)
        if (auto* record = dynamic_cast<IMatchRecordFilter*>(member.get())) parts.push_back(record->DescribeLive(running));
    return Join(parts, "\n");
}

std::string CombinedFilter::DescribeResult(const std::shared_ptr<MatchRecordContext>& context) {
    std::vector<std::string> parts;
    for (const FilterPtr& member : filters)
        if (auto* record = dynamic_cast<IMatchRecordFilter*>(member.get())) parts.push_back(record->DescribeResult(context));
    return Join(parts, "\n");
}

bool OrFilter::IsMatch(const std::shared_ptr<IActivityContext>& context) {
    bool result = false;
    for (const auto& group : orCollection) {
        if (result) break;
        result = group && group->IsMatch(context);
    }
    return result;
}

std::string OrFilter::Description() {
    std::vector<std::string> parts;
    for (const auto& group : orCollection)
        if (group) parts.push_back(group->Description());
    return Join(parts, "\n");
}

bool OrFilter::IsBroken(const PlayResult& running) {
    // A single unbroken group keeps the whole filter alive; null groups are passed over as if
    // broken.
    for (const auto& group : orCollection)
        if (group && !group->IsBroken(running)) return false;
    return true;
}

std::string OrFilter::DescribeLive(const PlayResult& running) {
    std::vector<std::string> parts;
    for (const auto& group : orCollection)
        if (group) parts.push_back(group->DescribeLive(running));
    return Join(parts, "\n");
}

std::string OrFilter::DescribeResult(const std::shared_ptr<MatchRecordContext>& context) {
    std::vector<std::string> parts;
    for (const auto& group : orCollection)
        if (group) parts.push_back(group->DescribeResult(context));
    return Join(parts, "\n");
}
