/*
 * Runs a play on a simulated clock that stops at the player's notes until they are touched. Start
 * picks the test character; LoadGameRoutine then sets up stage, chart, character, voice and camera
 * in that order, and a missing stage or character goes through LeaveWithError back to the song
 * list. During play HandleTouch turns presses into touches on the lowest waiting note, then lets
 * PauseWhenBoxOverLine stop the play. The state PAUSE_TUTORIAL is the shared sign of that wait,
 * read by the touch, pause and clock methods.
 */
#include "modes/chartest/CharacterTestSimulatorGameController.h"
#include "modes/chartest/SimulatorPointers.h"
#include "modes/chartest/SimulatorSteps.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "frame/analytics/AnalyticsEvents.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneLoading.h"
#include "gameplay/DataTransaction.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/stage/MapData.h"
#include "modes/chartest/CharacterSimulatorMusicController.h"
#include "services/AdsManager.h"
#include "songs/AssetDeliveryDownload.h"
#include "songs/LevelController.h"
#include "songs/LevelData.h"
#include "songs/PianoSoundController.h"
#include "songs/Song.h"

namespace {

std::string SongIndexEvent() {
    const LevelController* level = LevelController::ins;
    return "song_index_" + std::to_string(level ? level->currentSongId : 0);
}

}  // namespace

// Null when the scene runs another kind of music controller, so callers test the result before
// using the clock.
CharacterSimulatorMusicController* CharacterTestSimulatorGameController::SimulatedMusic() const {
    return dynamic_cast<CharacterSimulatorMusicController*>(musicController.get());
}

const std::string& CharacterTestSimulatorGameController::SongListScene() const {
    return SceneController::SCENE_LEVEL_SELECT_CHARACTER_TEST();
}

// ================================================================ the first frame

bool CharacterTestSimulatorGameController::LoadCurrentCharacterData() {
    // Cleared first, so either early return leaves it false, with leaveReason telling Start what
    // to report.
    hasCurrentCharacter = false;
    const std::shared_ptr<CharacterConfig> config = CharacterConfig::Load();
    if (!config) {
        leaveReason = std::string("there is no character test list \"") + CharacterConfig::RESOURCE_PATH + "\"";
        return false;
    }
    const int index = LevelController::ins ? LevelController::ins->currentCharacterIndex : 0;
    const CharacterData* entry = config->At(index);
    if (!entry) {
        leaveReason = "the character test list has no character number " + std::to_string(index) + " (it has " +
                      std::to_string(config->characterData.size()) + ")";
        return false;
    }
    currentCharacter = *entry;
    hasCurrentCharacter = true;
    return true;
}

void CharacterTestSimulatorGameController::Start() {
    if (!LoadCurrentCharacterData()) {
        // Calls the SceneController start in place of GameController's, because the latter would
        // begin loading a play that has no character.
        SceneController::Start();
        LeaveWithError(leaveReason);
        return;
    }
    // The base start lowers the bottom line under auto play and starts loading.
    GameController::Start();
    AnalyticsEvents::Instance().CustomGameEvents->OnLevelStart(SongIndexEvent());
}

void CharacterTestSimulatorGameController::LeaveWithError(const std::string& reason) {
    leaveReason = reason;
    engine::Debug::LogError("character test: " + reason + "; back to the song list");
    if (SceneLoading* loading = SceneLoading::Current()) loading->EndLoading();
    chartest::LoadSceneIfKnown(SongListScene());
}

// ================================================================ loading

