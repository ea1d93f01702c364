/*
 * Runs a battle between two boards on one screen, where the sign of a touch's world y and a box's
 * isNoteDownToUp flag pick the board. HandleTouch turns fingers or the mouse into world points and
 * steps, HandleTouchPoint finds the boxes through FindBoxesAtPoint, and hits and misses end up in
 * the shared battleScores, which UpdateBar shows. That pair is built only once the base load has
 * succeeded, and the scoring methods do nothing before then. At the end WinGame decides the winner
 * and hands the same pair to DataTransaction for the result.
 */
#include "modes/battle/TwoBrakkanGameController.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/BoostState.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "frame/ui/ImageAnimate.h"
#include "gameplay/DataTransaction.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/notes/TapAreaController.h"
#include "gameplay/screens/TwoBrakkanPlayResult.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/MapData.h"
#include "modes/battle/TwoBrakkanHealthBar.h"
#include "services/AdsManager.h"
#include "songs/LevelController.h"
#include "songs/LevelData.h"
#include "songs/MusicController.h"
#include "songs/MusicPlayer.h"

namespace {

// An unknown scene name is logged and the current scene stays, so a wrong name does not interrupt
// the caller.
void LoadSceneIfKnown(const std::string& scene) {
    if (!engine::SceneManager::HasScene(scene)) {
        engine::Debug::LogError("TwoBrakkanGameController: the scene '" + engine::Debug::Printable(scene) +
                                "' cannot be loaded");
        return;
    }
    engine::SceneManager::LoadScene(scene);
}

void HideBanner() {
    if (AdsManager* ads = AdsManager::ins.get()) ads->hideBannerView();
}

// NaN passes through arithmetic and makes every ordered comparison false, so points are checked
// here before they choose a board or a lane.
bool Finite(engine::Vector3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The edges count as on screen: on a screen 1080 wide, x = 1080 passes and 1081 does not.
bool OnScreen(engine::Vector2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0.0f && p.y >= 0.0f &&
           p.x <= static_cast<float>(engine::Screen::width()) && p.y <= static_cast<float>(engine::Screen::height());
}

// Half a tap box, and a box's extent from its anchor towards its far end.
float HalfBox() { return GameSettings::DEFAULT_BOX_SIZE / 2.0f; }
// The anchor sits half a tap box from the near end, so that half is taken off the length. With a
// box size of 2, a sizeY of 6 gives 5 and a sizeY of 2 gives 1; anything shorter, even 0, still
// gives 1.
float Extent(const BoxBase& box) { return std::max(HalfBox(), box.sizeY - HalfBox()); }

// The lane press animations of one board without a tap-area controller: the lane's frame
// animator, moved away from the board's centre while pressed.
void MoveLane(ImageAnimate* lane, float y) {
    // The target is a local y, so 0 means the lane's rest position. A null lane is ignored, which
    // the delayed call in PlayTouchAnim relies on.
    if (lane) engine::Tweens::LocalMoveY(lane->transform(), y, GameController::TOUCH_PRESS_TIME);
}

}  // namespace

// ================================================================ sides and owners

bool TwoBrakkanGameController::SelectPlayer1() { return !LevelController::ins || LevelController::ins->isSelectPlayer1; }

// A long note is worth one piece for each tap-box length it begins: with a box size of 2, a sizeY
// of 5 gives ceil(2.5) = 3. Short notes, a zero box size and an empty length all count as 1.
int TwoBrakkanGameController::TouchedPieces(const BoxBase& box) {
    if (!box.IsLongNote() || GameSettings::DEFAULT_BOX_SIZE <= 0.0f) return 1;
    return std::max(1, static_cast<int>(std::ceil(box.sizeY / GameSettings::DEFAULT_BOX_SIZE)));
}

// The first entry is always myPlayer's side and the second opPlayer's; the selection only changes
// the numbers in their names. Without a chart the summary is a default one, and without a
// character the icon is null, so the pair is built in either case.
void TwoBrakkanGameController::BuildBattleScores() {
    MusicController* music = musicController.get();
    const LevelData* chart = music ? music->levelData.get() : nullptr;
    const BattleLevelSummary summary = chart ? BattleLevelSummary(*chart) : BattleLevelSummary{};
    const bool select1 = SelectPlayer1();
    const MapData* map = mapData.get();
    const Character* me = map ? map->myPlayer.get() : nullptr;
    const Character* op = map ? map->opPlayer.get() : nullptr;
    const std::string first = FirstSideNumber(select1), second = SecondSideNumber(select1);
    BattlePlayerStats firstPlayer("Player " + first, "P" + first, summary.playerWeightedNotes, summary.playerNotes,
                                  me ? me->icon : nullptr, summary.playerScoreMultiplier);
    BattlePlayerStats secondPlayer("Player " + second, "P" + second, summary.opponentWeightedNotes,
                                   summary.opponentNotes, op ? op->icon : nullptr, summary.opponentScoreMultiplier);
    // The cast fails quietly for another kind of health bar, and the battle then runs without
    // ratio texts.
    if (auto* bar = dynamic_cast<TwoBrakkanHealthBar*>(healthBar.get()))
        bar->UpdateScoreRatioText(summary.playerScoreMultiplier, summary.opponentScoreMultiplier);
    // Creating the pair is what switches scoring on, since the hit and miss methods return while
    // it is null. The bar is drawn right after so that it starts from these stats.
    battleScores = std::make_shared<BattleScorePair>(std::move(firstPlayer), std::move(secondPlayer));
    UpdateBar();
}

void TwoBrakkanGameController::UpdateBar() {
    if (!battleScores) return;
    if (auto* bar = dynamic_cast<TwoBrakkanHealthBar*>(healthBar.get())) bar->UpdateBar(*battleScores);
}

// ================================================================ loading and layout

void TwoBrakkanGameController::Awake() {
    GameController::Awake();
    // Each spawn turns the box again, because a pooled box may have served the other board before.
    onBoxSpawned.AddListener([](BoxBase* box) {
        if (box) TurnForBoard(*box);
    });
}

// Flipping both axes equals a half turn. The flags are assigned in both directions, so a box
// reused on the bottom board loses the flip it had on the top one.
void TwoBrakkanGameController::TurnForBoard(BoxBase& box) {
    for (engine::SpriteRenderer* r : {box.icon.get(), box.lineEnd.get()})
        if (r) r->flipX = r->flipY = box.isNoteDownToUp;
}

engine::Routine TwoBrakkanGameController::LoadGameRoutine(std::shared_ptr<Song> playSong) {
    // The base load must finish first: the steps below read the tap area, chart, characters and
    // health bar.
    co_yield GameController::LoadGameRoutine(playSong);
    // A failed load leaves battleScores null, and with it scoring stays off.
    if (!isGameLoaded) co_return;
    // The top board's tap area faces the player across the screen.
    if (engine::Transform* top = tTapArea2.get()) top->setLocalEulerAngles({0.0f, 0.0f, 180.0f});
    BuildBattleScores();
}

void TwoBrakkanGameController::ResetPools(bool clear) {
    GameController::ResetPools(clear);
    // The base call is followed by the same step for the top container. Its world position is
    // cached because GetBoxesContainerPosition returns the stored value and not the transform's.
    if (engine::GameObject* container = boxsContainer2.get()) {
        container->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
        boxesContainer2Position = container->transform()->position();
    }
}

void TwoBrakkanGameController::RelayoutBoxes() {
    GameController::RelayoutBoxes();
    if (engine::GameObject* container = boxsContainer2.get()) {
        // The lead-in is turned into distance: 2 seconds at speed 5 put the top container at local
        // y 10. ScrollBoxContainer later overwrites this height.
        container->transform()->setLocalPosition({0.0f, leadInTime * boxSpeed, 0.0f});
        boxesContainer2Position = container->transform()->position();
    }
}

void TwoBrakkanGameController::ScrollBoxContainer() {
    GameController::ScrollBoxContainer();
    // The top container mirrors the bottom one, which stands at -lead-in x speed (plus the
    // tap-area shifts): both boards' boxes reach their lines at their notes' times.
    if (engine::GameObject* container = boxsContainer2.get()) {
        engine::Transform* t = container->transform();
        engine::Vector3 p = t->localPosition();
        // The product is formed in double and narrowed once at the end, which keeps the clock's
        // precision late in a song. At 1.5 seconds and speed 8 the height is 12; x and z stay as
        // they were.
        p.y = static_cast<float>(LeadInSeconds() * static_cast<double>(boxSpeed));
        t->setLocalPosition(p);
        // Refreshed with every scroll, or readers of the cached position would lag behind the
        // boxes.
        boxesContainer2Position = t->position();
    }
}

void TwoBrakkanGameController::OnScreenSizeChanged(float oldSize, float newSize) {
    GameController::OnScreenSizeChanged(oldSize, newSize);
    // Written as a negation so that NaN is refused along with zero and negative sizes, before the
    // division below.
    if (!(oldSize > 0.0f)) return;
    const float ratio = newSize / oldSize;
    if (engine::Transform* line = bottom2Transform.get()) {
        // Scaling the local position keeps the line at the same share of the screen: from size 10
        // to 12 the ratio is 1.2, and a local y of 4 becomes 4.8.
        line->setLocalPosition(line->localPosition() * ratio);
        // The enter and exit tests compare boxes with this cached world position, so it has to
        // follow the move.
        bottom2LinePosition = line->position();
    }
    if (engine::SpriteMask* mask = spriteMask.get()) {
        engine::Transform* t = mask->transform();
        // The mask needs both its scale and its position changed to keep covering the same part of
        // the view.
        t->setLocalScale(t->localScale() * ratio);
        t->setLocalPosition(t->localPosition() * ratio);
    }
}

void TwoBrakkanGameController::LoadTapAreaPositionConfig() {
    // The two lines lie at equal distances from y = 0, the height that separates the boards in the
    // touch code.
    tapAreaPositionY = -GameSettings::TWO_PLAYER_TAP_LINE_POSITION_Y;
    tapArea2PositionY = GameSettings::TWO_PLAYER_TAP_LINE_POSITION_Y;
}

// This must agree with the tapAreaPositionY set in LoadTapAreaPositionConfig; change both
// together.
float TwoBrakkanGameController::CalculateTapAreaPositionY() const { return -GameSettings::TWO_PLAYER_TAP_LINE_POSITION_Y; }

// Ends at once and loads no bar from the map.
engine::Routine TwoBrakkanGameController::LoadHealthBarRoutine(MapData* /*map*/) { co_return; }

void TwoBrakkanGameController::OnLoadCompleted() { DisableTouchAndMissNoteEvents(); }

void TwoBrakkanGameController::OnTapAreasChanged() {
    // Each area's lanes are raised by the offset from its own current layer-1 (99) and
    // layer-2 (98) orders.
    for (TapAreaController* c : {tapAreaController.get(), tapAreaController2.get()}) {
        if (!c) continue;
        if (!c->sNotesLayer1.empty() && c->sNotesLayer1.front())
            for (auto& r : c->sNotesLayer1)
                if (r) r->sortingOrder += 99 - c->sNotesLayer1.front()->sortingOrder;
        if (!c->sNotesLayer2.empty() && c->sNotesLayer2.front()) {
            // One offset serves the whole layer, so its renderers keep their order among
            // themselves: with a front order of 10 the offset is 88, and a renderer at 12 ends at
            // 100.
            const int offset = 98 - c->sNotesLayer2.front()->sortingOrder;
            for (auto& r : c->sNotesLayer2)
                if (r) r->sortingOrder += offset;
        }
    }
}

// The banner is hidden after the base step both here and in ResumeGame, so play goes on without it
// whether it starts or resumes.
void TwoBrakkanGameController::BeginPlayAfterIntro() {
    GameController::BeginPlayAfterIntro();
    HideBanner();
}

void TwoBrakkanGameController::ResumeGame() {
    GameController::ResumeGame();
    HideBanner();
}

// ================================================================ the two boards

engine::Transform* TwoBrakkanGameController::GetPerfectArea(bool top) { return top ? tTapArea2.get() : tTapArea.get(); }

// Gives the cached position of the line. The judging tests below measure against it, so moving a
// tap area without updating the cache would leave them on the old line.
engine::Vector3 TwoBrakkanGameController::GetPerfectAreaPosition(bool top) { return top ? tTapArea2Position : tTapAreaPosition; }

// The second flag is ignored, as the anchors depend on the board alone.
const std::vector<engine::Ref<engine::Transform>>& TwoBrakkanGameController::GetDefaultBoxPos(bool top, bool) {
    return top ? defaulBoxPos2 : defaulBoxPos;
}

engine::GameObject* TwoBrakkanGameController::GetBoxsContainer(bool top) {
    return top ? boxsContainer2.get() : boxsContainer.get();
}

engine::Vector3 TwoBrakkanGameController::GetBoxesContainerPosition(bool top) {
    return top ? boxesContainer2Position : boxesContainerPosition;
}

// Accepts every point; board and lane are settled later by FindBoxesAtPoint and GetLanePress.
bool TwoBrakkanGameController::IsPressLine(float, float) { return true; }

// Picks the lane whose anchor is nearest in x, with no limit on the distance, so a touch at the
// screen's edge still gets the outer lane. With anchors at -3, -1, 1 and 3, x = 0.4 gives lane 2.
// The result is -1 for a non-finite x or when no anchor exists.
int TwoBrakkanGameController::GetLanePress(float x, bool top) {
    if (!std::isfinite(x)) return -1;
    const auto& anchors = top ? defaulBoxPos2 : defaulBoxPos;
    int best = -1;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        const engine::Transform* anchor = anchors[i].get();
        // A missing anchor is skipped but keeps its index, so the other lanes' numbers do not
        // shift.
        if (!anchor) continue;
        const float d = std::fabs(anchor->position().x - x);
        // The strict comparison leaves a tie with the lower lane: x = 0 between anchors at -1 and
        // 1 goes to the one at -1.
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

bool TwoBrakkanGameController::IsTouchEffectFlipped(BoxBase* box) { return box && box->isNoteDownToUp; }

// Bottom boxes travel down and top boxes up, so the test is mirrored. A box has left once it is a
// full sizeY beyond its line: with lines at -6 and 6 and a sizeY of 2, at y <= -8 on the bottom
// and y >= 8 on the top.
bool TwoBrakkanGameController::isTriggerExitBottom1(BoxBase* box) {
    if (!box) return false;
    const float y = box->transform()->position().y;
    return box->isNoteDownToUp ? bottom2LinePosition.y <= y - box->sizeY : bottomLinePosition.y >= y + box->sizeY;
}

// Entering needs only the anchor to reach the line; the box's length plays no part, unlike in the
// exit test.
bool TwoBrakkanGameController::isTriggerEnterBottom1(BoxBase* box) {
    if (!box) return false;
    const float y = box->transform()->position().y;
    return box->isNoteDownToUp ? y >= bottom2LinePosition.y : bottomLinePosition.y >= y;
}

bool TwoBrakkanGameController::isTriggerEnterTop(BoxBase* box) {
    return box && box->transform()->position().y >= topLinePosition.y;
}

// A positive margin asks for that much travel beyond the line: with 0.5 and lines at -4 and 4, the
// bottom box must be at -4.5 or lower and the top one at 4.5 or higher.
bool TwoBrakkanGameController::IsBoxOverLine(BoxBase* box, float margin) {
    if (!box) return false;
    const float y = box->transform()->position().y;
    const float p = GetPerfectAreaPosition(box->isNoteDownToUp).y;
    return box->isNoteDownToUp ? y >= p + margin : y <= p - margin;
}

// This question has a side effect: when the line is reached it also runs the camera focus step,
// which ignores boxes already marked isTriggerPerfect.
bool TwoBrakkanGameController::isTriggerPerfect(BoxBase* box) {
    if (!box) return false;
    const float y = box->transform()->position().y;
    const float p = GetPerfectAreaPosition(box->isNoteDownToUp).y;
    const bool reached = box->isNoteDownToUp ? p <= y : p >= y;
    if (reached) OnBoxTriggerPrefectLine(box);
    return reached;
}

bool TwoBrakkanGameController::IsBoxPassTouchArea(BoxBase* box) {
    if (!box) return false;
    const float y = BoxYAtTouch(box);
    const float p = GetPerfectAreaPosition(box->isNoteDownToUp).y;
    const float t = GameSettings::BOX_TOUCH_OFFSET * GetJudgeWindow();
    const float h = Extent(*box);
    return box->isNoteDownToUp ? p < y - h - t : y + h + t < p;
}

// ================================================================ hit tests

bool TwoBrakkanGameController::IsPointOnBox(engine::Vector3 q, BoxBase* box, bool isLong, bool holding) {
    if (!box) return false;
    // A touched box can be hit again only as a long note that is being held, so a second tap
    // cannot score it twice.
    if (box->isTouched && !(isLong && holding)) return false;
    const float x = box->transform()->position().x;
    const float y = BoxYAtTouch(box);
    if (std::fabs(q.x - x) > judging::kHalfLaneWidth) return false;
    // The near side reaches half a tap box and the far side the whole extent, swapped for the top
    // board. With a box size of 2 and a sizeY of 6, a bottom box at y = -3 covers -4 to 2 and a
    // top box at y = 3 covers -2 to 4.
    const float a = HalfBox(), h = Extent(*box);
    return box->isNoteDownToUp ? (y - h <= q.y && q.y <= y + a) : (y - a <= q.y && q.y <= y + h);
}

bool TwoBrakkanGameController::IsPointOnBoxWide(engine::Vector3 q, BoxBase* box, bool isLong, bool holding) {
    if (!box) return false;
    if (box->isTouched && !(isLong && holding)) return false;
    const float x = box->transform()->position().x;
    const float y = BoxYAtTouch(box);
    // The lane is widened on both sides, so neighbouring lanes can overlap here.
    if (std::fabs(q.x - x) > judging::kHalfLaneWidth + judging::kWideExtraWidth) return false;
    const float h = Extent(*box);
    const float t = GameSettings::BOX_TOUCH_OFFSET * GetJudgeWindow();
    // A long note gets the tolerance at its near end only. With a tolerance of 1.5, a short bottom
    // box of extent 1 covers y - 1.5 to y + 2.5, and a long one of extent 5 covers y - 1.5 to y +
    // 5.
    const float t2 = box->IsLongNote() ? 0.0f : t;
    // The top board's test is the bottom board's turned over the line: late presses on either
    // board reach as far as early ones.
    return box->isNoteDownToUp ? (y - t2 - h <= q.y && q.y <= y + t) : (y - t <= q.y && q.y <= y + t2 + h);
}

std::vector<BoxBase*> TwoBrakkanGameController::FindBoxesAtPoint(engine::Vector3 point, bool longOnly, bool holding) {
    if (!Finite(point)) return {};
    // A point at exactly y = 0 belongs to the top board, the same rule as in HandleTouchPoint and
    // HandleTapWithoutBox.
    const bool top = point.y >= 0.0f;
    engine::Vector3 q = point;
    // The finger's height has done its work by choosing the board. From here the point lies on the
    // tap line, so a press anywhere on the half counts and the box's position at the touch decides
    // the hit.
    q.y = GetPerfectAreaPosition(top).y;
    struct Candidate {
        BoxBase* box;
        bool isLong;
    };
    std::vector<Candidate> candidates;
    // Pools hold boxes of both boards, so each box is matched against the touched one, and
    // inactive objects are left out.
    auto collect = [&candidates, top](SceneObjectPool& pool, bool isLong) {
        for (const auto& ref : pool.activeObjects())
            if (engine::GameObject* object = ref.get(); object && object->activeInHierarchy())
                if (auto* box = object->GetComponent<BoxBase>(); box && box->isNoteDownToUp == top)
                    candidates.push_back({box, isLong});
    };
    if (!longOnly && boxSquarePool) collect(*boxSquarePool, false);
    for (auto& [key, pool] : specialBoxPoolHash) {
        // The pool's key tells long notes from short ones: a new special long note must have
        // "long" in its key, or it cannot be held.
        const bool isLong = key.find("long") != std::string::npos;
        if (longOnly && !isLong) continue;
        collect(pool, isLong);
    }
    if (boxSquareLongPool) collect(*boxSquareLongPool, true);
    std::vector<BoxBase*> found;
    for (const Candidate& c : candidates)
        if (IsPointOnBox(q, c.box, c.isLong, holding)) found.push_back(c.box);
    // The wide test is a second chance for presses that hit nothing exactly. It is skipped while
    // holding and for boxes that demand an exact touch.
    if (found.empty() && !holding)
        for (const Candidate& c : candidates)
            if (!c.box->isMustTouchExactly && IsPointOnBoxWide(q, c.box, c.isLong, false)) found.push_back(c.box);
    // A press uses only the first entry, so the order decides which box is played. Lower
    // priorityCheckTouch values come first, then the box furthest along its way: of local y 3 and
    // 7, the bottom board takes 3 and the top board 7. Equal boxes keep the order in which they
    // were collected.
    std::stable_sort(found.begin(), found.end(), [top](const BoxBase* a, const BoxBase* b) {
        if (a->priorityCheckTouch != b->priorityCheckTouch) return a->priorityCheckTouch < b->priorityCheckTouch;
        const float ya = a->transform()->localPosition().y, yb = b->transform()->localPosition().y;
        return top ? ya > yb : ya < yb;
    });
    return found;
}

// ================================================================ touches

void TwoBrakkanGameController::HandleBoxTouch(BoxBase* box, int, engine::Vector3, engine::Vector2) {
    if (!box) return;
    const bool top = box->isNoteDownToUp;
    const engine::GameObject* container = GetBoxsContainer(top);
    // The distance is signed and its sign depends on the board: a box 0.5 short of its line gives
    // -0.5 on the bottom and 0.5 on the top.
    box->touchedBox(GetPerfectAreaPosition(top).y - BoxYAtTouch(box),
                    container ? container->transform()->localPosition().y : 0.0f);
    holdingBoxObject = box->gameObject();
}

void TwoBrakkanGameController::HandleTouchPoint(engine::Vector2 world, TouchStep step,
                                                std::vector<engine::GameObject*>& frameList) {
    // The touch keeps its y: it chooses the board.
    const engine::Vector3 point{world.x, world.y, 0.0f};
    switch (step) {
        case TouchStep::Press: {
            // A point inside a blocking collider ends the press here, with no hit and no penalty.
            if (IsPointInColliders(objectsPreventTouchDown, world)) return;
            // Boxes that have already gone by on the pressed board are counted as missed before
            // the search for a hit.
            for (BoxBase* box : BoxesInPools())
                if (!box->isTouched && !box->isTriggerMissed && box->isNoteDownToUp == (world.y >= 0.0f) &&
                    IsBoxPassTouchArea(box)) {
                    // Marked before the call, so the next press does not miss the same box again.
                    box->isTriggerMissed = true;
                    box->HandleMissNote();
                }
            std::vector<engine::GameObject*> hit;
            const std::vector<BoxBase*> found = FindBoxesAtPoint(point, false, false);
            if (!found.empty()) {
                // One press plays one box, even where several overlap.
                HandleBoxTouch(found.front(), 0, point, world);
                frameList.push_back(found.front()->gameObject());
                hit.push_back(found.front()->gameObject());
            }
            HandleTapWithoutBox(world, hit);
            return;
        }
        case TouchStep::Hold:
            // A blocked hold adds nothing to frameList, so in HandleTouch the box counts as let
            // go.
            if (IsPointInColliders(objectsPreventTouchDown, world)) return;
            for (BoxBase* box : FindBoxesAtPoint(point, true, true)) {
                UpdateLongTouch(box, 0, point);
                frameList.push_back(box->gameObject());
            }
            return;
        case TouchStep::Release:
            if (IsPointInColliders(objectsPreventTouchUp, world)) return;
            // Released boxes are not put in frameList, so they also drop out of touchedBoxObjects
            // this frame.
            for (BoxBase* box : FindBoxesAtPoint(point, false, true)) {
                UpdateLongTouch(box, 0, point);
                EndBoxTouch(box, 0);
            }
            return;
    }
}

void TwoBrakkanGameController::HandleTouch() {
    // Also during bot play: the bot presses the boxes as they arrive, a person may still tap.
    engine::Camera* camera = mainCamera ? mainCamera.get() : engine::Camera::main();
    auto toWorld = [camera](engine::Vector2 screen) {
        return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}) : engine::Vector3{screen.x, screen.y, 0};
    };
    const double frameClock = engine::Time::state().unscaledTime;
    const double songClock = SongClock();
    // Converts an input stamp into song time, so a touch is judged by when it happened and not by
    // when the frame ran. With the frame at 100.00, the song at 30.00 and a stamp of 99.99, the
    // touch lies at 29.99 with an age of 0.01. A stamp ahead of the frame gets age 0.
    auto moment = [&](double stamp) {
        touchMomentSet_ = true;
        touchSongTime_ = songClock - (frameClock - stamp);
        touchAge_ = std::max(0.0, frameClock - stamp);
    };
    // Has to follow each moment call, or later work in the frame could take an old touch's time
    // for its own.
    auto endMoment = [&] {
        touchMomentSet_ = false;
        touchAge_ = 0.0;
    };
    std::vector<engine::GameObject*> frameList;
    if (engine::Input::touchSupported()) {
        bool anyHeld = false;
        for (const engine::Touch& touch : engine::Input::touches()) {
            const bool down = touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled;
            // Counted before the screen check, so a finger that slid off the screen still keeps
            // the blocking lists alive below.
            if (down) anyHeld = true;
            // A skipped finger reports no box, so the long note it was holding ends in the loop
            // after this one.
            if (!OnScreen(touch.position)) continue;
            const engine::Vector3 world = toWorld(touch.position);
            if (!Finite(world)) continue;
            const TouchStep step = touch.phase == engine::TouchPhase::Began ? TouchStep::Press
                                   : down                                    ? TouchStep::Hold
                                                                             : TouchStep::Release;
            moment(touch.timestamp);
            HandleTouchPoint({world.x, world.y}, step, frameList);
            endMoment();
        }
        // A box held last frame that no finger holds now ends its touch.
        for (const auto& ref : touchedBoxObjects) {
            engine::GameObject* object = ref.get();
            BoxBase* box = object ? object->GetComponent<BoxBase>() : nullptr;
            if (box && std::find(frameList.begin(), frameList.end(), object) == frameList.end()) box->touchEnd();
        }
        // The list is replaced by this frame's boxes, which the next frame compares with its own.
        touchedBoxObjects.clear();
        for (engine::GameObject* object : frameList) touchedBoxObjects.emplace_back(object);
        // The blocking lists last until every finger is up; cleared earlier, a finger still down
        // on a button would start to reach the boxes behind it.
        if (!anyHeld) {
            objectsPreventTouchDown.clear();
            objectsPreventTouchUp.clear();
        }
        return;
    }
    // The mouse, button 0, at its raw position.
    const engine::Vector2 mouse = engine::Input::mousePosition();
    if (!OnScreen(mouse)) {
        // Outside the screen the held boxes stay held until the button goes up. They then end
        // without a last UpdateLongTouch, as there is no valid point to give it.
        if (engine::Input::GetMouseButtonUp(0)) {
            for (const auto& ref : touchedBoxObjects)
                if (engine::GameObject* o = ref.get())
                    if (auto* box = o->GetComponent<BoxBase>()) EndBoxTouch(box, 0);
            touchedBoxObjects.clear();
        }
        return;
    }
    const engine::Vector3 world = toWorld(mouse);
    if (!Finite(world)) return;
    moment(engine::Input::mouseTimestamp());
    if (engine::Input::GetMouseButtonDown(0)) {
        HandleTouchPoint({world.x, world.y}, TouchStep::Press, frameList);
        // Only a press adds to the held list. The hold step's frameList is not compared with it,
        // so a mouse that drifts off a long note keeps it until release.
        for (engine::GameObject* o : frameList) touchedBoxObjects.emplace_back(o);
    } else if (engine::Input::GetMouseButton(0)) {
        HandleTouchPoint({world.x, world.y}, TouchStep::Hold, frameList);
    }
    // Not an else branch: a click that goes down and up within one frame needs both steps.
    if (engine::Input::GetMouseButtonUp(0)) {
        // A copy, so the loop stays valid even if ending a touch changes the list.
        const std::vector<engine::Ref<engine::GameObject>> held = touchedBoxObjects;
        for (const auto& ref : held)
            if (engine::GameObject* o = ref.get())
                if (auto* box = o->GetComponent<BoxBase>()) {
                    UpdateLongTouch(box, 0, {world.x, world.y, 0.0f});
                    EndBoxTouch(box, 0);
                }
        touchedBoxObjects.clear();
    }
    endMoment();
    objectsPreventTouchDown.clear();
    objectsPreventTouchUp.clear();
}

