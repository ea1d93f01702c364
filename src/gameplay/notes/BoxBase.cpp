/*
 * Takes one note tile through its play: set up for a lane, pressed, held, ended or missed, and at
 * last returned to its pool. initBox clears what the previous use left and dresses the tile;
 * Update, or UpdateTwoPlayer in two-player mode, then compares its height with the perfect line
 * and leads to touchedBox, longTouchedBox, touchEnd or a miss. The flags isTouched, isTouchEnded,
 * isTriggerMissed and isExitedBottom let a press, its end, a miss and the exit happen at most once
 * per use. Score, judgement and effects go through the game controller, so SetInfo must supply one
 * before Update does anything.
 */
#include "gameplay/notes/BoxBase.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Haptics.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Transform.h"
#include "frame/core/BoostState.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/ImageAnimate.h"
#include "gameplay/assists/AutoPlaySkill.h"
#include "gameplay/assists/PreGameOverController.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/judging/Judging.h"
#include "gameplay/notes/NoteEvents.h"
#include "gameplay/notes/NoteSpriteList.h"
#include "songs/LevelController.h"
#include "songs/NoteEventType.h"

namespace {

// An empty list has no valid index, and a negative lane is refused before the size is looked at.
bool InRange(const auto& list, int index) { return index >= 0 && index < static_cast<int>(list.size()); }

}  // namespace

// A null controller is stored as well, and the tile then keeps its present parent.
void BoxBase::SetInfo(GameController* controller) {
    gameController = controller;
    if (!controller) return;
    if (engine::GameObject* container = controller->boxsContainer.get()) transform()->SetParent(container->transform());
}

// Shared by reset and initBox, so a reused tile starts with no trace of its last press. The base
// sorting orders are left alone, because they must outlive each use.
void BoxBase::ClearTouchState() {
    isTouched = false;
    canTouchLong = false;
    isTouchEnded = false;
    isJudged = false;
    // Only a starting value: isJudged tells whether a judgement was really made.
    judgeResult = JudgeResult::BAD;
    touchDistance = 0.0f;
    touchContainerY = 0.0f;
    startTouchPositionY = 0.0f;
    maxHoldDistance = 0.0f;
    lastHoldEffectDistance = 0.0f;
    isTriggerPerfect = false;
    isTriggerMissed = false;
    isExitedBottom = false;
    touchIndex = -1;
}

// Lane, ids and side keep their old values until the next initBox.
void BoxBase::reset() {
    ClearTouchState();
    isLastBox = false;
    noteStartTime = 0.0f;
}

// The fields are filled before the visual steps, which read lane, isOpponent and isShowNote from
// the tile. The length is not set here; that is the work of setScaleBox.
void BoxBase::initBox(int boxId, float soundingLength, engine::Vector3 localPosition, int laneIndex,
                      int animationIndex, bool opponent, bool shown, const std::string& tag, float startTime, int id,
                      int midiNote) {
    ClearTouchState();
    isLastBox = false;
    boxID = boxId;
    midiLengthNote = soundingLength;
    lane = laneIndex;
    animIndex = animationIndex;
    isOpponent = opponent;
    isShowNote = shown;
    noteTag = tag;
    noteStartTime = startTime;
    noteId = id;
    midi = midiNote;
    transform()->setLocalPosition(localPosition);
    // Read back as a world position, since the local one depends on the parent; the touch effects
    // are placed from it.
    boxPosition = transform()->position();
    if (gameObject()->activeInHierarchy()) StartCoroutine(ResetTouchNextStepRoutine());
    ApplyLaneSprites(lane);
    GameController* controller = gameController.get();
    if (controller && controller->isTwoBrakkanMode) {
        // The two players' halves are split by the sprite mask: a rising tile is drawn only
        // inside it, a falling one only outside.
        const auto mask = isNoteDownToUp ? engine::SpriteMaskInteraction::VisibleInsideMask
                                         : engine::SpriteMaskInteraction::VisibleOutsideMask;
        for (engine::SpriteRenderer* r : {icon.get(), line.get(), lineEnd.get()})
            if (r) r->maskInteraction = mask;
    }
    ApplyCustomColor();
    ApplySortingOrders();
    // Invoked last, so listeners find the tile with its sprites, colour and sorting orders in
    // place.
    onInit.Invoke();
}

