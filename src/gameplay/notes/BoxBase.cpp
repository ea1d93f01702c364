#include "gameplay/notes/BoxBase.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "frame/GameSettings.h"
#include "frame/ImageAnimate.h"
#include "gameplay/assists/AutoPlaySkill.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/NoteSpriteList.h"
#include "songs/LevelController.h"

namespace {

bool InRange(const auto& list, int index) { return index >= 0 && index < static_cast<int>(list.size()); }

}  // namespace

void BoxBase::SetInfo(GameController* controller) {
    gameController = controller;
    if (!controller) return;
    if (engine::GameObject* container = controller->boxsContainer.get()) transform()->SetParent(container->transform());
}

void BoxBase::ClearTouchState() {
    isTouched = false;
    canTouchLong = false;
    isTouchEnded = false;
    isJudged = false;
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

void BoxBase::reset() {
    ClearTouchState();
    isLastBox = false;
    noteStartTime = 0.0f;
}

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
    onInit.Invoke();
}

engine::Routine BoxBase::ResetTouchNextStepRoutine() {
    co_yield engine::WaitForFixedUpdate{};
    isTouched = false;
    isTouchEnded = false;
    canTouchLong = false;
    if (isShowNote)
        if (engine::SpriteRenderer* r = icon.get()) r->gameObject()->SetActive(true);
}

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
    transform()->setLocalScale({1.0f, 1.0f, 1.0f});
    engine::GameObject* hold = lineObj.get();
    if (hold) {
        if (auto* rect = hold->GetComponent<engine::RectTransform>())
            rect->pivot = isNoteDownToUp ? engine::Vector2{0.5f, 1.0f} : engine::Vector2{0.5f, 0.0f};
    }
    if (engine::SpriteRenderer* end = lineEnd.get()) {
        engine::Transform* t = end->transform();
        if (auto* rect = end->gameObject()->GetComponent<engine::RectTransform>()) {
            const engine::Vector2 anchor = isNoteDownToUp ? engine::Vector2{0.5f, 0.0f} : engine::Vector2{0.5f, 1.0f};
            rect->anchorMin = anchor;
            rect->anchorMax = anchor;
        }
        const engine::Vector3 s = t->localScale();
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

void BoxBase::UpdateNoteSprite(bool asOpponent) { ApplyLaneSprites(lane, asOpponent); }

void BoxBase::ApplyLaneSprites(int laneIndex) {
    GameController* controller = gameController.get();
    const bool sameAsPlayer = controller && controller->IsOpNoteSameWithPlayer();
    ApplyLaneSprites(laneIndex, isOpponent && !sameAsPlayer);
}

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
        r->color = engine::Color(customColor.r, customColor.g, customColor.b, r->color.a);
    }
}

void BoxBase::ApplySortingOrders() {
    if (!hasBaseSortingOrders) {
        if (icon) baseIconSortingOrder = icon->sortingOrder;
        if (line) baseLineSortingOrder = line->sortingOrder;
        if (lineEnd) baseLineEndSortingOrder = lineEnd->sortingOrder;
        hasBaseSortingOrders = true;
    }
    const int offset = (boxBaseData ? boxBaseData->offsetSortingOrder : 0) + (isOpponent ? 0 : PLAYER_SORTING_OFFSET);
    if (icon) icon->sortingOrder = baseIconSortingOrder + offset;
    if (line) line->sortingOrder = baseLineSortingOrder + offset;
    if (lineEnd) lineEnd->sortingOrder = baseLineEndSortingOrder + offset;
}

void BoxBase::endMoving() {
    gameObject()->SetActive(false);
    ReturnToPool();
    if (GameController* controller = gameController.get(); controller && !isOpponent) ++controller->boxPassCount;
    if (engine::GameObject* hold = lineObj.get()) hold->SetActive(false);
}

float BoxBase::getTopAnchor() const { return transform()->position().y + sizeY; }
float BoxBase::getTopAnchorLocal() const { return transform()->localPosition().y + sizeY + 0.1f; }

void BoxBase::OnTriggerPerfect() {
    isTriggerPerfect = true;
    onPerfectLine.Invoke();
}

void BoxBase::HandleMissNote() {
    GameController* controller = gameController.get();
    if (!controller || isTouched || !controller->isPlaying() || !isMustTouch) return;
    controller->HandleMissNote(this);
}

float BoxBase::PerfectLineY() const {
    GameController* controller = gameController.get();
    return controller ? controller->GetPerfectAreaPosition(isNoteDownToUp).y : 0.0f;
}

