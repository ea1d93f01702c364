// The play loop of the game controller: the per-frame step (clocks, spawning, scrolling, the end
// of the song), the spawn rules that turn chart notes into tiles, the layout of the tiles in the
// box container, the pools, the speed operations and the geometric tests the tiles use to
// reach, pass and leave the perfect line.
//
// Geometry in one line: a falling tile's local y in the container is fixed when it spawns,
// (o + start) * boxSpeed + the anchor's local y with o = GetSpawnTimeOffset, and the container
// sits at -leadInTime * boxSpeed, so the tile's world y is
//   anchor - boxSpeed * (music time - start - L + timeMoving)
// and it reaches the perfect line (timeMoving * boxSpeed below the anchor) at music time
// start + L. Any speed change lays every tile out again with the same formula, so arrival
// times never change with the speed.
//
// The lead-in and the container are not advanced by the frame's time: each frame they are
// taken from the clocks in double precision (the song time while the music runs, the game
// clock before it starts), so a 40-minute chart at 30 fps puts its tiles where the same chart
// at 1000 fps does, and a frame of 0 s or a stalled frame of seconds leaves them where the
// music is.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"
#include "frame/core/BoostState.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/ui/SettingController.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/judging/Judging.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/notes/NoteEvents.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "songs/MusicPlayer.h"
#include "songs/NoteMappingData.h"
#include "songs/NoteEventType.h"

namespace {

// Streams print 2.5 as "2.5", where std::to_string would give "2.500000". A NaN or infinity also
// prints as text, which the refusal warnings below depend on.
std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The stage's tuning for the difficulty of the play asks for at least this many times the base
// speed; 0 or less asks for nothing.
float StageMinSpeed(const GameController& game) {
    MapData* map = game.mapData.get();
    // With no stage loaded this is 0, which GetStartSpeed reads as no lower limit.
    return map ? map->mapDataConfigV2.GetConfigForDifficulty().minSpeed : 0.0f;
}

// Whether the stage shows the opponent's notes at all.
bool StageShowsOpNotes(const GameController& game) {
    const MapData* map = game.mapData.get();
    return !map || map->isShowOpNote;
}

// Whether the play's music source is playing now.
bool MusicRuns(MusicController* music) { return music && music->IsMusicRunning(); }

constexpr engine::Vector3 kDown{0.0f, -1.0f, 0.0f};

}  // namespace

// ================================================================ the per-frame step

void GameController::Update() {
    // The state is read once because EndSong can change it during the frame; the check after the
    // focus switch reads it again for that reason.
    const GameState atStart = gameState;
    if (atStart == GameState::PLAYING) {
        if (engine::Transform* tap = tTapArea.get()) tTapAreaPosition = tap->position();
        if (engine::Transform* tap = tTapArea2.get()) tTapArea2Position = tap->position();
        const float dt = engine::Time::deltaTime();
        // Runs down only while PLAYING, so after a pause it still holds the part of the lead-in
        // that a resume has to wait out.
        leadInTimeLeft -= dt;
        currentTimeMusic += dt;
        focusTimer += dt;
        // The countdown sets currentTimeMusic to exactly timeWaitBeforStart when play begins, so
        // the first frame with a time step above 0 gets through this test.
        if (currentTimeMusic > static_cast<float>(timeWaitBeforStart)) {
            // The order matters: the spawn clock is derived from the lead-in, new tiles are placed
            // from both, and the container is then set from the same lead-in. Moving a step would
            // put new tiles a frame away from those already falling.
            TakeLeadInFromClocks();
            TakeSpawnClock();
            SpawnDueNotes();
            ScrollBoxContainer();
            MusicController* music = musicController.get();
            if (music && music->CheckEndSong()) EndSong();
        } else {
            // Dropping the anchor means the lead-in continues from its present value later,
            // without counting the time spent waiting here.
            leadInAnchored_ = false;
        }
        if (focusTimer > focusSwitchInterval) {
            if (MapData* map = mapData.get()) {
                Character* mine = map->myPlayer.get();
                // Switches the focus to the other character: the opponent if the player's own has
                // it, otherwise the player's.
                FocusCharacter(focusedCharacter.get() == mine ? map->opPlayer.get() : mine);
            }
        }
        // If the song has just ended or the state changed in some other way, touches are no longer
        // handled in this frame.
        if (gameState != GameState::PLAYING && gameState != GameState::PAUSE_TUTORIAL) return;
    } else {
        // Time that passes outside PLAYING is no lead-in.
        leadInAnchored_ = false;
        // The tutorial pause is the one state besides PLAYING that still takes touches; clocks,
        // spawning and scrolling stand still in it.
        if (atStart != GameState::PAUSE_TUTORIAL) return;
    }
    if (canTouchedNote) HandleTouch();
}