// Clears the touch flags again after the next fixed step, so a press that reached the tile between
// initBox and that step does not stick. The icon is shown again too, since a press hides it.
engine::Routine BoxBase::ResetTouchNextStepRoutine() {
    co_yield engine::WaitForFixedUpdate{};
    isTouched = false;
    isTouchEnded = false;
    canTouchLong = false;
    if (isShowNote)
        if (engine::SpriteRenderer* r = icon.get()) r->gameObject()->SetActive(true);
}

// A tap tile is scaled as a whole to the default box size; a long tile stretches only its line,
// and sizeY records the length in both cases.
void BoxBase::setScaleBox(float size) {
    if (IsLongNote(size)) {
        SetScaleBoxForLongNote(size);
        return;
    }
    sizeY = size;
    const float h = GameSettings::DEFAULT_BOX_SIZE;
    transform()->setLocalScale({h, h, 0.0f});
}

void BoxBase::SetScaleBoxForLongNote(float size) {
    sizeY = size;
    // The root stays at scale 1 so that the line's y scale alone carries the length.
    transform()->setLocalScale({1.0f, 1.0f, 1.0f});
    engine::GameObject* hold = lineObj.get();
    if (hold) {
        // The pivot sits at the head of the tile, so the line grows away from the direction of
        // travel: downward for a rising tile, upward for a falling one.
        if (auto* rect = hold->GetComponent<engine::RectTransform>())
            rect->pivot = isNoteDownToUp ? engine::Vector2{0.5f, 1.0f} : engine::Vector2{0.5f, 0.0f};
    }
    if (engine::SpriteRenderer* end = lineEnd.get()) {
        engine::Transform* t = end->transform();
        if (auto* rect = end->gameObject()->GetComponent<engine::RectTransform>()) {
            // The line end is anchored at the tail, the edge opposite the line's pivot.
            const engine::Vector2 anchor = isNoteDownToUp ? engine::Vector2{0.5f, 0.0f} : engine::Vector2{0.5f, 1.0f};
            rect->anchorMin = anchor;
            rect->anchorMax = anchor;
        }
        const engine::Vector3 s = t->localScale();
        // Dividing by the length undoes the stretch of the line: at size 4 the line is scaled by 4
        // and its end by 0.25, which gives 1. The sign flips the end for a falling tile.
        t->setLocalScale({s.x, (isNoteDownToUp ? 1.0f : -1.0f) / size, 0.0f});
    }
    if (hold) {
        hold->SetActive(true);
        engine::Transform* t = hold->transform();
        t->setLocalPosition({0.0f, 0.0f, 0.0f});
        const engine::Vector3 s = t->localScale();
        t->setLocalScale({s.x, size, 0.0f});
    }
}

// The caller's choice of side is final here; the controller's setting for shared note looks is not
// asked.
void BoxBase::UpdateNoteSprite(bool asOpponent) { ApplyLaneSprites(lane, asOpponent); }

void BoxBase::ApplyLaneSprites(int laneIndex) {
    GameController* controller = gameController.get();
    const bool sameAsPlayer = controller && controller->IsOpNoteSameWithPlayer();
    // An opponent tile wears the player's sprites when the controller says both sides look the
    // same. Without a controller it keeps the opponent's.
    ApplyLaneSprites(laneIndex, isOpponent && !sameAsPlayer);
}

// Animated frames come first, but need both an ImageAnimate on the renderer and an entry for the
// lane; otherwise the tile's own still sprite is used. False means the renderer was left
// unchanged.
bool BoxBase::ApplySpriteForLane(engine::SpriteRenderer* renderer, const std::vector<SpriteListData>& animated,
                                 const std::vector<std::shared_ptr<engine::Sprite>>& own, int laneIndex) {
    if (!renderer) return false;
    if (auto* animator = renderer->gameObject()->GetComponent<ImageAnimate>(); animator && InRange(animated, laneIndex)) {
        animator->UpdateSpriteList(animated[static_cast<size_t>(laneIndex)].sprites);
        animator->Play();
        return true;
    }
    if (!InRange(own, laneIndex)) return false;
    renderer->sprite = own[static_cast<size_t>(laneIndex)];
    return true;
}

