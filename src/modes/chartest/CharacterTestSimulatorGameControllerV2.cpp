/*
 * Runs the play with the stage hidden: loading mutes both tracks, and SkipTime then leaves the
 * player's character standing without the map. A press goes from HandleTouch through
 * PressFirstBox, which picks a box by id, hands it to HandleBoxTouch and lets JumpToEarlyNote move
 * the music when the note is still far off. PauseWhenBoxOverLine runs after the touches and puts
 * the play into PAUSE_TUTORIAL, the waiting state, which a touch ends through ResumeTutorial. That
 * state also changes what SongClock and ResumeGame do, so a change to the wait has to be followed
 * through all of them.
 */
#include "modes/chartest/CharacterTestSimulatorGameControllerV2.h"
#include "modes/chartest/SimulatorPointers.h"
#include "modes/chartest/SimulatorSteps.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "frame/core/GameSettings.h"
#include "gameplay/DataTransaction.h"
#include "gameplay/OnTapSprite.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/stage/MapData.h"
#include "services/AdsManager.h"
#include "songs/DataEventHandler.h"
#include "songs/EventHandler.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "songs/MusicPlayer.h"
#include "songs/NoteMappingData.h"
#include "songs/Song.h"

// ================================================================ loading

engine::Routine CharacterTestSimulatorGameControllerV2::LoadGameRoutine(std::shared_ptr<Song> playSong) {
    // mapData is read only after the base routine has been yielded, so that the steps below act on
    // the stage it loaded.
    co_yield GameController::LoadGameRoutine(std::move(playSong));
    MapData* map = mapData.get();
    // No note mapping in this mode.
    if (map && map->noteMappingData) map->noteMappingData->listNoteTemplate.clear();
    for (OnTapSprite* sprite : engine::FindObjectsOfType<OnTapSprite>(true)) sprite->gameObject()->SetActive(false);
    if (MusicController* music = musicController.get())
        if (MusicPlayer* player = music->musicPlayer.get()) {
            // The track addressed with true is the vocal one, which HandleTouchSuccessNote raises
            // again; nothing in this class raises the other.
            player->SetVolume(true, 0.0f);
            player->SetVolume(false, 0.0f);
        }
    if (map) map->isShowOpNote = false;
}

void CharacterTestSimulatorGameControllerV2::PlayIntroAnimations() {
    MapData* map = mapData.get();
    // The list is copied before ClearMapAnimations runs; without a map it is emptied, so no
    // animations of an earlier stage stay in it.
    startAnimations = map ? map->listStartAnimation : std::vector<engine::Ref<engine::GameObject>>{};
    ClearMapAnimations();
    if (map) map->isAllowChangeCharacter = false;
}

// Shares isCharactersSwapped with ShowPlayerCharacterAlone: whichever comes first swaps the map's
// characters, and the other then leaves them as they are.
void CharacterTestSimulatorGameControllerV2::ApplyCharacterSwap(Song& /*song*/) {
    if (isCharactersSwapped) return;
    if (LevelController* level = LevelController::ins) level->isSwapCharacter = true;
    if (MapData* map = mapData.get()) map->SwapCharacter();
    isCharactersSwapped = true;
}

// Called with the excerpt's start before the game starts. The stage is stripped after the base
// skip, and clearing both ins pointers keeps code that looks the handlers up there from finding
// them.
void CharacterTestSimulatorGameControllerV2::SkipTime(float seconds) {
    GameController::SkipTime(seconds);
    ShowPlayerCharacterAlone();
    engine::Debug::Log("Disable EventHandler");
    DataEventHandler::ins = nullptr;
    Rilo::EventHandler::ins = nullptr;
}

// May run more than once: the swap flag and the saved sorting orders keep a second call from
// swapping or raising again.
void CharacterTestSimulatorGameControllerV2::ShowPlayerCharacterAlone() {
    if (LevelController* level = LevelController::ins) level->isSwapCharacter = true;
    MapData* map = mapData.get();
    if (!map) return;
    if (!isCharactersSwapped) {
        map->SwapCharacter();
        isCharactersSwapped = true;
    }
    auto raise = [this](Character* c) {
        if (!c) return;
        const std::string name = c->gameObject()->name();
        // emplace fails for a name already saved, which makes the raise happen once: an order of 3
        // becomes 53 and stays 53 on the next call, with 3 kept as the saved value.
        if (!savedSortingOrders.emplace(name, c->GetSortingOrder()).second) return;
        c->SetSortingOrder(c->GetSortingOrder() + RAISED_SORTING_ORDERS);
    };
    Character* player = map->myPlayer.get();
    raise(player);
    for (const auto& ref : map->myPlayers)
        if (Character* c = ref.get(); c && c != player && c->gameObject()->activeInHierarchy()) raise(c);
    if (player) {
        player->gameObject()->SetActive(true);
        // The player has to leave the map before the map is deactivated below, since a character
        // still under it would disappear with it.
        if (engine::GameObject* parent = defaultMapObject.get()) player->transform()->SetParent(parent->transform(), true);
        player->transform()->setPosition({0.0f, -0.5f, 0.0f});
        // A character scaled to almost nothing would be invisible here, so it gets half its
        // selection scale: 1.2 gives 0.6 on all axes. A scale of 0.1 or more is kept.
        if (player->transform()->localScale().x < 0.1f) {
            const float s = player->characterSelectionScale * 0.5f;
            player->transform()->setLocalScale({s, s, s});
        }
    }
    map->gameObject()->SetActive(false);
    LockFocusCharacter();
}

