// Touches and judging: which box a finger (or the mouse) reaches, the press, hold and release
// of a box, the judgement by the box's distance from the perfect line, wrong taps, and the
// lists of colliders in front of the notes. The formulas (the box's place at a moment, the hit
// tests' reach, the judge bands, the counts and the timing text) are the judging core's
// (gameplay/judging/Judging.h); the steps here read the scene and the settings and hand them on.
//
// Every touch is handled at its own moment, not at the frame's: the engine stamps each event
// on the game clock, so a touch happened at song time t = c - (frame clock - stamp), c the
// frame's song clock. While the music runs, a box's y at t follows from its note time alone:
// P + boxSpeed * (noteStartTime + L - t) for a falling box (mirrored for a rising one), L the
// play's note time offset. The hit tests, the judgement, the passed-box test and the timing
// text all read that y, so a play's judgements do not depend on the frame rate.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/platform/Haptics.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/core/Time.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "gameplay/assists/LuckyItemManager.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/judging/Judging.h"
#include "gameplay/notes/BoxBase.h"
#include "songs/EventHandler.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "songs/MusicPlayer.h"
#include "songs/NoteEventType.h"

namespace {

bool BotPlay() { return LevelController::ins && LevelController::ins->isBotPlay; }

// Extent of a box above its anchor.
float TopExtent(const BoxBase* box) { return judging::TopExtent(box->sizeY, GameSettings::DEFAULT_BOX_SIZE); }

bool Finite(engine::Vector3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// A screen point a finger or the mouse can really be at: finite and on the screen, edges
// included. Any other point reaches no box and costs nothing.
bool OnScreen(engine::Vector2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0.0f && p.y >= 0.0f &&
           p.x <= static_cast<float>(engine::Screen::width()) && p.y <= static_cast<float>(engine::Screen::height());
}

// Sets the moment of one touch for the duration of its handling.
class TouchMomentScope {
public:
    TouchMomentScope(bool& set, double& time, double& age, double songTime, double ageSeconds)
        : set_(set), time_(time), age_(age) {
        set_ = true;
        time_ = songTime;
        age_ = ageSeconds;
    }
    ~TouchMomentScope() { set_ = false; age_ = 0.0; }
    TouchMomentScope(const TouchMomentScope&) = delete;
    TouchMomentScope& operator=(const TouchMomentScope&) = delete;

private:
    bool& set_;
    double& time_;
    double& age_;
};

}  // namespace

// ================================================================ the moment of a touch

double GameController::TouchSongTime() const { return touchMomentSet_ ? touchSongTime_ : SongClock(); }

float GameController::BoxYAtTouch(const BoxBase* box) const {
    if (!box) return 0.0f;
    const float now = box->transform()->position().y;
    if (!touchMomentSet_) return now;
    // While the music runs the note time places the box; in the lead-in (and in a revival's
    // second lead-in) the music clock stands still, so the box is moved back by the touch's age.
    // In a tutorial freeze the boxes stand where the freeze's frame left them, and the note time
    // places them too: a touch is judged at its song time, not by the frame the freeze fell in.
    const bool musicPlaces = gameState == GameState::PLAYING || gameState == GameState::PAUSE_TUTORIAL;
    if (musicPlaces && leadInTime >= timeMoving) {
        const float p = const_cast<GameController*>(this)->GetPerfectAreaPosition(box->isNoteDownToUp).y;
        const double arrival = static_cast<double>(box->noteStartTime) + NoteTimeOffset();
        return judging::TileYAt(p, boxSpeed, box->isNoteDownToUp, arrival, touchSongTime_);
    }
    if (gameState != GameState::PLAYING) return now;
    return judging::TileYBefore(now, boxSpeed, box->isNoteDownToUp, touchAge_);
}

bool GameController::AutoTouchBox(BoxBase* box, float containerY) {
    if (!box) return false;
    // The box touches the line up to WIDE_HIT_WINDOW_RATIO world units before it reaches it
    // (0.2 s at 7 units a second, beyond the COOL band): judged at that place the bot would
    // score BAD. While the music runs a box's place at a moment follows from its note time,
    // so the press is taken at its arrival, on the line.
    if (gameState != GameState::PLAYING || leadInTime < timeMoving) return box->touchedBox(0, containerY);
    const double arrival = static_cast<double>(box->noteStartTime) + NoteTimeOffset();
    TouchMomentScope moment(touchMomentSet_, touchSongTime_, touchAge_, arrival, 0.0);
    return box->touchedBox(0, containerY);
}

double GameController::HitOffset(const BoxBase* box) const {
    if (!box) return 0.0;
    return judging::HitOffset(TouchSongTime(), static_cast<double>(box->noteStartTime) + NoteTimeOffset());
}

std::string GameController::TimingText(double offsetSeconds) { return judging::TimingText(offsetSeconds); }

std::vector<BoxBase*> GameController::BoxesInPools() {
    std::vector<BoxBase*> boxes;
    auto add = [&boxes](SceneObjectPool& pool) {
        for (const auto& ref : pool.activeObjects())
            if (engine::GameObject* object = ref.get())
                if (object->activeInHierarchy())
                    if (auto* box = object->GetComponent<BoxBase>()) boxes.push_back(box);
    };
    if (boxSquarePool) add(*boxSquarePool);
    for (auto& [key, pool] : specialBoxPoolHash) add(pool);
    if (boxSquareLongPool) add(*boxSquareLongPool);
    return boxes;
}

void GameController::MissPassedBoxes() {
    for (BoxBase* box : BoxesInPools()) {
        if (box->isOpponent || box->isTouched || box->isTriggerMissed) continue;
        if (!IsBoxPassTouchArea(box)) continue;
        box->isTriggerMissed = true;
        box->TriggerMiss();
    }
}

// ================================================================ the frame's touches

void GameController::HandleTouch() {
    if (BotPlay()) return;
    const GameState stateAtStart = gameState;
    const double frameClock = engine::Time::state().unscaledTime;
    const double songClock = SongClock();
    engine::Camera* camera = mainCamera ? mainCamera.get() : engine::Camera::main();
    auto toWorld = [camera](engine::Vector2 screen) {
        return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}) : engine::Vector3{screen.x, screen.y, 0};
    };
    auto songTimeOf = [&](double stamp) { return songClock - (frameClock - stamp); };

    if (engine::Input::touchSupported()) {
        const std::vector<engine::Touch> touches = engine::Input::touches();
        std::vector<engine::GameObject*> frameList;
        bool anyHeld = false;
        for (std::size_t i = 0; i < touches.size(); ++i) {
            if (gameState != stateAtStart) break;
            const engine::Touch& touch = touches[i];
            const bool down = touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled;
            // A finger off the screen is still down, so the prevention lists stay, but its event
            // is not handled: a box it held ends below, as when the finger slides off the box.
            if (down) anyHeld = true;
            if (!OnScreen(touch.position)) continue;
            const engine::Vector3 world = toWorld(touch.position);
            if (!Finite(world)) continue;
            const double age = std::max(0.0, frameClock - touch.timestamp);
            TouchMomentScope moment(touchMomentSet_, touchSongTime_, touchAge_, songTimeOf(touch.timestamp), age);
            MissPassedBoxes();
            const engine::Vector2 point{world.x, world.y};
            const engine::Vector3 linePoint{world.x, 0.0f, 0.0f};
            switch (touch.phase) {
                case engine::TouchPhase::Moved:
                case engine::TouchPhase::Stationary:
                    if (IsPointInColliders(objectsPreventTouchDown, point)) break;
                    for (BoxBase* box : FindBoxesAtPoint(linePoint, true, true)) {
                        UpdateLongTouch(box, static_cast<int>(i), linePoint);
                        frameList.push_back(box->gameObject());
                    }
                    break;
                case engine::TouchPhase::Began: {
                    if (IsPointInColliders(objectsPreventTouchDown, point)) break;
                    const std::vector<BoxBase*> found = FindBoxesAtPoint(linePoint, false, false);
                    if (!found.empty()) {
                        BoxBase* box = found.front();
                        if (playResult) playResult->AddPressedLane(box->lane);
                        HandleBoxTouch(box, 0, linePoint, point);
                        frameList.push_back(box->gameObject());
                    }
                    HandleTapWithoutBox(point, frameList);
                    break;
                }
                case engine::TouchPhase::Ended:
                case engine::TouchPhase::Canceled:
                    if (IsPointInColliders(objectsPreventTouchUp, point)) break;
                    for (BoxBase* box : FindBoxesAtPoint(linePoint, false, true)) {
                        // The hold is measured at the moment of the release.
                        UpdateLongTouch(box, static_cast<int>(i), linePoint);
                        EndBoxTouch(box, static_cast<int>(i));
                    }
                    break;
            }
        }
        // A box held last frame that no finger holds now ends its touch.
        for (const auto& ref : touchedBoxObjects) {
            engine::GameObject* object = ref.get();
            BoxBase* box = object ? object->GetComponent<BoxBase>() : nullptr;
            if (!box) continue;
            const bool kept = std::any_of(frameList.begin(), frameList.end(), [box](engine::GameObject* o) {
                const BoxBase* other = o ? o->GetComponent<BoxBase>() : nullptr;
                return other && other->boxID == box->boxID;
            });
            if (kept) continue;
            // A long box held until it slid out of reach was held to the top of its reach.
            if (box->canTouchLong && !box->isTouchEnded) {
                const float p = GetPerfectAreaPosition(box->isNoteDownToUp).y;
                const float y = box->transform()->position().y;
                const float held = box->isNoteDownToUp ? y - p : p - y;
                if (held >= TopExtent(box)) box->longTouchedBox(TopExtent(box));
            }
            box->touchEnd();
        }
        touchedBoxObjects.clear();
        for (engine::GameObject* object : frameList) touchedBoxObjects.emplace_back(object);
        if (!anyHeld) {
            objectsPreventTouchDown.clear();
            objectsPreventTouchUp.clear();
        }
        return;
    }

    // The mouse, button 0. Off the screen it presses and holds nothing; its release still ends
    // the boxes it held, wherever it happens.
    const engine::Vector2 mouse = engine::Input::mousePosition();
    const bool mouseOnScreen = OnScreen(mouse);
    const engine::Vector3 world = mouseOnScreen ? toWorld(mouse) : engine::Vector3{0.0f, 0.0f, 0.0f};
    if (Finite(world)) {
        const double stamp = engine::Input::mouseTimestamp();
        TouchMomentScope moment(touchMomentSet_, touchSongTime_, touchAge_, songTimeOf(stamp),
                                std::max(0.0, frameClock - stamp));
        const engine::Vector2 point{world.x, world.y};
        const engine::Vector3 linePoint{world.x, 0.0f, 0.0f};
        bool stop = false;
        if (mouseOnScreen && engine::Input::GetMouseButtonDown(0)) {
            MissPassedBoxes();
            if (IsPointInColliders(objectsPreventTouchDown, point)) {
                stop = true;
            } else {
                const std::vector<BoxBase*> found = FindBoxesAtPoint(linePoint, false, false);
                std::vector<engine::GameObject*> hit;
                for (const auto& ref : touchedBoxObjects)
                    if (engine::GameObject* o = ref.get()) hit.push_back(o);
                if (!found.empty()) {
                    BoxBase* box = found.front();
                    if (playResult) playResult->AddPressedLane(box->lane);
                    HandleBoxTouch(box, 0, linePoint, point);
                    touchedBoxObjects.emplace_back(box->gameObject());
                    hit.push_back(box->gameObject());
                }
                HandleTapWithoutBox(point, hit);
            }
        }
        if (!stop && mouseOnScreen && gameState == stateAtStart && engine::Input::GetMouseButton(0)) {
            if (IsPointInColliders(objectsPreventTouchDown, point)) {
                stop = true;
            } else {
                for (BoxBase* box : FindBoxesAtPoint(linePoint, true, true)) UpdateLongTouch(box, 0, linePoint);
            }
        }
        if (!stop && gameState == stateAtStart && engine::Input::GetMouseButtonUp(0)) {
            const std::vector<engine::Ref<engine::GameObject>> held = touchedBoxObjects;
            for (const auto& ref : held)
                if (engine::GameObject* o = ref.get())
                    if (auto* box = o->GetComponent<BoxBase>()) {
                        UpdateLongTouch(box, 0, linePoint);
                        EndBoxTouch(box, 0);
                    }
            touchedBoxObjects.clear();
        }
    }
    objectsPreventTouchDown.clear();
    objectsPreventTouchUp.clear();
}