void BoxBase::ApplyLaneSprites(int laneIndex, bool asOpponent) {
    const auto& icons = asOpponent ? iconSpriteListOpponent : iconSpriteList;
    const auto& lines = asOpponent ? lineSpriteListOpponent : lineSpriteList;
    const auto& lineEnds = asOpponent ? lineEndSpriteListOpponent : lineEndSpriteList;
    // Each array is tested against its own length: a skin with fewer line ends than lines
    // keeps the line end it had for the lanes it lacks.
    auto showIf = [this](engine::SpriteRenderer* r) {
        // This only switches objects on, so a tile with isShowNote off keeps whatever state its
        // parts had.
        if (r && isShowNote) r->gameObject()->SetActive(true);
    };
    auto logMissing = [laneIndex](const char* what) {
        engine::Debug::LogWarning(std::string("Note tile: no ") + what + " sprite for lane " +
                                  std::to_string(laneIndex) + "; the current one stays");
    };
    if (auto* list = gameObject()->GetComponent<NoteSpriteList>()) {
        const auto& aIcons = asOpponent ? list->iconSpriteListOpponent : list->iconSpriteList;
        const auto& aLines = asOpponent ? list->lineSpriteListOpponent : list->lineSpriteList;
        const auto& aEnds = asOpponent ? list->lineEndSpriteListOpponent : list->lineEndSpriteList;
        ApplySpriteForLane(icon.get(), aIcons, icons, laneIndex);
        if (line && (InRange(lines, laneIndex) || InRange(aLines, laneIndex))) {
            // The test above passes when either array has the lane, yet the animated one is of use
            // only with an ImageAnimate, so this call can still find nothing.
            if (!ApplySpriteForLane(line.get(), aLines, lines, laneIndex)) logMissing("line");
            showIf(line.get());
        }
        if (lineEnd && (InRange(lineEnds, laneIndex) || InRange(aEnds, laneIndex))) {
            if (!ApplySpriteForLane(lineEnd.get(), aEnds, lineEnds, laneIndex)) logMissing("line-end");
            showIf(lineEnd.get());
        } else if (lineEnd) {
            logMissing("line-end");
        }
    } else {
        if (engine::SpriteRenderer* r = icon.get(); r && InRange(icons, laneIndex))
            r->sprite = icons[static_cast<size_t>(laneIndex)];
        if (engine::SpriteRenderer* r = line.get()) {
            if (InRange(lines, laneIndex)) r->sprite = lines[static_cast<size_t>(laneIndex)];
            else logMissing("line");
            // Shown even when the lane has no sprite, because the current one stays in use.
            showIf(r);
        }
        if (engine::SpriteRenderer* r = lineEnd.get()) {
            if (InRange(lineEnds, laneIndex)) r->sprite = lineEnds[static_cast<size_t>(laneIndex)];
            else logMissing("line-end");
            showIf(r);
        }
    }
    showIf(icon.get());
}

void BoxBase::ApplyCustomColor() {
    for (engine::SpriteRenderer* r : {icon.get(), line.get(), lineEnd.get()}) {
        if (!r) continue;
        // Only the tint is replaced; each renderer keeps its own alpha.
        r->color = engine::Color(customColor.r, customColor.g, customColor.b, r->color.a);
    }
}

void BoxBase::ApplySortingOrders() {
    // The base orders are read once, before an offset is first added. Reading them at every use
    // would pile the offsets up: base 5 with offset 10 would give 15, then 25.
    if (!hasBaseSortingOrders) {
        if (icon) baseIconSortingOrder = icon->sortingOrder;
        if (line) baseLineSortingOrder = line->sortingOrder;
        if (lineEnd) baseLineEndSortingOrder = lineEnd->sortingOrder;
        hasBaseSortingOrders = true;
    }
    const int offset = (boxBaseData ? boxBaseData->offsetSortingOrder : 0) + (isOpponent ? 0 : PLAYER_SORTING_OFFSET);
    // Setting the orders from the base also undoes the press orders that touchedBox gives a held
    // line and its end.
    if (icon) icon->sortingOrder = baseIconSortingOrder + offset;
    if (line) line->sortingOrder = baseLineSortingOrder + offset;
    if (lineEnd) lineEnd->sortingOrder = baseLineEndSortingOrder + offset;
}