void GameController::LateUpdate() {
    if (gameState == GameState::PLAYING || gameState == GameState::PAUSE_TUTORIAL) UpdateObjectFocus();
}

void GameController::UpdateObjectFocus() {
    if (!isFocusingObject || !hasFocusOrigin) return;
    engine::Transform* bg = background.get();
    engine::GameObject* focused = focusedObject.get();
    // A duration of exactly -1 has no time limit: the focus then lasts until the object or the
    // background is gone or the flags are cleared elsewhere.
    if (bg && focused && (focusObjectDuration == -1.0f || focusObjectElapsed < focusObjectDuration)) {
        focusObjectElapsed += engine::Time::deltaTime();
        // The background moves against the object's own movement, scaled to the background's size.
        // With a scale of 2, an object that has moved 0.5 to the right shifts the background 1.0
        // to the left of its origin.
        const engine::Vector3 moved = focused->transform()->localPosition() - focusedObjectOriginPosition;
        bg->setPosition(backgroundOriginPosition - moved * bg->localScale().x);
        return;
    }
    // The flags are cleared before the tween starts, so the next frame returns early and doesn't
    // overwrite the background's way back.
    isFocusingObject = false;
    hasFocusOrigin = false;
    focusObjectDuration = -1.0f;
    if (bg) engine::Tweens::Move(bg, backgroundOriginPosition, 0.5f);
}

// ================================================================ spawning

float GameController::NoteTimeOffset() const {
    const MapData* map = mapData.get();
    const float dataOffset = map ? map->DataOffsetTime() : 0.0f;
    // The stage's offset is in milliseconds and the other two terms are in seconds: a data offset
    // of 250 adds 0.25 s.
    return GameSettings::DELTA_TIME_DEFAULT + GameSettings::DELTA_TIME_PLAY_MUSIC + dataOffset / 1000.0f;
}

// The player's note delay is not added here: the playback clock already takes it out of every
// music time, and adding it again would move the tiles by it twice.
float GameController::GetSpawnTimeOffset() {
    // The clock difference is normally 0, since both clocks come from the same song time. If the
    // lead-in has run to 2.05 s with a timeMoving of 2 and the music still at 0, the spawn clock
    // is 2 and the 0.05 s moves new tiles up to make good the container's extra travel.
    return NoteTimeOffset() + static_cast<float>(LeadInSeconds() - SpawnClockSeconds());
}

// ================================================================ the clocks

double GameController::LeadInSeconds() const {
    // The double is used only while the float is still its rounded copy. If other code has written
    // leadInTime directly, the two differ and the float wins, so such a write takes effect without
    // a call to SetLeadInTime.
    return leadInTime == static_cast<float>(leadInSeconds_) ? leadInSeconds_ : static_cast<double>(leadInTime);
}

double GameController::SpawnClockSeconds() const {
    // Same rule as LeadInSeconds: a directly written spawnClock takes precedence over the stored
    // double.
    return spawnClock == static_cast<float>(spawnClockSeconds_) ? spawnClockSeconds_ : static_cast<double>(spawnClock);
}

void GameController::SetLeadInTime(double seconds) {
    // A NaN or infinity would reach the container's position and every tile offset, so the
    // previous lead-in is kept instead.
    if (!std::isfinite(seconds)) {
        engine::Debug::LogWarning("Lead-in of " + Number(seconds) + " s refused: it is not a number of seconds");
        return;
    }
    leadInSeconds_ = seconds;
    leadInTime = static_cast<float>(seconds);
    // The old anchor would pull the lead-in back to its former course in the next frame, so a new
    // one has to be taken from this value.
    leadInAnchored_ = false;
    PlaceBoxContainer();
}

void GameController::TakeLeadInFromClocks() {
    MusicController* music = musicController.get();
    if (MusicRuns(music)) {
        // Music at 10 s with a timeMoving of 2 gives a lead-in of 12 s. Nothing is summed from
        // frame to frame, so no rounding error builds up.
        leadInSeconds_ = music->GetCurrentTimePlayAsDouble() + static_cast<double>(timeMoving);
        leadInAnchored_ = false;
    } else {
        const double now = engine::Time::timeAsDouble();
        // A lead-in set from elsewhere since the last frame starts a new anchor.
        if (leadInTime != static_cast<float>(leadInSeconds_)) leadInAnchored_ = false;
        // Example: a lead-in of 0, a clock of 100.016 and a frame of 0.016 s put the anchor at
        // 100.0, so this frame yields 0.016. At a clock of 100.032 the next yields 0.032, measured
        // from the anchor and not added to the last result.
        if (!leadInAnchored_) {
            // The first lead-in frame counts its own time, as every later one does.
            leadInAnchorSeconds_ = LeadInSeconds();
            leadInAnchorClock_ = now - static_cast<double>(engine::Time::deltaTime());
            leadInAnchored_ = true;
        }
        leadInSeconds_ = leadInAnchorSeconds_ + (now - leadInAnchorClock_);
    }
    leadInTime = static_cast<float>(leadInSeconds_);
}

