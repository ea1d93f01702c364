/*
 * Runs the food mode: a table of covered plates, each hiding a song. A tap lifts a cover, fetches
 * the song's stage if needed, may show an ad and then loads the song into the scene already
 * running. Winning puts food on the plate and tears the stage down; eating the food adds health
 * that carries into the next song. currentDisk marks the plate in play and blocks the others,
 * gameState decides whether the table takes taps, and isAnimationDone holds them back during
 * clips. Waiting steps keep references rather than raw pointers, because plates and controller can
 * go meanwhile.
 */
#include "modes/food/FoodGameController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/BoostState.h"
#include "frame/core/DelayedAction.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/core/SharedRandom.h"
#include "frame/scenes/SceneController.h"
#include "frame/scenes/SceneLoading.h"
#include "gameplay/DataTransaction.h"
#include "gameplay/stage/InGameAnimationControl.h"
#include "gameplay/stage/PlayerHealth2.h"
#include "services/AdsManager.h"
#include "songs/AssetDeliveryDownload.h"
#include "songs/BPMTick.h"
#include "songs/DataEventHandler.h"
#include "songs/EventHandler.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "songs/SongData.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

// The run's clips are shown more than once, so their played mark has to be cleared between
// showings.
void ClearPlayed(const engine::Ref<engine::GameObject>& clip) {
    if (engine::GameObject* o = clip.get())
        if (auto* control = o->GetComponent<InGameAnimationControl>()) control->isPlayed = false;
}

Difficulty CurrentDifficulty() {
    return LevelController::ins ? LevelController::ins->gameDifficultMode : Difficulty::normal;
}

void LoadIfKnown(const std::string& scene) {
    if (engine::SceneManager::HasScene(scene)) engine::SceneManager::LoadScene(scene);
    else GameLog::LogError("FoodGameController: no scene " + scene);
}

}  // namespace

// ================================================================ the run

std::vector<std::shared_ptr<Song>> FoodGameController::OfflineSongs() {
    const LevelController* level = LevelController::ins;
    if (!level || !level->songData) return {};
    return level->songData->listSongOffline();
}

// Ends the loading cover before leaving, since a refused run never reaches the point in initGame
// that would lift it.
void FoodGameController::RefuseRun(const std::string& why) {
    runRefused = true;
    engine::Debug::LogError("FoodGameController: " + why + "; back to mode select");
    if (SceneLoading* loading = SceneLoading::Current()) loading->EndLoading();
    LoadIfKnown(SceneController::SCENE_MODE_SELECT());
}

void FoodGameController::Start() {
    // One draw from the shared generator seeds the run's own, so the plates' songs and foods then
    // come from a sequence other users of the shared one do not disturb.
    random.seed(SharedRandom::Default()());
    const std::vector<std::shared_ptr<Song>> offline = OfflineSongs();
    if (offline.empty()) return RefuseRun("the offline song list is empty");
    LevelController* level = LevelController::ins;
    // The base start gets a song in any case: one already set, else the level's current song, else
    // the first offline song. The songs that are played come from the plates.
    if (!song && level) song = level->GetCurrentSong();
    if (!song) song = offline.front();
    GameController::Start();
}

void FoodGameController::initGame(std::shared_ptr<Song> runSong, const std::string& /*text*/, bool /*flag*/) {
    const Difficulty difficulty = CurrentDifficulty();
    if (runSong) {
        SetPlayResult(CreatePlayResult(runSong->id, runSong->week, runSong->weekId, difficulty));
        songID = runSong->id;
    }
    boxSquarePool = GetPoolGameObject(std::string(), false);
    boxSquareLongPool = GetPoolGameObject(std::string(), true);
    LoadConfig();
    // Both lists are checked before a plate is dealt: with no songs the plates would be empty, and
    // with no foods GetFood has nothing to serve.
    if (OfflineSongs().empty()) return RefuseRun("the offline song list is empty");
    if (listFoodDefault.empty()) return RefuseRun("the food list is empty");
    RandomDisks();
    // Counts the plates eaten in this run; EatFood adds to it.
    DataTransaction::Instance()->totalDisk = 0;
    if (SceneLoading* loading = SceneLoading::Current()) loading->EndLoading();
    animationRoutine = StartCoroutine(PlayIntroAnimationsRoutine());
}