// Members are still read after ReturnToPool, so that call must leave the tile alive. countBoxPass
// receives true for a player's tile.
void BoxBase::endMoving() {
    gameObject()->SetActive(false);
    ReturnToPool();
    if (GameController* controller = gameController.get()) controller->countBoxPass(!isOpponent);
    if (engine::GameObject* hold = lineObj.get()) hold->SetActive(false);
}

float BoxBase::getTopAnchor() const { return transform()->position().y + sizeY; }
float BoxBase::getTopAnchorLocal() const { return transform()->localPosition().y + sizeY + 0.1f; }

void BoxBase::OnTriggerPerfect() {
    isTriggerPerfect = true;
    onPerfectLine.Invoke();
}

// The miss path of two-player mode. Unlike TriggerMiss it does not exclude opponent tiles, since
// both boards are played, and it leaves the consequences to the controller.
void BoxBase::HandleMissNote() {
    GameController* controller = gameController.get();
    if (!controller || isTouched || !controller->isPlaying() || !isMustTouch) return;
    controller->HandleMissNote(this);
}

float BoxBase::PerfectLineY() const {
    GameController* controller = gameController.get();
    return controller ? controller->GetPerfectAreaPosition(isNoteDownToUp).y : 0.0f;
}

// The tail trails the head by sizeY. With the line at -3 and a length of 4, a falling tile
// qualifies once its own height is -7 or less.
bool BoxBase::IsTailPastPerfectLine() const {
    const float p = PerfectLineY();
    const float y = transform()->position().y;
    return isNoteDownToUp ? p <= y - sizeY : p >= y + sizeY;
}

bool BoxBase::IsAtPerfectLine() const {
    GameController* controller = gameController.get();
    // The cast is needed because the controller's test takes a pointer to a non-const tile.
    return controller && controller->IsBoxTouchLine(const_cast<BoxBase*>(this));
}