// Looks at isTouched but not at isTriggerMissed, so a box that this very press has just marked as
// missed still counts here.
bool TwoBrakkanGameController::HasPassedBoxOnBoard(bool top) {
    for (BoxBase* box : BoxesInPools()) {
        if (box->isNoteDownToUp != top || box->isTouched) continue;
        if (IsBoxPassTouchArea(box)) {
            GameLog::Log(HAVE_BOX_MISS_PRESS, box->gameObject()->name());
            return true;
        }
    }
    return false;
}

void TwoBrakkanGameController::HandleTapWithoutBox(engine::Vector2 point,
                                                   const std::vector<engine::GameObject*>& hitBoxes) {
    if (!hitBoxes.empty() || !std::isfinite(point.x) || !std::isfinite(point.y)) return;
    const bool top = point.y >= 0.0f;
    const int lane = GetLanePress(point.x, top);
    // An empty anchor list gives lane -1, and such a tap costs nothing.
    if (lane < 0 || lane >= static_cast<int>(GetDefaultBoxPos(top, false).size())) return;
    // A late tap has already cost the player the passed box; returning here keeps the same tap
    // from adding a second miss.
    if (HasPassedBoxOnBoard(top)) return;
    MissPressButton(lane, top);
}

// ================================================================ scoring and misses

