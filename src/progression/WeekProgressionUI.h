#pragma once
// WeekProgressionUI: the horizontal strip of story week nodes, linked by lines that follow the
// story's branching. The selected week is enlarged and framed and only its lines show; tapping a
// node selects that week on the week panel. The week-clear screen plays the clear and unlock
// animations on the same view.
//
// WeekProgressionItem: one node (icon, name, lock and clear marks, frame, anchor points, and one
// line drawer per next week).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "frame/ui/LinePathUI.h"

class WeekProgressionItem : public engine::Component {
public:
    engine::Ref<engine::Transform> container;
    engine::Ref<engine::Image> weekIcon;
    engine::Ref<engine::Text> weekName;
    engine::Ref<engine::Image> lockIcon, clearIcon;
    int week = 0;
    std::string weekId;
    engine::Ref<engine::GameObject> border;
    std::vector<engine::Ref<engine::GameObject>> points;
    std::vector<engine::Ref<LinePathUI>> linePaths;
    bool isSelected = false;

    void SetInfo(int week, const std::string& weekId, std::shared_ptr<engine::Sprite> icon, const std::string& name,
                 bool unlocked, bool cleared);
    void SetScale(float factor);
    void SetWeekSelected(bool selected);
    // Draws line `index` from this node to `other` and colours it by the other week's lock.
    void DrawLine(WeekProgressionItem* other, int index);
    // Shows or hides every line object.
    void ShowLines(bool shown);
};

class WeekProgressionUI : public engine::Component {
public:
    static inline engine::Ref<WeekProgressionUI> ins;
    // Colour of a line to an unlocked week.
    static constexpr engine::Color UNLOCKED_LINE{0, 200.0f / 255.0f, 1, 1};
    static constexpr engine::Color LOCKED_LINE{0.5f, 0.5f, 0.5f, 1};

    // A tap on a node: selects that week on the week panel (set by the panel).
    static inline std::function<void(int)> selectWeek;

    engine::Ref<WeekProgressionItem> weekItemTemplate;
    engine::Ref<engine::Transform> weekContainer;
    engine::Ref<engine::GameObject> progressSlider;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> scrollContent;
    // The strip's normalised horizontal scroll position (0 start, 1 end).
    float scrollPosition = 0;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Builds the nodes once from the level state's weeks.
    void Load();
    void UpdateState();
    void UpdateState(int week, float duration);
    void ScrollToWeek(int week, float seconds) { UpdateState(week, seconds); }
    void ScrollToCurrent(float duration);
    void PlayAnimUnlockNextWeek();
    void PlayAnimClearWeek(int week);
    // Draws the lines of every node but the last (one frame after the build).
    void DrawLines();

    const std::vector<engine::Ref<WeekProgressionItem>>& items() const { return items_; }
    WeekProgressionItem* ItemOf(int week) const;
    WeekProgressionItem* ItemOf(const std::string& weekId) const;
    // min(week / max week, 1); 0 when the catalogue has no week after the first.
    static float ScrollTarget(int week, int maxWeek);

private:
    void ScrollTo(float position, float duration);
    void ApplyScroll();
    // Widens a row-laid content to its nodes.
    void FitContent();
    bool loaded_ = false;
    std::vector<engine::Ref<WeekProgressionItem>> items_;
};