// Takes the press of a tile, by a player or by the automatic presses in Update. A second press
// returns false and changes nothing, so score and counts cannot be added twice.
bool BoxBase::touchedBox(float touchDistanceValue, float containerY) {
    if (isTouched) return false;
    GameController* controller = gameController.get();
    if (controller) controller->TruePressButton(isOpponent);
    // When the note event reports that it dealt with the touch, the controller's usual success
    // step is skipped.
    if (controller && !DispatchNoteEvent(this, NoteEventType::TOUCHED_NOTE, animIndex, noteTag, !isOpponent))
        controller->HandleTouchSuccessNote(this);
    if (engine::SpriteRenderer* r = icon.get()) r->gameObject()->SetActive(false);
    // Must be set before the touchEnd calls below, which do nothing on an untouched tile.
    isTouched = true;
    // Hold distances are measured from this height, so the controller supplies where the tile was
    // at the touch rather than where it is now.
    startTouchPositionY = controller ? controller->BoxYAtTouch(this) : transform()->position().y;
    touchDistance = touchDistanceValue;
    touchContainerY = containerY;
    if (controller && !isOpponent) ++controller->notesHit;
    // Opponent tiles and two-player tiles are not judged here; calculateScore rates a tile without
    // a judgement as BAD.
    if (controller && !isOpponent && !controller->isTwoBrakkanMode && !isJudged) {
        isJudged = true;
        judgeResult = controller->PlayBoxTouchedEffectText(this);
        if (judgeResult == JudgeResult::PERFECT) {
            // The effect appears on the perfect line, in the tile's column, however far from the
            // line the tile was pressed.
            const engine::Vector3 at{boxPosition.x, controller->GetPerfectAreaPosition(isNoteDownToUp).y, boxPosition.z};
            controller->addTouchEffect(this, at, animIndex, touchEffPrefab.get());
        }
        controller->OnUpdateAccuracy();
    }
    MapData* map = controller ? controller->mapData.get() : nullptr;
    const bool animateLane = controller && (!isOpponent || controller->isTwoBrakkanMode);
    if (IsLongNote()) {
        canTouchLong = true;
        if (line) line->sortingOrder = linePressSortingOrder;
        if (lineEnd) lineEnd->sortingOrder = lineEndPressSortingOrder;
        if (engine::GameObject* hold = lineObj.get(); hold && isShowNote) hold->SetActive(true);
        if (map && boxBaseData)
            for (Character* c : map->GetPlayers(*boxBaseData))
                if (c) c->SingLongStart(animIndex);
        if (animateLane) controller->StartLoopTouchAnim(lane, isNoteDownToUp);
        // A press can come so late that the tail has already crossed the line. The hold then
        // counts in full and ends at once.
        if (IsTailPastPerfectLine()) {
            maxHoldDistance = std::max(maxHoldDistance, sizeY);
            touchEnd();
        }
    } else {
        if (map && boxBaseData)
            for (Character* c : map->GetPlayers(*boxBaseData))
                if (c) c->Sing(animIndex);
        if (animateLane) controller->PlayTouchAnim(lane, isNoteDownToUp);
        // A tap has nothing to hold, so its press and its end fall in the same call.
        touchEnd();
    }
    if (controller && GameSettings::AUTO_PLAY_FLAG && isLastBox)
        controller->safePositionY = transform()->position().y + sizeY + 99999.0f;
    // These two run after any immediate touchEnd, so a player's tap has its score added by the
    // time they are called.
    if (controller) controller->OnTouchedBox(this);
    onTap.Invoke();
    return true;
}

// Advances a hold to the given distance; tap tiles and ended holds are ignored.
void BoxBase::longTouchedBox(float holdDistance) {
    if (isTouchEnded || !IsLongNote()) return;
    // Only the longest distance is kept, so a smaller later value cannot lower the score.
    maxHoldDistance = std::max(maxHoldDistance, holdDistance);
    GameController* controller = gameController.get();
    // One effect for each stretch of more than 3 units since the last: distances 2, 3.5, 5 and 7
    // give effects at 3.5 and 7.
    if (controller && (!isOpponent || controller->isTwoBrakkanMode) && judgeResult == JudgeResult::PERFECT &&
        holdDistance > lastHoldEffectDistance + 3.0f) {
        lastHoldEffectDistance = holdDistance;
        const engine::Vector3 at{boxPosition.x, controller->boxesContainerPosition.y, boxPosition.z};
        controller->addTouchEffect(this, at, animIndex, touchEffPrefab.get());
        engine::Haptics::Play(engine::HapticType::MediumImpact);
    }
    if (engine::GameObject* hold = lineObj.get(); hold && controller) {
        engine::Transform* t = hold->transform();
        engine::Vector3 p = t->position();
        // The line's head is pinned to the perfect line while the tile itself scrolls on, so only
        // the part still to be held is drawn.
        p.y = controller->GetPerfectAreaPosition(isNoteDownToUp).y;
        t->setPosition(p);
        // A length of 6 held for 2.5 leaves 3.5, and the line end is scaled by 1 / 3.5 to keep its
        // shape.
        const float height = std::fabs(sizeY - holdDistance);
        const engine::Vector3 s = t->localScale();
        t->setLocalScale({s.x, height, 1.0f});
        // At zero height the reciprocal does not exist, so the line end keeps its last scale.
        if (height != 0.0f)
            if (engine::SpriteRenderer* end = lineEnd.get()) {
                engine::Transform* et = end->transform();
                const engine::Vector3 es = et->localScale();
                et->setLocalScale({es.x, (isNoteDownToUp ? 1.0f : -1.0f) / height, es.z});
            }
    }
    if (IsTailPastPerfectLine()) {
        // Held to its end: the whole length counts.
        maxHoldDistance = std::max(maxHoldDistance, sizeY);
        touchEnd();
    }
}