void TwoBrakkanGameController::TruePressButton(bool) {
    MusicController* music = musicController.get();
    // Brings back the volume that HandleMissNote sets to 0.
    if (MusicPlayer* player = music ? music->musicPlayer.get() : nullptr) player->SetVolume(true, 1.0f);
    engine::Haptics::Play(engine::HapticType::MediumImpact);
    focusTimer = 0.0f;
}

void TwoBrakkanGameController::HandleTouchSuccessNote(BoxBase* box) {
    if (!box || !battleScores) return;
    // Judged before isJudged and judgeResult are written, so the judgement sees the box as the
    // touch found it.
    const JudgeResult judgement = JudgeTouchedBox(box);
    box->isJudged = true;
    box->judgeResult = judgement;
    const bool top = box->isNoteDownToUp;
    const bool second = IsSecondPlayerBox(top);
    const int pieces = TouchedPieces(*box);
    // A long note is recorded with all its pieces under this one judgement.
    if (second) battleScores->RecordHitSecond(pieces, judgement);
    else battleScores->RecordHitFirst(pieces, judgement);
    const BattlePlayerStats& owner = second ? battleScores->secondPlayer : battleScores->firstPlayer;
    RecordPlayedNote(box, judging::JudgementName(judgement));
    // The combo is read by reference after the hit was recorded, so the text shows the value the
    // recording left.
    PlayBoxTouchedEffectTextByState(judgement, top, owner.combo);
    // The effect sits on the tap line and not on the box, so early and late hits flash in the same
    // place.
    const engine::Vector3 at{box->transform()->position().x, GetPerfectAreaPosition(top).y, 0.0f};
    addTouchEffect(box, at, box->animIndex, box->touchEffPrefab.get());
    UpdateBar();
}

