// The game controller's loading sequence: from a chosen song to a playable stage (stage,
// chosen stage and song, characters, skins, tap areas, music and chart, pools, cameras,
// difficulty), and the stage's start animations after which play begins.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/render/VideoPlayer.h"
#include "frame/analytics/AnalyticsEvents.h"
#include "frame/audio/AudioManager2.h"
#include "frame/ui/CommonPopup.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/ShowAnimation.h"
#include "frame/ui/ShowAnimationTranform.h"
#include "frame/stores/IProfileStore.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/stores/ProfileStore.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/core/SceneObjectUtils.h"
#include "frame/ui/SettingController.h"
#include "frame/stores/StoreRegistry.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/ToastManager.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/devtools/TestMap.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/notes/NoteSpriteList.h"
#include "gameplay/notes/TapAreaController.h"
#include "gameplay/screens/Dialog.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/stage/InGameAnimationControl.h"
#include "gameplay/stage/AllModLoader.h"
#include "gameplay/stage/MapData.h"
#include "gameplay/cosmetics/SelectedCharacterResource.h"
#include "gameplay/cosmetics/SelectedComboTextResource.h"
#include "gameplay/cosmetics/SelectedCountDownStartGameResource.h"
#include "gameplay/cosmetics/SelectedHealthBarResource.h"
#include "gameplay/cosmetics/SelectedNoteResource.h"
#include "gameplay/cosmetics/SelectedTouchEffectResource.h"
#include "songs/AssetDeliveryDownload.h"
#include "services/AssetLoader.h"
#include "songs/DataEventHandler.h"
#include "songs/EventHandler.h"
#include "songs/LevelController.h"
#include "songs/LevelData.h"
#include "songs/MusicController.h"
#include "songs/SiteVideoPlayer.h"
#include "songs/Song.h"