void GameController::TakeSpawnClock() {
    const double lead = LeadInSeconds();
    MusicController* music = musicController.get();
    const double tm = static_cast<double>(timeMoving);
    // Until the lead-in reaches timeMoving the music has not reached its start, so the lead-in
    // itself is the clock. After that the clock is the song time plus timeMoving, because a tile
    // has to spawn that long before it reaches the line.
    spawnClockSeconds_ = lead < tm ? lead : (music ? music->GetCurrentTimePlayAsDouble() : 0.0) + tm;
    spawnClock = static_cast<float>(spawnClockSeconds_);
}

void GameController::PlaceBoxContainer() {
    engine::GameObject* container = boxsContainer.get();
    if (!container) return;
    engine::Transform* t = container->transform();
    engine::Vector3 p = t->localPosition();
    // The product is worked out in double and narrowed last, so a long song keeps its precision.
    // The shift is what ResetPools measured to place the container at the world's origin;
    // RelayoutBoxes sets it back to 0.
    p.y = static_cast<float>(-LeadInSeconds() * static_cast<double>(boxSpeed) + containerShift_);
    t->setLocalPosition(p);
    boxesContainerPosition = t->position();
}

// Gives the tile that still shows the last player note recorded for the lane, or null. Callers may
// stretch or compare it, so a tile reused for another note must not be returned.
BoxBase* GameController::LaneLastBox(std::size_t lane) const {
    if (lane >= laneLastBoxes.size()) return nullptr;
    BoxBase* last = laneLastBoxes[lane].get();
    // Boxes are pooled: once this one has left, it may show a note of another lane or time.
    if (!last || !last->gameObject()->activeSelf() || last->isOpponent ||
        last->lane != static_cast<int>(lane) || last->noteStartTime != laneLastNoteTimes[lane])
        return nullptr;
    return last;
}