void TwoBrakkanGameController::PlayBoxTouchedEffectTextByState(JudgeResult judgement, bool top, int comboNow) {
    TextScoreBonusEffect* text = ShowScoreBonusText();
    if (!text) return;
    engine::Transform* t = text->transform();
    t->setPosition({0.0f, top ? JUDGEMENT_TEXT_Y : -JUDGEMENT_TEXT_Y, 0.0f});
    // Negative scales on both axes turn the text by 180 degrees, so the player across the screen
    // can read it.
    t->setLocalScale(top ? engine::Vector3{-1.0f, -1.0f, 1.0f} : engine::Vector3{1.0f, 1.0f, 1.0f});
    // A growing order draws the newest text over those still fading.
    ++scoreTextSortingOrder;
    text->PlayEffectByState(judgement, std::to_string(comboNow), "", scoreTextSortingOrder);
}

void TwoBrakkanGameController::HandleMissNote(BoxBase* box) {
    if (!box || !battleScores) return;
    MusicController* music = musicController.get();
    // Silences this channel until the next good press restores it in TruePressButton.
    if (MusicPlayer* player = music ? music->musicPlayer.get() : nullptr) player->SetVolume(true, 0.0f);
    RecordPlayedNote(box, "MISS");
    MapData* map = mapData.get();
    if (IsSecondPlayerBox(box->isNoteDownToUp)) {
        if (Character* op = map ? map->opPlayer.get() : nullptr) op->MissNote(box->lane);
        battleScores->RegisterMissSecond();
    } else {
        if (Character* me = map ? map->myPlayer.get() : nullptr) me->MissNote(box->lane);
        battleScores->RegisterMissFirst();
    }
    UpdateBar();
}