void FoodGameController::RandomDisks() {
    // Starts each table from the full list, whatever earlier deals have taken out.
    songPool = OfflineSongs();
    for (const auto& disk : disks)
        if (Disk* d = disk.get()) DealSong(d);
}

// Draws without putting back, so songs repeat only after the pool has run out. With three offline
// songs and four plates, the first three plates differ and the fourth draws from a refilled pool.
std::shared_ptr<Song> FoodGameController::TakeRandomSong() {
    if (songPool.empty()) songPool = OfflineSongs();
    // Still empty after the refill means there are no songs at all; going on would make size() - 1
    // wrap round to a huge index.
    if (songPool.empty()) return nullptr;
    std::uniform_int_distribution<std::size_t> pick(0, songPool.size() - 1);
    const std::size_t i = pick(random);
    std::shared_ptr<Song> taken = songPool[i];
    songPool.erase(songPool.begin() + static_cast<std::ptrdiff_t>(i));
    // The plate gets a copy, so changes to its song do not reach the shared list. A null entry
    // gives null, which EnsureMapRoutine handles as a failed download.
    return taken ? std::make_shared<Song>(*taken) : nullptr;
}

void FoodGameController::DealSong(Disk* disk) {
    if (!disk) return;
    disk->song = TakeRandomSong();
    // Successive deals step through difficulties 0, 1, 2 and then 0 again. The value is kept on
    // the level, not on the plate, so the latest deal decides what CurrentDifficulty returns.
    if (LevelController* level = LevelController::ins) level->gameDifficultMode = static_cast<Difficulty>(dealCount % 3);
    ++dealCount;
    // The callback is stored on the plate, so it holds a reference it can test instead of a bare
    // this.
    engine::Ref<FoodGameController> self(this);
    disk->onClick = [self](Disk* d) {
        if (FoodGameController* game = self.get()) game->OnDiskClick(d);
    };
}

engine::Routine FoodGameController::PlayIntroAnimationsRoutine() {
    if (GameUI* ui = gameUI.get()) ui->StartAnimation();
    engine::Ref<GameController> self(this);
    onAnimationsDone = [self] {
        if (GameController* game = self.get()) game->FinishAfterEndAnimations();
    };
    // While this is false OnDiskClick drops taps, so no plate opens during the intro.
    isAnimationDone = false;
    ClearPlayed(videoPlayerEnter);
    if (engine::GameObject* clip = videoPlayerEnter.get()) co_yield PlayMapAnimationRoutine(clip);
    // Unbound as soon as the clip is over, so that it does not stay in place for clips played
    // later in the run.
    onAnimationsDone = nullptr;
    BeginPlayAfterIntro();
    if (GameUI* ui = gameUI.get()) ui->HideSkipButton();
}

void FoodGameController::SkipAnimation() {
    Show(videoPlayerEnter, false);
    if (GameUI* ui = gameUI.get()) ui->HideSkipButton();
    BeginPlayAfterIntro();
}

// ================================================================ plates

void FoodGameController::OnDiskClick(Disk* disk) {
    if (!disk || !isAnimationDone) return;
    // One tap has two meanings: a plate showing food is eaten unless a song is playing or paused,
    // and anything else is an attempt to open. A plate with food that gets past this check is
    // still refused by canOpen.
    if (disk->hasFood() && gameState != GameState::PLAYING && gameState != GameState::PAUSE) {
        EatFood(disk);
        return;
    }
    OpenDisk(disk);
}

void FoodGameController::OpenDisk(Disk* disk) {
    // currentDisk works as the lock: while it is set no second plate opens. It is released by
    // WinGame or by a failed download.
    if (!disk || currentDisk || !disk->canOpen()) return;
    currentDisk = disk;
    disk->OpenAnim();
    StartCoroutine(EnsureMapRoutine(engine::Ref<Disk>(disk)));
}