// ================================================================ lanes, hit tests and judgement

int GameController::GetLanePress(float x, bool /*rising*/) {
    if (!std::isfinite(x)) return -1;
    int best = -1;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < defaulBoxPos.size(); ++i) {
        engine::Transform* anchor = defaulBoxPos[i].get();
        if (!anchor) continue;
        const float d = std::fabs(anchor->position().x - x);
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

JudgeResult GameController::JudgeTouchedBox(BoxBase* box) {
    if (!box) return JudgeResult::BAD;
    const float w = GetJudgeWindow();
    return judging::JudgeDistance(BoxYAtTouch(box) - GetPerfectAreaPosition(box->isNoteDownToUp).y, w);
}

bool GameController::IsPointOnBox(engine::Vector3 q, BoxBase* box, bool isLong, bool holding) {
    if (!box || box->isOpponent) return false;
    if (isLong && !holding && box->isTouched) return false;
    if (!isLong && box->isTouched) return false;
    const float x = box->transform()->position().x;
    const float y = BoxYAtTouch(box);
    // A long box held since a press of the widened test may still be above the line: its hold
    // goes on until the box comes down, so it does not hang on when the frames fall.
    const bool heldAbove = holding && box->canTouchLong && !box->isTouchEnded;
    return judging::OnTileExact(q.x, q.y, x, y, TopExtent(box), GameSettings::DEFAULT_BOX_SIZE, heldAbove);
}

bool GameController::IsPointOnBoxWide(engine::Vector3 q, BoxBase* box, bool isLong, bool holding) {
    if (!box || box->isOpponent) return false;
    if (isLong && !holding && box->isTouched) return false;
    if (!isLong && box->isTouched) return false;
    const float x = box->transform()->position().x;
    const float y = BoxYAtTouch(box);
    const float reach = GameSettings::BOX_TOUCH_OFFSET * GetJudgeWindow();
    return judging::OnTileWide(q.x, q.y, x, y, TopExtent(box), reach, box->IsLongNote());
}

std::vector<BoxBase*> GameController::FindBoxesAtPoint(engine::Vector3 point, bool longOnly, bool holding) {
    if (!Finite(point)) return {};
    engine::Vector3 q = point;
    q.y = GetPerfectAreaPosition(isNoteDownToUp).y;
    struct Candidate {
        BoxBase* box;
        bool isLong;
    };
    std::vector<Candidate> candidates;
    auto collect = [&candidates](SceneObjectPool& pool, bool isLong) {
        for (const auto& ref : pool.activeObjects())
            if (engine::GameObject* object = ref.get())
                if (object->activeInHierarchy())
                    if (auto* box = object->GetComponent<BoxBase>()) candidates.push_back({box, isLong});
    };
    if (!longOnly && boxSquarePool) collect(*boxSquarePool, false);
    for (auto& [key, pool] : specialBoxPoolHash) {
        const bool isLong = key.find("long") != std::string::npos;
        if (longOnly && !isLong) continue;
        collect(pool, isLong);
    }
    if (boxSquareLongPool) collect(*boxSquareLongPool, true);

    std::vector<BoxBase*> found;
    for (const Candidate& c : candidates)
        if (IsPointOnBox(q, c.box, c.isLong, holding)) found.push_back(c.box);
    if (found.empty() && !holding)
        for (const Candidate& c : candidates)
            if (!c.box->isMustTouchExactly && IsPointOnBoxWide(q, c.box, c.isLong, false)) found.push_back(c.box);
    std::sort(found.begin(), found.end(), [](const BoxBase* a, const BoxBase* b) {
        if (a->priorityCheckTouch != b->priorityCheckTouch) return a->priorityCheckTouch < b->priorityCheckTouch;
        const float ya = a->transform()->localPosition().y;
        const float yb = b->transform()->localPosition().y;
        if (ya != yb) return a->isNoteDownToUp ? ya > yb : ya < yb;
        return a->boxID < b->boxID;
    });
    return found;
}

bool GameController::IsPointInColliders(const std::vector<engine::Ref<engine::BoxCollider2D>>& colliders,
                                        engine::Vector2 point) {
    for (const auto& ref : colliders) {
        const engine::BoxCollider2D* collider = ref.get();
        if (!collider) continue;
        const engine::Rect b = collider->bounds();
        if (point.x > b.xMin() && point.x < b.xMax() && point.y > b.yMin() && point.y < b.yMax()) return true;
    }
    return false;
}

// ================================================================ press, hold and release

void GameController::HandleBoxTouch(BoxBase* box, int /*touchIndex*/, engine::Vector3 /*point*/,
                                    engine::Vector2 touchPoint) {
    if (!box || !IsPressLine(touchPoint.x, touchPoint.y)) return;
    if (!box->isOpponent)
        box->touchedBox(GetPerfectAreaPosition(box->isNoteDownToUp).y - BoxYAtTouch(box),
                        box->transform()->localPosition().y);
    holdingBoxObject = box->gameObject();
}

void GameController::UpdateLongTouch(BoxBase* box, int /*touchIndex*/, engine::Vector3 /*point*/) {
    if (!box || !box->canTouchLong) return;
    const float p = GetPerfectAreaPosition(box->isNoteDownToUp).y;
    const float y = BoxYAtTouch(box);
    box->longTouchedBox(box->isNoteDownToUp ? y - p : p - y);
}

void GameController::EndBoxTouch(BoxBase* box, int /*touchIndex*/) {
    if (!box) return;
    box->touchEnd();
    holdingBoxObject = nullptr;
    engine::GameObject* object = box->gameObject();
    std::erase_if(touchedBoxObjects, [object](const auto& ref) { return ref.get() == object; });
}

// ================================================================ taps that hit no box

void GameController::HandleTapWithoutBox(engine::Vector2 point, const std::vector<engine::GameObject*>& hitBoxes) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
    // A lucky item at the line takes the tap first, tested where it was at the touch's moment;
    // a used tap only presses its lane and costs nothing.
    if (LuckyItemManager* lucky = LuckyItemManager::ins.get())
        if (IsPressLine(point.x, point.y) &&
            lucky->HandleTouch({point.x, GetPerfectAreaPosition(isNoteDownToUp).y, 0.0f}, isNoteDownToUp,
                               static_cast<float>(touchAge_))) {
            const int lane = GetLanePress(point.x, isNoteDownToUp);
            if (lane >= 0) PlayTouchAnim(lane, isNoteDownToUp);
            return;
        }
    if (!hitBoxes.empty() || !IsPressLine(point.x, point.y)) return;
    const int lane = GetLanePress(point.x, isNoteDownToUp);
    if (HasOwnBoxOnScreen()) {
        if (playResult && lane >= 0) playResult->AddPressedLane(lane);
        if (lane >= 0 && lane < static_cast<int>(defaulBoxPos.size()) && !HasMissedBoxOnSide())
            MissPressButton(lane, isNoteDownToUp);
        return;
    }
    if (lane >= 0) PlayTouchAnimMiss(lane, isNoteDownToUp);
}