// Handles a tap that met no box: it costs a miss, but no note is recorded as played and the
// music's volume is left alone. The lane still moves when there are no scores yet.
void TwoBrakkanGameController::MissPressButton(int lane, bool top) {
    PlayTouchAnim(lane, top);
    if (!battleScores) return;
    MapData* map = mapData.get();
    // The top board is the second entry's when player 1 is selected, and the bottom board is when
    // not: top with player 1, or bottom without, both count against the second.
    if (top == SelectPlayer1()) {
        battleScores->RegisterMissSecond();
        if (Character* op = map ? map->opPlayer.get() : nullptr) op->MissNote(lane);
    } else {
        battleScores->RegisterMissFirst();
        if (Character* me = map ? map->myPlayer.get() : nullptr) me->MissNote(lane);
    }
    UpdateBar();
}

// ================================================================ lane animations of a board

void TwoBrakkanGameController::PlayTouchAnim(int lane, bool top) {
    // A tap-area controller takes over the animation completely; the lists below serve boards
    // without one, here and in the next three methods.
    if (TapAreaController* c = (top ? tapAreaController2 : tapAreaController).get()) {
        c->PlayTouchAnim(lane, top);
        return;
    }
    const auto& lanes = top ? listNoteTargetEffect : listTouchEffect;
    if (lane < 0 || lane >= static_cast<int>(lanes.size())) return;
    if (ImageAnimate* a = lanes[static_cast<std::size_t>(lane)].get()) {
        a->isLoop = false;
        a->Play();
        // The return move starts later, when the animator may be gone. The reference is looked up
        // at that time, and MoveLane ignores a null one.
        engine::Ref<ImageAnimate> ref(a);
        // The sign moves the lane away from the centre: up on the top board, down on the bottom
        // one. The way back takes the same time again.
        engine::Tweens::LocalMoveY(a->transform(), (top ? 1.0f : -1.0f) * TOUCH_PRESS_OFFSET, TOUCH_PRESS_TIME)
            ->OnComplete([ref] { MoveLane(ref.get(), 0.0f); });
    }
}

