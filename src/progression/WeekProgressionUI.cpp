/*
 * Builds one node per week of the level state, joins the nodes with lines and keeps their marks,
 * size and scroll position in step with the player's progress. Load runs once: it creates the
 * nodes and refreshes them immediately, but leaves the lines for later because their ends depend
 * on positions set by the layout. UpdateState is the shared refresh for enabling the view and for
 * moving to a week. The two animations change nodes directly and first kill the tweens linked to
 * the view, which includes a running scroll.
 */
#include "progression/WeekProgressionUI.h"

#include <algorithm>

#include "engine/animation/Sequence.h"
#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "frame/core/DelayedAction.h"
#include "frame/stores/PlayerProgressStore.h"
#include "songs/LevelController.h"
#include "songs/SongData.h"

namespace {

GameMode CurrentMode() { return LevelController::ins ? LevelController::ins->gameMode : GameMode::StoryMode; }

void SetAlpha(engine::Image* image, float alpha) {
    if (image) image->color.a = alpha;
}

// The lambdas hold a Ref and test it at each call, so the tween may outlive the image: the getter
// then gives 0 and the setter does nothing.
engine::Tween::Ptr FadeTo(const engine::Ref<engine::Image>& ref, float alpha, float seconds) {
    engine::Ref<engine::Image> image = ref;
    return engine::Tween::To([image] { return image ? image->color.a : 0.0f; },
                             [image](float a) {
                                 if (engine::Image* i = image.get()) i->color.a = a;
                             },
                             alpha, seconds);
}

// Reads the x scale as the current value and writes one factor to the three axes, so a target with
// unequal axes becomes uniform at the first step.
engine::Tween::Ptr ScaleTo(engine::Transform* target, float scale, float seconds) {
    engine::Ref<engine::Transform> t(target);
    return engine::Tween::To([t] { return t ? t->localScale().x : 1.0f; },
                             [t](float s) {
                                 if (engine::Transform* tr = t.get()) tr->setLocalScale({s, s, s});
                             },
                             scale, seconds);
}

// Where an object sits in its parent: a UI object's anchored position (which its layout sets),
// else its local position.
engine::Vector2 Place(const engine::GameObject* go) {
    // A null object gives the origin, so an empty anchor reference acts like a point at the origin
    // of its node.
    if (!go) return {0, 0};
    if (const auto* rect = go->GetComponent<engine::RectTransform>()) return rect->anchoredPosition();
    const engine::Vector3 p = go->transform()->localPosition();
    return {p.x, p.y};
}

engine::Vector2 Local(const engine::Ref<engine::GameObject>& point) { return Place(point.get()); }

}  // namespace

// ---- a node ----

void WeekProgressionItem::SetInfo(int w, const std::string& id, std::shared_ptr<engine::Sprite> icon,
                                  const std::string& name, bool unlocked, bool cleared) {
    week = w;
    weekId = id;
    if (engine::Image* image = weekIcon.get()) {
        image->sprite = std::move(icon);
        image->preserveAspect = true;
    }
    if (engine::Text* t = weekName.get()) t->text = name;
    // The marks are hidden through alpha and not by deactivating them, which lets
    // PlayAnimUnlockNextWeek fade them in and out.
    SetAlpha(lockIcon.get(), unlocked ? 0.0f : 1.0f);
    SetAlpha(clearIcon.get(), cleared ? 1.0f : 0.0f);
}

void WeekProgressionItem::SetScale(float f) {
    if (engine::Transform* t = container.get()) t->setLocalScale({f, f, f});
}

void WeekProgressionItem::SetWeekSelected(bool selected) {
    isSelected = selected;
    if (engine::GameObject* frame = border.get()) frame->SetActive(selected);
}

void WeekProgressionItem::ShowLines(bool shown) {
    for (const auto& line : linePaths)
        if (line) line->gameObject()->SetActive(shown);
}

