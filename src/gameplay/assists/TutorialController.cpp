/*
 * Polls the pooled tiles each frame while the play runs and freezes it when a lesson is due; two
 * controller events report touches and mistakes. A step calls Freeze to stop the play and record
 * the moment, then ShowMarker, and the play resumes on a touch or through the End function given
 * to ShowDialog. The game state is the lock between steps: Freeze takes only in PLAYING, and the
 * PAUSE_TUTORIAL it leaves keeps Update from checking again until the play resumes.
 */
#include "gameplay/assists/TutorialController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/screens/Dialog.h"

// Falls back to the global controller while the cached reference is empty, as it is before Start;
// the result can still be null.
GameController* TutorialController::Game() const {
    if (GameController* game = game_.get()) return game;
    return GameController::THIS.get();
}

void TutorialController::Start() {
    ShownSteps.clear();
    game_ = GetComponent<GameController>();
    if (!game_) game_ = GameController::THIS;
    GameSettings::IS_OPPONENT_NOTE_IN_TUTORIAL = 0;
    GameController* game = game_.get();
    if (!game) {
        GameLog::LogError("TutorialController: no game controller, the tutorial does not run");
        return;
    }
    engine::Ref<TutorialController> self(this);
    // The returned ids let OnDestroy remove exactly these listeners. The captured Ref is looked up
    // on each event, so nothing is called on a tutorial that is gone.
    touchListener_ = game->onTouchBox.AddListener([self](BoxBase* box) {
        if (TutorialController* tutorial = self.get()) tutorial->OnTouchBox(box);
    });
    missListener_ = game->onMissOrWrongTapBox.AddListener([self](BoxBase* box) {
        if (TutorialController* tutorial = self.get()) tutorial->OnMissOrWrongTap(box);
    });
}

void TutorialController::OnDestroy() {
    // Uses game_ and not Game(): the ids belong to the controller subscribed to in Start and mean
    // nothing to another one.
    if (GameController* game = game_.get()) {
        game->onTouchBox.RemoveListener(touchListener_);
        game->onMissOrWrongTapBox.RemoveListener(missListener_);
    }
    DropMarker();
}

// ================================================================ the steps

void TutorialController::Update() {
    GameController* game = Game();
    if (!game) return;
    // PREPARING, PAUSE and PAUSE_TUTORIAL stop the checks; so does every state after the play
    // (a freeze would not take there, and a marker would be made again every frame).
    if (game->gameState != GameState::PLAYING) return;
    RunTapAndOpponentSteps(*game);
    RunLongNoteStep(*game);
}

void TutorialController::RunTapAndOpponentSteps(GameController& game) {
    if (!game.boxSquarePool) return;
    // A copy: the steps may change what the pool holds.
    const std::vector<engine::Ref<engine::GameObject>> tiles = game.boxSquarePool->activeObjects();
    // Freeze works out the Late moment from the same half offset, so the two must change together
    // or the recorded time no longer matches the check.
    const float lateMargin = GameSettings::BOX_TOUCH_OFFSET * 0.5f;
    for (const auto& ref : tiles) {
        engine::GameObject* object = ref.get();
        BoxBase* box = object && object->activeSelf() ? object->GetComponent<BoxBase>() : nullptr;
        if (!box) continue;
        const float x = box->transform()->position().x;
        if (!box->isTouched && !box->isOpponent && game.IsBoxOverLine(box, lateMargin)) {
            // The tap step: the hand waits for a touch, without a dialogue.
            Freeze("tap", box, Moment::Late);
            ShowMarker(HAND, x);
            continue;
        }
        // An opponent tile spawned hidden (while the opponent was held back) is not shown to
        // the player, so it is no lesson.
        if (!isOpponentNoteShown && GameSettings::IS_OPPONENT_NOTE_IN_TUTORIAL >= 1 && box->isOpponent &&
            box->isShowNote && game.IsBoxTouchLine(box)) {
            isOpponentNoteShown = true;
            Freeze("opponent", box, Moment::ReachesLine);
            ShowMarker(WARNING, x);
            if (engine::SpriteRenderer* icon = box->icon.get()) {
                // The tile and its old order must be stored before ShowDialog: when the dialogue
                // is missing, EndOpponent runs inside that call and restores the icon from these
                // fields.
                raisedBox_ = box;
                raisedIconOrder_ = icon->sortingOrder;
                icon->sortingOrder = RAISED_ICON_ORDER;
            }
            ShowDialog(OPPONENT_DIALOG, &TutorialController::EndOpponent);
        }
    }
}

void TutorialController::RunLongNoteStep(GameController& game) {
    if (isLongNoteShown || !game.boxSquareLongPool) return;
    const std::vector<engine::Ref<engine::GameObject>> tiles = game.boxSquareLongPool->activeObjects();
    for (const auto& ref : tiles) {
        engine::GameObject* object = ref.get();
        BoxBase* box = object && object->activeSelf() ? object->GetComponent<BoxBase>() : nullptr;
        if (!box || box->isTouched || box->isOpponent || !game.IsBoxTouchLine(box)) continue;
        isLongNoteShown = true;
        Freeze("long", box, Moment::ReachesLine);
        ShowMarker(HAND, box->transform()->position().x);
        ShowDialog(LONG_NOTE_DIALOG, &TutorialController::EndLongNote);
        return;
    }
}

