#pragma once
// DTUGameController: the rising-note play (scene "GameDownToUp", modes FreePlayNoteUp and
// StoryModeNoteUp). Notes enter at the bottom and rise to the perfect line near the top of the
// screen (the second tap area); the player taps in the lower half, where the first tap area
// shows the lanes. Every vertical rule of the falling play is mirrored here: the scroll
// direction, the perfect area, the bottom and top trigger lines, the pass test and both hit
// tests. Judging windows, scores, combo and health are the base controller's.
//
// In the formulas: y is a box's boxPosition y (its y at the touch's moment while a touch is
// handled), P the perfect line's y, W the judge window, h = DEFAULT_BOX_SIZE and
// e = max(h / 2, sizeY - h / 2), how far a note reaches below its anchor.
#include <vector>

#include "gameplay/controller/GameController.h"

class DTUGameController : public GameController {
public:
    // Sorting orders of the first tap area's note layers, so its lanes draw over the rising tiles.
    static constexpr int FIRST_AREA_LAYER1_ORDER = 106;
    static constexpr int FIRST_AREA_LAYER2_ORDER = 105;
    // Half the width of a lane in the exact test, and the widened test's extra reach in x.
    static constexpr float LANE_HALF_WIDTH = 0.79f;
    static constexpr float WIDE_EXTRA_X = 0.3f;

    // How far the note reaches below its anchor: max(h / 2, sizeY - h / 2).
    static float ExtentBelow(const BoxBase* box);

    // The container rises with the lead-in: its local y is lead-in x boxSpeed, so a tile
    // reaches the perfect line at its note's time (taken from the clocks, not summed frame by
    // frame, so any frame rate places the tiles alike).
    void ScrollBoxContainer() override;
    void PlaceBoxContainer() override;
    void RelayoutBoxes() override;
    engine::Transform* GetPerfectArea(bool rising) override;
    engine::Vector3 GetPerfectAreaPosition(bool rising) override;
    void UsePrimaryTapAreaAsPerfectArea() override;
    void OnTapAreasChanged() override;
    // P < y - e - 1.5 W: the note's lower end has risen past the line by the widened window.
    bool IsBoxPassTouchArea(BoxBase* box) override;
    bool isTriggerExitBottom1(BoxBase* box) override;
    bool isTriggerEnterBottom1(BoxBase* box) override;
    bool isTriggerEnterTop(BoxBase* box) override;
    bool isTriggerPerfect(BoxBase* box) override;
    bool IsBoxOverLine(BoxBase* box, float margin) override;
    // Boxes covering the perfect line at the point's x; special pools count as short boxes.
    // Sorted by priority, then highest box first.
    std::vector<BoxBase*> FindBoxesAtPoint(engine::Vector3 point, bool longOnly, bool holding) override;
    // |q.x - x| <= 0.79 and y - e <= q.y <= y + h / 2.
    bool IsPointOnBox(engine::Vector3 point, BoxBase* box, bool isLong, bool holding) override;
    // |q.x - x| <= 1.09 and y - m - e <= q.y <= y + 1.5 W, m = 1.5 W for a short box, 0 for a long one.
    bool IsPointOnBoxWide(engine::Vector3 point, BoxBase* box, bool isLong, bool holding) override;
    // Leaving the play always goes to mode select, behind an interstitial.
    engine::Routine ShowAdThenContinueRoutine() override;

private:
    bool MayTest(const BoxBase* box, bool isLong, bool holding) const;
};