void BoxBase::touchEnd() {
    // Callers need not check the state first: LeaveAtBottom, for one, may call this on a tile that
    // was never pressed.
    if (!isTouched || isTouchEnded) return;
    // Set first: the score and health steps below may end the play, and nothing may end the
    // touch a second time.
    isTouchEnded = true;
    canTouchLong = false;
    GameController* controller = gameController.get();
    // The score is worked out from maxHoldDistance at this point, so callers that credit a full
    // hold must raise it before they call.
    if (controller && !isOpponent) controller->AddScore(calculateScore());
    if (IsLongNote()) {
        if (controller && (!isOpponent || controller->isTwoBrakkanMode))
            controller->StopLoopTouchAnime(lane, isNoteDownToUp);
        if (MapData* map = controller ? controller->mapData.get() : nullptr; map && boxBaseData)
            for (Character* c : map->GetPlayers(*boxBaseData))
                if (c) c->SingLongEnd(animIndex);
        if (controller && !isOpponent) controller->HandleEndTouchSuccessNote(this);
    }
    if (engine::GameObject* hold = lineObj.get()) hold->SetActive(false);
}

int BoxBase::calculateLength(float distance) const {
    return judging::HoldUnits(distance, GameSettings::DEFAULT_BOX_SIZE, GameSettings::MAX_HOLD_NOTE_LENGTH);
}

// Measures the tile's full length, not the part that was held.
float BoxBase::calculateLength() { return static_cast<float>(calculateLength(sizeY)); }

int BoxBase::calculateScore() {
    GameController* controller = gameController.get();
    if (!controller) return 0;
    const int b = controller->GetScoreTouchedBonus(isJudged ? judgeResult : JudgeResult::BAD);
    // The difficulty's numeric value is added to the points; without a LevelController it counts
    // as 0.
    const int m = LevelController::ins ? static_cast<int>(LevelController::ins->gameDifficultMode) : 0;
    if (IsLongNote()) return judging::LongPoints(maxHoldDistance, b, m, GameSettings::DEFAULT_BOX_SIZE);
    // The speed factor multiplies tap tiles only.
    return judging::TapPoints(b, m, BoostState::GetSpeedScoreFactor());
}

int BoxBase::TotalTouchedNotes() {
    // Counts from the distance held, so a long tile released early is worth fewer notes than its
    // length.
    return judging::TouchedNotes(IsLongNote(), maxHoldDistance, GameSettings::DEFAULT_BOX_SIZE);
}

void BoxBase::TriggerMiss() {
    GameController* controller = gameController.get();
    // A pressed tile is never missed, even when its hold was released early.
    if (!controller || isTouched || !controller->isPlaying() || isOpponent || !isMustTouch || ignoreTouch) return;
    // An event that handles the miss replaces all that follows: the count, the record, the damage
    // and onMiss.
    if (DispatchNoteEvent(this, NoteEventType::MISS_NOTE, animIndex, noteTag, true)) return;
    ++controller->notesMissed;
    controller->RecordPlayedNote(this, "MISS");
    // Damage follows the tile's whole length, capped in units by calculateLength, unless the
    // controller has a miss damage of its own.
    const int damage =
        judging::MissDamage(controller->damageReceivedWhenMissNote, IsLongNote(), calculateLength(sizeY));
    controller->MissNote(lane, damage, boxBaseData ? boxBaseData->note_tag : noteTag);
    if (PreGameOverController* pre = PreGameOverController::Instance.get()) pre->missNoteTarget = this;
    onMiss.Invoke();
}

// Past the bottom line the tile leaves the play once; with auto play a long tile counts as
// held to its full length first.
bool BoxBase::LeaveAtBottom(GameController& controller) {
    if (isExitedBottom || !controller.isTriggerExitBottom1(this)) return false;
    isExitedBottom = true;
    if (GameSettings::AUTO_PLAY_FLAG) {
        // Raised before touchEnd, which reads it for the score. On an unpressed tile touchEnd
        // returns at once and no points are added.
        maxHoldDistance = sizeY;
        touchEnd();
    }
    endMoving();
    return true;
}