void GameController::SpawnDueNotes() {
    MusicController* music = musicController.get();
    LevelData* chart = music ? music->levelData.get() : nullptr;
    if (!chart) return;
    // Thinned notes are counted in generatedNoteCount too, so dropping tiles doesn't keep this
    // limit from being reached.
    if (generatedNoteCount >= chart->numNote || !music->CanGenerateNextNote()) return;
    const float offset = NoteTimeOffset();
    // Taking the offset off here matches adding it in SpawnBox: a falling note whose start equals
    // this clock is placed level with its anchor.
    const float clock = spawnClock - offset;
    const MapData* map = mapData.get();
    const NoteMappingData* mapping = map ? map->noteMappingData.get() : nullptr;
    const LevelController* level = LevelController::ins;
    const bool swap = level && level->isSwapCharacter;
    // The loop takes every note that is due, so a stalled frame catches up at once; each tile is
    // still placed by its start time and not by the moment it was made.
    while (BoxBaseData* note = music->GetNextNote(clock)) {
        ++notesHandedOut;
        if (note->isSkip) {
            ++notesSkipped;
            continue;
        }
        // A handler that returns true takes the note over: no tile is made and generatedNoteCount
        // stays as it is.
        if (DispatchNoteEvent(this, NoteEventType::GENERATE_NOTE, note->note_id, note->note_tag, note->mustHitSection))
            continue;
        if (note->note_id < 0) {
            note->note_id = 0;
            continue;
        }
        // Each comparison acts as an exclusive or, so a swap flips the side and two swaps cancel
        // out. The result is written into the note, and the copy SpawnBox makes carries it along.
        note->mustHitSection = note->mustHitSection != swap;
        note->mustHitSection = note->mustHitSection != isDataSwap;
        const bool player = note->mustHitSection;
        float length = note->length;
        if (!std::isfinite(length) || length < 0.0f) {
            engine::Debug::LogWarning("Note at " + Number(note->start_time) + " s has the length " + Number(length) +
                                      "; it counts as 0");
            length = 0.0f;
        }
        const float start = note->start_time;
        // Seconds become units of height: a length of 1.5 s at speed 4 gives 6 units. Short notes
        // never go below the default tile size.
        const float size = std::max(GameSettings::DEFAULT_BOX_SIZE, length * boxSpeed);
        const bool longSize = BoxBase::IsLongNote(size);
        const std::string& tag = note->note_tag;
        // A tagged note is treated as plain when the stage has a mapping but no object for this
        // tag. With no mapping at all, a tagged note stays special.
        const bool plain =
            tag.empty() || (mapping && !mapping->GetNoteObject(note->note_id, tag, player, longSize));
        // Ids wrap over four lanes, so 6 lands in lane 2; negative ids have already been dropped
        // above.
        const int lane = note->note_id % 4;
        if (player) {
            const auto l = static_cast<std::size_t>(lane);
            // The second test drops a note that would end before the lane's last one does. With
            // the last from 10 to 12 s, a 1 s note at 10.5 is dropped since 10.5 < 12 - 1, while a
            // 1 s note at 11.5 passes.
            if (plain && (start - laneLastNoteTimes[l] <= GameSettings::TIME_BEFORE_NOTE_CHECK ||
                          start < laneLastNoteTimes[l] + laneLastNoteLengths[l] - length)) {
                ++generatedNoteCount;
                ++notesThinned;
                continue;
            }
            // Special notes are spaced against the last one with the same tag, plain notes against
            // the last player note in any lane. With a minimum of 0.1 s and a last note at 10.0,
            // one at 10.05 is dropped and one at 10.2 kept.
            bool drop = false;
            if (!plain) {
                auto last = lastSpecialNoteTimes.find(tag);
                drop = last != lastSpecialNoteTimes.end() && start - last->second < minTimeBetweenTwoSpecialNote;
            } else {
                drop = start - lastPlayerNoteTime < minTimeBetweenTwoNote;
            }
            // Two tiles with the same start would lie on top of each other in the lane, so this
            // applies to special notes as well.
            if (BoxBase* last = LaneLastBox(l); last && last->noteStartTime == start) drop = true;
            if (drop) {
                ++generatedNoteCount;
                ++notesThinned;
                continue;
            }
        }
        bool visible = true;
        if (player) {
            const auto l = static_cast<std::size_t>(lane);
            BoxBase* last = LaneLastBox(l);
            // Cuts the earlier long tile to end where the new one begins: starts of 10 and 11 s at
            // speed 4 leave it 4 units. It must run before the lane's records are overwritten
            // below.
            if (last && start < laneLastNoteTimes[l] + laneLastNoteLengths[l] && last->IsLongNote() && longSize)
                last->SetScaleBoxForLongNote((start - last->noteStartTime) * boxSpeed);
            // Set for each player note that gets this far, even if no tile can be made; the
            // opponent's visibility is measured from the end time.
            lastPlayerNoteTime = start;
            lastPlayerNoteEndTime = start + length;
        } else if (!isTwoBrakkanMode) {
            const bool tutorial = songID == Song::TutorialId;
            // A hidden opponent note still gets a tile and a number. It shows only if it starts
            // more than the minimum time after the last player note has ended and the setting, the
            // tutorial rule and the stage all allow it.
            visible = start - lastPlayerNoteEndTime > GameSettings::MIN_TIME_SHOW_OPPONENT_NOTE &&
                      SettingController::isDisplayOpNote() &&
                      (!tutorial || GameSettings::IS_OPPONENT_NOTE_IN_TUTORIAL == 1) && StageShowsOpNotes(*this);
        }
        BoxBase* box = SpawnBox(*note, start, length, size, player, note->note_id, false, visible, tag, note->midi);
        // The lane remembers a note only once its tile exists, so a failed spawn doesn't thin out
        // the notes that follow it.
        if (player && box) {
            const auto l = static_cast<std::size_t>(lane);
            laneLastNoteTimes[l] = start;
            laneLastNoteLengths[l] = length;
            laneLastBoxes[l] = box;
            if (!plain) lastSpecialNoteTimes[tag] = start;
        }
    }
}