// ================================================================ pause and focus

void CharacterTestSimulatorGameControllerV2::PauseGame() {
    // A second pause must not overwrite the saved state with PAUSE, or ResumeGame could no longer
    // tell that the play was waiting at a note.
    if (gameState != GameState::PAUSE) stateBeforePause = gameState;
    musicPlayingBeforePause = false;
    gameState = GameState::PAUSE;
    if (MusicController* music = musicController.get()) music->PauseMusic();
}

// Closing a pause does not end a wait. A play paused while waiting goes back to PAUSE_TUTORIAL
// without the base resume, so the note still has to be touched.
void CharacterTestSimulatorGameControllerV2::ResumeGame() {
    if (gameState == GameState::PAUSE_TUTORIAL) return;
    if (stateBeforePause == GameState::PAUSE_TUTORIAL) {
        gameState = GameState::PAUSE_TUTORIAL;
        return;
    }
    GameController::ResumeGame();
}

void CharacterTestSimulatorGameControllerV2::FocusCharacter(Character* character) {
    if (!isFocusDisabled) GameController::FocusCharacter(character);
}

// ================================================================ touches

void CharacterTestSimulatorGameControllerV2::MissPressButton(int lane, bool rising) { PlayTouchAnim(lane, rising); }

void CharacterTestSimulatorGameControllerV2::TruePressButton(bool opponent) {
    if (!opponent) engine::Haptics::Play(engine::HapticType::MediumImpact);
    focusTimer = 0.0f;
}

TextScoreBonusEffect* CharacterTestSimulatorGameControllerV2::ShowScoreBonusText() {
    TextScoreBonusEffect* text = GameController::ShowScoreBonusText();
    // Moved to the parent that stays active, because a text under the hidden map would not show.
    if (text)
        if (engine::GameObject* parent = defaultMapObject.get()) text->transform()->SetParent(parent->transform(), true);
    return text;
}

void CharacterTestSimulatorGameControllerV2::SetVocalVolume(float volume) {
    MusicController* music = musicController.get();
    if (MusicPlayer* player = music ? music->musicPlayer.get() : nullptr) player->SetVolume(true, volume);
}

// Player notes open the vocal track and opponent notes close it. A player note at 10.0 with length
// 1.5 sets voiceEndTime to 11.5; an opponent note at 12.0 is then 0.5 past it and mutes only if
// that exceeds CHARACTER_TEST_TIME_OFFSET. A missing or negative length counts as 0.
void CharacterTestSimulatorGameControllerV2::HandleTouchSuccessNote(BoxBase* box) {
    if (!box) return;
    const float length = box->boxBaseData ? box->boxBaseData->length : 0.0f;
    if (!box->isOpponent) {
        voiceEndTime = box->noteStartTime + std::max(0.0f, length);
        ++voicesSounded;
        SetVocalVolume(1.0f);
    } else if (box->noteStartTime - voiceEndTime > GameSettings::CHARACTER_TEST_TIME_OFFSET) {
        SetVocalVolume(0.0f);
    }
}

std::vector<BoxBase*> CharacterTestSimulatorGameControllerV2::FindBoxesAtPoint(bool longOnly, bool touched,
                                                                                 int touchIndex) {
    std::vector<BoxBase*> found;
    // An index of -1 marks a box no finger holds. A box held by finger 0 is offered to finger 0
    // alone.
    const auto indexFits = [touchIndex](const BoxBase* box) {
        return box->touchIndex == -1 || box->touchIndex == touchIndex;
    };
    const auto take = [&](SceneObjectPool& pool, auto fits) {
        for (const auto& ref : pool.activeObjects())
            if (engine::GameObject* object = ref.get(); object && object->activeInHierarchy())
                if (auto* box = object->GetComponent<BoxBase>(); box && fits(box)) found.push_back(box);
    };
    const auto plainFits = [&](const BoxBase* box) {
        return !box->isOpponent && box->isTouched == touched && indexFits(box);
    };
    if (!longOnly) {
        if (boxSquarePool) take(*boxSquarePool, plainFits);
        for (auto& [key, pool] : specialBoxPoolHash) take(pool, plainFits);
    }
    // Long boxes are filtered differently: with touched false, one already touched is still
    // returned until its touch has ended.
    if (boxSquareLongPool)
        take(*boxSquareLongPool, [&](const BoxBase* box) {
            return !box->isOpponent && (!touched || box->isTouched) && !box->isTouchEnded && indexFits(box);
        });
    // Puts boxes from different pools into one order, so that front() is the lowest id; equal ids
    // keep the order plain, tagged, long.
    std::stable_sort(found.begin(), found.end(), [](const BoxBase* a, const BoxBase* b) { return a->boxID < b->boxID; });
    return found;
}