bool GameController::HasOwnBoxOnScreen() {
    float low = bottomLinePosition.y;
    float high = topLinePosition.y;
    if (IsHasNoteDownToUp() && isNoteDownToUp) std::swap(low, high);
    if (low > high) std::swap(low, high);
    for (BoxBase* box : BoxesInPools()) {
        if (box->isOpponent) continue;
        const float y = BoxYAtTouch(box);
        if (low <= y && y <= high) return true;
    }
    return false;
}

bool GameController::HasMissedBoxOnSide() {
    for (BoxBase* box : BoxesInPools()) {
        if (box->isOpponent || box->isTouched || !IsBoxPassTouchArea(box)) continue;
        GameLog::Log("have box miss press ", box->gameObject()->name());
        return true;
    }
    return false;
}

// ================================================================ judgement texts

TextScoreBonusEffect* GameController::ShowScoreBonusText() {
    if (!textTouchEffPool) return nullptr;
    engine::GameObject* object = textTouchEffPool->Get();
    if (!object) return nullptr;
    object->transform()->setPosition(scoreTextPosition);
    object->SetActive(true);
    return object->GetComponent<TextScoreBonusEffect>();
}

judging::Tally GameController::TallyNow() const {
    judging::Tally tally;
    tally.perfect = perfectCount;
    tally.good = goodCount;
    tally.cool = coolCount;
    tally.bad = badCount;
    tally.miss = missCount;
    tally.combo = combo;
    tally.maxCombo = maxCombo;
    return tally;
}