// Takes a tile from the pool, places it by the note's start time and links it to the one spawned
// before. Returns null, without counting the note, if no tile can be had.
BoxBase* GameController::SpawnBox(const BoxBaseData& note, float startTime, float length, float boxSize,
                                  bool playerSide, int noteId, bool continuation, bool visible, const std::string& tag,
                                  int midi) {
    engine::GameObject* object = GetBoxObject(boxSize, noteId, tag, playerSide);
    BoxBase* box = object ? object->GetComponent<BoxBase>() : nullptr;
    if (!box) {
        engine::Debug::LogError("GameController: no note tile for the note at " + Number(startTime) + " s");
        return nullptr;
    }
    // The tile owns a copy, so later changes to the chart's note don't reach a tile already on its
    // way.
    box->boxBaseData = std::make_shared<BoxBaseData>(note);
    bool rising = isNoteDownToUp;
    // With player 1 selected, or no level controller, the player's tiles fall and the opponent's
    // rise; with player 1 not selected it is the other way round.
    if (isTwoBrakkanMode) rising = playerSide != (!LevelController::ins || LevelController::ins->isSelectPlayer1);
    box->isNoteDownToUp = rising;
    // The parent has to be set before the position, which is local to the container. Passing false
    // keeps the local transform instead of the world one.
    if (engine::GameObject* container = GetBoxsContainer(rising)) object->transform()->SetParent(container->transform(), false);
    const MapData* map = mapData.get();
    if (const NoteMappingData* mapping = map ? map->noteMappingData.get() : nullptr)
        if (const NoteMappingTemplate* entry = mapping->FindNoteTemplate(noteId, tag, playerSide);
            entry && entry->isShortNoteOnly)
            boxSize = 0.5f;
    // Falling example at speed 5 with a lead-in of 12 and an offset of 0.1: a start of 11.9 gives
    // a local y of 60 plus the anchor's. The container stands at -60, so the tile appears level
    // with the anchor.
    const float o = GetSpawnTimeOffset();
    const bool opponent = !playerSide;
    const auto [lane, anchor] = GetLaneAnchorPosition(noteId, rising, opponent);
    const std::vector<engine::Ref<engine::Transform>>& anchors = GetDefaultBoxPos(rising, opponent);
    // The height comes from the first anchor for every lane, while x and z come from the lane's
    // own. RelayoutBoxes uses the same first anchor, so the two have to change together.
    const float firstY = !anchors.empty() && anchors[0] ? anchors[0]->localPosition().y : 0.0f;
    engine::Vector3 position{anchor.x, 0.0f, anchor.z};
    position.y = rising ? firstY - (o + startTime) * boxSpeed : (o + startTime) * boxSpeed + firstY;
    // A continuation takes the height of the last tile that was not one itself, because only such
    // tiles are stored in lastBoxTransform.
    if (continuation && generatedNoteCount > 0)
        if (engine::Transform* last = lastBoxTransform.get()) position.y = last->localPosition().y;
    // Counted before initBox, so the first tile gets number 1 and the test for the last tile
    // compares like with like.
    ++generatedNoteCount;
    const MusicController* music = musicController.get();
    const LevelData* chart = music ? music->levelData.get() : nullptr;
    // A length of exactly 0 is passed on as the chart's minimum length; the tile's height still
    // follows boxSize.
    const float sounding = length == 0.0f && chart ? static_cast<float>(chart->minLength) : length;
    box->initBox(generatedNoteCount, sounding, position, lane, noteId, opponent, visible, tag, startTime, noteId, midi);
    box->setScaleBox(boxSize);
    box->isLastBox = chart && generatedNoteCount == chart->numNote;
    if (!continuation) {
        lastBoxTransform = box->transform();
        lastBoxScale = box->transform()->localScale();
    }
    if (playerSide && !visible) box->ignoreTouch = true;
    // The links follow spawn order across lanes and sides. They are complete before onBoxSpawned,
    // so listeners can already follow them.
    box->previousBox = lastSpawnedBox;
    if (BoxBase* previous = lastSpawnedBox.get()) previous->nextBox = box;
    lastSpawnedBox = box;
    onBoxSpawned.Invoke(box);
    return box;
}

engine::GameObject* GameController::GetBoxObject(float boxSize, int noteId, const std::string& tag, bool playerSide) {
    const bool longNote = BoxBase::IsLongNote(boxSize);
    SceneObjectPool pool = GetPoolGameObject(tag, longNote);
    // An idle tile is reused first; a new one is made only when the pool has none to give.
    if (engine::GameObject* object = pool.Get()) return object;
    engine::GameObject* source = nullptr;
    const MapData* map = mapData.get();
    if (const NoteMappingData* mapping = map ? map->noteMappingData.get() : nullptr)
        source = mapping->GetNoteObject(noteId, tag, playerSide, longNote);
    // Without a mapped object the plain prefabs serve, and a long note falls back to the square
    // one if no long prefab is set.
    if (!source) source = longNote && boxSquareLongPrefab ? boxSquareLongPrefab.get() : boxSquarePrefab.get();
    engine::GameObject* container = boxsContainer.get();
    if (!source || !container) return nullptr;
    // The pool grows by one tile under the main container; SpawnBox then moves it to the container
    // for its direction.
    pool.AddNew(source, container->transform());
    return pool.Get();
}

std::pair<int, engine::Vector3> GameController::GetLaneAnchorPosition(int noteId, bool rising, bool opponent) {
    // A negative id goes to lane 0 because % would keep the sign. A lane without an anchor still
    // gets its number, with a position of zero.
    const int lane = noteId < 0 ? 0 : noteId % 4;
    const std::vector<engine::Ref<engine::Transform>>& anchors = GetDefaultBoxPos(rising, opponent);
    const auto index = static_cast<std::size_t>(lane);
    if (index < anchors.size() && anchors[index]) return {lane, anchors[index]->localPosition()};
    return {lane, engine::Vector3{}};
}

// ================================================================ pools and layout