// With the clock at 9.5 and a note at 12.0, a lead below 2.5 sets the music to 12.0 and lengthens
// the lead-in by the same 2.5 seconds. A note exactly at the lead does not jump. The old time must
// be read before the music is moved, as the difference depends on it.
void CharacterTestSimulatorGameControllerV2::JumpToEarlyNote(BoxBase* box) {
    MusicController* music = musicController.get();
    if (!box || !music) return;
    const double before = music->GetCurrentTimePlayAsDouble();
    const double start = static_cast<double>(box->noteStartTime);
    if (!(before < start - static_cast<double>(GameSettings::CHARACTER_TEST_EARLY_TAP_LEAD))) return;
    ++jumps;
    music->SetTimePlayMusic(static_cast<float>(start));
    SetLeadInTime(LeadInSeconds() + (start - before));
}

void CharacterTestSimulatorGameControllerV2::HandleBoxTouch(BoxBase* box, int touchIndex, engine::Vector3 point,
                                                            engine::Vector2 touchPoint) {
    GameController::HandleBoxTouch(box, touchIndex, point, touchPoint);
    if (gameState == GameState::PAUSE_TUTORIAL) ResumeTutorial();
}

// The touch position plays no part in choosing the box, and a press that finds none changes
// nothing. The jump comes last, when HandleBoxTouch has already ended a wait.
void CharacterTestSimulatorGameControllerV2::PressFirstBox(int touchIndex, bool setIndex, engine::Vector2 point) {
    const std::vector<BoxBase*> found = FindBoxesAtPoint(false, false, touchIndex);
    if (found.empty()) return;
    BoxBase* box = found.front();
    HandleBoxTouch(box, touchIndex, boxesContainerPosition, point);
    touchedBoxObjects.emplace_back(box->gameObject());
    if (setIndex) box->touchIndex = touchIndex;
    JumpToEarlyNote(box);
}

void CharacterTestSimulatorGameControllerV2::HandleTouch() {
    if (chartest::BotPlay()) {
        // The bot acts only during a wait and touches one box per call. It calls touchedBox
        // directly, not HandleBoxTouch, so it must end the wait itself. If a second note is also
        // over the line, the check below starts a new wait for it.
        if (gameState == GameState::PAUSE_TUTORIAL)
            for (BoxBase* box : FindBoxesAtPoint(false, false, -1)) {
                if (!IsBoxOverLine(box, GameSettings::CHARACTER_TEST_LINE_OFFSET)) continue;
                box->touchedBox(0.0f, box->transform()->localPosition().y);
                ResumeTutorial();
                break;
            }
        PauseWhenBoxOverLine();
        return;
    }
    engine::Camera* camera = mainCamera ? mainCamera.get() : engine::Camera::main();
    auto toWorld = [camera](engine::Vector2 screen) {
        const engine::Vector3 w = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f})
                                         : engine::Vector3{screen.x, screen.y, 0};
        return engine::Vector2{w.x, w.y};
    };
    chartest::FollowPointersAnywhere(*this, [this, &toWorld](int finger, bool keepsFinger, engine::Vector2 at) {
        PressFirstBox(finger, keepsFinger, toWorld(at));
    });
    // Checked after the presses, so that a note touched in this call no longer stops the play.
    PauseWhenBoxOverLine();
}

void CharacterTestSimulatorGameControllerV2::PauseWhenBoxOverLine() {
    // Leaving early during a wait also protects waitStartedAt_, which would otherwise be renewed
    // on later calls.
    if (gameState == GameState::PREPARING || gameState == GameState::PAUSE || gameState == GameState::PAUSE_TUTORIAL)
        return;
    for (BoxBase* box : BoxesInPools()) {
        if (box->isOpponent || box->isTouched || !IsBoxOverLine(box, GameSettings::CHARACTER_TEST_LINE_OFFSET)) continue;
        // Both values are stored before PauseTutorial, because SongClock reads them once the state
        // is PAUSE_TUTORIAL.
        waitingArrival_ = box->noteStartTime + GetNoteTimeOffset();
        waitStartedAt_ = engine::Time::timeAsDouble();
        PauseTutorial();
        return;
    }
}

double CharacterTestSimulatorGameControllerV2::SongClock() const {
    const double clock = GameController::SongClock();
    if (gameState != GameState::PAUSE_TUTORIAL) return clock;
    return chartest::ClockWhileWaiting(clock, static_cast<double>(waitingArrival_), waitStartedAt_);
}

// ================================================================ end

int CharacterTestSimulatorGameControllerV2::ComputeCoinBonus(PlayOutcome outcome) {
    return chartest::TestCoinBonus(outcome);
}

// The base routine is not called; this mode leaves for its own song list scene.
engine::Routine CharacterTestSimulatorGameControllerV2::ShowAdThenContinueRoutine() {
    return chartest::LeaveForSongList(SceneController::SCENE_LEVEL_SELECT_CHARACTER_TEST_V2());
}
