/*
 * Adapts the base game controller to the ball-hopping mode, mostly by running the base step and
 * then adjusting the map, ball, music or damage. After loading, Update asks the music controller
 * for the opponent tile due at the current play time, makes the opponent sing it and lets the tile
 * decide the focus. Focusing moves the background rather than a camera, so the chosen character
 * slides to the centre. The ball and the music controller are looked up on each use and may be
 * null, which callers must check.
 */
#include "modes/hopping/TarnwickGameController.h"

#include <algorithm>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VideoPlayer.h"
#include "engine/scene/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/core/BoostState.h"
#include "frame/core/DNBSettings.h"
#include "services/AssetLoader.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/ui/TextScoreBonusEffect.h"
#include "gameplay/TimeMusicTrigger.h"
#include "gameplay/assists/LuckyItemManager.h"
#include "gameplay/assists/PreGameOverController.h"
#include "gameplay/cosmetics/SelectedNoteResource.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/notes/NoteSpriteList.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/MapData.h"
#include "modes/hopping/Player.h"
#include "modes/hopping/TarnwickGameManager.h"
#include "modes/hopping/TarnwickLevelData.h"
#include "modes/hopping/TarnwickMusicController.h"
#include "services/AdsManager.h"
#include "songs/DataEventHandler.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