namespace {

std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

// ================================================================ failures

void GameController::OnSongDownloadFailed(const Song& failedSong) {
    if (!CommonPopup::ins) {
        GoToHome();
        AnalyticsEvents::Instance().CustomGameEvents->LogDesignEvent(DOWNLOAD_SONG_FAIL_EVENT + failedSong.id);
    } else {
        if (SceneLoading* loading = SceneLoading::Current()) loading->EndLoading();
        // The popup sends the design event itself.
        SceneController::DownloadSongFailPopup(failedSong);
    }
    engine::Debug::LogError(MAP_NOT_FOUND_ERROR + failedSong.id);
}

// ================================================================ cameras and distances

void GameController::SetupCameras() {
    engine::Camera* main = mainCamera ? mainCamera.get() : engine::Camera::main();
    const float before = main ? main->orthographicSize : mainCameraSize;
    if (main) {
        const float aspect = main->aspect();
        float size = aspect > 0.0f ? before * DESIGN_ASPECT / aspect : before;
        size = std::clamp(size, MIN_MAIN_CAMERA_SIZE, MAX_MAIN_CAMERA_SIZE);
        main->orthographicSize = size;
        mainCameraSize = size;
        if (engine::Camera* map = mapCamera.get()) {
            if (aspect > 0.0f) map->orthographicSize = map->orthographicSize * DESIGN_ASPECT / aspect;
            defaultMapCameraSize = map->orthographicSize;
        }
    }
    if (MapData* map = mapData.get()) {
        defaultMapScale = map->transform()->localScale();
        mapZoomScale = defaultMapScale.x;
    }
    tapAreaPositionY = CalculateTapAreaPositionY();
    OnScreenSizeChanged(before, mainCameraSize);
    ResetPlayStats();
    SetMapLayer();
}

void GameController::ComputeDistanceMoving() {
    const auto& anchors = GetDefaultBoxPos(isNoteDownToUp, false);
    engine::Transform* perfect = GetPerfectArea(isNoteDownToUp);
    if (anchors.empty() || !anchors[0] || !perfect) {
        engine::Debug::LogWarning("distanceMoving :: no spawn anchor or perfect area, kept at " +
                                  Number(distanceMoving));
        return;
    }
    distanceMoving = std::fabs(anchors[0]->localPosition().y - perfect->position().y);
    engine::Debug::Log("distanceMoving :: " + Number(distanceMoving));
}

// ================================================================ the loading routine

namespace {

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

IProfileStore* Profile() { return StoreRegistry::Instance->GetProfileStore(); }

bool CustomMapEnabled() {
    return GameSettings::CUSTOM_MAP_OR_SONG_ENABLE == GameSettings::CUSTOM_MAP_AND_SONG_ENABLE ||
           GameSettings::CUSTOM_MAP_OR_SONG_ENABLE == GameSettings::CUSTOM_MAP_ENABLE;
}

bool CustomSongEnabled() {
    return GameSettings::CUSTOM_MAP_OR_SONG_ENABLE == GameSettings::CUSTOM_MAP_AND_SONG_ENABLE ||
           GameSettings::CUSTOM_MAP_OR_SONG_ENABLE == GameSettings::CUSTOM_SONG_ENABLE;
}

// The stage component of an instantiated stage template.
MapData* StageOf(engine::GameObject* object) {
    if (!object) return nullptr;
    if (auto* map = object->GetComponent<MapData>()) return map;
    return object->GetComponentInChildren<MapData>(true);
}

void SetActive(const engine::Ref<Character>& character, bool active) {
    if (Character* c = character.get()) c->gameObject()->SetActive(active);
}

// The stage of a live test stage holder: its stage object when that sits under a parent, else
// a copy. A stage with a music video brings the holder's video player in (down to local y -3.5
// over a second, after five); any other stage has the player removed.
engine::GameObject* PlaceTestStage(TestMap& test) {
    engine::GameObject* source = test.mapData->gameObject();
    engine::GameObject* stage = source->transform()->parent() ? source : engine::Instantiate(source);
    if (engine::GameObject* video = test.siteVideoPlayer.get()) {
        const MapData* map = StageOf(stage);
        if (map && !map->siteVideoUrl.empty())
            engine::Tweens::LocalMoveY(video->transform(), -3.5f, 1.0f)->SetDelay(5.0f);
        else
            engine::Object::Destroy(video);
    }
    return stage;
}

}  // namespace

bool GameController::IsChosenMapInUse() const {
    const MapData* map = mapData.get();
    return !mapId.empty() && mapId != ProfileStore::DEFAULT_MAP && map && map->isAllowChangeCharacter;
}

engine::Routine GameController::LoadGameRoutine(std::shared_ptr<Song> playSong) {
    // 0: the chosen stage, then the song's own stage from the first source that has one.
    isGameLoaded = false;
    mapId = CustomMapEnabled() ? Profile()->GetInUseMap() : std::string(ProfileStore::DEFAULT_MAP);
    engine::Ref<GameController> self(this);
    // The song's own stage while a chosen stage replaces it (steps 2 to 8).
    engine::Ref<MapData> songStage;
    if (background) {
        LevelController* level = LevelController::ins;
        engine::GameObject* stage = nullptr;
        if (TestMap* test = TestMap::Instance.get(); test && test->mapData) {
            stage = PlaceTestStage(*test);
        } else if (level && level->mapPreload && !playSong->id.empty() && EndsWith(level->mapPreloadId, playSong->id) &&
            level->gameDifficultMode == Difficulty::normal) {
            stage = engine::Instantiate(*level->mapPreload);
        } else {
            co_yield AssetDeliveryDownload::Instance()->CheckAndDownloadMap(playSong, false, false);
            // 1: a downloaded song may bring a start animation of its own.
            AssetDeliveryDownload* delivery = AssetDeliveryDownload::Instance();
            if (!playSong->isIncludeInBuild && !playSong->StartAnimationTemplateId.empty()) {
                if (auto intro = delivery->GetMapAssetFromBunlde(playSong->StartAnimationTemplateId)) {
                    engine::GameObject* animation = engine::Instantiate(*intro);
                    startAnimations = {engine::Ref<engine::GameObject>(animation)};
                    if (engine::Transform* bg = background.get()) animation->transform()->SetParent(bg, false);
                    PlayIntroAnimations();
                }
            }
            const auto stageTemplate = delivery->GetMap(*playSong);
            if (!stageTemplate) {
                OnSongDownloadFailed(*playSong);
                co_return;
            }
            stage = engine::Instantiate(*stageTemplate);
        }
        // A
        mapData = StageOf(stage);
        OnMapReady(mapData.get());
        if (IsChosenMapInUse()) {
            const std::shared_ptr<Song> chosen = level ? level->GetSong(mapId) : nullptr;
            if (chosen) co_yield AssetDeliveryDownload::Instance()->CheckAndDownloadMap(chosen, false, false);
            // 2: the chosen stage takes the song's music and charts; the song's own waits aside.
            const auto chosenTemplate = chosen ? AssetDeliveryDownload::Instance()->GetMap(*chosen) : nullptr;
            MapData* own = mapData.get();
            MapData* replacement = chosenTemplate ? StageOf(engine::Instantiate(*chosenTemplate)) : nullptr;
            if (replacement && own) {
                songStage = own;
                own->gameObject()->SetActive(false);
                replacement->musicInst = own->musicInst;
                replacement->musicVoice = own->musicVoice;
                replacement->noteDatas = own->noteDatas;
                replacement->voiceData = own->voiceData;
                replacement->noteMappingData = own->noteMappingData;
                mapData = replacement;
                stage = replacement->gameObject();
                isUseCustomMap = true;
            } else {
                if (replacement) engine::Object::Destroy(replacement->gameObject());
                if (TextTranslator* translator = TextTranslator::Instance())
                    if (ToastManager* toasts = ToastManager::Instance())
                        toasts->showToast(translator->GetCurrentLanguageText(CHOSEN_MAP_FAILED_TEXT_ID,
                                                                             CHOSEN_MAP_FAILED_TEXT));
            }
            // A chosen stage serves one play.
            Profile()->ClearInUseMap();
        }
        // B: the stage under the background, as authored.
        if (MapData* map = mapData.get()) {
            engine::GameObject* root = map->gameObject();
            if (engine::Transform* bg = background.get()) root->transform()->SetParent(bg, false);
            root->SetActive(true);
            if (!map->textScoreBonusEffect) map->textScoreBonusEffect = defaultTextScoreBonusEffect;
            if (TextScoreBonusEffect* text = map->textScoreBonusEffect.get()) {
                scoreTextPosition = text->transform()->position();
                scoreTextScale = text->transform()->localScale();
            }
        }
    }
    // C: the characters wait hidden until their routines show them.
    if (MapData* map = mapData.get()) {
        SetActive(map->myPlayer, false);
        SetActive(map->opPlayer, false);
        SetActive(map->partnerPlayer, false);
    }
    if (SceneLoading* loading = SceneLoading::Current()) loading->EndLoading();
    co_yield LoadCountdownRoutine(mapData.get());

    // 3: the start animations play while the rest loads; without any, play may begin at once.
    PlayIntroAnimations();
    if (startAnimations.empty()) BeginPlayAfterIntro();
    // 4: a stage that changes during the song first loads its stages, then takes the first.
    if (MapData* map = mapData.get())
        if (engine::Ref<AllModLoader> loader = map->allModLoader; loader) {
            while (loader && !loader->isLoadMapDone) co_yield engine::WaitForNextFrame{};
            if (loader) loader->SetCurrentMap();
        }

    // E: the chosen song brings its music and charts onto the stage.
    std::shared_ptr<Song> songToPlay = playSong;
    LevelController* level = LevelController::ins;
    std::string chosenSongId = ProfileStore::DEFAULT_SONG;
    if (CustomSongEnabled() && level && level->CanCustomMusicSong()) chosenSongId = Profile()->GetInUseSong();
    std::shared_ptr<Song> chosenSong;
    if (chosenSongId != ProfileStore::DEFAULT_SONG && !chosenSongId.empty() && level)
        if (std::shared_ptr<Song> record = level->GetSong(chosenSongId)) chosenSong = std::make_shared<Song>(*record);
    if (chosenSong) {
        songToPlay = chosenSong;
        co_yield AssetDeliveryDownload::Instance()->CheckAndDownloadMap(songToPlay, false, false);
        // 5
        if (const auto songTemplate = AssetDeliveryDownload::Instance()->GetMap(*songToPlay)) {
            engine::GameObject* source = engine::Instantiate(*songTemplate);
            MapData* from = StageOf(source);
            if (MapData* map = mapData.get(); map && from) {
                map->musicInst = from->musicInst;
                map->musicVoice = from->musicVoice;
                map->noteMappingData = from->noteMappingData;
                map->noteDatas = from->noteDatas;
                map->voiceData = from->voiceData;
            }
            engine::Object::Destroy(source);
        }
        Profile()->ClearInUseSong();
    }
    co_yield LoadPlayerCharacterRoutine(songStage.get());
    // 6
    co_yield LoadPartnerCharacterRoutine(songStage.get());
    // 7
    co_yield LoadOpponentCharacterRoutine(songStage.get());

    // 8: music and chart.
    if (MusicController* music = musicController.get()) {
        // This controller counts the beats of its music.
        music->listTick.push_back(gameObject());
        music->Init(songToPlay, this);
        music->LoadMusic(music->currentSong);
        CalculateNoteSortingOffsets();
        const int tempo = music->levelData ? music->levelData->bpm : music->bpm;
        if (tempo > 0) focusSwitchInterval = GameSettings::NUM_BEAT_FOCUS_CHARACTER * 60.0f / tempo;
    }
    if (MapData* aside = songStage.get()) engine::Object::Destroy(aside->gameObject());
    songStage = nullptr;
    ApplyCharacterSwap(*songToPlay);
    co_yield SetupNoteSkinRoutine();
    // 9
    co_yield LoadTouchEffectRoutine();
    // 10
    AddTick(mapData.get());
    co_yield LoadHealthBarRoutine(mapData.get());
    // 11
    co_yield LoadComboTextRoutine(mapData.get());
    // 12
    FinishLoading();
}

// ================================================================ stage start animations

void GameController::PlayIntroAnimations() {
    MapData* map = mapData.get();
    if (map && !startAnimations.empty()) return;
    if (map) startAnimations = map->listStartAnimation;
    const LevelController* level = LevelController::ins;
    if (GameSettings::IS_END_ANIMATION_IN_FREE_PLAY == 0 && !(level && level->IsStoryMode())) ClearMapAnimations();
    if (startAnimations.empty()) return;
    isAnimationDone = false;
    playingAnimations = startAnimations;
    animationRoutine = StartCoroutine(PlayIntroAnimationsRoutine());
}

void GameController::ClearMapAnimations() {
    startAnimations.clear();
    if (MapData* map = mapData.get()) {
        map->listStartAnimation.clear();
        map->listEndAnimation.clear();
        map->listLoseAnimation.clear();
    }
}

engine::Routine GameController::PlayIntroAnimationsRoutine() {
    if (GameUI* ui = gameUI.get()) ui->StartAnimation();
    engine::Ref<GameController> self(this);
    onAnimationsDone = [self] {
        if (GameController* game = self.get()) game->BeginPlayAfterIntro();
    };
    if (MapData* map = mapData.get(); map && map->backgroundMusicStart)
        if (AudioManager2* audio = AudioManager2::Instance()) {
            audio->SetBGMLoop(true);
            audio->PlayBGMusicTemp(map->backgroundMusicStart, false);
        }
    // Played in order; the list may be emptied (skipped) while one plays.
    const std::vector<engine::Ref<engine::GameObject>> sequence = startAnimations;
    for (const auto& entry : sequence) co_yield PlayMapAnimationRoutine(entry.get());
    BeginPlayAfterIntro();
}

void GameController::BeginPlayAfterIntro() {
    if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
    isAnimationDone = true;
    DestroyStartAnimations();
    if (!isGameStarted) startGame(1);
}

void GameController::DestroyStartAnimations() {
    for (const auto& entry : startAnimations)
        if (engine::GameObject* object = entry.get()) engine::Object::Destroy(object);
    startAnimations.clear();
}

engine::Routine GameController::PlayMapAnimationRoutine(engine::GameObject* object) {
    return PlayMapAnimationSteps(engine::Ref<engine::GameObject>(object));
}

engine::Routine GameController::PlayMapAnimationSteps(engine::Ref<engine::GameObject> target) {
    engine::GameObject* object = target.get();
    if (!object) {
        engine::Debug::LogError(UNKNOWN_ANIMATION_ERROR);
        co_return;
    }
    // Each object plays once; a skip marks those it passes over as played.
    auto* control = object->GetOrAddComponent<InGameAnimationControl>();
    if (control->isPlayed) co_return;
    control->isPlayed = true;
    if (auto* animator = object->GetComponent<engine::Animator>()) {
        object->SetActive(true);
        float seconds = 0.0f;
        if (const auto& controller = animator->controller(); controller && !controller->states.empty()) {
            const engine::AnimatorState* state = controller->FindState(animator->currentState());
            const float speed = state && state->speed > 0.0f ? state->speed : 1.0f;
            seconds = controller->states.front().length / speed;
        }
        co_yield engine::WaitForSeconds{seconds};
        if (engine::GameObject* o = target.get()) o->SetActive(false);
        co_return;
    }
    if (auto* dialog = object->GetComponent<Dialog>()) {
        const std::string id = IsChosenMapInUse() ? mapId : songID;
        object->SetActive(true);
        dialog->Load(std::string(LevelController::MapResourcePrefix) + id + "Dialogue", nullptr);
        engine::WaitWhile shown{[target] {
            const engine::GameObject* o = target.get();
            return o && o->activeSelf();
        }};
        co_yield shown;
        co_return;
    }
    if (auto* site = object->GetComponent<SiteVideoPlayer>()) {
        engine::Ref<SiteVideoPlayer> video(site);
        mapVideoPlayer = site->videoPlayer;
        object->SetActive(true);
        site->Preload();
        engine::WaitUntil ready{[video] {
            const SiteVideoPlayer* v = video.get();
            return !v || !v->siteVideoPlayer || v->isSiteVideoLoadError || (v->isSiteVideoReadyToStart && v->isVideoPlayerSeekComplete);
        }};
        co_yield ready;
        SiteVideoPlayer* v = video.get();
        if (v && !v->isSiteVideoLoadError) {
            v->Play();
            co_yield engine::WaitForSeconds{v->GetLength()};
        }
        if ((v = video.get())) {
            v->Pause();
            v->gameObject()->SetActive(false);
        }
        mapVideoPlayer = nullptr;
        co_return;
    }
    if (auto* player = object->GetComponent<engine::VideoPlayer>()) {
        engine::Ref<engine::VideoPlayer> video(player);
        object->SetActive(true);
        player->targetCamera = mainCamera;
        player->Play();
        co_yield engine::WaitForSeconds{static_cast<float>(player->length()) + 1.0f};
        if (engine::VideoPlayer* v = video.get()) {
            v->Stop();
            v->gameObject()->SetActive(false);
        }
        co_return;
    }
    engine::Debug::LogError(UNKNOWN_ANIMATION_ERROR);
}

engine::Routine GameController::PreloadMapVideosRoutine() {
    if (!SceneObjectUtils::IsOnline()) co_return;
    MapData* map = mapData.get();
    if (!map) co_return;
    const auto listed = [map](const engine::GameObject* object) {
        for (const auto* list : {&map->listStartAnimation, &map->listEndAnimation, &map->listLoseAnimation})
            for (const auto& entry : *list)
                if (entry.get() == object) return true;
        return false;
    };
    std::vector<engine::Ref<SiteVideoPlayer>> videos;
    for (SiteVideoPlayer* video : map->GetComponentsInChildren<SiteVideoPlayer>(true)) {
        if (listed(video->gameObject()) || video->isPlayed) continue;
        if (map->videoPlayer && video->gameObject() == map->videoPlayer->gameObject()) continue;
        videos.emplace_back(video);
    }
    for (const auto& entry : videos) {
        SiteVideoPlayer* video = entry.get();
        if (!video) continue;
        engine::Transform* t = video->transform();
        const engine::Vector3 scale = t->localScale();
        video->gameObject()->SetActive(true);
        t->setLocalScale({0, 0, 0});
        video->Preload();
        engine::WaitUntil ready{[entry] {
            const SiteVideoPlayer* v = entry.get();
            return !v || !v->siteVideoPlayer || v->isSiteVideoLoadError || (v->isSiteVideoReadyToStart && v->isVideoPlayerSeekComplete);
        }};
        co_yield ready;
        if ((video = entry.get())) {
            video->gameObject()->SetActive(video->isPlayed);
            video->transform()->setLocalScale(scale);
        }
    }
    co_yield nullptr;
}

// ================================================================ characters

engine::Routine GameController::LoadPlayerCharacterRoutine(MapData* songStage) {
    return LoadCharacterSteps(CharacterRole::Hero, engine::Ref<MapData>(songStage));
}

engine::Routine GameController::LoadPartnerCharacterRoutine(MapData* songStage) {
    return LoadCharacterSteps(CharacterRole::Partner, engine::Ref<MapData>(songStage));
}

engine::Routine GameController::LoadOpponentCharacterRoutine(MapData* songStage) {
    return LoadCharacterSteps(CharacterRole::Opponent, engine::Ref<MapData>(songStage));
}

namespace {

engine::Ref<Character>& SlotOf(MapData& map, CharacterRole role) {
    switch (role) {
    case CharacterRole::Hero: return map.myPlayer;
    case CharacterRole::Partner: return map.partnerPlayer;
    default: return map.opPlayer;
    }
}

bool IsRoleChosen(CharacterRole role) {
    IProfileStore* profile = Profile();
    switch (role) {
    case CharacterRole::Hero: return profile->IsCustomCharacterInUse();
    case CharacterRole::Partner: return profile->IsCustomPartnerInUse();
    default: return profile->IsCustomOpponentInUse();
    }
}

SelectedCharacter& SelectedFor(CharacterRole role) {
    SelectedCharacterResource* selected = SelectedCharacterResource::Instance();
    switch (role) {
    case CharacterRole::Hero: return selected->Hero();
    case CharacterRole::Partner: return selected->Partner();
    default: return selected->Opponent();
    }
}

}  // namespace

engine::Routine GameController::LoadCharacterSteps(CharacterRole role, engine::Ref<MapData> songStage) {
    MapData* map = mapData.get();
    if (!map) co_return;
    engine::Ref<MapData> stage(map);
    engine::Ref<Character> slot = SlotOf(*map, role);
    if (role == CharacterRole::Partner && !slot) co_return;
    // 1: a stage character the game cannot dress stays as it is.
    if (!MapData::IsValidCharacterFormat(slot.get())) {
        SetActive(slot, true);
        co_return;
    }
    // 2: no choice, or a stage that keeps its own: the song's own character follows onto a
    // chosen stage.
    if (!IsRoleChosen(role) || !map->isAllowChangeCharacter) {
        if (MapData* own = songStage.get()) {
            Character* source = SlotOf(*own, role).get();
            if (source && MapData::IsValidCharacterFormat(source)) {
                map->ChangeCharacterInfo(slot.get(), source, role);
                engine::Object::Destroy(source->gameObject());
            }
        }
        SetActive(slot, true);
        co_return;
    }
    // 3: the player's choice, loaded; every value it yields is waited for one frame.
    SetActive(slot, false);
    SelectedCharacter& selected = SelectedFor(role);
    const auto resource = std::make_shared<SelectedCharacter>(selected);
    engine::Routine load = selected.Load(this);
    while (load.MoveNext()) {
        if (const auto* result = load.Current<LoadedObjectResult>(); result && result->Value) {
            engine::GameObject* instance = engine::Instantiate(*result->Value);
            Character* loaded = instance ? instance->GetComponentInChildren<Character>(true) : nullptr;
            MapData* current = stage.get();
            if (!current || !loaded || !MapData::IsValidCharacterFormat(loaded)) {
                if (instance) engine::Object::Destroy(instance);
                SetActive(slot, true);
                co_return;
            }
            loaded->characterResource = resource;
            current->ChangeCharacterInfo(slot.get(), loaded, role);
            engine::Object::Destroy(instance);
            // A chosen opponent serves one play.
            if (role == CharacterRole::Opponent) Profile()->ClearInUseOpponent();
        }
        co_yield nullptr;
    }
    // 4
    SetActive(slot, true);
}

void GameController::ApplyCharacterSwap(Song& /*song*/) {
    const LevelController* level = LevelController::ins;
    if (!level || !level->isSwapCharacter) return;
    if (MapData* map = mapData.get()) map->SwapCharacter();
}

void GameController::CalculateNoteSortingOffsets() {
    MusicController* music = musicController.get();
    if (LevelData* chart = music ? music->levelData.get() : nullptr)
        chart->CalculateOffsetSortingOrderForEachNote(GetStartSpeed());
}

// ================================================================ cosmetics

namespace {

// Runs a selected resource's load by hand: each yielded value waits one frame, and the first
// loaded object is handed to `apply` at once (a skin's load hands its result on more than once;
// one copy of the skin serves). Afterwards one more frame.
using Apply = std::function<void(const std::shared_ptr<engine::Prefab>&)>;

engine::Routine PassOn(engine::Routine load, Apply apply) {
    bool applied = false;
    while (load.MoveNext()) {
        if (const auto* result = load.Current<LoadedObjectResult>(); result && result->Value && !applied) {
            applied = true;
            apply(result->Value);
        }
        co_yield nullptr;
    }
    co_yield nullptr;
}

}  // namespace

engine::Routine GameController::LoadTouchEffectRoutine() {
    if (GameSettings::CUSTOM_TOUCH_EFFECT_ENABLE < 1 || !Profile()->IsCustomTouchEffectInUse()) co_return;
    engine::Ref<GameController> self(this);
    // Built as a named local: g++ 12 can destroy a capturing lambda inside a co_yield twice.
    const Apply apply = [self](const std::shared_ptr<engine::Prefab>& prefab) {
        GameController* game = self.get();
        if (!game) return;
        engine::GameObject* effect = engine::Instantiate(*prefab, game->transform());
        effect->SetActive(false);
        if (MapData* map = game->mapData.get()) map->tapEffect = effect;
        for (const auto& tile : {game->boxSquarePrefab, game->boxSquareLongPrefab})
            if (engine::GameObject* t = tile.get())
                if (auto* box = t->GetComponent<BoxBase>()) box->touchEffPrefab = effect;
    };
    co_yield PassOn(SelectedTouchEffectResource::Instance()->GetCustomTouchEffect(), apply);
}

engine::Routine GameController::LoadComboTextRoutine(MapData* /*map*/) {
    if (GameSettings::CUSTOM_COMBO_TEXT_ENABLE < 1 || !Profile()->IsCustomComboTextInUse()) co_return;
    engine::Ref<GameController> self(this);
    // Built as a named local: g++ 12 can destroy a capturing lambda inside a co_yield twice.
    const Apply apply = [self](const std::shared_ptr<engine::Prefab>& prefab) {
        GameController* game = self.get();
        MapData* map = game ? game->mapData.get() : nullptr;
        if (!map) return;
        engine::GameObject* text = engine::Instantiate(*prefab, map->transform());
        if (auto* effect = text->GetComponentInChildren<TextScoreBonusEffect>(true))
            map->textScoreBonusEffect = effect;
    };
    co_yield PassOn(SelectedComboTextResource::Instance()->GetCustomComboText(), apply);
}

engine::Routine GameController::LoadCountdownRoutine(MapData* /*map*/) {
    if (GameSettings::COUNT_DOWN_START_GAME_ENABLE < 1 || !Profile()->IsCustomCountDownInUse() || isCountdownLoaded)
        co_return;
    isCountdownLoaded = true;
    engine::Ref<GameController> self(this);
    // Built as a named local: g++ 12 can destroy a capturing lambda inside a co_yield twice.
    const Apply apply = [self](const std::shared_ptr<engine::Prefab>& prefab) {
        GameController* game = self.get();
        MapData* map = game ? game->mapData.get() : nullptr;
        if (!map) return;
        engine::GameObject* intro = engine::Instantiate(*prefab, map->transform());
        intro->SetActive(false);
        map->introAsset = intro;
    };
    co_yield PassOn(SelectedCountDownStartGameResource::Instance()->GetCountDownStartGame(), apply);
}

// ================================================================ the final step

void GameController::FinishLoading() {
    MapData* map = mapData.get();
    LoadCustomCharacterHealthBar(map ? map->myPlayer.get() : nullptr, map ? map->opPlayer.get() : nullptr);
    // The bar's death event reaches the live play. The listener holds no handle of its own: the
    // bar may outlive this controller (a bar kept across scenes, a process at exit).
    if (HealthBar* bar = healthBar.get())
        bar->onDie.AddListener([] {
            if (GameController* game = GameController::THIS.get()) game->PreGameOver();
        });
    ReplaceTimeBar();
    // The stage's event track joins the scene's note event dispatcher.
    if (Rilo::EventHandler::ins) DataEventHandler::AttachStage(map ? map->gameObject() : nullptr);
    StartCoroutine(PreloadMapVideosRoutine());
    SetupCameras();
    ComputeDistanceMoving();
    resetSpeed();
    // Music that finished loading before this step has already been moved to the song's start
    // time, and that move set the lead-in on to it; the reset of the play above put the
    // lead-in back to 0, which would let the tiles run the whole skipped part behind the music
    // and jump forward once it starts. The lead-in is taken again from where the music stands.
    if (MusicController* music = musicController.get();
        music && gameState != GameState::PLAYING && music->GetCurrentTimePlayAsDouble() > 0.0)
        SetLeadInTime(music->GetCurrentTimePlayAsDouble() + static_cast<double>(timeMoving));
    PreparePools();
    LevelController* level = LevelController::ins;
    const Difficulty difficulty = level ? level->gameDifficultMode : Difficulty::normal;
    if (level) {
        level->mapPreload = nullptr;
        level->mapPreloadId.clear();
    }
    ApplyDifficultyConfig(difficulty);
    if (HealthBar* bar = healthBar.get()) bar->Reset(map);
    BindSkills();
    OnLoadCompleted();
    // The stage's own game-over animation plays over the whole play field.
    if (map && map->animCustomGameOver)
        if (engine::Transform* bg = background.get())
            map->animCustomGameOver->transform()->SetParent(bg->parent(), true);
    isGameLoaded = true;
    if (GameUI* ui = gameUI.get()) ui->UpdateScoreInfo();
}

// ================================================================ skills

void GameController::BindSkills() {
    MapData* map = mapData.get();
    Character* player = map ? map->myPlayer.get() : nullptr;
    SkillContainerController* bar = skillContainer.get();
    if (!player || !player->characterResource || !bar) return;
    std::vector<std::shared_ptr<ISkill>> active;
    for (const std::shared_ptr<ISkill>& skill : player->characterResource->GetSkills())
        if (dynamic_cast<IActiveSkill*>(skill.get())) active.push_back(skill);
    bar->Show(active, true, nullptr);
    for (const std::shared_ptr<ISkill>& skill : active) {
        auto* usable = dynamic_cast<IActiveSkill*>(skill.get());
        usable->SetTarget(this);
        usable->SetTarget(healthBar.get());
    }
}

// ================================================================ pools

namespace {

// Seconds a touch effect shows: its longest particle system, else a second.
float EffectDuration(engine::GameObject* effect) {
    float seconds = 0.0f;
    for (const engine::ParticleSystem* particles : effect->GetComponentsInChildren<engine::ParticleSystem>(true))
        seconds = std::max(seconds, particles->main.duration);
    return seconds > 0.0f ? seconds : 1.0f;
}

}  // namespace

void GameController::PreparePools() {
    const engine::Vector3 textPosition = scoreTextPosition;
    const engine::Vector3 textScale = scoreTextScale;
    textTouchEffPool = SceneObjectPool([textPosition, textScale](engine::GameObject* object) {
        object->transform()->setPosition(textPosition);
        object->transform()->setLocalScale(textScale);
    });
    MusicController* music = musicController.get();
    MapData* map = mapData.get();
    if (!music) return;
    if (SettingController::IsShowNoteSplash()) {
        engine::GameObject* effect = map && map->tapEffect ? map->tapEffect.get() : touchEffectPrefab.get();
        if (effect)
            StartCoroutine(GetTouchEffectPool(effect).PreCache(
                effect, transform(), music->GetMaxNoteByTag(std::string(), -1, EffectDuration(effect))));
    }
    // The seconds a box is in play: from its spawn anchor until its top has passed the bottom
    // line, so its own height counts too (a tap box leaves DEFAULT_BOX_SIZE below the line; a
    // hold's length is counted by GetMaxNoteByTag). Without the height a dense chart keeps a few
    // more boxes alive than the pools were filled with, and the pools grow during the play.
    float onScreen = 0.0f;
    if (!defaulBoxPos.empty() && defaulBoxPos[0] && boxSpeed > 0.0f)
        onScreen = (std::fabs(defaulBoxPos[0]->position().y - bottomLinePosition.y) + GameSettings::DEFAULT_BOX_SIZE) /
                   boxSpeed;
    engine::Transform* container = boxsContainer ? boxsContainer->transform() : nullptr;
    if (boxSquarePool && boxSquarePrefab)
        StartCoroutine(boxSquarePool->PreCache(boxSquarePrefab.get(), container,
                                               music->GetMaxNoteByTag(std::string(), 0, onScreen)));
    if (boxSquareLongPool && boxSquareLongPrefab)
        StartCoroutine(boxSquareLongPool->PreCache(boxSquareLongPrefab.get(), container,
                                                   music->GetMaxNoteByTag(std::string(), 1, onScreen)));
    if (map && map->textScoreBonusEffect)
        StartCoroutine(textTouchEffPool->PreCache(map->textScoreBonusEffect->gameObject(), map->transform(),
                                                  music->GetMaxNoteByTag(std::string(), -1, 1.0f)));
}

// ================================================================ difficulty

void GameController::ApplyDifficultyConfig(Difficulty difficulty) {
    hpBonusByLongNoteRatio = GameSettings::HP_BONUS_BY_LONG_NOTE_RATIO;
    if (MapData* map = mapData.get()) {
        const MapDataConfig& c = map->mapDataConfig;
        const auto pick = [difficulty](float easy, float normal, float hard, float hell, float kept) {
            switch (difficulty) {
            case Difficulty::easy: return easy;
            case Difficulty::normal: return normal;
            case Difficulty::hard: return hard;
            case Difficulty::hell: return hell;
            }
            return kept;
        };
        heroDamageReceivedRatio = pick(c.heroDamageReceivedRatioEasy, c.heroDamageReceivedRatioNormal,
                                       c.heroDamageReceivedRatioHard, c.heroDamageReceivedRatioHell,
                                       heroDamageReceivedRatio);
        minTimeBetweenTwoNote = pick(c.minTimeBetweenTwoNoteEasy, c.minTimeBetweenTwoNoteNormal,
                                     c.minTimeBetweenTwoNoteHard, c.minTimeBetweenTwoNoteHell, minTimeBetweenTwoNote);
        minTimeBetweenTwoSpecialNote =
            pick(c.minTimeBetweenTwoSpecialNoteEasy, c.minTimeBetweenTwoSpecialNoteNormal,
                 c.minTimeBetweenTwoSpecialNoteHard, c.minTimeBetweenTwoSpecialNoteHell, minTimeBetweenTwoSpecialNote);
        maxHealth = static_cast<int>(pick(c.maxHealthEasy, c.maxHealthNormal, c.maxHealthHard, c.maxHealthHell,
                                          static_cast<float>(maxHealth)));
    }
    ResetHpReduceWhenMissNote(difficulty);
    ResetHPReduceWhenPressWrongNote(difficulty);
    if (MapData* map = mapData.get()) map->mapDataConfigV2.GetConfigForDifficulty().ApplyToMapData(*map);
}

// ================================================================ render layers

void GameController::SetMapLayer() {
    MapData* map = mapData.get();
    if (!map) return;
    const int layer = engine::LayerMask::NameToLayer(MAP_LAYER);
    // Objects drawn over the play keep their own layer.
    std::vector<const engine::GameObject*> kept;
    if (map->animCustomGameOver) kept.push_back(map->animCustomGameOver->gameObject());
    for (const engine::VideoPlayer* video : map->GetComponentsInChildren<engine::VideoPlayer>(true))
        kept.push_back(video->gameObject());
    if (map->introAsset) kept.push_back(map->introAsset.get());
    const auto under = [&kept](const engine::GameObject* object) {
        for (const engine::Transform* t = object->transform(); t; t = t->parent())
            for (const engine::GameObject* k : kept)
                if (t->gameObject() == k) return true;
        return false;
    };
    for (engine::Transform* t : map->GetComponentsInChildren<engine::Transform>(true))
        if (!under(t->gameObject())) t->gameObject()->layer = layer;
}

// ================================================================ tap areas and note skin

namespace {

// A stage without tap area plays on the scene's; without perfect area on its tap area; its own
// note templates, when it has them, replace the scene's.
void ApplyStageNoteDefaults(GameController& game, MapData& map) {
    if (!map.tapArea) map.tapArea = game.gDefaultTapArea;
    if (!map.perfectArea) map.perfectArea = map.tapArea;
    if (map.shortNote) game.boxSquarePrefab = map.shortNote;
    if (map.longNote) game.boxSquareLongPrefab = map.longNote;
}

// A new copy of `source` under the controller at (0, y, 0).
engine::Transform* CopyAt(GameController& game, engine::GameObject* source, float y) {
    if (!source) return nullptr;
    engine::GameObject* copy = engine::Instantiate(source, game.transform());
    if (!copy) return nullptr;
    copy->transform()->setLocalPosition({0, y, 0});
    return copy->transform();
}

// `area` moved under the controller with scale one at local height y.
engine::Transform* MoveUnder(GameController& game, engine::GameObject* area, float y) {
    engine::Transform* t = area->transform();
    t->SetParent(game.transform(), true);
    t->setLocalScale({1, 1, 1});
    engine::Vector3 p = t->localPosition();
    p.y = y;
    t->setLocalPosition(p);
    return t;
}

// The tap area's own component when the area carries an animator, else none.
TapAreaController* ControllerOf(engine::Transform* area) {
    if (!area || !area->gameObject()->GetComponentInChildren<engine::Animator>(true)) return nullptr;
    return area->gameObject()->GetComponent<TapAreaController>();
}

// The lane sprites of layer 1 take the colour; each keeps its alpha.
void TintLaneSprites(engine::Transform* area, engine::Color color) {
    TapAreaController* controller = area ? area->gameObject()->GetComponent<TapAreaController>() : nullptr;
    if (!controller) return;
    for (const auto& sprite : controller->sNotesLayer1)
        if (engine::SpriteRenderer* r = sprite.get()) r->color = engine::Color(color.r, color.g, color.b, r->color.a);
}

}  // namespace

// The tap areas and the note templates of the play: a chosen note skin's theme, else the
// stage's own, else the scene's.
engine::Routine GameController::SetupNoteSkinRoutine() {
    engine::Ref<GameController> self(this);
    const std::string skin = Profile()->GetInUseNote();
    // The tap areas the scene showed before this step; one no longer in use is hidden.
    const engine::Ref<engine::Transform> before = tTapArea;
    const engine::Ref<engine::Transform> before2 = tTapArea2;
    const bool second = UsesSecondBoxContainer();
    if (!skin.empty() && skin != ProfileStore::DEFAULT_NOTE) {
        // 1: the chosen skin; the last theme its load yields serves.
        engine::Ref<NoteThemeData> theme;
        engine::Routine load = SelectedNoteResource::Instance()->GetInUseNote();
        while (load.MoveNext()) {
            if (const auto* result = load.Current<LoadedObjectResult>(); result && result->Value && self) {
                // The theme's templates stay hidden under the controller for the whole play.
                engine::GameObject* loaded = engine::Instantiate(*result->Value, transform());
                if (loaded) {
                    loaded->SetActive(false);
                    if (auto* data = loaded->GetComponentInChildren<NoteThemeData>(true)) theme = data;
                }
            }
            co_yield nullptr;
        }
        MapData* map = mapData.get();
        NoteThemeData* chosen = theme.get();
        if (!chosen) {
            engine::Debug::LogError(MISSING_NOTE_SKIN_ERROR);
            if (map) {
                ApplyStageNoteDefaults(*this, *map);
                if (engine::Transform* copy = CopyAt(*this, map->tapArea.get(), tapAreaPositionY)) tTapArea = copy;
                if (second)
                    if (engine::Transform* copy = CopyAt(*this, map->perfectArea.get(), tapArea2PositionY))
                        tTapArea2 = copy;
            }
        } else {
            engine::GameObject* area = map ? map->tapArea.get() : nullptr;
            if (!area) {
                area = engine::Instantiate(chosen->tapArea.get(), transform());
            } else {
                if (!area->transform()->parent()) area = engine::Instantiate(area);
                if (auto* own = area->GetComponent<TapAreaController>(); own && chosen->tapArea) {
                    // The theme's tap area takes over whatever the stage hung on its own,
                    // but the stage's lane sprites.
                    engine::GameObject* copy = engine::Instantiate(chosen->tapArea.get(), transform());
                    const auto isLaneSprite = [own](const engine::Transform* child) {
                        for (const auto* layer : {&own->sNotesLayer1, &own->sNotesLayer2})
                            for (const auto& r : *layer)
                                if (r && r->transform() == child) return true;
                        return false;
                    };
                    std::vector<engine::Transform*> kept;
                    for (engine::Transform* child : area->transform()->children())
                        if (!isLaneSprite(child)) kept.push_back(child);
                    for (engine::Transform* child : kept) child->SetParent(copy->transform(), false);
                    engine::Object::Destroy(area);
                    area = copy;
                }
            }
            if (map) {
                if (!map->tapArea) map->tapArea = chosen->tapArea;
                map->perfectArea = map->tapArea;
                map->shortNote = chosen->shortNote;
                map->longNote = chosen->longNote;
            }
            boxSquarePrefab = chosen->shortNote;
            boxSquareLongPrefab = chosen->longNote;
            if (area) {
                tTapArea = MoveUnder(*this, area, tapAreaPositionY);
                if (second)
                    if (engine::Transform* copy = CopyAt(*this, area, tapArea2PositionY)) tTapArea2 = copy;
            }
        }
        // The colour kept for the skin tints both note templates and the first lane sprites.
        const engine::Color color = PlayerProgressStore::GetNoteColor(skin);
        for (const auto& tile : {boxSquarePrefab, boxSquareLongPrefab})
            if (engine::GameObject* t = tile.get())
                if (auto* box = t->GetComponent<BoxBase>()) box->customColor = color;
        TintLaneSprites(tTapArea.get(), color);
        if (second) TintLaneSprites(tTapArea2.get(), color);
    } else if (MapData* map = mapData.get()) {
        // 2: the default skin: the stage's (or the scene's) tap area, used in place when it is
        // part of a scene, else copied.
        ApplyStageNoteDefaults(*this, *map);
        if (engine::GameObject* area = map->tapArea.get()) {
            if (area->transform()->parent())
                tTapArea = MoveUnder(*this, area, tapAreaPositionY);
            else if (engine::Transform* copy = CopyAt(*this, area, tapAreaPositionY))
                tTapArea = copy;
        }
        if (second)
            if (engine::GameObject* perfect = map->perfectArea.get()) {
                if (perfect->transform()->parent() && perfect != map->tapArea.get()) {
                    engine::Transform* t = MoveUnder(*this, perfect, tapArea2PositionY);
                    t->setPosition({0, tapArea2PositionY, 0});
                    tTapArea2 = t;
                } else if (engine::Transform* copy = CopyAt(*this, perfect, tapArea2PositionY)) {
                    tTapArea2 = copy;
                }
            }
    }
    // 3: the tap areas in use, shown once play starts, with their lane feedback and beats.
    BPMTick* ticker = musicController.get();
    for (const auto& [old, now] : {std::pair{before, tTapArea}, std::pair{before2, tTapArea2}})
        if (engine::Transform* t = old.get(); t && t != now.get()) {
            t->gameObject()->SetActive(false);
            if (ticker) ticker->Remove(t->gameObject());
        }
    if (engine::Transform* area = tTapArea.get()) {
        area->gameObject()->SetActive(isGameStarted);
        listTouchEffect = FrameAnimatorsOf(area);
        tapAreaController = ControllerOf(area);
        if (ticker) ticker->Add(area->gameObject());
    }
    if (second)
        if (engine::Transform* area = tTapArea2.get()) {
            area->gameObject()->SetActive(isGameStarted);
            listNoteTargetEffect = FrameAnimatorsOf(area);
            tapAreaController2 = ControllerOf(area);
            if (ticker) ticker->Add(area->gameObject());
        }
    SetTapAreaTransparent();
    OnTapAreasChanged();
    UsePrimaryTapAreaAsPerfectArea();
}

// ================================================================ health bar and time bar

namespace {

// Places `fresh` where `old` was: same parent, world position, anchors, scale, shown place,
// show type and sibling index.
void TakePlaceOf(engine::GameObject* fresh, engine::GameObject* old) {
    engine::Transform* from = old->transform();
    engine::Transform* to = fresh->transform();
    to->SetParent(from->parent(), false);
    to->setPosition(from->position());
    to->setLocalScale(from->localScale());
    auto* oldRect = old->GetComponent<engine::RectTransform>();
    auto* newRect = fresh->GetComponent<engine::RectTransform>();
    if (oldRect && newRect) {
        newRect->anchorMin = oldRect->anchorMin;
        newRect->anchorMax = oldRect->anchorMax;
        newRect->setAnchoredPosition(oldRect->anchoredPosition());
    }
    // Shown where the old one shows: its show animation's rest place when it has one.
    auto* oldShow = old->GetComponent<ShowAnimationTranform>();
    if (oldShow) to->setLocalPosition(oldShow->restPosition());
    if (auto* newShow = fresh->GetComponent<ShowAnimationTranform>(); oldShow && newShow)
        newShow->showAnimType = oldShow->showAnimType;
    // An interface bar's entrance: its rest place is the anchored position it slides back to.
    if (auto* oldUiShow = old->GetComponent<ShowAnimation>()) {
        if (newRect) newRect->setAnchoredPosition(oldUiShow->DefaultPosition());
        if (auto* newUiShow = fresh->GetComponent<ShowAnimation>()) {
            newUiShow->showAnimType = oldUiShow->showAnimType;
            newUiShow->SetDefaultPosition(oldUiShow->DefaultPosition());
        }
    }
    to->SetSiblingIndex(from->GetSiblingIndex());
}

}  // namespace

engine::Routine GameController::LoadHealthBarRoutine(MapData* /*map*/) {
    engine::Ref<GameController> self(this);
    // Built as a named local: g++ 12 can destroy a capturing lambda inside a co_yield twice.
    const Apply apply = [self](const std::shared_ptr<engine::Prefab>& prefab) {
          GameController* game = self.get();
          MapData* map = game ? game->mapData.get() : nullptr;
          if (!map) return;
          engine::GameObject* bar = engine::Instantiate(*prefab);
          bar->SetActive(false);
          map->healthBarCustom = bar;
    };
    co_yield PassOn(SelectedHealthBarResource::Instance()->GetCustomHealthBar(), apply);
    MapData* map = mapData.get();
    HealthBar* old = healthBar.get();
    if (!map || !map->healthBarCustom || !old) co_return;
    engine::GameObject* custom = map->healthBarCustom.get();
    if (!custom->transform()->parent()) custom = engine::Instantiate(custom);
    auto* fresh = custom->GetComponentInChildren<HealthBar>(true);
    if (!fresh) {
        engine::Debug::LogError("GameController: the stage's health bar has no HealthBar; the scene's stays");
        co_return;
    }
    // Shown as the bar it replaces was: the HUD shows no start list of its own that would show
    // it when play begins, so a bar switched off here would stay off for the whole play.
    const bool shown = isGameStarted || old->gameObject()->activeInHierarchy();
    TakePlaceOf(custom, old->gameObject());
    custom->SetActive(shown);
    if (GameUI* ui = gameUI.get()) ui->ReplaceStartGameEntry(old->gameObject(), custom);
    fresh->Copy(*old);
    engine::Object::Destroy(old->gameObject());
    healthBar = fresh;
    if (MusicController* music = musicController.get()) {
        if (fresh->myIcon) music->listTick.emplace_back(fresh->myIcon->gameObject());
        if (fresh->opIcon) music->listTick.emplace_back(fresh->opIcon->gameObject());
    }
}

void GameController::ReplaceTimeBar() {
    MapData* map = mapData.get();
    MusicTimeBar* old = timeBar.get();
    if (!map || !map->timeBarCustom || !old) return;
    engine::GameObject* fresh = engine::Instantiate(map->timeBarCustom.get());
    TakePlaceOf(fresh, old->gameObject());
    fresh->SetActive(false);
    if (GameUI* ui = gameUI.get()) ui->ReplaceStartGameEntry(old->gameObject(), fresh);
    engine::Object::Destroy(old->gameObject());
    timeBar = nullptr;
}