// Makes sure the song's stage is on the device before the ad and the loading. Songs included in
// the build skip the download.
engine::Routine FoodGameController::EnsureMapRoutine(engine::Ref<Disk> disk) {
    Disk* d = disk.get();
    if (!d || !d->song) {
        // A plate without a song is closed and dealt a new one, which also releases the lock taken
        // by OpenDisk.
        if (d) OnDiskDownloadFailed(d);
        co_return;
    }
    std::shared_ptr<Song> plateSong = d->song;
    if (!plateSong->isIncludeInBuild) {
        if (SceneLoading* loading = SceneLoading::Current()) loading->StartLoading();
        co_yield AssetDeliveryDownload::Instance()->CheckAndDownloadMap(plateSong, false, false);
        const bool loaded = AssetDeliveryDownload::Instance()->IsLoaded(*plateSong);
        // The loading cover is lifted on both outcomes, before the popup, so a failure message is
        // not left underneath it.
        if (SceneLoading* loading = SceneLoading::Current()) loading->EndLoading();
        if (!loaded) {
            SceneController::DownloadSongFailPopup(*plateSong);
            // Looked up again because the plate may have gone during the download.
            if (Disk* still = disk.get()) OnDiskDownloadFailed(still);
            co_return;
        }
    }
    ContinueOpen(disk);
}

void FoodGameController::ContinueOpen(engine::Ref<Disk> disk) {
    engine::Ref<FoodGameController> self(this);
    auto load = [self, disk] {
        FoodGameController* game = self.get();
        Disk* d = disk.get();
        // An ad can take a while, so the load starts only if this plate is still the one in play.
        if (game && d && game->currentDisk.get() == d) game->StartCoroutine(game->LoadGameRoutine(d->song));
    };
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        load();
        return;
    }
    // When no ad was shown the first callback loads; when one was, the second does. Loading in
    // both cases of the first would start the song twice.
    ads->ShowAdsAndLoading(
        true, [load](bool shown) { if (!shown) load(); }, [load] { load(); });
}

void FoodGameController::OnDiskDownloadFailed(Disk* disk) {
    if (!disk) return;
    disk->Close();
    // The lock is released only if this plate holds it, so a late failure cannot free another
    // plate. The new deal then gives the next tap a different draw instead of the same failed
    // copy.
    if (currentDisk.get() == disk) currentDisk = nullptr;
    DealSong(disk);
}

Disk* FoodGameController::DiskAt(engine::Vector2 worldPoint) const {
    // Looks through every collider at the point, so an object lying over a plate does not hide it.
    // The match is on the plate's own object; a collider on a child would not count.
    for (engine::Collider2D* collider : engine::Physics2D::OverlapPointAll(worldPoint)) {
        if (!collider) continue;
        for (const auto& disk : disks)
            if (Disk* d = disk.get(); d && d->gameObject() == collider->gameObject()) return d;
    }
    return nullptr;
}

bool FoodGameController::TapTableAt(engine::Vector2 screenPoint) {
    engine::Camera* camera = mainCamera ? mainCamera.get() : engine::Camera::main();
    if (!camera) return false;
    const engine::Vector3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    Disk* disk = DiskAt({world.x, world.y});
    if (!disk) return false;
    disk->OnClick();
    // True means that a plate was hit, not that it opened or was eaten; OnDiskClick may still
    // ignore the tap.
    return true;
}

void FoodGameController::Update() {
    GameController::Update();
    // Plates answer between songs only: during a song a plate is current (and its taps would
    // do nothing), and the pause and game-over panels lie over the table.
    if (gameState != GameState::PREPARING) return;
    if (engine::Input::touchSupported()) {
        // Each finger put down this frame is tried. Two plates tapped together cannot both open,
        // because the first sets currentDisk.
        for (int i = 0; i < engine::Input::touchCount(); ++i) {
            const engine::Touch& touch = engine::Input::GetTouch(i);
            if (touch.phase == engine::TouchPhase::Began) TapTableAt(touch.position);
        }
    } else if (engine::Input::GetMouseButtonDown(0)) {
        TapTableAt(engine::Input::mousePosition());
    }
}

// ================================================================ foods

int FoodGameController::ComputeFoodHealth(int difficulty, float speedRate) {
    // The speed counts in whole steps: difficulty 2 at speed 2.7 gives 2 + 2 plus the offset.
    return difficulty + static_cast<int>(std::floor(speedRate)) + GameSettings::FOOD_DIFFICULTY_OFFSET;
}