SceneObjectPool GameController::GetPoolGameObject(const std::string& tag, bool isLong) {
    // The callback can run after this method has returned, so it holds a Ref and looks the
    // controller up each time instead of keeping a raw pointer.
    engine::Ref<GameController> self(this);
    auto bind = [self](engine::GameObject* object) {
        if (!object) return;
        if (BoxBase* box = object->GetComponent<BoxBase>()) box->SetInfo(self.get());
    };
    if (tag.empty()) {
        std::optional<SceneObjectPool>& pool = isLong ? boxSquareLongPool : boxSquarePool;
        return pool ? *pool : SceneObjectPool(bind);
    }
    // Long and short tiles of a tag need separate pools since their objects can differ: the tag
    // "star" uses the keys "star" and "star-long".
    const std::string key = isLong ? tag + "-long" : tag;
    auto found = specialBoxPoolHash.find(key);
    if (found == specialBoxPoolHash.end()) found = specialBoxPoolHash.emplace(key, SceneObjectPool(bind)).first;
    return found->second;
}

// The pools are handed out by value, and callers return, clear and lay out tiles through them.
// This relies on a copied SceneObjectPool working on the same tiles as the stored one.
std::vector<SceneObjectPool> GameController::AllBoxPools() {
    std::vector<SceneObjectPool> pools;
    if (boxSquarePool) pools.push_back(*boxSquarePool);
    if (boxSquareLongPool) pools.push_back(*boxSquareLongPool);
    for (auto& [key, pool] : specialBoxPoolHash) pools.push_back(pool);
    return pools;
}

void GameController::ScrollBoxContainer() { PlaceBoxContainer(); }

void GameController::RelayoutBoxes() {
    // The spawn clock follows timeMoving, which a speed change has just moved: taken from the
    // frame's step it would be off by the change, and every tile with it.
    if (LeadInSeconds() < static_cast<double>(timeMoving) || musicController) TakeSpawnClock();
    if (engine::GameObject* container = boxsContainer.get()) {
        // With no shift, the next PlaceBoxContainer gives the same height as the line below, so
        // the container doesn't jump on the following scroll.
        containerShift_ = 0.0;
        container->transform()->setLocalPosition(kDown * static_cast<float>(LeadInSeconds() * boxSpeed));
        boxesContainerPosition = container->transform()->position();
    }
    // Must follow TakeSpawnClock. With a distance of 16, speed 4 to 8 cuts timeMoving from 4 to 2.
    // At music 10 the lead-in is still 14 and the clock becomes 12, so with no note offset o is 2.
    // A falling tile starting at 11 moves from 12 to 8 units below the anchor: 4 units left at
    // speed 4, 8 at speed 8, one second either way.
    const float o = GetSpawnTimeOffset();
    for (SceneObjectPool& pool : AllBoxPools()) {
        // Only tiles in use are moved; a pooled one gets its position when SpawnBox next uses it.
        for (const auto& ref : pool.activeObjects()) {
            engine::GameObject* object = ref.get();
            BoxBase* box = object ? object->GetComponent<BoxBase>() : nullptr;
            if (!box) continue;
            const std::vector<engine::Ref<engine::Transform>>& anchors = GetDefaultBoxPos(box->isNoteDownToUp, box->isOpponent);
            const float firstY = !anchors.empty() && anchors[0] ? anchors[0]->localPosition().y : 0.0f;
            engine::Vector3 p = box->transform()->localPosition();
            p.y = box->isNoteDownToUp
                      ? firstY - (o + box->noteStartTime) * boxSpeed - box->sizeY + GameSettings::DEFAULT_BOX_SIZE
                      : (o + box->noteStartTime) * boxSpeed + firstY;
            box->transform()->setLocalPosition(p);
        }
    }
}

void GameController::ResetPools(bool clear) {
    for (SceneObjectPool& pool : AllBoxPools()) {
        if (clear) pool.Clear();
        else pool.ReturnAll();
    }
    currentTimeMusic = 0.0f;
    // Both forms of the lead-in are zeroed together, so LeadInSeconds finds them in agreement.
    leadInTime = 0.0f;
    leadInSeconds_ = 0.0;
    leadInAnchored_ = false;
    boxInScreenCount = boxPassCount = generatedNoteCount = 0;
    if (engine::GameObject* container = boxsContainer.get()) {
        container->transform()->setPosition({0.0f, 0.0f, 0.0f});
        // The container starts at the world's origin: from here it moves with the lead-in.
        containerShift_ = container->transform()->localPosition().y;
        boxesContainerPosition = container->transform()->position();
    }
    touchedBoxObjects.clear();
    // Ten seconds before the song's start is far enough back that the first notes aren't measured
    // against a note that never was.
    lastPlayerNoteTime = lastPlayerNoteEndTime = -10.0f;
    laneLastNoteTimes.fill(-10.0f);
    laneLastNoteLengths.fill(-10.0f);
    lastSpecialNoteTimes.clear();
    laneLastBoxes.fill(engine::Ref<BoxBase>());
    lastSpawnedBox = nullptr;
}