engine::Routine CharacterTestSimulatorGameController::LoadGameRoutine(std::shared_ptr<Song> playSong) {
    // Stays false on both early exits and turns true only on the last line, after the set-up
    // steps.
    isGameLoaded = false;
    LevelController* level = LevelController::ins;
    // 0: the stage: the scene's own, else the song's.
    if (!mapData && playSong) {
        // Suspends while the stage is checked and downloaded. If no template comes back, mapData
        // stays empty and the check below leaves the play.
        co_yield AssetDeliveryDownload::Instance()->CheckAndDownloadMap(playSong, false, false);
        if (const auto stageTemplate = AssetDeliveryDownload::Instance()->GetMap(*playSong)) {
            engine::GameObject* stage = engine::Instantiate(*stageTemplate);
            MapData* map = stage ? stage->GetComponent<MapData>() : nullptr;
            if (!map && stage) map = stage->GetComponentInChildren<MapData>(true);
            mapData = map;
        }
    }
    MapData* map = mapData.get();
    if (!map || !map->myPlayer) {
        LeaveWithError("the song '" + engine::Debug::Printable(playSong ? playSong->id : std::string()) +
                       "' has no stage with a player character");
        co_return;
    }
    if (engine::Transform* bg = background.get()) map->transform()->SetParent(bg, false);
    map->gameObject()->SetActive(true);
    // 1: the judgement text.
    if (!map->textScoreBonusEffect) map->textScoreBonusEffect = defaultTextScoreBonusEffect;
    if (TextScoreBonusEffect* text = map->textScoreBonusEffect.get()) {
        scoreTextPosition = text->transform()->position();
        scoreTextScale = text->transform()->localScale();
    }
    // 2: the chart and the simulated clock; the game may start once loading has ended.
    MusicController* music = musicController.get();
    if (music) {
        music->listTick.push_back(gameObject());
        // Init goes first, as LoadMusic is given currentSong and relies on the game handed to
        // Init. With the simulated music, LoadMusic calls startGame(1) before it returns, so the
        // game is told to start while the rest of loading is still to come.
        music->Init(playSong, this);
        music->LoadMusic(music->currentSong);
    }
    // 3
    const int tempo = music ? (music->levelData ? music->levelData->bpm : music->bpm) : 0;
    // Seconds per focus switch: beats times 60 over tempo, so at 120 bpm each beat adds 0.5 s. The
    // test on tempo avoids dividing by zero and keeps the old interval when no tempo is known.
    if (tempo > 0) focusSwitchInterval = GameSettings::NUM_BEAT_FOCUS_CHARACTER * 60.0f / tempo;
    ResetPlayStats();
    // 4: the test character takes over the stage's player.
    const std::string objectName = TEST_CHARACTER_FOLDER + currentCharacter.characterID;
    const auto prefab = engine::Resources::TryLoad<engine::Prefab>(objectName);
    engine::GameObject* copy = prefab ? engine::Instantiate(*prefab) : nullptr;
    Character* loaded = copy ? copy->GetComponent<Character>() : nullptr;
    if (!loaded && copy) loaded = copy->GetComponentInChildren<Character>(true);
    if (!loaded) {
        if (copy) engine::Object::Destroy(copy);
        LeaveWithError("there is no test character \"" + engine::Debug::Printable(objectName) + "\"");
        co_return;
    }
    Character* player = map->myPlayer.get();
    // The stage's player object stays in play and takes on the loaded character; the copy is only
    // the source, so it is switched off and destroyed after this call, not before.
    map->ChangeCharacterInfo(player, loaded, CharacterRole::Hero);
    copy->SetActive(false);
    engine::Object::Destroy(copy);
    player->gameObject()->SetActive(true);
    // 5: its voice. Every test play starts from empty instruments and offsets: the voice
    // player outlives the scene, and a play must not sound the character before.
    {
        PianoSoundController* piano = PianoSoundController::Instance();
        piano->customInstruments.clear();
        piano->InstOffsets = piano->defaultInstOffsets;
    }
    // A sound font takes precedence over the separate voice clips, and customInstruments then
    // stays empty as cleared above. The check is on the stage's player, not on the copy, so it has
    // to follow ChangeCharacterInfo.
    if (player->SoundFontClip) SetupVoiceSoundFont(player);
    else if (playSong) SetupVoiceInstruments(*playSong);
    // 6
    if (level) level->isSwapCharacter = false;
    co_yield SetupNoteSkinRoutine();
    co_yield LoadTouchEffectRoutine();
    AddTick(mapData.get());
    co_yield LoadComboTextRoutine(mapData.get());
    // 7: the camera keeps the design width on narrow screens.
    map = mapData.get();
    engine::Camera* camera = mainCamera ? mainCamera.get() : engine::Camera::main();
    const float before = camera ? camera->orthographicSize : mainCameraSize;
    if (camera) {
        const float aspect = camera->aspect() > 0.0f ? camera->aspect() : GameSettings::MIN_CAMERA_ASPECT;
        // Screens at or above the minimum aspect share one size; narrower ones get a larger one.
        // At half the minimum aspect the size doubles, and since the visible width is proportional
        // to size times aspect, the width stays the same.
        camera->orthographicSize = GameSettings::DEFAULT_CAMERA_WIDTH / std::min(aspect, GameSettings::MIN_CAMERA_ASPECT);
        mainCameraSize = camera->orthographicSize;
        // The stage's camera frames the stage as the main camera frames the play.
        if (engine::Camera* stageCamera = mapCamera.get(); stageCamera && stageCamera != camera) {
            stageCamera->orthographicSize = mainCameraSize;
            defaultMapCameraSize = mainCameraSize;
        }
    }
    if (map) {
        defaultMapScale = map->transform()->localScale();
        mapZoomScale = defaultMapScale.x;
    }
    tapAreaPositionY = CalculateTapAreaPositionY();
    OnScreenSizeChanged(before, mainCameraSize);
    SetMapLayer();
    ComputeDistanceMoving();
    resetSpeed();
    PreparePools();
    if (SceneLoading* loading = SceneLoading::Current()) loading->EndLoading();
    // 8
    if (!map || map->listStartAnimation.empty()) {
        // Without intro animations the play begins here, within the loading routine; otherwise
        // PlayIntroAnimationsRoutine runs as its own coroutine and loading finishes without
        // waiting for it.
        BeginPlayAfterIntro();
    } else {
        isAnimationDone = false;
        startAnimations = map->listStartAnimation;
        playingAnimations = startAnimations;
        animationRoutine = StartCoroutine(PlayIntroAnimationsRoutine());
    }
    // 9
    if (level) {
        level->mapPreload = nullptr;
        level->mapPreloadId.clear();
    }
    ApplyDifficultyConfig(level ? level->gameDifficultMode : Difficulty::normal);
    if (GameUI* ui = gameUI.get()) ui->UpdateScoreInfo();
    isGameLoaded = true;
}