namespace Tarnwick {

namespace {

// The key and default of the note skin in use.
constexpr const char* kNoteSkinKey = "NOTE-InUseCharacter";
constexpr const char* kDefaultNoteSkin = "default-note";
constexpr const char* kVideoLayer = "LuckyStar";
constexpr float kFocusTweenSeconds = 0.5f;
constexpr float kMapScale = 1.3f;

void LoadSceneOrModeSelect(const std::string& scene) {
    // The mode's own song screen when this build has it, else the mode select its songs
    // are chosen on.
    const std::string& target =
        engine::SceneManager::HasScene(scene) ? scene : SceneController::SCENE_MODE_SELECT();
    // The log names the scene asked for, even though the mode select was also tried and not found.
    if (engine::SceneManager::HasScene(target)) engine::SceneManager::LoadScene(target);
    else engine::Debug::LogError("TarnwickGameController: the scene '" + scene + "' cannot be loaded");
}

}  // namespace

Player* TarnwickGameController::Ball() const {
    const TarnwickGameManager* manager = TarnwickGameManager::ins.get();
    return manager ? manager->player.get() : nullptr;
}

// Gives null both when no music controller is set and when it is of another type; the tile lookups
// below then return null, and Update does nothing.
TarnwickMusicController* TarnwickGameController::Music() const {
    return dynamic_cast<TarnwickMusicController*>(musicController.get());
}

HopTileNode* TarnwickGameController::GetNextNote(bool side) {
    TarnwickMusicController* music = Music();
    return music ? music->GetNextNote(side) : nullptr;
}

HopTileNode* TarnwickGameController::GetNextNoteTemp(bool side) {
    TarnwickMusicController* music = Music();
    return music ? music->GetNextNoteTemp(side) : nullptr;
}

HopTileNode* TarnwickGameController::GetOpNoteByTime(float time, bool side) {
    TarnwickMusicController* music = Music();
    return music ? music->GetOpNoteByTime(time, side) : nullptr;
}

namespace {
// True picks the map's myPlayer and false its opPlayer. With no map or no character the four Play
// methods below do nothing.
Character* SideCharacter(const MapData* map, bool player) {
    if (!map) return nullptr;
    return player ? map->myPlayer.get() : map->opPlayer.get();
}
}  // namespace

void TarnwickGameController::PlayCharacterSing(int noteId, bool player) {
    if (Character* c = SideCharacter(mapData.get(), player)) c->Sing(noteId);
}
void TarnwickGameController::PlayCharacterMiss(int noteId, bool player) {
    if (Character* c = SideCharacter(mapData.get(), player)) c->MissNote(noteId);
}
void TarnwickGameController::PlayCharacterSingLongStart(int noteId, bool player) {
    if (Character* c = SideCharacter(mapData.get(), player)) c->SingLongStart(noteId);
}
void TarnwickGameController::PlayCharacterSingLongEnd(int noteId, bool player) {
    if (Character* c = SideCharacter(mapData.get(), player)) c->SingLongEnd(noteId);
}

// Several characters may match the tag; the first one is used. A null result is valid for
// FocusCharacter, which then returns the background to the origin.
Character* TarnwickGameController::FirstCharacter(bool playerSide, const std::string& tag) const {
    const MapData* map = mapData.get();
    if (!map) return nullptr;
    const std::vector<Character*> list = playerSide ? map->GetMyPlayer(tag) : map->GetOpPlayer(tag);
    return list.empty() ? nullptr : list.front();
}

// Decides once per tile which side gets the focus, with isFocusHandled blocking a repeat. A tile
// with no predecessor sets the focus at once, without waiting for the minimum interval. Later
// tiles either look ahead to a change of side or, once the interval has passed, correct the focus
// to their own side.
void TarnwickGameController::OnBoxTriggerPrefectLine(HopTileNode* tile) {
    // A platform placed without a tile (the first one, a dry feed) decides nothing.
    if (!tile || tile->isFocusHandled) return;
    const float now = engine::Time::timeSinceLevelLoad();
    const float interval = GameSettings::MIN_TIME_CHANGE_FOCUS;
    const bool intervalPassed = interval < now - lastFocusChangeTime;
    if (tile->previous) {
        // For a player tile followed by an opponent tile, with the interval passed, this is true:
        // the focus moves to the opponent one tile early. Before the interval has passed it is
        // false, and the tile is marked handled without a focus change.
        const bool lookAhead = tile->next && tile->next->isPlayerSide != tile->isPlayerSide && intervalPassed;
        if (!lookAhead) {
            // The flag stores the opponent's side, hence the negation: with the flag true and a
            // player tile, true != false asks for a change.
            if (isFocusOnOpponentSide != !tile->isPlayerSide && intervalPassed) {
                isFocusOnOpponentSide = !tile->isPlayerSide;
                FocusCharacter(FirstCharacter(tile->isPlayerSide, tile->noteTag));
                lastFocusChangeTime = now;
            }
            tile->isFocusHandled = true;
            return;
        }
    }
    // The side comes from the next tile when there is one, but the tag used to find the character
    // is still the current tile's.
    const bool side = tile->next ? tile->next->isPlayerSide : tile->isPlayerSide;
    isFocusOnOpponentSide = !side;
    FocusCharacter(FirstCharacter(side, tile->noteTag));
    lastFocusChangeTime = now;
    tile->isFocusHandled = true;
}

// ================================================================ loading

engine::Routine TarnwickGameController::LoadGameRoutine(std::shared_ptr<Song> playSong) {
    // The base routine is yielded first because the finishing step looks up the map, ball and
    // music that loading is to provide. The song pointer is moved into it, so playSong must not be
    // used afterwards.
    co_yield GameController::LoadGameRoutine(std::move(playSong));
    FinishHopLoading();
}

void TarnwickGameController::FinishHopLoading() {
    if (MapData* map = mapData.get()) {
        engine::Transform* t = map->transform();
        const engine::Vector3 s = t->localScale();
        // The factor multiplies the current scale, so this belongs once per loaded map: a scale of
        // 1 becomes 1.3, and a second pass would make it 1.69.
        t->setLocalScale({s.x * kMapScale, s.y * kMapScale, s.z * kMapScale});
    }
    SetMapLayer();
    if (Player* ball = Ball()) ball->ChangeSpeed();
    // Update passes this flag as the side when it asks for the opponent's tile.
    isMustHit = true;
    const LevelController* level = LevelController::ins;
    const bool swap = level && level->isSwapCharacter;
    // The tiles are swapped only when the two flags disagree; when both are true or both false the
    // data stays as it is.
    if (swap != isDataSwap)
        if (TarnwickMusicController* music = Music())
            if (TarnwickLevelData* tiles = music->Tiles()) tiles->SwapData();
    isCameraZoomStarted = true;
}

void TarnwickGameController::SetMapLayer() {
    MapData* map = mapData.get();
    if (!map) return;
    // The argument true takes in inactive children too, so sprites shown later in the song are
    // already masked.
    for (engine::SpriteRenderer* r : map->GetComponentsInChildren<engine::SpriteRenderer>(true))
        r->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    const int layer = engine::LayerMask::NameToLayer(kVideoLayer);
    // A negative number means that no layer has this name; the videos then keep their own layers.
    if (layer < 0) return;
    for (engine::VideoPlayer* video : map->GetComponentsInChildren<engine::VideoPlayer>(true)) {
        engine::Transform* t = video->transform();
        t->gameObject()->layer = layer;
        // Only direct children follow the video onto the layer; deeper objects keep theirs.
        for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->layer = layer;
    }
}

void TarnwickGameController::Start() {
    // The mode is set before the base Start, so whatever that starts already sees it.
    if (LevelController* level = LevelController::ins) level->gameMode = GameMode::TarnwickFreePlay;
    GameController::Start();
}

void TarnwickGameController::ResumeGame() { GameController::ResumeGame(); }

void TarnwickGameController::OnLoadCompleted() {
    GameController::OnLoadCompleted();
    DisableTouchAndMissNoteEvents();
}

void TarnwickGameController::PlayIntroAnimations() {
    // No intro, end or lose animation plays in this mode.
    if (MapData* map = mapData.get()) {
        map->listStartAnimation.clear();
        map->listEndAnimation.clear();
        map->listLoseAnimation.clear();
    }
}

void TarnwickGameController::ApplyDifficultyConfig(Difficulty difficulty) {
    GameController::ApplyDifficultyConfig(difficulty);
    // Overwrites what the base call set, so the damage of a miss is the same for each difficulty.
    // MissPressButton reads this value.
    damageReceivedWhenMissNote = static_cast<float>(GameSettings::HEALTH_DECREASE_ON_MISS);
}

void TarnwickGameController::PreparePools() {
    MapData* map = mapData.get();
    engine::GameObject* templ = nullptr;
    // The map's own effect wins over the default one. OnTextEffectCreated repeats this choice, so
    // the two must be changed together.
    if (map && map->textScoreBonusEffect) templ = map->textScoreBonusEffect->gameObject();
    else if (defaultTextScoreBonusEffect) templ = defaultTextScoreBonusEffect->gameObject();
    engine::Ref<TarnwickGameController> self(this);
    textTouchEffPool.emplace([self](engine::GameObject* object) {
        if (TarnwickGameController* game = self.get()) game->OnTextEffectCreated(object);
    });
    // Without a template the pool still exists but nothing is made in advance.
    if (!templ) return;
    int count = 1;
    if (MusicController* music = musicController.get())
        count = std::max(1, music->GetMaxNoteByTag("", -1, 1.0f));
    engine::Transform* parent = map ? map->transform() : transform();
    // The number of copies comes from the song's notes but is at least 1.
    StartCoroutine(textTouchEffPool->PreCache(templ, parent, count));
}

void TarnwickGameController::OnTextEffectCreated(engine::GameObject* object) {
    const MapData* map = mapData.get();
    const TextScoreBonusEffect* templ = map && map->textScoreBonusEffect ? map->textScoreBonusEffect.get()
                                                                         : defaultTextScoreBonusEffect.get();
    if (!object || !templ) return;
    // World position but local scale is copied, so a copy appears where the template stands while
    // its parent's scale still applies to it.
    object->transform()->setPosition(templ->transform()->position());
    object->transform()->setLocalScale(templ->transform()->localScale());
}

// Replaces the two box prefabs with those of the chosen skin and colours them. An empty or default
// skin name ends the routine at once, leaving the prefabs untouched.
engine::Routine TarnwickGameController::SetupNoteSkinRoutine() {
    engine::Ref<TarnwickGameController> self(this);
    const std::string skin = engine::PlayerPrefs::GetString(kNoteSkinKey, kDefaultNoteSkin);
    if (skin.empty() || skin == kDefaultNoteSkin) co_return;
    engine::Ref<NoteThemeData> theme;
    engine::Routine load = SelectedNoteResource::Instance()->GetInUseNote();
    // The load is stepped by hand so that each yielded value can be examined for the loaded
    // object, with one yield of its own per step.
    while (load.MoveNext()) {
        // The controller may be destroyed between steps, so self is tested before transform() is
        // used, and again after the loop before members are written.
        if (const auto* result = load.Current<LoadedObjectResult>(); result && result->Value && self) {
            engine::GameObject* loaded = engine::Instantiate(*result->Value, transform());
            if (loaded) {
                // The theme copy stays inactive: it serves only as the holder of the prefabs taken
                // from it below.
                loaded->SetActive(false);
                if (auto* data = loaded->GetComponentInChildren<NoteThemeData>(true)) theme = data;
            }
        }
        co_yield nullptr;
    }
    NoteThemeData* chosen = theme.get();
    if (!self || !chosen) co_return;
    // A theme may supply just one of the two prefabs. The other stays as it was, yet still
    // receives the skin's colour below.
    if (chosen->shortNote) boxSquarePrefab = chosen->shortNote;
    if (chosen->longNote) boxSquareLongPrefab = chosen->longNote;
    const engine::Color colour = PlayerProgressStore::GetNoteColor(skin);
    for (engine::GameObject* templ : {boxSquarePrefab.get(), boxSquareLongPrefab.get()})
        if (BoxBase* box = templ ? templ->GetComponentInChildren<BoxBase>(true) : nullptr) box->customColor = colour;
}

// ================================================================ play

void TarnwickGameController::Update() {
    if (gameState != GameState::PLAYING) return;
    TarnwickMusicController* music = Music();
    if (!music) return;
    // The end is tested before the tile lookup, so no tile is sung in the frame that ends the
    // song.
    if (music->CheckEndSong()) {
        EndSong();
        if (Player* ball = Ball()) ball->StopMoving();
        return;
    }
    const float t = music->GetCurrentTimePlay();
    // At most one opponent tile is handled per frame.
    HopTileNode* tile = GetOpNoteByTime(t, isMustHit);
    if (!tile) return;
    // Above two long-note steps the tile counts as a hold. Its first piece sends the start and the
    // piece marked isLongEnd sends the end; a piece in between sends neither.
    if (tile->length > 2.0f * DNBSettings::LONG_NOTE_STEP) {
        if (!tile->isLongContinuation) PlayCharacterSingLongStart(tile->noteId, false);
        if (tile->isLongEnd) PlayCharacterSingLongEnd(tile->noteId, false);
    } else {
        PlayCharacterSing(tile->noteId, false);
    }
    PlayCharacterSing(tile->noteId, false);
    ++opponentTilesSung;
    TruePressButton(true);
    OnBoxTriggerPrefectLine(tile);
}

void TarnwickGameController::ResumeMapMedia() {
    GameController::ResumeMapMedia();
    // The manager starts its game only after the base has resumed the map's media.
    if (TarnwickGameManager* manager = TarnwickGameManager::ins.get()) manager->StartGame();
}

void TarnwickGameController::PauseGame() {
    GameController::PauseGame();
    if (Player* ball = Ball()) ball->Revive();
}

void TarnwickGameController::Revival(bool half) {
    GameController::Revival(half);
    if (Player* ball = Ball()) ball->Revive();
}

void TarnwickGameController::PreGameOver() {
    GameController::PreGameOver();
    if (Player* ball = Ball()) ball->StopMoving();
}

void TarnwickGameController::MissPressButton(int lane, bool /*rising*/) {
    // The reason is recorded before the two exits below, so it is set even when a boost or lucky
    // item cancels the damage.
    if (PreGameOverController* pre = PreGameOverController::Instance.get())
        pre->gameOverReason = GameOverReason::WRONG_NOTE;
    if (BoostState::IsActive(BoostType::GhostTap)) return;
    if (LuckyItemManager* lucky = LuckyItemManager::ins.get(); lucky && lucky->IsNotLoseHpWhenTouchWrong()) return;
    const MapData* map = mapData.get();
    // A positive configured damage is cut to a whole number, so 2.7 costs 2. Otherwise the map's
    // value is used, or 1 without a map.
    const int damage = damageReceivedWhenMissNote > 0.0f ? static_cast<int>(damageReceivedWhenMissNote)
                                                         : (map ? map->hpReduceWhenPressWrong : 1);
    MissNoteCore(lane, damage, "");
}

void TarnwickGameController::OnScreenSizeChanged(float oldSize, float newSize) {
    engine::Transform* bg = background.get();
    // A zero or negative old size would make the ratio below meaningless, so the change is
    // ignored.
    if (!bg || oldSize <= 0.0f) return;
    // Going from 10 to 12 gives 1.2: a background at x = 5 with scale 1 moves to 6 with scale 1.2,
    // keeping its place relative to the screen.
    const float r = newSize / oldSize;
    const engine::Vector3 s = bg->localScale();
    bg->setLocalScale({s.x * r, s.y * r, s.z * r});
    const engine::Vector3 p = bg->position();
    bg->setPosition({p.x * r, p.y * r, p.z * r});
}

// Slides the background so that the character's focus point comes to the centre. A null character,
// or a locked focus, sends it back to the origin instead. While an object is being focused the
// call is ignored altogether.
void TarnwickGameController::FocusCharacter(Character* character) {
    if (isFocusingObject) return;
    focusedCharacter = character;
    focusTimer = 0.0f;
    engine::Transform* bg = background.get();
    if (!bg) return;
    // Earlier moves are stopped first; otherwise two tweens would pull the background to different
    // targets.
    engine::Tween::KillLinked(bg);
    engine::Vector3 target{0.0f, 0.0f, 0.0f};
    if (character && !isFocusLocked) {
        const MapData* map = mapData.get();
        const Character* me = map ? map->myPlayer.get() : nullptr;
        const Character* op = map ? map->opPlayer.get() : nullptr;
        bool useLeft = false;
        if (me && op) {
            const float mx = me->transform()->position().x;
            const float ox = op->transform()->position().x;
            // Of the two main characters, the one standing further right is framed by its left
            // position. With me at 3 and op at -3, me uses left and op uses right. Other
            // characters use right.
            useLeft = (character == me && mx > ox) || (character == op && ox > mx);
        }
        float x = useLeft ? character->GetLeftPosition().x : character->GetRightPosition().x;
        float y = character->GetFootPosition().y;
        // A focus transform, when the character has one, overrides both coordinates worked out
        // above.
        if (engine::Transform* focus = character->GetFocusTransform()) {
            x = focus->position().x;
            y = focus->position().y;
        }
        const engine::Vector3 p = bg->position();
        // With the background at x = 1 and the focus point at 4 the target is -3. The background
        // moves by -4, and a point carried along with it lands at 0.
        target = {p.x - x, p.y - y, 0.0f};
    }
    // The background's parent is the play field at the origin: local and world agree.
    engine::Tweens::LocalMoveX(bg, target.x, kFocusTweenSeconds)->SetLink(bg);
    engine::Tweens::LocalMoveY(bg, target.y, kFocusTweenSeconds)->SetLink(bg);
}

// Object focus requests have no effect in this mode.
void TarnwickGameController::FocusObject(engine::GameObject* /*object*/) {}

int TarnwickGameController::ComputeCoinBonus(PlayOutcome outcome) {
    if (outcome != PlayOutcome::WIN) return 0;
    const LevelController* level = LevelController::ins;
    const std::shared_ptr<Song> current = level ? level->GetCurrentSong() : nullptr;
    const Difficulty difficulty = level ? level->gameDifficultMode : Difficulty::normal;
    const int bonus = current ? current->GetCoinBonus(difficulty) : -1;
    // -1 stands for "no bonus set" and also covers a missing level or song, so the mode's default
    // is paid. A bonus of 0 is kept as 0.
    return bonus == -1 ? GameSettings::COIN_BONUS_TARNWICK : bonus;
}

engine::Routine TarnwickGameController::ShowAdThenContinueRoutine() {
    co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    const std::string target = SceneController::SCENE_LEVEL_SELECT_TARNWICK();
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        LoadSceneOrModeSelect(target);
        co_return;
    }
    // The callbacks hold their own copy of the scene name, since they may run after this routine
    // has ended. The first loads the scene only when no ad was shown; otherwise that is left to
    // the second.
    ads->ShowAdsAndLoading(
        true,
        [target](bool shown) {
            if (!shown) LoadSceneOrModeSelect(target);
        },
        [target] { LoadSceneOrModeSelect(target); });
}

