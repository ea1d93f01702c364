/*
 * Turns a scroll position into a small set of live cells. ReloadData reads the row heights and
 * builds their running tops; Layout finds the visible range from them, pools the cells outside it
 * and asks the source for the missing ones. Moves by code, wheel, jump or drag go through
 * ApplyScroll, then Layout, then raise onScrolled. The tops never decrease, which the binary
 * searches rely on.
 */
#include "engine/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UILayout.h"

namespace engine {

void RecyclingList::Awake() { EnsureContent(); }

void RecyclingList::OnDestroy() {
    // The listener captures `this`, so it must not stay registered on a ScrollRect that outlives
    // the list.
    if (ScrollRect* s = scrollRect.get(); s && listenerId_ >= 0) s->onValueChanged.RemoveListener(listenerId_);
    listenerId_ = -1;
}

void RecyclingList::EnsureContent() {
    if (!scrollRect) {
        scrollRect = gameObject()->GetComponent<ScrollRect>();
        if (!scrollRect) scrollRect = gameObject()->AddComponent<ScrollRect>();
    }
    ScrollRect* s = scrollRect.get();
    s->horizontal = false;
    // Rows are seen and touched only inside the view.
    GameObject* view = s->viewport ? s->viewport->gameObject() : s->gameObject();
    if (!view->GetComponent<RectMask2D>()) view->AddComponent<RectMask2D>();
    if (!s->content) {
        Transform* parent = s->viewport ? s->viewport->transform() : s->transform();
        GameObject* content = GameObject::Create("Content");
        content->transform()->SetParent(parent, false);
        auto* rt = content->AddComponent<RectTransform>();
        // Stretched across the parent's width and hung from its top edge, so an anchored y equal
        // to the scroll position lifts the content by that distance.
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        rt->sizeDelta = {0, 0};
        s->content = rt;
    }
    // EnsureContent runs from several methods; the stored id keeps the listener from being added
    // twice.
    if (listenerId_ < 0) listenerId_ = s->onValueChanged.AddListener([this](Vector2 p) { OnContentMoved(p); });
}

RectTransform* RecyclingList::Content() const {
    ScrollRect* s = scrollRect.get();
    return s ? s->content.get() : nullptr;
}

float RecyclingList::ViewHeight() const {
    if (viewportHeight > 0) return viewportHeight;
    const ScrollRect* s = scrollRect.get();
    const RectTransform* view = s && s->viewport ? s->viewport.get() : gameObject()->GetComponent<RectTransform>();
    return view ? std::max(0.0f, UILayout::Size(view).y) : 0.0f;
}

float RecyclingList::maxScrollPosition() const { return std::max(0.0f, total_ - ViewHeight()); }

float RecyclingList::RowTop(int row) const {
    if (row < 0 || tops_.empty()) return 0;
    // A row past the end gives the bottom of the last one.
    if (row >= rowCount()) return total_;
    return tops_[static_cast<size_t>(row)];
}

void RecyclingList::SetDataSource(Component* source) {
    source_ = source;
    // The wrong component is only reported, not refused: the cast in ReloadData then fails and the
    // list becomes empty.
    if (source && !dynamic_cast<IRecyclingListSource*>(source))
        Debug::LogError("RecyclingList: " + source->gameObject()->name() + " is no list data source");
}

void RecyclingList::ReloadData() {
    EnsureContent();
    heights_.clear();
    tops_.clear();
    total_ = 0;
    auto* source = dynamic_cast<IRecyclingListSource*>(source_.get());
    if (source) {
        const int n = std::max(0, source->GetNumberOfCells(*this));
        heights_.reserve(static_cast<size_t>(n));
        tops_.reserve(static_cast<size_t>(n));
        for (int row = 0; row < n; ++row) {
            float h = source->GetCellViewSize(*this, row);
            // A negative or non-finite height would break the ascending order of the tops, so it
            // counts as 0.
            if (!std::isfinite(h) || h < 0) h = 0;
            // Stored before the height is added: heights 50, 30 and 40 give tops 0, 50 and 80 and
            // a total of 120.
            tops_.push_back(total_);
            heights_.push_back(h);
            total_ += h;
        }
    }
    if (RectTransform* content = Content()) content->sizeDelta.y = total_;
    jumping_ = false;
    // The content may have become shorter, so the old position is clamped again before the visible
    // range is worked out.
    ApplyScroll(scroll_);
    Layout(true);
}

int RecyclingList::firstVisibleRow() const {
    if (heights_.empty()) return -1;
    // The first row whose bottom lies below the view's top.
    auto it = std::upper_bound(tops_.begin(), tops_.end(), scroll_);
    // With tops 0, 50 and 80 and a scroll of 60, the search stops at index 2, so the row is 1.
    int row = static_cast<int>(it - tops_.begin()) - 1;
    row = std::clamp(row, 0, rowCount() - 1);
    while (row < rowCount() - 1 && tops_[static_cast<size_t>(row)] + heights_[static_cast<size_t>(row)] <= scroll_)
        ++row;
    return row;
}

int RecyclingList::lastVisibleRow() const {
    if (heights_.empty()) return -1;
    const float bottom = scroll_ + ViewHeight();
    // A row whose top lies exactly on the view's bottom is not visible: with tops 0, 50 and 80 and
    // a bottom of 80 the last row is 1.
    auto it = std::lower_bound(tops_.begin(), tops_.end(), bottom);
    const int row = static_cast<int>(it - tops_.begin()) - 1;
    // The lower bound keeps one row in the range even when the view's height is 0.
    return std::clamp(row, firstVisibleRow(), rowCount() - 1);
}

void RecyclingList::Recycle(GameObject* cell) {
    if (!cell) return;
    if (auto* mark = cell->GetComponent<RecyclingListCell>()) mark->row = -1;
    cell->SetActive(false);
    pool_.emplace_back(cell);
}

GameObject* RecyclingList::GetCell(GameObject* cellTemplate) {
    EnsureContent();
    if (!cellTemplate) return nullptr;
    // A pooled cell of this template, else a new copy under the content.
    auto pick = pool_.end();
    for (auto it = pool_.begin(); it != pool_.end(); ++it) {
        GameObject* cell = it->get();
        if (!cell) continue;
        auto* mark = cell->GetComponent<RecyclingListCell>();
        // Cells are reused only for the template they were copied from, as the source fills them
        // by that template's structure.
        if (!mark || mark->cellTemplate.get() != cellTemplate) continue;
        pick = it;
        break;
    }
    GameObject* cell = nullptr;
    if (pick != pool_.end()) {
        // Read before the erase, which invalidates `pick`.
        cell = pick->get();
        pool_.erase(pick);
    } else {
        RectTransform* content = Content();
        cell = Instantiate(cellTemplate, content ? content->transform() : transform());
        if (!cell) return nullptr;
        auto* mark = cell->AddComponent<RecyclingListCell>();
        mark->cellTemplate = cellTemplate;
        if (!cell->GetComponent<RectTransform>()) cell->AddComponent<RectTransform>();
    }
    // Drops entries whose object is gone. This waits until `pick` has been used, since erasing
    // shifts the entries.
    std::erase_if(pool_, [](const Ref<GameObject>& r) { return !r.get(); });
    // Layout sets this row around its call to GetCellView; a cell taken at another time is marked
    // -1.
    cell->GetComponent<RecyclingListCell>()->row = makingRow_;
    cell->SetActive(true);
    return cell;
}

void RecyclingList::Layout(bool refill) {
    auto* source = dynamic_cast<IRecyclingListSource*>(source_.get());
    const int first = firstVisibleRow(), last = lastVisibleRow();
    // Rows that left the view (all of them on a refill) go back to the pool.
    for (auto it = active_.begin(); it != active_.end();) {
        // An entry whose cell object is gone is dropped too, so its row is made again below.
        const bool keep = !refill && it->second.get() && it->first >= first && it->first <= last && first >= 0;
        if (keep) {
            ++it;
            continue;
        }
        // Recycling comes before making, so moving from rows 3-8 to 4-9 lets the cell of row 3
        // serve row 9 if the template matches.
        Recycle(it->second.get());
        it = active_.erase(it);
    }
    // Tested after the recycling, so a reload without a source still clears the view.
    if (!source || first < 0) return;
    for (int row = first; row <= last; ++row) {
        auto found = active_.find(row);
        GameObject* cell = found != active_.end() ? found->second.get() : nullptr;
        if (!cell) {
            makingRow_ = row;
            cell = source->GetCellView(*this, row);
            makingRow_ = -1;
            // The row stays blank and is not recorded, so the next Layout asks for it again.
            if (!cell) continue;
            active_[row] = cell;
        }
        if (auto* rt = cell->GetComponent<RectTransform>()) {
            // Only the vertical values are overwritten, which keeps the cell's own horizontal
            // placement. Since y points up, a top of 80 becomes -80.
            rt->anchorMin.y = rt->anchorMax.y = 1;
            rt->pivot.y = 1;
            rt->setAnchoredPosition({rt->anchoredPosition().x, -tops_[static_cast<size_t>(row)]});
            rt->sizeDelta.y = heights_[static_cast<size_t>(row)];
        }
    }
}

void RecyclingList::RefreshVisibleCells() { Layout(true); }

void RecyclingList::ApplyScroll(float position) {
    // Clamping does not remove a NaN, so non-finite positions become 0 first.
    if (!std::isfinite(position)) position = 0;
    scroll_ = std::clamp(position, 0.0f, maxScrollPosition());
    if (RectTransform* content = Content()) {
        // SetContentPosition raises the event that OnContentMoved listens to; without this flag
        // the two would call each other endlessly.
        moving_ = true;
        // The ScrollRect's own event reports the move to its other listeners.
        scrollRect->SetContentPosition({content->anchoredPosition().x, scroll_});
        moving_ = false;
    }
}

void RecyclingList::SetScrollPosition(float position) {
    jumping_ = false;
    ApplyScroll(position);
    Layout(false);
    onScrolled.Invoke(scroll_);
}

void RecyclingList::OnContentMoved(Vector2 position) {
    if (moving_) return;
    // A drag moved the content: keep it inside the bounds and follow it.
    jumping_ = false;
    // The ScrollRect has already moved the content without bounds, so this writes the clamped
    // place back: with 1000 of content in a view of 400, a drag to 650 returns to 600.
    ApplyScroll(position.y);
    Layout(false);
    onScrolled.Invoke(scroll_);
}

float RecyclingList::normalizedPosition() const {
    const float max = maxScrollPosition();
    // The early 1 also avoids dividing by zero. A scroll of 150 out of 600 gives 0.75.
    return max <= 0 ? 1.0f : 1.0f - scroll_ / max;
}

void RecyclingList::SetNormalizedPosition(float value) {
    if (!std::isfinite(value)) return;
    SetScrollPosition((1.0f - std::clamp(value, 0.0f, 1.0f)) * maxScrollPosition());
}

void RecyclingList::JumpToRow(int row, float duration) {
    // An empty list is handled apart because the clamp's upper bound would be -1, below its lower
    // one.
    const float target = heights_.empty() ? 0.0f : RowTop(std::clamp(row, 0, rowCount() - 1));
    // Written as a negation so that a NaN duration also jumps at once.
    if (!(duration > 0)) {
        SetScrollPosition(target);
        return;
    }
    jumping_ = true;
    jumpFrom_ = scroll_;
    // Clamped up front so the easing spans only the reachable distance and does not hit the end
    // early.
    jumpTo_ = std::clamp(target, 0.0f, maxScrollPosition());
    jumpDuration_ = duration;
    jumpElapsed_ = 0;
}

void RecyclingList::SetPositionZ(float z) {
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) rt->anchoredPosition3D.z = z;
}