void CharacterTestSimulatorGameController::SetupVoiceSoundFont(Character* stageCharacter) {
    if (!stageCharacter) return;
    character = stageCharacter;
    MusicController* music = musicController.get();
    LevelData* chart = music ? music->levelData.get() : nullptr;
    if (!chart) return;
    chart->CaculateMidi();
    stageCharacter->InitSoundFont(*chart, true);
}

// Adds one instrument per voice, in order, since OnTouchedBox uses the note's lane as the index.
// An empty clip is replaced by Instrument1 rather than skipped: voices A, empty, C become A,
// Instrument1, C, and lane 2 still gets C.
void CharacterTestSimulatorGameController::SetupVoiceInstruments(const Song& playSong) {
    PianoSoundController* piano = PianoSoundController::Instance();
    // Appended: the list is emptied when the play loads.
    for (const auto& clip : currentCharacter.voices) piano->customInstruments.push_back(clip ? clip : piano->Instrument1);
    piano->SetInstOffsets(currentCharacter.GetInstOffsets(playSong.id));
}

void CharacterTestSimulatorGameController::AddTick(MapData* map) {
    MusicController* ticker = musicController.get();
    if (!map || !ticker) return;
    if (Character* me = map->myPlayer.get()) ticker->Add(me->gameObject());
    ticker->Add(map->gameObject());
    ticker->AddRange(map->listTick);
}

// ================================================================ touches

std::vector<BoxBase*> CharacterTestSimulatorGameController::FindBoxesAtPoint(bool longOnly, bool touched,
                                                                               int touchIndex) {
    std::vector<BoxBase*> found;
    const auto indexFits = [touchIndex](const BoxBase* box) {
        // -1 marks a note that no finger has claimed. A caller that passes -1 itself, as the bot
        // does, therefore finds unclaimed notes only.
        return box->touchIndex == -1 || box->touchIndex == touchIndex;
    };
    const auto plainFits = [&](const BoxBase* box) {
        return !box->isOpponent && box->isTouched == touched && indexFits(box);
    };
    const auto take = [&](SceneObjectPool& pool, auto fits) {
        for (const auto& ref : pool.activeObjects())
            if (engine::GameObject* object = ref.get(); object && object->activeInHierarchy())
                if (auto* box = object->GetComponent<BoxBase>(); box && fits(box)) found.push_back(box);
    };
    if (!longOnly && boxSquarePool) take(*boxSquarePool, plainFits);
    // With longOnly set, a special pool is searched only if its key contains the word long.
    for (auto& [key, pool] : specialBoxPoolHash)
        if (!longOnly || key.find("long") != std::string::npos) take(pool, plainFits);
    // Long notes follow a looser rule: with touched false, notes already being held are returned
    // as well, until their touch has ended; with touched true, only touched ones are.
    if (boxSquareLongPool)
        take(*boxSquareLongPool, [&](const BoxBase* box) {
            return !box->isOpponent && (!touched || box->isTouched) && !box->isTouchEnded && indexFits(box);
        });
    // Sorting by address brings equal pointers together, which unique needs in order to remove
    // them.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    // Lowest y first, then lower boxID: notes 7, 9 and 4 at y 3, 1 and 1 come out as 4, 9, 7. The
    // id makes the choice between notes at equal height independent of memory addresses.
    std::stable_sort(found.begin(), found.end(), [](const BoxBase* a, const BoxBase* b) {
        const float ya = a->transform()->localPosition().y, yb = b->transform()->localPosition().y;
        if (ya != yb) return ya < yb;
        return a->boxID < b->boxID;
    });
    return found;
}