void TwoBrakkanGameController::StartLoopTouchAnim(int lane, bool top) {
    if (TapAreaController* c = (top ? tapAreaController2 : tapAreaController).get()) {
        c->StartLongTouchAnim(lane, top);
        return;
    }
    const auto& lanes = top ? listNoteTargetEffect : listTouchEffect;
    if (lane < 0 || lane >= static_cast<int>(lanes.size())) return;
    if (ImageAnimate* a = lanes[static_cast<std::size_t>(lane)].get()) {
        // Loops and stays pressed until StopLoopTouchAnime brings the lane back to 0, so each
        // start needs its stop.
        a->isLoop = true;
        a->Play();
        MoveLane(a, (top ? 1.0f : -1.0f) * TOUCH_PRESS_OFFSET);
    }
}

void TwoBrakkanGameController::StopLoopTouchAnime(int lane, bool top) {
    if (TapAreaController* c = (top ? tapAreaController2 : tapAreaController).get()) {
        c->EndLongTouchAnim(lane, top);
        return;
    }
    const auto& lanes = top ? listNoteTargetEffect : listTouchEffect;
    if (lane < 0 || lane >= static_cast<int>(lanes.size())) return;
    if (ImageAnimate* a = lanes[static_cast<std::size_t>(lane)].get()) {
        a->Stop();
        MoveLane(a, 0.0f);
    }
}