bool BoxBase::IsTailPastPerfectLine() const {
    const float p = PerfectLineY();
    const float y = transform()->position().y;
    return isNoteDownToUp ? p <= y - sizeY : p >= y + sizeY;
}

bool BoxBase::IsAtPerfectLine() const {
    GameController* controller = gameController.get();
    return controller && controller->IsBoxTouchLine(const_cast<BoxBase*>(this));
}

// Until the judging and scoring code gives them their bodies, a touch only marks the tile
// (a tap tile ends its touch at once, a long tile holds until its end passes the line) and the
// controller's summary counts touched player tiles as hit and untouched ones that passed the
// touch area as missed.
void BoxBase::touchedBox(int touchIdx, float containerY) {
    if (isTouched) return;
    isTouched = true;
    touchIndex = touchIdx;
    touchContainerY = containerY;
    startTouchPositionY = transform()->position().y;
    canTouchLong = IsLongNote();
    if (!canTouchLong) isTouchEnded = true;
    GameController* controller = gameController.get();
    if (controller && !isOpponent) ++controller->notesHit;
}
void BoxBase::longTouchedBox(float holdDistance) { maxHoldDistance = std::max(maxHoldDistance, holdDistance); }
void BoxBase::touchEnd() {
    if (!isTouched || isTouchEnded) return;
    isTouchEnded = true;
    canTouchLong = false;
}
float BoxBase::calculateLength() { return 0.0f; }
int BoxBase::calculateScore() { return 0; }
int BoxBase::TotalTouchedNotes() { return 0; }
void BoxBase::TriggerMiss() {
    GameController* controller = gameController.get();
    if (controller && !isOpponent && !isTouched && IsMustTouch()) ++controller->notesMissed;
}

// Past the bottom line the tile leaves the play once; with auto play a long tile counts as
// held to its full length first.
bool BoxBase::LeaveAtBottom(GameController& controller) {
    if (isExitedBottom || !controller.isTriggerExitBottom1(this)) return false;
    isExitedBottom = true;
    if (GameSettings::AUTO_PLAY_FLAG) {
        maxHoldDistance = sizeY;
        touchEnd();
    }
    endMoving();
    return true;
}

void BoxBase::Update() {
    GameController* controller = gameController.get();
    if (!controller || controller->gameState != GameState::PLAYING || isBoxTouchFail) return;
    boxPosition = transform()->position();
    if (controller->isTwoBrakkanMode) {
        UpdateTwoPlayer();
        return;
    }
    if (!isTriggerMissed && controller->IsBoxPassTouchArea(this)) {
        isTriggerMissed = true;
        TriggerMiss();
    }
    if (LeaveAtBottom(*controller)) return;
    const float containerY = controller->boxsContainer ? controller->boxsContainer->transform()->position().y : 0.0f;
    const float holdDistance = std::fabs(startTouchPositionY - transform()->position().y);
    if (isMustTouch) {
        controller->isTriggerPerfect(this);
        if (isOpponent && !isTouched && IsAtPerfectLine()) touchedBox(0, containerY);
    }
    if (AutoPlaySkill::TRIGGERED_AUTO_PLAY && isMustTouch && !isOpponent) {
        if (!isTouched && IsAtPerfectLine()) touchedBox(0, containerY);
        else if (isTouched && IsLongNote()) longTouchedBox(holdDistance);
    }
    const bool botPlay = LevelController::ins && LevelController::ins->isBotPlay;
    if (!botPlay) {
        if (isOpponent && isTouched && IsLongNote() && isMustTouch) longTouchedBox(holdDistance);
    } else if (isMustTouch) {
        if (!isOpponent && !isTouched && IsAtPerfectLine()) touchedBox(0, containerY);
        else if (isTouched && IsLongNote()) longTouchedBox(holdDistance);
    }
    if (!isOpponent && isTouched && !isTouchEnded && IsLongNote() && IsTailPastPerfectLine()) touchEnd();
}

void BoxBase::UpdateTwoPlayer() {
    GameController* controller = gameController.get();
    if (!isTriggerMissed && controller->IsBoxPassTouchArea(this)) {
        isTriggerMissed = true;
        HandleMissNote();
    }
    if (LeaveAtBottom(*controller)) return;
    if (isMustTouch) controller->isTriggerPerfect(this);
    if (isTouched && !isTouchEnded && IsLongNote() && IsTailPastPerfectLine()) touchEnd();
}