void CharacterTestSimulatorGameController::JumpToEarlyNote(BoxBase* box) {
    CharacterSimulatorMusicController* music = SimulatedMusic();
    if (!box || !music) return;
    const double start = static_cast<double>(box->noteStartTime);
    // This method only moves the clock forward; the negated test also returns for a NaN start
    // time.
    if (!(music->simulatedTime < start)) return;
    // A note that has not reached the pause line yet was still on its way.
    if (!IsBoxOverLine(box, pauseLineOffset)) ++jumps;
    // With the clock at 4.2 and a note at 5.0, the clock becomes 5.0 and the lead-in 5.0 plus
    // timeMoving. Both have to move together to keep the notes in step with the clock.
    music->simulatedTime = start;
    // This mode's tiles have no spawn offset: at this lead-in the note stands on the line.
    SetLeadInTime(start + static_cast<double>(timeMoving));
}

void CharacterTestSimulatorGameController::HandleBoxTouch(BoxBase* box, int /*touchIndex*/, engine::Vector3 /*point*/,
                                                          engine::Vector2 /*touchPoint*/) {
    if (!box) return;
    if (!box->isOpponent) {
        // The line depends on the direction the note travels. The distance is line minus note, so
        // it is positive while the note is below the line.
        const float line = GetPerfectAreaPosition(box->isNoteDownToUp).y;
        box->touchedBox(line - box->transform()->position().y, box->transform()->localPosition().y);
    }
    holdingBoxObject = box->gameObject();
    if (gameState == GameState::PAUSE_TUTORIAL) ResumeTutorial();
}

void CharacterTestSimulatorGameController::PressFirstBox(int touchIndex, bool setIndex) {
    const std::vector<BoxBase*> found = FindBoxesAtPoint(false, false, touchIndex);
    if (found.empty()) return;
    BoxBase* box = found.front();
    if (playResult) playResult->AddPressedLane(box->lane);
    // Touch first, jump last: HandleBoxTouch measures the distance at the note's present position
    // and ends a wait, and only then does JumpToEarlyNote move the clock.
    HandleBoxTouch(box, touchIndex, {}, {});
    touchedBoxObjects.emplace_back(box->gameObject());
    // Ties the note to this finger, so that indexFits in FindBoxesAtPoint turns away other fingers
    // from now on.
    if (setIndex) box->touchIndex = touchIndex;
    JumpToEarlyNote(box);
}

void CharacterTestSimulatorGameController::HandleTouch() {
    if (chartest::BotPlay()) {
        // The bot touches the note the play waits at, and the next waiting one a frame later.
        if (gameState == GameState::PAUSE_TUTORIAL) {
            for (BoxBase* box : FindBoxesAtPoint(false, false, -1)) {
                if (!IsBoxOverLine(box, pauseLineOffset)) continue;
                HandleBoxTouch(box, 0, {}, {});
                break;
            }
        }
        PauseWhenBoxOverLine();
        return;
    }
    // The position is ignored: a press anywhere goes to the lowest note that fits the finger.
    chartest::FollowPointersAnywhere(*this, [this](int finger, bool keepsFinger, engine::Vector2) {
        PressFirstBox(finger, keepsFinger);
    });
    // Checked after the presses, so a note pressed in this frame gets its touch before it can stop
    // the play.
    PauseWhenBoxOverLine();
}