void BoxBase::Update() {
    GameController* controller = gameController.get();
    // Nothing moves on unless the state is PLAYING, so a pause in that state also holds back
    // misses and exits.
    if (!controller || controller->gameState != GameState::PLAYING || isBoxTouchFail) return;
    boxPosition = transform()->position();
    if (controller->isTwoBrakkanMode) {
        UpdateTwoPlayer();
        return;
    }
    // The miss is checked before the exit, so a tile that meets both in one frame is still counted
    // as missed before it goes back to the pool.
    if (!isTriggerMissed && controller->IsBoxPassTouchArea(this)) {
        isTriggerMissed = true;
        TriggerMiss();
    }
    // The tile is already in the pool after this, so the rest of the frame must not touch it.
    if (LeaveAtBottom(*controller)) return;
    const float containerY = controller->boxsContainer ? controller->boxsContainer->transform()->position().y : 0.0f;
    const float holdDistance = std::fabs(startTouchPositionY - transform()->position().y);
    if (isMustTouch) {
        controller->isTriggerPerfect(this);
        // Opponent tiles press themselves on reaching the line, with a touch distance of 0.
        if (isOpponent && !isTouched && IsAtPerfectLine()) touchedBox(0, containerY);
    }
    if (AutoPlaySkill::TRIGGERED_AUTO_PLAY && isMustTouch && !isOpponent) {
        if (!isTouched && IsAtPerfectLine()) controller->AutoTouchBox(this, containerY);
        else if (isTouched && IsLongNote()) longTouchedBox(holdDistance);
    }
    const bool botPlay = LevelController::ins && LevelController::ins->isBotPlay;
    if (!botPlay) {
        // Without bot play this branch carries on only the opponent's holds; with it, the branch
        // below holds the long tiles of both sides.
        if (isOpponent && isTouched && IsLongNote() && isMustTouch) longTouchedBox(holdDistance);
    } else if (isMustTouch) {
        if (!isOpponent && !isTouched && IsAtPerfectLine()) {
            // The controller can withhold the bot's presses, but a tile that is already pressed
            // goes on being held.
            if (controller->BotPressesBoxes()) controller->AutoTouchBox(this, containerY);
        } else if (isTouched && IsLongNote()) {
            longTouchedBox(holdDistance);
        }
    }
    // Ends a player's hold whose tail has crossed, even if nothing called longTouchedBox this
    // frame.
    if (!isOpponent && isTouched && !isTouchEnded && IsLongNote() && IsTailPastPerfectLine()) {
        maxHoldDistance = std::max(maxHoldDistance, sizeY);
        touchEnd();
    }
}

// Stands in for the rest of Update when two play: each board has its own container, and no tile
// presses itself merely for being the opponent's.
void BoxBase::UpdateTwoPlayer() {
    GameController* controller = gameController.get();
    if (!isTriggerMissed && controller->IsBoxPassTouchArea(this)) {
        isTriggerMissed = true;
        HandleMissNote();
    }
    if (LeaveAtBottom(*controller)) return;
    if (isMustTouch) controller->isTriggerPerfect(this);
    // Bot play presses the boxes of both boards as they arrive and holds the long ones.
    if (isMustTouch && LevelController::ins && LevelController::ins->isBotPlay) {
        engine::GameObject* own = controller->GetBoxsContainer(isNoteDownToUp);
        const float containerY = own ? own->transform()->localPosition().y : 0.0f;
        // Press and hold are alternatives within a frame, so the hold distance is first taken in a
        // later frame, when the start height is known.
        if (!isTouched && IsAtPerfectLine()) controller->AutoTouchBox(this, containerY);
        else if (isTouched && !isTouchEnded && IsLongNote())
            longTouchedBox(std::fabs(startTouchPositionY - transform()->position().y));
    }
    // Applies to the tiles of both boards, unlike the matching step in Update, which leaves out
    // the opponent's.
    if (isTouched && !isTouchEnded && IsLongNote() && IsTailPastPerfectLine()) {
        maxHoldDistance = std::max(maxHoldDistance, sizeY);
        touchEnd();
    }
}