void GameController::KeepTally(const judging::Tally& tally) {
    perfectCount = tally.perfect;
    goodCount = tally.good;
    coolCount = tally.cool;
    badCount = tally.bad;
    missCount = tally.miss;
    combo = tally.combo;
    maxCombo = tally.maxCombo;
}

void GameController::CountJudgement(JudgeResult result) {
    judging::Tally tally = TallyNow();
    tally.Count(result);
    KeepTally(tally);
}

void GameController::ShowJudgementText(JudgeResult result, const std::string& timing) {
    ++scoreTextSortingOrder;
    if (TextScoreBonusEffect* text = ShowScoreBonusText())
        text->PlayEffectByState(result, std::to_string(combo), timing, scoreTextSortingOrder);
}

JudgeResult GameController::PlayBoxTouchedEffectText(BoxBase* box) {
    const JudgeResult result = JudgeTouchedBox(box);
    CountJudgement(result);
    RecordPlayedNote(box, judging::JudgementName(result));
    if (playResult) {
        playResult->coolCount = coolCount;
        playResult->goodCount = goodCount;
        playResult->perfectCount = perfectCount;
    }
    ShowJudgementText(result, TimingText(HitOffset(box)));
    return result;
}

void GameController::PlayBoxTouchedEffectTextByState(JudgeResult result) {
    CountJudgement(result);
    ShowJudgementText(result, std::string());
}

void GameController::TruePressButton(bool opponent) {
    MapData* map = mapData.get();
    Character* side = map ? (opponent ? map->opPlayer.get() : map->myPlayer.get()) : nullptr;
    const bool ownVoice = map && map->HasVoicePlayer() && side && side->IsVoiceEnabled();
    if (!ownVoice) {
        MusicController* music = musicController.get();
        if (MusicPlayer* player = music ? music->musicPlayer.get() : nullptr) player->SetVolume(true, 1.0f);
    }
    if (!opponent) engine::Haptics::Play(engine::HapticType::MediumImpact);
    focusTimer = 0.0f;
}

void GameController::OnTouchedBox(BoxBase* box) {
    if (box) onTouchBox.Invoke(box);
}

void GameController::RecordPlayedNote(const BoxBase* box, const std::string& result) {
    if (!box) return;
    PlayedNote note;
    note.start = box->noteStartTime;
    note.lane = box->lane;
    note.length = box->boxBaseData ? box->boxBaseData->length : 0.0f;
    note.result = result;
    playedNotes.push_back(std::move(note));
}