// Works in this node's coordinates: points of the other node are shifted by the distance between
// the two nodes. A neighbour 130 to the right with a point at (0, 52) contributes (130, 52). Both
// nodes must share a parent, because their positions are subtracted directly.
void WeekProgressionItem::DrawLine(WeekProgressionItem* other, int k) {
    if (!other || k < 0 || k >= static_cast<int>(linePaths.size()) || !linePaths[k]) return;
    if (points.empty()) return;
    const engine::Vector2 own = Place(gameObject());
    const engine::Vector2 theirs = Place(other->gameObject());
    const engine::Vector2 offset{theirs.x - own.x, theirs.y - own.y};
    auto otherPoint = [&](int i) {
        // An index past the other node's points counts as its origin; on this node's side, point 0
        // stands in instead.
        const engine::Vector2 p = i < static_cast<int>(other->points.size()) ? Local(other->points[i])
                                                                             : engine::Vector2{0, 0};
        return engine::Vector2{p.x + offset.x, p.y + offset.y};
    };
    LinePathUI* line = linePaths[k].get();
    line->AddPoint(Local(points[0]));
    if (k > 0) line->AddPoint(k < static_cast<int>(points.size()) ? Local(points[k]) : Local(points[0]));
    if (k > 0) line->AddPoint(otherPoint(k));
    line->AddPoint(otherPoint(0));
    line->DrawLines();
    // The colour is fixed when the line is drawn. UpdateState does not touch it;
    // PlayAnimUnlockNextWeek recolours the lines of newly unlocked weeks.
    line->SetColor(PlayerProgressStore::IsWeekUnlocked(CurrentMode(), other->weekId) ? WeekProgressionUI::UNLOCKED_LINE
                                                                                     : WeekProgressionUI::LOCKED_LINE);
}

// ---- the strip ----

void WeekProgressionUI::Start() {
    ins = this;
    Load();
}

void WeekProgressionUI::OnEnable() {
    // Before Load has run there are no nodes to refresh, and Load calls UpdateState itself once it
    // has built them.
    if (loaded_) UpdateState();
}

void WeekProgressionUI::OnDestroy() {
    engine::Tween::KillById(this);
    // Cleared only while it still names this view, so a newer view that took over in its own Start
    // stays registered.
    if (ins.raw() == this) ins = nullptr;
}

void WeekProgressionUI::Load() {
    if (loaded_) return;
    // Set before the checks below, so a first call without a level state or template is not
    // retried and the strip stays empty for the life of this view.
    loaded_ = true;
    LevelController* level = LevelController::ins;
    if (!level || !weekItemTemplate) {
        engine::Debug::LogWarning("WeekProgressionUI: no level state or node template; the strip stays empty");
        return;
    }
    engine::Transform* parent = weekContainer ? weekContainer.get() : transform();
    for (const WeekInfo& info : level->weeksInfo) {
        WeekProgressionItem* item = engine::Instantiate(weekItemTemplate.get(), parent);
        if (!item) continue;
        // StripNodeTemplate leaves the template inactive, so each copy is switched on explicitly.
        item->gameObject()->SetActive(true);
        // Locked and not cleared are only starting values; UpdateState below sets the marks from
        // the progress store.
        item->SetInfo(info.week, info.weekId, info.iconOP, info.weekName, false, false);
        if (engine::Button* button = item->GetComponent<engine::Button>()) {
            // The listener keeps its own copy of the week number, while selectWeek is looked up at
            // the tap, so the panel may set or clear it after the nodes exist.
            const int week = info.week;
            button->onClick.AddListener([week] {
                if (selectWeek) selectWeek(week);
            });
        }
        items_.push_back(item);
    }
    FitContent();
    UpdateState();
    engine::Ref<WeekProgressionUI> self(this);
    // Drawing now would read node positions the layout has not set yet. The callback goes through
    // a Ref because the view may be destroyed during the delay.
    StartCoroutine(DelayedAction::DelayCall(engine::Time::deltaTime(), [self] {
        if (WeekProgressionUI* view = self.get()) view->DrawLines();
    }));
}

void WeekProgressionUI::FitContent() {
    // A content laid out as a row grows to hold every node, so that scrolling reaches the last.
    engine::RectTransform* content = scrollContent.get();
    const engine::LayoutGroup* row = content ? content->GetComponent<engine::LayoutGroup>() : nullptr;
    if (!row) return;
    // Three nodes 84 wide with spacing 46 and paddings of 40 need 80 + 252 + 92 = 424, which a
    // viewport of 500 raises to 500. Four nodes need 80 + 336 + 138 = 554, and the row can scroll.
    float width = row->paddingStart + row->paddingEnd;
    int shown = 0;
    for (const auto& ref : items_) {
        const auto* rect = ref ? ref->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) continue;
        width += rect->sizeDelta.x;
        ++shown;
    }
    if (shown > 1) width += row->spacing * static_cast<float>(shown - 1);
    const engine::ScrollRect* scroll = scrollRect.get();
    const float view = scroll && scroll->viewport ? scroll->viewport->sizeDelta.x : 0.0f;
    content->sizeDelta = {std::max(width, view), content->sizeDelta.y};
}