void TarnwickGameController::SkipTime(float seconds) {
    MusicController* music = musicController.get();
    if (!music) return;
    const float newTime = music->GetCurrentTimePlay() + seconds;
    music->SetTimePlayMusic(newTime);
    // The notes are moved to the same time as the music, so that the two stay aligned after the
    // jump.
    music->SkipNoteToTime(newTime);
    std::vector<TimeMusicTrigger*> triggers = engine::FindObjectsOfType<TimeMusicTrigger>();
    // Triggers that fall within the same step fire in time order, and the stable sort keeps the
    // found order for equal times.
    std::stable_sort(triggers.begin(), triggers.end(),
                     [](const TimeMusicTrigger* a, const TimeMusicTrigger* b) { return a->timeTrigger < b->timeTrigger; });
    // A stopped clock (frame time 0) replays in 60 fps steps, as the base replays do.
    const float dt = engine::Time::deltaTime();
    const float step = dt > 0.0f ? dt : 1.0f / 60.0f;
    // The replay starts from 0 and not from the old time, and finishes within this call. Jumping
    // from 10 to 15 at 1/60 takes about 900 steps, and the last one may pass 15 by less than a
    // step. A new time of 0 or below replays nothing.
    for (float a = 0.0f; a < newTime;) {
        a += step;
        for (TimeMusicTrigger* trigger : triggers) trigger->CheckAndTrigger(a);
        if (DataEventHandler* events = DataEventHandler::ins) events->TriggerEvent(a);
    }
}

}  // namespace Tarnwick