void TutorialController::OnTouchBox(BoxBase* /*box*/) {
    GameController* game = Game();
    // In ordinary play this returns first, so only a touch during a freeze sets the opponent
    // switch to 1, which opens the opponent branch of RunTapAndOpponentSteps.
    if (!game || game->gameState != GameState::PAUSE_TUTORIAL) return;
    game->ResumeTutorial();
    DropMarker();
    GameSettings::IS_OPPONENT_NOTE_IN_TUTORIAL = 1;
}

void TutorialController::OnMissOrWrongTap(BoxBase* box) {
    GameController* game = Game();
    // Tested before the flag is set, so a mistake outside PLAYING does not use up the single
    // lesson.
    if (!game || game->gameState != GameState::PLAYING || isWrongTapShown) return;
    isWrongTapShown = true;
    Freeze("wrong", box, Moment::Now);
    // The event may come without a tile, so the warning goes to x = 0 instead of a lane.
    ShowMarker(WARNING, 0.0f);
    ShowDialog(WRONG_TAP_DIALOG, &TutorialController::EndWrongTap);
}

// ================================================================ step ends

void TutorialController::EndLongNote(TutorialController& self) {
    if (GameController* game = self.Game()) game->ResumeTutorial();
    self.DropMarker();
}

void TutorialController::EndOpponent(TutorialController& self) {
    if (GameController* game = self.Game()) game->ResumeTutorial();
    // The tile is pooled and would carry the raised order into its next use. raisedBox_ is empty
    // when the tile had no icon, and then there is nothing to restore.
    if (BoxBase* box = self.raisedBox_.get())
        if (engine::SpriteRenderer* icon = box->icon.get()) icon->sortingOrder = self.raisedIconOrder_;
    self.raisedBox_ = nullptr;
    self.DropMarker();
}

void TutorialController::EndWrongTap(TutorialController& self) {
    if (GameController* game = self.Game()) game->ResumeTutorial();
    self.DropMarker();
}

// ================================================================ helpers

bool TutorialController::Freeze(const char* step, const BoxBase* box, Moment moment) {
    GameController* game = Game();
    if (!game || game->gameState != GameState::PLAYING) return false;
    game->PauseTutorial();
    // The state is read back so that a step is recorded only if the pause took.
    if (game->gameState != GameState::PAUSE_TUTORIAL) return false;
    const double clock = game->SongClock();
    double at = clock;
    if (box && moment != Moment::Now && game->boxSpeed > 0.0f) {
        // A tile is at the line at its arrival and moves boxSpeed units a second.
        const double arrival = static_cast<double>(box->noteStartTime) + game->GetNoteTimeOffset();
        // Dividing by boxSpeed turns the distance into seconds, hence the check for a speed above
        // 0. With an offset of 1, a speed of 5 and an arrival of 10, Late gives 10 + 0.5 / 5 =
        // 10.1 and ReachesLine gives 10 - 1 / 5 = 9.8.
        const double margin = moment == Moment::Late ? GameSettings::BOX_TOUCH_OFFSET * 0.5 : -GameSettings::BOX_TOUCH_OFFSET;
        // The moment cannot lie after the clock it was noticed at.
        at = std::min(clock, arrival + margin / game->boxSpeed);
    }
    ShownSteps.push_back({step, at, clock, box ? static_cast<double>(box->noteStartTime) : -1.0});
    GameLog::Log("Tutorial step ", step, " at ", game->SongClock());
    return true;
}

float TutorialController::TapLineY() const {
    GameController* game = Game();
    if (!game) return 0.0f;
    if (engine::Transform* tap = game->tTapArea.get()) return tap->position().y;
    return game->tTapAreaPosition.y;
}

void TutorialController::ShowMarker(const char* resource, float x) {
    // The old marker goes first, so a missing resource leaves none on screen.
    DropMarker();
    auto prefab = engine::Resources::TryLoad<engine::Prefab>(resource);
    engine::GameObject* marker = prefab ? engine::Instantiate(*prefab) : nullptr;
    if (!marker) {
        GameLog::LogError("TutorialController: the marker ", resource, " is not in this build");
        return;
    }
    marker->transform()->setPosition({x, TapLineY(), 0.0f});
    marker->SetActive(true);
    tutorialMarker = marker;
}

void TutorialController::DropMarker() {
    if (engine::GameObject* marker = tutorialMarker.get()) engine::Object::Destroy(marker);
    tutorialMarker = nullptr;
}

void TutorialController::ShowDialog(const char* resource, void (*onEnd)(TutorialController&)) {
    engine::Ref<TutorialController> self(this);
    auto prefab = engine::Resources::TryLoad<engine::Prefab>(resource);
    engine::GameObject* object = prefab ? engine::Instantiate(*prefab) : nullptr;
    Dialog* dialog = object ? object->GetComponentInChildren<Dialog>(true) : nullptr;
    if (!dialog) {
        GameLog::LogError("TutorialController: the dialogue ", resource, " is not in this build");
        if (object) engine::Object::Destroy(object);
        // The play is already frozen and no dialogue will come to resume it, so the step has to
        // end here.
        onEnd(*this);
        return;
    }
    object->SetActive(true);
    openDialog_ = object;
    engine::Ref<engine::GameObject> shown(object);
    dialog->Load(std::string(), [self, shown, onEnd] {
        if (engine::GameObject* done = shown.get()) engine::Object::Destroy(done);
        // The tutorial may be gone (the scene is being left): then nothing resumes.
        if (TutorialController* tutorial = self.get()) {
            // Compared first because another step may have opened its own dialogue by now, and
            // that reference must stay.
            if (tutorial->openDialog_.get() == shown.get()) tutorial->openDialog_ = nullptr;
            onEnd(*tutorial);
        }
    });
}
