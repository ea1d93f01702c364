#pragma once
// RecyclingList: a vertical list of many rows over a ScrollRect that keeps only the visible rows
// as objects. A data source tells the row count, each row's height and makes (fills) the cell
// of a row; the source asks the list for a cell of a template (GetCell), which hands back a
// cell of that template that has left the view, or a new copy. Rows are laid out from the top
// of the content downwards; the scroll position is the distance of the view's top from the
// content's top, in the list's own units, kept between 0 and the content height minus the view
// height.
//
// The view's height is `viewportHeight` when above 0 (a headless list of known height), else
// the height of the ScrollRect's viewport rectangle (of the list's own rectangle without one).
// The player scrolls by dragging (mouse or touch, through the ScrollRect) and by the mouse
// wheel over the view; code scrolls with SetScrollPosition and JumpToRow.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

class RecyclingList;

class IRecyclingListSource {
public:
    virtual ~IRecyclingListSource() = default;
    virtual int GetNumberOfCells(RecyclingList& list) = 0;
    virtual float GetCellViewSize(RecyclingList& list, int row) = 0;
    // The cell shown for `row`, normally taken with list.GetCell(template) and filled.
    virtual GameObject* GetCellView(RecyclingList& list, int row) = 0;
};

// Marks a cell made by a list: its template and the row it shows (-1 while pooled).
class RecyclingListCell : public Component {
public:
    Ref<GameObject> cellTemplate;
    int row = -1;
};

class RecyclingList : public Component {
public:
    Ref<ScrollRect> scrollRect;
    // Above 0: the view's height in list units (headless lists). 0: read from the viewport.
    float viewportHeight = 0;
    // List units one wheel step scrolls.
    float wheelStep = 120;
    // Raised with the new scroll position after every move.
    Event<float> onScrolled;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The source must be a component (the list holds it weakly); none empties the list.
    void SetDataSource(Component* source);
    Component* dataSource() const { return source_.get(); }

    // Asks the source again for the rows: count, heights and the visible cells. The scroll
    // position is kept inside the new content.
    void ReloadData();
    // A cell of `cellTemplate` for the row being made: one that has left the view, else a copy.
    GameObject* GetCell(GameObject* cellTemplate);
    // Fills every visible cell again (for the same rows).
    void RefreshVisibleCells();
    // Puts `row` at the top of the view (as far as the content allows), at once when
    // `duration` is 0 or less, else moving there over that many seconds.
    void JumpToRow(int row, float duration = 0);

    int rowCount() const { return static_cast<int>(heights_.size()); }
    // The first row seen in the view; -1 without rows.
    int firstVisibleRow() const;
    // The last row seen in the view; -1 without rows.
    int lastVisibleRow() const;
    // The last row of the list (row count - 1).
    int lastRowIndex() const { return rowCount() - 1; }
    // The top of `row` in content units from the content's top.
    float RowTop(int row) const;
    float contentHeight() const { return total_; }
    float ViewHeight() const;
    float scrollPosition() const { return scroll_; }
    float maxScrollPosition() const;
    void SetScrollPosition(float position);
    // The scroll position as 1 at the top and 0 at the bottom (1 when nothing scrolls).
    float normalizedPosition() const;
    void SetNormalizedPosition(float value);
    // Places the list's content at a depth (z of its rectangle).
    void SetPositionZ(float z);
    // The cell object showing `row`, none when the row is not visible.
    GameObject* CellAt(int row) const;
    // The cells visible now, top to bottom.
    std::vector<GameObject*> VisibleCells() const;
    bool isJumping() const { return jumping_; }

private:
    void EnsureContent();
    RectTransform* Content() const;
    void OnContentMoved(Vector2 position);
    // Moves and (when the visible rows changed, or always with `refill`) remakes cells.
    void Layout(bool refill);
    void Recycle(GameObject* cell);
    void ApplyScroll(float position);

    Ref<Component> source_;
    std::vector<float> heights_;
    std::vector<float> tops_;
    float total_ = 0;
    float scroll_ = 0;
    std::map<int, Ref<GameObject>> active_;
    std::vector<Ref<GameObject>> pool_;
    int listenerId_ = -1;
    bool moving_ = false;
    bool jumping_ = false;
    float jumpFrom_ = 0, jumpTo_ = 0, jumpDuration_ = 0, jumpElapsed_ = 0;
    int makingRow_ = -1;
};

}  // namespace engine