void GameController::ResetPlayStats() {
    // The speed comes first: its relayout sets containerShift_ to 0 and moves the container by the
    // old lead-in. ResetPools then puts the container at the origin and measures the shift afresh,
    // which the reverse order would lose.
    resetSpeed();
    ResetPools(true);
    score = 0;
    judgedNoteCount = 0;
    PlayerProgressStore::IncrementSongPlayCount();
    combo = 0;
    isFocusLocked = false;
    safePositionY = 1000.0f;
    missCount = perfectCount = goodCount = coolCount = badCount = 0;
    maxCombo = 0;
    playedNotes.clear();
    unDyingEndTime = 0.0f;
    const Difficulty difficulty = LevelController::ins ? LevelController::ins->gameDifficultMode : Difficulty::normal;
    ResetHpReduceWhenMissNote(difficulty);
    ResetHPReduceWhenPressWrongNote(difficulty);
    notesHandedOut = notesSkipped = notesThinned = notesHit = notesMissed = 0;
}

void GameController::replay() {
    ResetPlayStats();
    if (MusicController* music = musicController.get()) music->SetCanStartGame(true);
}

// ================================================================ speeds

float GameController::GetStartSpeed() const {
    const MusicController* music = musicController.get();
    const LevelData* chart = music ? music->levelData.get() : nullptr;
    // Example: base 10, chart offset 1, song multiple 1.2 and boost 1 give 13.2. A stage minimum
    // of 1.5 then raises it to 15, as the minimum is a multiple of the base speed and is applied
    // last.
    float speed = baseBoxSpeed + (chart ? chart->offsetSpeed : 0.0f);
    // The song loaded in the music controller takes precedence over the controller's own.
    const Song* playSong = music && music->currentSong ? music->currentSong.get() : song.get();
    if (playSong) {
        const Difficulty difficulty = LevelController::ins ? LevelController::ins->gameDifficultMode : Difficulty::normal;
        speed *= playSong->GetSpeedMultiple(difficulty);
    }
    speed *= BoostState::GetSpeedScoreFactor();
    const float minSpeed = StageMinSpeed(*this);
    if (minSpeed > 0.0f) speed = std::max(speed, minSpeed * baseBoxSpeed);
    // Written as a negated comparison so that a NaN, which fails every comparison, is caught as
    // well.
    if (!(speed > 0.0f) || !std::isfinite(speed)) {
        engine::Debug::LogWarning("Start speed " + Number(speed) + " is not above 0; the base speed " +
                                  Number(baseBoxSpeed) + " is kept");
        return baseBoxSpeed;
    }
    return speed;
}

void GameController::resetSpeed() {
    // A scroll tween still running would write its own speed over this one at its next step.
    engine::Tween::KillById(&boxSpeed);
    const float speed = GetStartSpeed();
    if (speed > 0.0f) {
        boxSpeed = speed;
        // timeMoving must always be set with boxSpeed: it is the travel time to the line, so 20
        // units at speed 5 take 4 s. Changing only one of them would shift the arrival times.
        timeMoving = distanceMoving / boxSpeed;
    }
    RelayoutBoxes();
    const MusicController* music = musicController.get();
    const Song* playSong = music && music->currentSong ? music->currentSong.get() : song.get();
    const Difficulty difficulty = LevelController::ins ? LevelController::ins->gameDifficultMode : Difficulty::normal;
    GameLog::Log("resetSpeed :: " + Number(boxSpeed) + " - timeMoving :: " + Number(timeMoving) +
                 " - distanceMoving :: " + Number(distanceMoving) +
                 "--- speed multiple : " + Number(playSong ? playSong->GetSpeedMultiple(difficulty) : 1.0f));
}

void GameController::ChangeSpeed(float speed) {
    // timeMoving is a division by the speed, so 0 would make it infinite and a negative speed
    // would make it negative. A refused speed leaves both values and the layout untouched.
    if (!(speed > 0.0f) || !std::isfinite(speed)) {
        engine::Debug::LogWarning("Scroll speed " + Number(speed) + " refused: it is not above 0");
        return;
    }
    boxSpeed = speed;
    timeMoving = distanceMoving / speed;
    RelayoutBoxes();
}

// Logs the change and moves the scroll speed to the target linearly over the seconds (at once
// for none), relaying the tiles out at every step; a newer change replaces a running one.
void GameController::TweenScrollSpeed(float target, float seconds) {
    GameLog::Log("Change scroll speed from " + Number(boxSpeed) + " to " + Number(target) + "in " + Number(seconds));
    engine::Tween::KillById(&boxSpeed);
    // No duration means one direct change; the tween below would need a positive time to run over.
    if (seconds <= 0.0f) {
        ChangeSpeed(target);
        return;
    }
    // The tween outlives this call, so its callbacks look the controller up through a Ref and do
    // nothing once it is gone.
    engine::Ref<GameController> self(this);
    engine::Tween::To(
        [self] {
            const GameController* g = self.get();
            return g ? g->boxSpeed : 0.0f;
        },
        [self](float v) {
            if (GameController* g = self.get()) g->ChangeSpeed(v);
        },
        target, seconds)
        ->SetEase(engine::Ease::Linear)
        ->SetLink(this)
        ->SetId(&boxSpeed);
}