void WeekProgressionUI::UpdateState() {
    UpdateState(LevelController::ins ? LevelController::ins->currentWeek : 0, 0);
}

void WeekProgressionUI::UpdateState(int s, float d) {
    const GameMode mode = CurrentMode();
    for (const auto& ref : items_) {
        WeekProgressionItem* item = ref.get();
        if (!item) continue;
        // SetInfo writes each field of the node, so the present sprite and name are read back and
        // handed in unchanged; only the marks take new values here.
        const std::shared_ptr<engine::Sprite> icon = item->weekIcon ? item->weekIcon->sprite : nullptr;
        const std::string name = item->weekName ? item->weekName->text : std::string();
        item->SetInfo(item->week, item->weekId, icon, name, PlayerProgressStore::IsWeekUnlocked(mode, item->weekId),
                      PlayerProgressStore::IsWeekCompleted(mode, item->weekId));
        // The loop visits the whole list and not just the new selection, so the earlier selection
        // loses its size, frame and lines without having to be remembered.
        item->SetScale(item->week == s ? 1.1f : 1.0f);
        item->SetWeekSelected(item->week == s);
        item->ShowLines(item->week == s);
    }
    ScrollTo(ScrollTarget(s, LevelController::ins ? LevelController::ins->GetMaxWeek() : 0), d);
}

void WeekProgressionUI::ScrollToCurrent(float d) {
    const int s = LevelController::ins ? LevelController::ins->currentWeek : 0;
    ScrollTo(ScrollTarget(s, LevelController::ins ? LevelController::ins->GetMaxWeek() : 0), d);
}

float WeekProgressionUI::ScrollTarget(int week, int maxWeek) {
    // A catalogue with a single week has nothing to scroll: dividing by its 0 would be undefined.
    if (maxWeek <= 0) return 0;
    // Week 2 of a maximum of 8 gives 0.25. The casts matter, since integer division would give 0,
    // and the clamp also holds a negative week at 0.
    return std::clamp(static_cast<float>(week) / static_cast<float>(maxWeek), 0.0f, 1.0f);
}

void WeekProgressionUI::ScrollTo(float position, float duration) {
    if (duration <= 0) {
        scrollPosition = position;
        ApplyScroll();
        return;
    }
    // The tween moves scrollPosition and lets ApplyScroll turn it into an offset at each step, so
    // a change of content width is taken into account. The link to this view is what lets the
    // animations stop it.
    engine::Ref<WeekProgressionUI> self(this);
    engine::Tween::To([self] { return self ? self->scrollPosition : 0.0f; },
                      [self](float p) {
                          if (WeekProgressionUI* view = self.get()) {
                              view->scrollPosition = p;
                              view->ApplyScroll();
                          }
                      },
                      position, duration)
        ->SetLink(this);
}

void WeekProgressionUI::ApplyScroll() {
    engine::ScrollRect* scroll = scrollRect.get();
    engine::RectTransform* content = scrollContent ? scrollContent.get() : (scroll ? scroll->content.get() : nullptr);
    if (!scroll || !content) return;
    const float viewWidth = scroll->viewport ? scroll->viewport->sizeDelta.x : 0.0f;
    // The range is how far the content can travel. Content 554 wide in a viewport of 500 gives 54,
    // so a scrollPosition of 0.5 puts x at -27; the sign is negative because the content moves
    // left to reveal later weeks. Content no wider than the viewport gives 0 and stays put.
    const float range = std::max(0.0f, content->sizeDelta.x - viewWidth);
    const engine::Vector2 at = scroll->contentPosition();
    scroll->SetContentPosition({-scrollPosition * range, at.y});
}

// Returns the first match or null; callers have to test for null, as a week number may have no
// node.
WeekProgressionItem* WeekProgressionUI::ItemOf(int week) const {
    for (const auto& item : items_)
        if (item && item->week == week) return item.get();
    return nullptr;
}

WeekProgressionItem* WeekProgressionUI::ItemOf(const std::string& weekId) const {
    for (const auto& item : items_)
        if (item && item->weekId == weekId) return item.get();
    return nullptr;
}

