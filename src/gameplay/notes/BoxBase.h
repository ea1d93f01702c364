#pragma once
// BoxBase: the pooled note tile. It shows one note (a tap tile, or a long tile with a hold line
// and a hold end), scrolls with the box container, keeps its own touch state and, once a frame
// while the play runs, checks whether it has reached the perfect line, passed the touch area
// or left through the bottom line. A tile of size 2.8 world units or more is a long tile.
//
// Touch state: untouched -> touched -> holding (long) -> ended, or untouched -> missed. The
// perfect-line, miss and bottom-exit steps each fire once per use; initBox and the reset one
// physics step later clear every flag, so nothing leaks from one note to the next.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/core/JudgeResult.h"
#include "frame/core/PoolItemComponent.h"
#include "songs/BoxBaseData.h"

class GameController;
class NoteSpriteList;
struct SpriteListData;

class BoxBase : public PoolItemComponent {
public:
    // Size from which a tile is a long tile.
    static constexpr float LONG_NOTE_SIZE = 2.8f;
    // Added to the player's sorting orders: player notes draw above the opponent's.
    static constexpr int PLAYER_SORTING_OFFSET = 5;

    // ------------------------------------------------------------ authored
    // Sprite arrays indexed by lane.
    std::vector<std::shared_ptr<engine::Sprite>> iconSpriteList;
    std::vector<std::shared_ptr<engine::Sprite>> iconSpriteListOpponent;
    std::vector<std::shared_ptr<engine::Sprite>> lineSpriteList;
    std::vector<std::shared_ptr<engine::Sprite>> lineSpriteListOpponent;
    std::vector<std::shared_ptr<engine::Sprite>> lineEndSpriteList;
    std::vector<std::shared_ptr<engine::Sprite>> lineEndSpriteListOpponent;
    // The hold-line object (long tiles).
    engine::Ref<engine::GameObject> lineObj;
    engine::Ref<engine::SpriteRenderer> icon;
    engine::Ref<engine::SpriteRenderer> line;
    engine::Ref<engine::SpriteRenderer> lineEnd;
    bool isMustTouch = true;
    bool isMustTouchExactly = false;
    int priorityCheckTouch = 10;
    engine::Ref<engine::GameObject> touchEffPrefab;
    engine::Color customColor = engine::Color::white();
    int linePressSortingOrder = 99;
    int lineEndPressSortingOrder = 100;
    bool isBoxTouchFail = false;
    engine::Event<> onInit;
    engine::Event<> onPerfectLine;
    engine::Event<> onMiss;
    engine::Event<> onTap;

    // ------------------------------------------------------------ run time
    int boxID = 0;
    int lane = 0;
    int animIndex = 0;
    int noteId = -1;
    int midi = 0;
    std::string noteTag;
    float noteStartTime = 0.0f;
    float midiLengthNote = 0.0f;
    float sizeY = 0.0f;
    bool isOpponent = false;
    bool isShowNote = true;
    bool ignoreTouch = false;
    bool isNoteDownToUp = false;
    bool isLastBox = false;
    engine::Ref<BoxBase> previousBox;
    engine::Ref<BoxBase> nextBox;
    std::shared_ptr<BoxBaseData> boxBaseData;
    engine::Ref<GameController> gameController;
    engine::Vector3 boxPosition{};
    bool isTouched = false;
    bool canTouchLong = false;
    bool isTouchEnded = false;
    bool isJudged = false;
    JudgeResult judgeResult = JudgeResult::BAD;
    float touchDistance = 0.0f;
    float touchContainerY = 0.0f;
    float startTouchPositionY = 0.0f;
    float maxHoldDistance = 0.0f;
    float lastHoldEffectDistance = 0.0f;
    bool isTriggerPerfect = false;
    bool isTriggerMissed = false;
    bool isExitedBottom = false;
    int touchIndex = -1;
    int baseIconSortingOrder = 0;
    int baseLineSortingOrder = 0;
    int baseLineEndSortingOrder = 0;
    bool hasBaseSortingOrders = false;

    // ------------------------------------------------------------ operations
    // Owner = the controller; the tile moves under its box container.
    void SetInfo(GameController* controller);
    // Prepares the tile for a note: clears the touch state, stores the values, places the
    // tile, picks the lane's sprites, tint and sorting orders, then runs onInit.
    void initBox(int boxId, float soundingLength, engine::Vector3 localPosition, int laneIndex, int animationIndex,
                 bool opponent, bool shown, const std::string& tag, float startTime, int id, int midiNote);
    void setScaleBox(float size);
    void SetScaleBoxForLongNote(float size);
    // Clears the touch state, the flags and noteStartTime.
    void reset();
    // Re-picks the sprites as for that side, keeping isOpponent.
    void UpdateNoteSprite(bool asOpponent);
    // Deactivates the tile, returns it to its pool, counts it and hides the hold line.
    void endMoving();

    static bool IsLongNote(float size) { return size >= LONG_NOTE_SIZE; }
    bool IsLongNote() const { return IsLongNote(sizeY); }
    bool IsMustTouch() const { return isMustTouch && !ignoreTouch; }
    bool IsTouchEnd() const { return isTouched && isTouchEnded; }
    JudgeResult GetBoxState() const { return judgeResult; }
    float getTopAnchor() const;
    float getTopAnchorLocal() const;
    virtual bool isBonus() const { return false; }
    void OnTriggerPerfect();
    // The two-player mode's miss path.
    void HandleMissNote();
    // Whether the tile's end has passed the perfect line of its side.
    bool IsTailPastPerfectLine() const;

    void ApplyLaneSprites(int laneIndex);
    void ApplyCustomColor();
    void ApplySortingOrders();

    // A press with the box at that distance below the line (container at that local y): the
    // hit's health step, the judgement (player boxes, once), then a tap ends at once and a
    // long box starts its hold. False for a box already touched.
    virtual bool touchedBox(float touchDistanceValue, float containerY);
    // A held long box at that hold distance: the longest hold is kept, the hold line follows
    // the perfect line, and the touch ends once the box's end passes the line.
    virtual void longTouchedBox(float holdDistance);
    // The end of the touch, once: a player box adds its points; a long box stops its hold
    // animations and grants its hold bonus.
    virtual void touchEnd();
    // Hold units of the box's own length.
    virtual float calculateLength();
    // Hold units of a distance: ceil(d / h / 2), 1 to the maximum hold units.
    int calculateLength(float distance) const;
    virtual int calculateScore();
    virtual int TotalTouchedNotes();
    // The box went past the touch area untouched.
    virtual void TriggerMiss();

    void Update() override;

private:
    void UpdateTwoPlayer();
    bool LeaveAtBottom(GameController& controller);
    void ApplyLaneSprites(int laneIndex, bool asOpponent);
    bool ApplySpriteForLane(engine::SpriteRenderer* renderer, const std::vector<SpriteListData>& animated,
                            const std::vector<std::shared_ptr<engine::Sprite>>& own, int laneIndex);
    void ClearTouchState();
    bool IsAtPerfectLine() const;
    float PerfectLineY() const;
    engine::Routine ResetTouchNextStepRoutine();
};