void GameController::ChangeScrollSpeed(float multiplier, float seconds) {
    // The multiplier applies to the start speed, not the current one, so repeated changes don't
    // compound: with a start speed of 10, a factor of 1.2 leads to 12 even from 15.
    TweenScrollSpeed(GetStartSpeed() * multiplier, seconds);
}

// Adds to the speed of this moment; during a running tween that is the value reached so far, not
// its target.
void GameController::AddScrollSpeed(float delta, float seconds) { TweenScrollSpeed(boxSpeed + delta, seconds); }

bool GameController::changeGameSpeed(float factor) {
    // False means nothing was changed, either because the factor isn't above 0 or because it is
    // already in force.
    if (factor <= 0.0f || factor == gameSpeed) return false;
    // The time scale and the music's playback speed get the same factor, so the game clock that
    // drives the lead-in keeps pace with the music that takes over from it.
    engine::Time::setTimeScale(factor);
    gameSpeed = factor;
    if (MusicController* music = musicController.get())
        if (MusicPlayer* player = music->musicPlayer.get()) player->ChangePlaybackSpeed(factor);
    return true;
}

float GameController::MusicLength() const {
    const MusicController* music = musicController.get();
    MusicPlayer* player = music ? music->musicPlayer.get() : nullptr;
    // 0 stands for a length that isn't known; SkipTime and SeekToTime limit a jump only when this
    // is above 0.
    return player ? player->GetLength() : 0.0f;
}

// ================================================================ the perfect line and the lines

float GameController::GetJudgeWindow() const {
    return judging::JudgeWindow(GetSpeedRate(), GameSettings::MAX_MULTI_TOUCH_AREA);
}

bool GameController::IsBoxPassTouchArea(BoxBase* box) {
    if (!box) return false;
    // Judges by the tile's height at the touch, where the line tests below use its present height.
    // Each direction has its own perfect line.
    return judging::PassedTouchArea(BoxYAtTouch(box), judging::PassLength(box->sizeY, GameSettings::DEFAULT_BOX_SIZE),
                                    GetPerfectAreaPosition(box->isNoteDownToUp).y, GetJudgeWindow(),
                                    GameSettings::BOX_TOUCH_OFFSET);
}

bool GameController::IsBoxTouchLine(BoxBase* box) {
    if (!box) return false;
    return judging::NearLine(box->transform()->position().y, GetPerfectAreaPosition(box->isNoteDownToUp).y,
                             GameSettings::BOX_TOUCH_OFFSET);
}

bool GameController::IsBoxOverLine(BoxBase* box, float margin) {
    // With the line at -3 and a margin of 0.5, this holds from -3.5 downwards.
    return box && box->transform()->position().y <= GetPerfectAreaPosition(box->isNoteDownToUp).y - margin;
}

bool GameController::isTriggerEnterTop(BoxBase* box) {
    return box && topLinePosition.y >= box->transform()->position().y;
}

bool GameController::isTriggerEnterBottom1(BoxBase* box) {
    return box && bottomLinePosition.y >= box->transform()->position().y;
}

bool GameController::isTriggerExitBottom1(BoxBase* box) {
    // True once the tile is its whole height below the line: with the line at -6 and a tile 2
    // units high, from -8 downwards. isTriggerEnterBottom1 already holds at -6.
    return box && box->sizeY <= bottomLinePosition.y - box->transform()->position().y;
}

bool GameController::isTriggerPerfect(BoxBase* box) {
    // The result stays true on later calls for as long as the tile is past the line; only the
    // event below is limited to the first time.
    if (!box || !judging::ReachedLine(box->transform()->position().y, GetPerfectAreaPosition(box->isNoteDownToUp).y))
        return false;
    // The line is reached once per use of the tile.
    if (!box->isTriggerPerfect) OnBoxTriggerPrefectLine(box);
    return true;
}

void GameController::OnBoxTriggerPrefectLine(BoxBase* box) {
    if (!box) return;
    MusicController* music = musicController.get();
    // The volume call needs two untouched tiles in a row, this one and the one spawned just before
    // it, so a single miss or a first tile doesn't trigger it.
    if (!box->isTouched)
        if (BoxBase* previous = box->previousBox.get(); previous && !previous->isTouched)
            if (MusicPlayer* player = music ? music->musicPlayer.get() : nullptr) player->SetVolume(true, 0.0f);
    CheckFocusCharacterChange(box);
    box->OnTriggerPerfect();
    // A note with a bpm of 0 leaves the tempo as it is; only a positive value changes it, at the
    // moment its tile reaches the line.
    if (box->boxBaseData && box->boxBaseData->bpm > 0 && music) music->ChangeBPM(box->boxBaseData->bpm);
}