// While the play already waits, the early return keeps the recorded note time and wait start from
// being overwritten on each call.
void CharacterTestSimulatorGameController::PauseWhenBoxOverLine() {
    if (gameState == GameState::PREPARING || gameState == GameState::PAUSE || gameState == GameState::PAUSE_TUTORIAL)
        return;
    const auto waits = [this](SceneObjectPool& pool) {
        for (const auto& ref : pool.activeObjects()) {
            engine::GameObject* object = ref.get();
            BoxBase* box = object && object->activeInHierarchy() ? object->GetComponent<BoxBase>() : nullptr;
            if (!box || box->isOpponent || box->isTouched || !IsBoxOverLine(box, pauseLineOffset)) continue;
            // Recorded before PauseTutorial, because SongClock uses both values as soon as the
            // state is PAUSE_TUTORIAL.
            waitingNoteTime_ = box->noteStartTime;
            waitStartedAt_ = engine::Time::timeAsDouble();
            PauseTutorial();
            return true;
        }
        return false;
    };
    if (boxSquarePool && waits(*boxSquarePool)) return;
    if (boxSquareLongPool) waits(*boxSquareLongPool);
}

// Outside a wait this is the simulated time, or 0 without simulated music. During a wait the
// helper also gets the waiting note's time and the moment the wait began in engine time.
double CharacterTestSimulatorGameController::SongClock() const {
    CharacterSimulatorMusicController* music = SimulatedMusic();
    const double clock = music ? music->simulatedTime : 0.0;
    if (gameState != GameState::PAUSE_TUTORIAL) return clock;
    return chartest::ClockWhileWaiting(clock, static_cast<double>(waitingNoteTime_), waitStartedAt_);
}

void CharacterTestSimulatorGameController::OnTouchedBox(BoxBase* box) {
    GameController::OnTouchedBox(box);
    if (!box || box->isOpponent || !box->boxBaseData) return;
    PianoSoundController* piano = PianoSoundController::Instance();
    Character* singer = character.get();
    bool sounds = false;
    if (singer && singer->IsVoiceEnabled()) {
        sounds = true;
    } else {
        const auto lane = static_cast<std::size_t>(box->lane);
        // The test for a lane of at least 0 guards the cast above, as a negative lane would turn
        // into a huge index; a lane beyond the list or with an empty entry counts as silent. Only
        // the counter depends on this, as PlaySound is called either way.
        sounds = box->lane >= 0 && lane < piano->customInstruments.size() && piano->customInstruments[lane];
    }
    if (sounds) ++voicesSounded;
    piano->PlaySound(*box->boxBaseData, singer, box->lane);
}

// ================================================================ misses, pause, end

void CharacterTestSimulatorGameController::MissNote(int /*lane*/, int /*damage*/, const std::string& /*tag*/) {
    // The arguments are not used: a miss costs the combo and stops the play, and no damage is
    // applied here.
    combo = 0;
    PauseTutorial();
}

void CharacterTestSimulatorGameController::PauseGame() {
    // A pause taken while the play waits comes back to waiting.
    if (gameState == GameState::PAUSE_TUTORIAL) {
        stateBeforePause = GameState::PAUSE_TUTORIAL;
        musicPlayingBeforePause = false;
        gameState = GameState::PAUSE;
    }
    GameController::PauseGame();
    PianoSoundController::Instance()->StopSound();
}

int CharacterTestSimulatorGameController::ComputeCoinBonus(PlayOutcome outcome) {
    return chartest::TestCoinBonus(outcome);
}

void CharacterTestSimulatorGameController::NextLevel() {
    gameState = GameState::PRE_GAME_OVER;
    AnalyticsEvents::Instance().CustomGameEvents->OnLevelComplete(SongIndexEvent(), score);
    GoToHome();
}

// Not a coroutine itself: it hands the caller the routine that LeaveForSongList makes, aimed at
// the same scene LeaveWithError goes to.
engine::Routine CharacterTestSimulatorGameController::ShowAdThenContinueRoutine() {
    return chartest::LeaveForSongList(SongListScene());
}

void CharacterTestSimulatorGameController::OnDestroy() {
    GameController::OnDestroy();
    // Found, not made: at the end of the run the player may be gone already.
    if (PianoSoundController* piano = engine::FindObjectOfType<PianoSoundController>()) {
        // The voice player outlives this scene, so its coroutines and sound are stopped here, or
        // they could carry on into the next one.
        piano->StopAllCoroutines();
        piano->StopSound();
    }
}