GameObject* RecyclingList::CellAt(int row) const {
    auto it = active_.find(row);
    return it != active_.end() ? it->second.get() : nullptr;
}

std::vector<GameObject*> RecyclingList::VisibleCells() const {
    std::vector<GameObject*> cells;
    // The map is ordered by row, which gives the top to bottom order.
    for (const auto& [row, ref] : active_)
        if (GameObject* c = ref.get()) cells.push_back(c);
    return cells;
}

void RecyclingList::Update() {
    if (jumping_) {
        jumpElapsed_ += Time::unscaledDeltaTime();
        const float t = std::clamp(jumpElapsed_ / jumpDuration_, 0.0f, 1.0f);
        // Starts fast and slows towards the target: half the time covers 0.75 of the way.
        const float eased = 1 - (1 - t) * (1 - t);
        ApplyScroll(jumpFrom_ + (jumpTo_ - jumpFrom_) * eased);
        Layout(false);
        onScrolled.Invoke(scroll_);
        if (t >= 1) jumping_ = false;
    }
    const Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.y != 0) {
        const ScrollRect* s = scrollRect.get();
        const RectTransform* view = s && s->viewport ? s->viewport.get() : gameObject()->GetComponent<RectTransform>();
        // A positive wheel value scrolls towards the top: one unit at step 120 goes from 300 to
        // 180. Going through SetScrollPosition also ends a running jump.
        if (s && s->isActiveAndEnabled() && s->vertical && UILayout::Contains(view, Input::mousePosition()))
            SetScrollPosition(scroll_ - wheel.y * wheelStep);
    }
}

}  // namespace engine