float FoodGameController::ColorDistance(engine::Color a, engine::Color b) {
    // Alpha is left out, so two foods differing only in transparency are equally close.
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

// Picks the food whose colour is nearest to the opponent's health bar, or a random one when that
// bar has no colour of its own. Without an opponent or foods the result is null.
std::shared_ptr<Food> FoodGameController::GetFood(const std::vector<std::shared_ptr<Food>>& foods, MapData* map) {
    Character* opponent = map ? map->opPlayer.get() : nullptr;
    if (!opponent || foods.empty()) return nullptr;
    if (!opponent->isCustomHealthBarColor) {
        std::uniform_int_distribution<std::size_t> pick(0, foods.size() - 1);
        return foods[pick(random)];
    }
    const engine::Color target = opponent->healthBarColor;
    std::shared_ptr<Food> best;
    float smallest = std::numeric_limits<float>::infinity();
    for (const auto& food : foods) {
        if (!food) continue;
        const float d = ColorDistance(food->color, target);
        // The strict comparison keeps the earlier food on a tie, and starting from infinity lets
        // the first real one in.
        if (d < smallest) {
            smallest = d;
            best = food;
        }
    }
    std::ostringstream line;
    line << CLOSEST_COLOR_LOG << foods.size() << " target (" << target.r << ", " << target.g << ", " << target.b
         << ", " << target.a << ") colordiff " << smallest;
    GameLog::Log(line.str());
    return best;
}

void FoodGameController::AssignFoodHealth() {
    const int health = ComputeFoodHealth(static_cast<int>(CurrentDifficulty()), GetSpeedRate());
    Disk* disk = currentDisk.get();
    // The plate's number is the one EatRoutine pays out. The shared record gets it as well, but
    // may be overwritten when another plate uses the same food.
    if (disk) disk->foodHealth = health;
    if (disk && disk->food) disk->food->health = health;
    lastFoodHealth = health;
}

void FoodGameController::OnMapReady(MapData* map) {
    if (!map) return;
    std::shared_ptr<Food> food = map->food;
    // A stage that brings its own food keeps it. Otherwise the pick is stored on the stage, so
    // stage and plate agree.
    if (!food) {
        food = GetFood(listFoodDefault, map);
        map->food = food;
    }
    if (Disk* disk = currentDisk.get()) {
        disk->food = food;
        lastLoadedDisk = disk;
    }
    AssignFoodHealth();
    // The stage's own clips are dropped in favour of the scene's single end clip, so a loss looks
    // the same whichever song was played, and no stage intro or ending runs between plates.
    map->listLoseAnimation.clear();
    if (videoPlayerEndGame) map->listLoseAnimation.push_back(videoPlayerEndGame);
    map->listEndAnimation.clear();
    map->listStartAnimation.clear();
    map->enemyDamage = 0.0f;
    map->hpReduceWhenPressWrong = 1;
}

// ================================================================ loading a plate's song

engine::Routine FoodGameController::LoadGameRoutine(std::shared_ptr<Song> plateSong) {
    // Loads a plate's song into the running scene: stage, music, characters, skin, then camera,
    // pools and health. The order matters, since later steps use what earlier ones set, and
    // isGameLoaded stays false until everything is in place.
    isGameLoaded = false;
    // Read now because firstSongLoaded_ is set near the end; it decides below whether health
    // starts fresh or is carried over.
    const bool first = !firstSongLoaded_;
    // The old stage must stop ticking before mapData is pointed at the new one, or the reference
    // needed to remove it is lost.
    if (MapData* old = mapData.get()) RemoveTick(old);
    if (!plateSong) co_return;
    song = plateSong;
    if (engine::Transform* bg = background.get()) {
        const auto stageTemplate = AssetDeliveryDownload::Instance()->GetMap(*plateSong);
        if (!stageTemplate) {
            // Closes the plate, deals it another song and frees the table, so a missing stage does
            // not leave the run locked.
            if (Disk* d = currentDisk.get()) OnDiskDownloadFailed(d);
            OnSongDownloadFailed(*plateSong);
            co_return;
        }
        engine::GameObject* stage = engine::Instantiate(*stageTemplate);
        mapData = stage ? stage->GetComponentInChildren<MapData>(true) : nullptr;
        if (MapData* map = mapData.get()) {
            OnMapReady(map);
            engine::Transform* t = map->transform();
            const engine::Vector3 position = t->localPosition();
            const engine::Vector3 scale = t->localScale();
            t->SetParent(bg, false);
            t->setLocalPosition(position);
            // Stages are shown at half their own size to fit the table: a scale of 1 becomes 0.5.
            // The opponent's scale is later taken from this halved value.
            t->setLocalScale({scale.x * 0.5f, scale.y * 0.5f, scale.z * 0.5f});
            // Hidden while the music is set up, and shown again just before the characters load.
            map->gameObject()->SetActive(false);
        }
    }
    if (MusicController* music = musicController.get()) {
        music->listTick.push_back(gameObject());
        music->Init(plateSong, this);
        music->LoadMusic(music->currentSong);
        const int tempo = music->levelData ? music->levelData->bpm : music->bpm;
        // Turns beats into seconds: at 120 bpm a beat lasts 0.5 s, so the interval is half of
        // NUM_BEAT_FOCUS_CHARACTER. A tempo of 0 leaves the old interval and avoids dividing by
        // zero.
        if (tempo > 0) focusSwitchInterval = GameSettings::NUM_BEAT_FOCUS_CHARACTER * 60.0f / tempo;
        GameLog::Log(" time change focus num " + std::to_string(focusSwitchInterval) + " + bpm " +
                     std::to_string(tempo) + " ");
    }
    if (MapData* map = mapData.get()) map->gameObject()->SetActive(true);
    co_yield LoadPlayerCharacterRoutine(mapData.get());
    co_yield LoadPartnerCharacterRoutine(mapData.get());
    co_yield LoadOpponentCharacterRoutine(mapData.get());
    if (LevelController* level = LevelController::ins) level->isSwapCharacter = false;
    co_yield SetupNoteSkinRoutine();
    co_yield LoadTouchEffectRoutine();

    // Read again from the reference, since the stage may have changed or gone during the waits
    // above.
    MapData* map = mapData.get();
    AddTick(map);
    LoadCustomCharacterHealthBar(map ? map->myPlayer.get() : nullptr, map ? map->opPlayer.get() : nullptr);
    if (HealthBar* bar = healthBar.get()) {
        // The bar outlives each song, so without clearing it every song would add another listener
        // and one death would be reported several times.
        bar->onDie.RemoveAllListeners();
        bar->onDie.AddListener([] {
            if (GameController* game = GameController::THIS.get()) game->PreGameOver();
        });
    }
    ReplaceTimeBar();
    if (Rilo::EventHandler::ins) DataEventHandler::AttachStage(map ? map->gameObject() : nullptr);

    engine::Camera* camera = mainCamera ? mainCamera.get() : engine::Camera::main();
    const float before = camera ? camera->orthographicSize : mainCameraSize;
    if (camera) {
        const float aspect = camera->aspect();
        // Screens narrower than the minimum aspect get a larger view, so the same width still
        // fits: half the minimum aspect doubles the size. Wider screens, or an aspect of 0, use
        // the minimum itself.
        const float width = std::min(aspect > 0.0f ? aspect : GameSettings::MIN_CAMERA_ASPECT,
                                     GameSettings::MIN_CAMERA_ASPECT);
        camera->orthographicSize = GameSettings::DEFAULT_CAMERA_WIDTH / width;
        mainCameraSize = camera->orthographicSize;
        // The stage camera draws the same world: it keeps the main camera's scale, so the
        // table is not drawn twice at two sizes.
        if (engine::Camera* map = mapCamera.get(); map && map != camera && before > 0.0f) {
            // Going from 5 to 6 multiplies the stage camera by 1.2. The old size is checked to be
            // above zero because it is the divisor.
            map->orthographicSize *= mainCameraSize / before;
            defaultMapCameraSize = map->orthographicSize;
        }
    }
    if (map) {
        defaultMapScale = map->transform()->localScale();
        mapZoomScale = defaultMapScale.x;
    }
    tapAreaPositionY = CalculateTapAreaPositionY();
    ResetPlayStats();
    songEnded = false;
    // Only the first song sets up distances and speed here; later songs go on in the same scene.
    if (first) {
        OnScreenSizeChanged(before, mainCameraSize);
        ComputeDistanceMoving();
        resetSpeed();
    }
    PreparePools();
    Show(pauseButton, true);
    if (tTapArea) tTapArea->gameObject()->SetActive(true);
    BeginPlayAfterIntro();
    if (LevelController* level = LevelController::ins) {
        level->mapPreload = nullptr;
        level->mapPreloadId.clear();
    }
    // Must come before the health bar is filled, as it sets the maxHealth used there.
    ApplyDifficultyConfig(CurrentDifficulty());
    if (HealthBar* bar = healthBar.get()) {
        if (first) {
            if (map) map->maxHealth = -1;
            bar->Reset(map);
            bar->SetMaxHealth(static_cast<float>(maxHealth));
            // The run opens at half of MAX_HEALTH times the boost factor, which leaves room for
            // the plates' food to raise it.
            bar->SetPlayerHealth(BoostState::GetHealthFactor() * GameSettings::MAX_HEALTH * 0.5f);
        } else {
            // Saved before Reset and put back after it, so health lost in one song or gained by
            // eating carries into the next.
            const float kept = bar->currentHealth;
            bar->Reset(map);
            bar->SetMaxHealth(static_cast<float>(maxHealth));
            bar->SetPlayerHealth(kept);
        }
        bar->UpdateBar(true);
    }
    // The plate's food is worth what this song's speed gives, now that the speed is set (when
    // the stage was made the speed rate was still the last song's, or none).
    AssignFoodHealth();
    firstSongLoaded_ = true;
    isGameLoaded = true;
    if (GameUI* ui = gameUI.get()) ui->UpdateScoreInfo();
}

engine::Routine FoodGameController::LoadPlayerCharacterRoutine(MapData* map) {
    // Without a character of the table's own, the base loads the song's usual player.
    if (!defaultPlayer) {
        co_yield GameController::LoadPlayerCharacterRoutine(map);
        co_return;
    }
    if (map) {
        // The stage's own player is hidden and the table's character takes its place, so the one
        // who sings is also the one who eats. The comparison keeps that character from being
        // switched off when it is already set.
        if (Character* own = map->myPlayer.get(); own && own != defaultPlayer.get()) own->gameObject()->SetActive(false);
        map->myPlayer = defaultPlayer;
    }
    defaultPlayer->gameObject()->SetActive(true);
    co_yield nullptr;
}

engine::Routine FoodGameController::LoadOpponentCharacterRoutine(MapData* map) {
    co_yield GameController::LoadOpponentCharacterRoutine(map);
    Character* opponent = map ? map->opPlayer.get() : nullptr;
    if (!opponent) co_return;
    engine::Transform* t = opponent->transform();
    if (map) {
        const engine::Vector3 s = map->transform()->localScale();
        t->setLocalScale({s.x * OPPONENT_SCALE, s.y * OPPONENT_SCALE, s.z * OPPONENT_SCALE});
    }
    if (Character* player = defaultPlayer.get())
        if (engine::Transform* parent = player->transform()->parent()) t->SetParent(parent, true);
    opponent->SetSortingOrder(OPPONENT_SORTING_ORDER);
    if (Disk* disk = currentDisk.get()) {
        // Stands the opponent a fixed distance below the opened plate, so it seems to come from
        // there. This follows the reparenting and sets a world position.
        engine::Vector3 at = disk->transform()->position();
        at.y -= OPPONENT_BELOW_PLATE;
        t->setPosition(at);
    }
    opponent->gameObject()->SetActive(true);
    co_yield nullptr;
}

engine::Routine FoodGameController::SetupNoteSkinRoutine() {
    // The last song's tap area goes; the stage's or the skin's takes its place. The scene's own
    // default stays: a stage without a tap area of its own plays on it.
    if (engine::Transform* area = tTapArea.get(); area && area->gameObject() != gDefaultTapArea.get()) {
        engine::Object::DestroyImmediate(area->gameObject());
        // Cleared so that the test after the base call can tell whether the new stage or skin
        // brought a tap area.
        tTapArea = nullptr;
    }
    co_yield GameController::SetupNoteSkinRoutine();
    if (!tTapArea)
        if (engine::GameObject* fallback = gDefaultTapArea.get()) tTapArea = fallback->transform();
    if (!boxSquarePrefab) boxSquarePrefab = boxSquarePrefabDefault;
    if (!boxSquareLongPrefab) boxSquareLongPrefab = boxSquareLongPrefabDefault;
}

void FoodGameController::ApplyDifficultyConfig(Difficulty difficulty) {
    // The base goes first, because the two lines after it override values for this mode.
    GameController::ApplyDifficultyConfig(difficulty);
    heroDamageReceivedRatio = 0.0f;
    maxHealth = GameSettings::FOOD_MAX_HEALTH;
}

void FoodGameController::HandleTouchSuccessNote(BoxBase* /*box*/) {}
void FoodGameController::HandleEndTouchSuccessNote(BoxBase* /*box*/) {}
bool FoodGameController::IsUnDying() { return false; }
void FoodGameController::FocusCharacter(Character* /*character*/) {}
void FoodGameController::PushGameOverResult() {}
void FoodGameController::PushFinishedGameActivity() {}

void FoodGameController::GrantCoinBonus(PlayOutcome /*outcome*/) {
    DataTransaction& data = *DataTransaction::Instance();
    // Food runs pay no coins. The gacha rewards are emptied too, so nothing from an earlier play
    // shows up in the result.
    data.coinBonus = 0;
    data.xCoinTimes = 1;
    data.listGachaItemRewards.clear();
}

// ================================================================ a won song, eating

void FoodGameController::WinGame() {
    // Kept in a local because currentDisk is cleared below, while the plate still has to be served
    // and dealt.
    Disk* disk = currentDisk.get();
    if (disk) disk->ShowFood();
    ++foodsServed;
    ResetPools(false);
    if (MapData* map = mapData.get()) {
        // Destroyed by itself, since it normally hangs beside the player and not under the stage.
        if (Character* opponent = map->opPlayer.get()) engine::Object::Destroy(opponent->gameObject());
        RemoveTick(map);
        engine::Object::Destroy(map->gameObject());
    }
    mapData = nullptr;
    // Opens the table again: Update takes plate taps only in this state.
    gameState = GameState::PREPARING;
    isGameStarted = false;
    if (MusicController* music = musicController.get()) {
        music->SetTimePlayMusic(0.0f);
        music->Dispose();
    }
    // The next song is dealt while the food is still on show. The plate cannot be opened until
    // Close has hidden the food and put the cover back.
    if (disk) DealSong(disk);
    currentDisk = nullptr;
    Show(pauseButton, false);
    if (tTapArea) tTapArea->gameObject()->SetActive(false);
}

void FoodGameController::EatFood(Disk* disk) {
    if (!disk) return;
    GameLog::Log(EAT_LOG);
    ++DataTransaction::Instance()->totalDisk;
    // Holds back further taps until EatAnimationRoutine has finished, so the same food cannot be
    // eaten twice.
    isAnimationDone = false;
    StartCoroutine(EatRoutine(engine::Ref<Disk>(disk)));
}

// Flies the food to the character, covers the plate, adds the health and then plays the eating
// clip. Without a picture or a character the flight is skipped, but the health is still paid.
engine::Routine FoodGameController::EatRoutine(engine::Ref<Disk> disk) {
    Disk* d = disk.get();
    engine::SpriteRenderer* picture = d ? d->sprFood.get() : nullptr;
    if (picture && defaultPlayer) {
        const engine::Vector3 from = picture->transform()->position();
        engine::Vector3 to = defaultPlayer->GetTopPosition();
        to.y -= 3.0f;
        float elapsed = 0.0f;
        while (elapsed < EAT_FLY_SECONDS) {
            co_yield nullptr;
            elapsed += engine::Time::deltaTime();
            // The share of the flight done, capped at 1 so a long last frame does not overshoot.
            // Halfway from x = 2 to x = 6 the picture is at 4.
            const float k = std::min(1.0f, elapsed / EAT_FLY_SECONDS);
            // The reference is tested each frame before the raw pointer is used, because the plate
            // may be destroyed during the flight.
            if (engine::SpriteRenderer* p = d && disk ? d->sprFood.get() : nullptr)
                p->transform()->setPosition({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k,
                                             from.z + (to.z - from.z) * k});
        }
    }
    d = disk.get();
    const int gain = d ? d->foodHealth : 0;
    // The gain is read first; Close then hides the picture and returns it from the character to
    // the plate.
    if (d) d->Close();
    if (HealthBar* bar = healthBar.get()) {
        healthBeforeEat = bar->currentHealth;
        // Food cannot lift health above the bar's maximum: with a maximum of 100, 95 plus 10 ends
        // at 100.
        bar->SetPlayerHealth(std::min(bar->currentHealth + static_cast<float>(gain), bar->MAX_HEALTH));
        bar->UpdateBar(true);
        healthAfterEat = bar->currentHealth;
    }
    lastFoodHealth = gain;
    co_yield EatAnimationRoutine();
}

engine::Routine FoodGameController::EatAnimationRoutine() {
    if (AudioManager2* audio = AudioManager2::Instance()) audio->PauseBGM();
    // The clip stands in for the character, who is hidden for its length and shown again
    // afterwards. With no clip set, the swap happens without a wait.
    if (defaultPlayer) defaultPlayer->gameObject()->SetActive(false);
    ClearPlayed(videoPlayerEat);
    if (engine::GameObject* clip = videoPlayerEat.get()) co_yield PlayMapAnimationRoutine(clip);
    if (defaultPlayer) defaultPlayer->gameObject()->SetActive(true);
    // Set last, so plates answer again only once the character is back.
    isAnimationDone = true;
}

// ================================================================ game over, revival, leaving

void FoodGameController::ShowGameOver() { CheckAndShowRevivalPopup(); }

void FoodGameController::Revival(bool half) {
    if (LevelController* level = LevelController::ins) ++level->numRevival;
    if (HealthBar* bar = healthBar.get()) bar->SetPlayerHealth(half ? REVIVAL_HEALTH_HALF : REVIVAL_HEALTH_FULL);
    if (PlayerHealth2* second = PlayerHealth2::ins.get()) second->RecoverFull();
    MusicController* music = musicController.get();
    const float now = music ? music->GetCurrentTimePlay() : 0.0f;
    // Limited to the time already played, so the song never goes back past its start: 1.5 seconds
    // in, a rewind of 3 becomes 1.5.
    const float rewind = std::clamp(now, 0.0f, GameSettings::TIME_MOVE_BACK_AFTER_REVIVAL);
    lastRevivalRewind = rewind;
    if (music) music->SetTimePlayMusic(now - rewind);
    engine::Ref<GameController> self(this);
    StartCoroutine(DelayedAction::DelayCall(0.5f, [self, rewind] {
        GameController* game = self.get();
        if (!game) return;
        // The lead-in is moved back by the same rewind plus the notes' travel time, which gives
        // the notes room to come in again before they are due.
        game->SetLeadInTime(game->LeadInSeconds() - (static_cast<double>(rewind) + game->timeMoving));
        game->unDyingEndTime = game->GetCurrentTimePlay() + GameSettings::TIME_UNDO_AFTER_REVIVAL;
        if (MusicController* m = game->musicController.get()) {
            const int tempo = m->bpm;
            // Zeroed so that ChangeBPM is handed a tempo different from the stored one, even
            // though the song's tempo has not changed.
            m->bpm = 0;
            m->ChangeBPM(tempo);
        }
        game->startGame(0);
    }));
    // Lets the end clip play again if the run is lost a second time.
    ClearPlayed(videoPlayerEndGame);
}

void FoodGameController::ResumeGame() {
    const Disk* disk = currentDisk.get();
    // Paused between songs, with no plate in play or one already showing food, there is nothing to
    // resume, so the table simply takes taps again.
    if (!disk || disk->hasFood()) {
        gameState = GameState::PREPARING;
        return;
    }
    GameController::ResumeGame();
}

void FoodGameController::GoToResultScreen(PlayOutcome /*outcome*/) {
    // The outcome passed in is ignored: a food run is stored as a win however it ended, and its
    // measure is the number of plates eaten.
    StoreGameResult(PlayOutcome::WIN);
    LoadIfKnown(SceneController::SCENE_FOOD_GAME_RESULT());
}

engine::Routine FoodGameController::ShowAdThenContinueRoutine() {
    co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    // A local copy that the callbacks capture by value, since they can run after this coroutine
    // has ended.
    const std::string target = SceneController::SCENE_MODE_SELECT();
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        LoadIfKnown(target);
        co_return;
    }
    ads->ShowAdsAndLoading(
        true, [target](bool shown) { if (!shown) LoadIfKnown(target); }, [target] { LoadIfKnown(target); });
}

void FoodGameController::DebugNextGame(int index) {
    gameState = GameState::PRE_GAME_OVER;
    const LevelController* level = LevelController::ins;
    const std::shared_ptr<Song> picked = level ? level->GetSongByIndex(index) : nullptr;
    // Takes the first plate that can be opened and sends it through the ordinary tap path, so the
    // animation and current-plate checks still apply. With no song at that index the plate plays
    // the one it was dealt.
    for (const auto& ref : disks) {
        Disk* disk = ref.get();
        if (!disk || !disk->canOpen()) continue;
        // Copied, as in TakeRandomSong, so the plate does not share the level's record.
        if (picked) disk->song = std::make_shared<Song>(*picked);
        OnDiskClick(disk);
        return;
    }
}