void TwoBrakkanGameController::PlayTouchAnimMiss(int lane, bool top) {
    if (TapAreaController* c = (top ? tapAreaController2 : tapAreaController).get()) {
        c->PlayMissAnim(lane, top);
        return;
    }
    const auto& lanes = top ? listNoteTargetEffect : listTouchEffect;
    if (lane < 0 || lane >= static_cast<int>(lanes.size())) return;
    if (ImageAnimate* a = lanes[static_cast<std::size_t>(lane)].get()) {
        // A miss plays the named animation once and does not move the lane.
        a->isLoop = false;
        a->Play("press");
    }
}

// ================================================================ camera focus

void TwoBrakkanGameController::OnBoxTriggerPrefectLine(BoxBase* box) {
    // A box runs this step once it is unmarked only; without the guard, repeated line tests could
    // move the camera again for the same box.
    if (!box || box->isTriggerPerfect) return;
    const float now = static_cast<float>(engine::Time::timeSinceLevelLoad());
    const float minTime = GameSettings::TWO_PLAYER_MIN_TIME_CHANGE_FOCUS;
    MapData* map = mapData.get();
    // Prefers the first character the map names for the box and falls back to its side's main one.
    // Without a map nothing changes, not even the time of the last change, so the wait does not
    // start over.
    auto focusSide = [&](const BoxBase& which) {
        if (!map) return;
        Character* target = nullptr;
        if (which.boxBaseData) {
            const std::vector<Character*> players = map->GetPlayers(*which.boxBaseData);
            if (!players.empty()) target = players.front();
        }
        if (!target) target = which.isOpponent ? map->opPlayer.get() : map->myPlayer.get();
        FocusCharacter(target);
        isFocusOnOpponentSide = which.isOpponent;
        lastFocusChangeTime = now;
    };
    const BoxBase* next = box->nextBox.get();
    const bool noPrevious = !box->previousBox;
    // The first box of the chain sets the focus at once, on the next box's side if there is one.
    // Later the focus moves ahead only if the next box is the other side's, its local y is far
    // enough above this one's, and the last change is old enough: with a minimum of 1 second, a
    // change at 10.0 blocks another at 10.8.
    if (noPrevious || (next && next->isOpponent != box->isOpponent && now - lastFocusChangeTime > minTime &&
                       next->transform()->localPosition().y - box->transform()->localPosition().y >
                           GameSettings::TWO_PLAYER_MIN_DELAY_CHANGE_FOCUS)) {
        focusSide(next ? *next : *box);
    } else if (isFocusOnOpponentSide != box->isOpponent && now - lastFocusChangeTime > minTime) {
        focusSide(*box);
    }
    // Runs whether or not the focus moved.
    box->OnTriggerPerfect();
}