void WeekProgressionUI::DrawLines() {
    LevelController* level = LevelController::ins;
    if (!level) return;
    // Written as i + 1 < size() because size() - 1 would wrap round to a huge unsigned value on an
    // empty list.
    for (size_t i = 0; i + 1 < items_.size(); ++i) {
        WeekProgressionItem* item = items_[i].get();
        if (!item) continue;
        const auto rel = std::find_if(level->listWeekRelationships.begin(), level->listWeekRelationships.end(),
                                      [&](const WeekRelationship& r) { return r.weekId == item->weekId; });
        if (rel == level->listWeekRelationships.end() || rel->nextWeeksId.empty()) continue;
        WeekProgressionItem* first = ItemOf(rel->nextWeeksId.front());
        const bool jump = first && first->week - item->week > 1;
        for (size_t j = 0; j < rel->nextWeeksId.size(); ++j) {
            WeekProgressionItem* other = ItemOf(rel->nextWeeksId[j]);
            if (!other) {
                engine::Debug::LogWarning("WeekProgressionUI: week \"" + item->weekId + "\" links to unknown week \"" +
                                          rel->nextWeeksId[j] + "\"; skipped");
                continue;
            }
            item->DrawLine(other, static_cast<int>(jump ? j + 1 : j));
        }
    }
}

// Fades out the current week's lock, fades in its clear mark, then fades out the lock of each week
// it unlocks, 0.2 seconds apiece. With two such weeks the sequence takes 0.8 seconds.
void WeekProgressionUI::PlayAnimUnlockNextWeek() {
    engine::Tween::KillLinked(this);
    LevelController* level = LevelController::ins;
    const int current = level ? level->currentWeek : 0;
    WeekProgressionItem* currentItem = ItemOf(current);
    auto sequence = engine::Sequence::Create();
    if (currentItem) {
        sequence->Append(FadeTo(currentItem->lockIcon, 0, 0.2f));
        sequence->Append(FadeTo(currentItem->clearIcon, 1, 0.2f));
    }
    const std::vector<int> next = LevelController::GetNextWeeksCanUnlock(current);
    for (int w : next)
        if (WeekProgressionItem* item = ItemOf(w)) sequence->Append(FadeTo(item->lockIcon, 0, 0.2f));
    engine::Ref<WeekProgressionUI> self(this);
    engine::Ref<WeekProgressionItem> currentRef(currentItem);
    // Sizes and line colours change only after the last fade. The view and the current node are
    // held as Refs because either may be destroyed meanwhile, and next is copied so that the same
    // weeks are enlarged whose locks were faded.
    sequence->OnComplete([self, currentRef, next] {
        WeekProgressionUI* view = self.get();
        if (!view) return;
        WeekProgressionItem* item = currentRef.get();
        if (item) item->SetScale(1);
        for (int w : next)
            if (WeekProgressionItem* n = view->ItemOf(w)) n->SetScale(1.1f);
        LevelController* lc = LevelController::ins;
        if (!item || !lc) return;
        const auto rel = std::find_if(lc->listWeekRelationships.begin(), lc->listWeekRelationships.end(),
                                      [&](const WeekRelationship& r) { return r.weekId == item->weekId; });
        if (rel == lc->listWeekRelationships.end() || rel->nextWeeksId.empty()) return;
        // The line of the i-th next week is i, or i + 1 when the first next week is not adjacent
        // (as the lines were drawn).
        const WeekProgressionItem* first = view->ItemOf(rel->nextWeeksId.front());
        const size_t shift = first && first->week - item->week > 1 ? 1 : 0;
        for (const std::string& id : rel->nextWeeksIdCanUnlock) {
            const auto at = std::find(rel->nextWeeksId.begin(), rel->nextWeeksId.end(), id);
            if (at == rel->nextWeeksId.end()) continue;
            const size_t i = static_cast<size_t>(at - rel->nextWeeksId.begin()) + shift;
            if (i < item->linePaths.size() && item->linePaths[i]) item->linePaths[i]->SetColor(UNLOCKED_LINE);
        }
    });
    sequence->SetLink(this);
}

// Swells the icon to 1.5 and back within 0.4 seconds. The second step ends at a fixed 1, so a
// pulse started in the middle of another does not leave the icon enlarged.
void WeekProgressionUI::PlayAnimClearWeek(int week) {
    engine::Tween::KillLinked(this);
    WeekProgressionItem* item = ItemOf(week);
    if (!item || !item->weekIcon) return;
    engine::Transform* icon = item->weekIcon->transform();
    auto sequence = engine::Sequence::Create();
    sequence->Append(ScaleTo(icon, 1.5f, 0.2f));
    sequence->Append(ScaleTo(icon, 1.0f, 0.2f));
    sequence->SetLink(this);
}