// ================================================================ the end of the battle

void TwoBrakkanGameController::FinishAfterEndAnimations() {
    // Cleared first, so this ending is not started again through the callback.
    onAnimationsDone = nullptr;
    if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
    isAnimationDone = true;
    BoostState::ResetBoosts();
    const LevelController* level = LevelController::ins;
    AdsManager* ads = AdsManager::ins.get();
    // Only free play with an ads manager goes through an ad; otherwise the win follows directly.
    if (!level || level->gameMode != GameMode::FreePlay || !ads) {
        WinGame();
        return;
    }
    // The callbacks may come after the scene is gone, so they hold a reference they can test and
    // not a bare this.
    engine::Ref<TwoBrakkanGameController> self(this);
    ads->ShowAdsAndLoading(
        true,
        [self](bool shown) {
            // This callback goes on only if no ad was shown; after a shown ad the second callback
            // does.
            if (!shown)
                if (TwoBrakkanGameController* game = self.get()) game->WinGame();
        },
        [self] {
            if (TwoBrakkanGameController* game = self.get()) game->WinGame();
        });
}

void TwoBrakkanGameController::WinGame() {
    // The winner is decided before the game is reported and the pair handed over, so both see the
    // final result.
    if (battleScores) battleScores->DecideWinner();
    ReportFinishedGame();
    // Shared ownership keeps the scores alive after this controller is destroyed with its scene.
    // It is null if no scores were built.
    DataTransaction::Instance()->twoBrakkanGamePlay = battleScores;
    // Comes last, so the pair is already in place for whatever the base step starts.
    GameController::WinGame();
}

void TwoBrakkanGameController::GoToResultScreen(PlayOutcome outcome) {
    // Stored before the load, which takes this scene away.
    StoreGameResult(outcome);
    LoadSceneIfKnown(SceneController::SCENE_TWO_BRAKKAN_GAME_RESULT());
}

engine::Routine TwoBrakkanGameController::ShowAdThenContinueRoutine() {
    co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    const std::string target = SceneController::SCENE_LEVEL_SELECT_TWO_BRAKKAN();
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        LoadSceneIfKnown(target);
        co_return;
    }
    ads->ShowAdsAndLoading(
        true,
        [target](bool shown) {
            if (!shown) LoadSceneIfKnown(target);
        },
        [target] { LoadSceneIfKnown(target); });
}

std::shared_ptr<PlayResult> TwoBrakkanGameController::CreatePlayResult(const std::string& songId, int week,
                                                                       const std::string& weekId,
                                                                       Difficulty difficulty) {
    // Fills in only what identifies the song. The battle's scores travel separately, through
    // DataTransaction in WinGame.
    auto result = std::make_shared<TwoBrakkanPlayResult>();
    result->songId = songId;
    result->week = week;
    result->weekId = weekId;
    result->difficulty = difficulty;
    return result;
}

// A replay loads the battle scene afresh, so scores and pools are built again from the start.
void TwoBrakkanGameController::OnReplayButtonClicked() { LoadSceneIfKnown(SceneController::SCENE_GAME_TWO_BRAKKAN()); }
