/*
 * Carries out the actions that a stage's animation events request by name, from health and score
 * to camera, characters, notes and sound. RegisterAnimationToolMessages binds each name and
 * argument type to a method; the method looks up what it needs at the moment of the call, usually
 * the controller through Game() and from there the stage or health bar, and does nothing when that
 * is absent. Compound arguments arrive as text split at ':' or ',' and are parsed before anything
 * is changed. Most health operations meet in DecreaseHP, where a loss is positive, so signs are
 * turned on the way there.
 */
#include "gameplay/stage/AnimationTool.h"

#include "frame/core/GameLog.h"
#include "gameplay/screens/TextGameController.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Resources.h"
#include "engine/core/Transform.h"
#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/GameMode.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "gameplay/controller/EventNumbers.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/stage/MapData.h"
#include "gameplay/stage/PlayerHealth2.h"
#include "gameplay/activity/ActionEvent.h"
#include "gameplay/assists/PreGameOverController.h"
#include "gameplay/activity/GameActivity.h"
#include "gameplay/activity/GameActivityCenter.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/LevelData.h"
#include "songs/MusicController.h"
#include "songs/NoteMappingData.h"
#include "songs/NoteMappingItem.h"

namespace {

// The guard of the health operations: the level state ignores health changes from stage tools.
bool HealthChangesIgnored() {
    // Without a level state nothing is ignored, so the point-based operations still work then.
    const LevelController* level = LevelController::ins;
    return level && level->IsIgnoreHealthChangeFromTool();
}

// Passes a null controller through as a null stage, so callers can write Stage(Game()) and test
// only the result; Bar does the same for the health bar.
MapData* Stage(GameController* game) { return game ? game->mapData.get() : nullptr; }

HealthBar* Bar(GameController* game) { return game ? game->healthBar.get() : nullptr; }

// "x,y,z" as three numbers; none when a part is missing or malformed.
std::optional<engine::Vector3> ReadVector(const std::string& text) {
    const std::vector<std::string> parts = eventnumbers::Split(text, ',');
    // Parts after the third are not read: "1,2,3,9" gives (1, 2, 3).
    if (parts.size() < 3) return std::nullopt;
    std::array<float, 3> v{};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<float> n = eventnumbers::Parse(parts[i]);
        if (!n) return std::nullopt;
        v[i] = *n;
    }
    return engine::Vector3{v[0], v[1], v[2]};
}

// Two corners "a:b" and a point drawn uniformly between them; none with fewer than two
// corners, and none (logged) for a malformed corner.
std::optional<engine::Vector3> RandomBetween(const std::string& text, const char* action) {
    // "0,0,0:2,4,0" draws x from 0 to 2 and y from 0 to 4, while z stays 0. Each axis is drawn on
    // its own, so the point can lie anywhere in the box, not just on the line between the corners.
    const std::vector<std::string> corners = eventnumbers::Split(text, ':');
    if (corners.size() < 2) return std::nullopt;
    const std::optional<engine::Vector3> a = ReadVector(corners[0]);
    const std::optional<engine::Vector3> b = ReadVector(corners[1]);
    if (!a || !b) {
        engine::Debug::LogWarning(std::string("AnimationTool.") + action + ": '" + engine::Debug::Printable(text) +
                                  "' is not two corners of three numbers");
        return std::nullopt;
    }
    // The corners may come in either order, so the bounds are sorted for each axis. Equal bounds
    // return the value itself without using up a random draw.
    auto draw = [](float from, float to) { return from == to ? from : engine::Random::Range(std::min(from, to), std::max(from, to)); };
    return engine::Vector3{draw(a->x, b->x), draw(a->y, b->y), draw(a->z, b->z)};
}

// Health lost (a positive amount) or gained (negative), with "no minimum" as -1. A stage event
// that empties the health shows no note: the reason is cleared after the change, which the
// pre-game-over sequence reads a frame later.
void DecreaseHP(GameController* game, float amount, int minimum) {
    if (!game) return;
    game->DecreaseHP(amount, minimum);
    // Done after every change that comes through here, gains included, not only after one that
    // empties the health.
    if (PreGameOverController* pre = PreGameOverController::Instance.get())
        pre->gameOverReason = GameOverReason::NONE;
}

}  // namespace

// Looked up anew on each call instead of being stored. The cast also gives null when the
// registered controller is of another type, so callers have one null test for both cases.
GameController* AnimationTool::Game() {
    GameStatic* statics = GameStatic::ins;
    if (!statics) return nullptr;
    return dynamic_cast<GameController*>(statics->gameController.get());
}

// Reads "4.5:0.3" as a = 4.5 and b = 0.3 and ignores further parts. Both numbers are parsed before
// either output is written, so on failure the caller's variables keep their values. Split must
// give at least one part, since parts[0] is read without a check.
bool AnimationTool::TwoNumbers(const std::string& spec, const char* action, float& a, float& b) const {
    const std::vector<std::string> parts = eventnumbers::Split(spec, ':');
    const std::optional<float> first = eventnumbers::Parse(parts[0]);
    const std::optional<float> second = parts.size() > 1 ? eventnumbers::Parse(parts[1]) : std::nullopt;
    if (!first || !second) {
        engine::Debug::LogWarning(std::string("AnimationTool.") + action + ": '" + engine::Debug::Printable(spec) +
                                  "' is not two numbers separated by ':'");
        return false;
    }
    a = *first;
    b = *second;
    return true;
}

// ================================================================ health, in points

void AnimationTool::ChangeMainPlayerHealth(int n) {
    if (HealthChangesIgnored()) return;
    GameController* game = Game();
    if (!game) return;
    // Only losses are scaled by the damage ratio, and the fraction is cut toward zero: n = -5 with
    // a ratio of 0.5 gives -2.5, then -2, so 2 points are lost. A gain passes unscaled.
    if (n < 0) n = static_cast<int>(std::trunc(static_cast<float>(n) * game->heroDamageReceivedRatio));
    DecreaseHP(game, static_cast<float>(-n), -1);
}

void AnimationTool::ChangeMainPlayerHealth(float n) {
    if (HealthChangesIgnored()) return;
    GameController* game = Game();
    if (!game) return;
    // Unlike the int overload this keeps the fraction: -5 with a ratio of 0.5 takes 2.5 points.
    if (n < 0.0f) n *= game->heroDamageReceivedRatio;
    DecreaseHP(game, -n, -1);
}

// While swap is on, the sign of n is read the other way round. With a ratio of 0.5 and swap off, n
// = -10 becomes -5 and DecreaseHP gets 5. With swap on, n = 10 is the loss: it becomes 5, then -5,
// and DecreaseHP again gets 5, while n = -10 turns into a gain of 10.
void AnimationTool::ChangeHeroHealthCore(float n, int minimum) {
    if (HealthChangesIgnored()) return;
    GameController* game = Game();
    if (!game) return;
    const bool swap = GameController::IsSwapOn();
    // Decided from the sign as given, so it has to come before the flip below; otherwise gains
    // would be scaled in place of losses.
    const bool hurts = swap ? n > 0.0f : n < 0.0f;
    if (hurts) n *= game->heroDamageReceivedRatio;
    if (swap) n = -n;
    DecreaseHP(game, -n, minimum);
}

void AnimationTool::ChangeHeroHealth(float n) { ChangeHeroHealthCore(n, -1); }

void AnimationTool::ChangeHeroHealthHasMinHp(float n) {
    const MapData* map = Stage(Game());
    // The stage's floor is read at the time of the call, so an earlier
    // ChangeMinHPRemainWhenEnemyDamage counts. Without a stage there is no floor.
    ChangeHeroHealthCore(n, map ? map->minHPRemainWhenEnemyDamage : -1);
}

// Writes to the bar directly: the guard of the health operations, the damage ratio and the
// clearing of the game-over reason do not apply here.
void AnimationTool::SetPlayerHealth(float v) {
    if (HealthBar* bar = Bar(Game())) bar->SetPlayerHealth(v);
}

void AnimationTool::SetPlayerMaxHealth(float v) {
    if (HealthBar* bar = Bar(Game())) bar->SetMaxHealth(v);
}

// Works on the separate PlayerHealth2 object, not on the health bar, and does not ask the guard
// either.
void AnimationTool::ChangePlayerHealth2(int n) {
    if (PlayerHealth2* health = PlayerHealth2::ins.get()) health->Change(n);
}

void AnimationTool::SetPlayerHealth2(int v) {
    if (PlayerHealth2* health = PlayerHealth2::ins.get()) health->SetHP(v);
}

// ================================================================ health, in fractions

void AnimationTool::ChangeHeroHealthPercentCore(float p, int minimum) {
    // Here a missing level state stops the change, unlike in the point-based operations.
    if (HealthChangesIgnored() || !LevelController::ins) return;
    GameController* game = Game();
    HealthBar* bar = Bar(game);
    if (!bar) return;
    // The fraction is of the current health, not of the maximum, and the damage ratio is not
    // applied. At 80 health p = -0.25 gives -20, so DecreaseHP gets 20; with swap on it gets -20,
    // which is a gain.
    const float change = bar->currentHealth * p;
    DecreaseHP(game, GameController::IsSwapOn() ? change : -change, minimum);
}

void AnimationTool::ChangeHeroHealthPercent(float p) { ChangeHeroHealthPercentCore(p, -1); }

void AnimationTool::ChangeHeroHealthPercentHasMinHp(float p) {
    const MapData* map = Stage(Game());
    ChangeHeroHealthPercentCore(p, map ? map->minHPRemainWhenEnemyDamage : -1);
}

// p is the share that remains, not a change: at 80 health 0.5 sets 40, where
// ChangeHeroHealthPercent with 0.5 would ask for 40 more. It bypasses the guard and DecreaseHP.
void AnimationTool::ChangeMainPlayerHealthPercent(float p) {
    if (HealthBar* bar = Bar(Game())) bar->SetPlayerHealth(bar->currentHealth * p);
}

// ================================================================ tuning

void AnimationTool::ChangeHPReduceWhenMissNote(float v) {
    if (GameController* game = Game()) game->damageReceivedWhenMissNote = v;
}

void AnimationTool::ResetHPReduceWhenMissNote() {
    GameController* game = Game();
    if (!game) return;
    const LevelController* level = LevelController::ins;
    // The value to go back to depends on the level's difficulty; without a level state the normal
    // one is used.
    game->ResetHpReduceWhenMissNote(level ? level->gameDifficultMode : Difficulty::normal);
}

void AnimationTool::ChangeHPReduceWhenPressWrongNote(float v) {
    if (GameController* game = Game()) game->damageReceivedWhenPressWrongNote = v;
}

void AnimationTool::ResetHPReduceWhenPressWrongNote() {
    GameController* game = Game();
    if (!game) return;
    const LevelController* level = LevelController::ins;
    game->ResetHPReduceWhenPressWrongNote(level ? level->gameDifficultMode : Difficulty::normal);
}

// The value lives on the controller's MapData. AllModLoader::SetCurrentMap does not copy this
// field from an incoming stage, so a stage change made there leaves it as set here.
void AnimationTool::ChangeEnemyDamage(float v) {
    if (MapData* map = Stage(Game())) map->enemyDamage = v;
}

// This is the floor that the two HasMinHp operations hand to DecreaseHP.
void AnimationTool::ChangeMinHPRemainWhenEnemyDamage(int v) {
    if (MapData* map = Stage(Game())) map->minHPRemainWhenEnemyDamage = v;
}

void AnimationTool::ChangeHealthIncreaseRatio(float v) {
    if (HealthBar* bar = Bar(Game())) bar->ChangeHealthIncreaseRatio(v);
}

void AnimationTool::ResetHealthIncreaseRatio() {
    if (HealthBar* bar = Bar(Game())) bar->ResetHealthIncreaseRatio();
}

void AnimationTool::ChangeHpBonusByLongNoteRatio(float v) {
    if (GameController* game = Game()) game->hpBonusByLongNoteRatio = v;
}

void AnimationTool::ResetHpBonusByLongNoteRatio() {
    if (GameController* game = Game()) game->hpBonusByLongNoteRatio = GameSettings::HP_BONUS_BY_LONG_NOTE_RATIO;
}

// ================================================================ score

void AnimationTool::AddGameScore(int n) {
    if (GameController* game = Game()) game->updateScore(game->score + n);
}

// Multiplies the score, while the int overload adds to it: 75 with f = 0.5 gives 37.5, cut to 37.
// The product is formed in double because a float cannot hold every int above 16,777,216 exactly.
void AnimationTool::AddGameScore(float f) {
    if (GameController* game = Game())
        game->updateScore(static_cast<int>(std::trunc(static_cast<double>(game->score) * f)));
}

// ================================================================ camera, stage and screen

void AnimationTool::SetMainCamZoom46(const std::string& spec) {
    GameController* game = Game();
    float size = 0.0f, seconds = 0.0f;
    // The controller is tested first, so without one the text is not parsed and a malformed spec
    // logs no warning. The other operations that take two numbers use the same order.
    if (!game || !TwoNumbers(spec, "SetMainCamZoom46", size, seconds)) return;
    game->SetMainCamZoom46(size, seconds);
}

// The marker's transform holds the whole camera move: local position and angles are the target
// pose, scale y is the orthographic size and scale z the duration. A scale of (1, 4.6, 0.5) zooms
// to 4.6 within half a second; scale x is not read.
void AnimationTool::SetMainCamZoom46(const engine::ObjectReference& marker) {
    GameController* game = Game();
    engine::GameObject* object = marker.object;
    if (!game || !object) return;
    // The controller's camera has priority; the engine's main camera is only the fallback.
    engine::Camera* camera = game->mainCamera ? game->mainCamera.get() : engine::Camera::main();
    if (!camera) return;
    engine::Transform* t = object->transform();
    const float seconds = t->localScale().z;
    engine::Transform* cameraTransform = camera->transform();
    // All three tweens below carry the camera as their id, so this ends a move still running from
    // an earlier marker. Without it the old and the new tweens would write to the same camera
    // together. It must come before the new ones are created.
    engine::Tween::KillById(camera);
    engine::Tweens::LocalMove(cameraTransform, t->localPosition(), seconds)->SetId(camera);
    engine::Tweens::LocalRotate(cameraTransform, t->localEulerAngles(), seconds)->SetId(camera);
    // The lambdas outlive this call, so they hold a Ref and test it on each use instead of keeping
    // the raw pointer.
    engine::Ref<engine::Camera> cam(camera);
    engine::Tween::To([cam] { return cam ? cam->orthographicSize : 0.0f; },
                      [cam](float v) {
                          if (cam) cam->orthographicSize = v;
                      },
                      t->localScale().y, seconds)
        ->SetId(camera)
        ->SetLink(camera);
}

void AnimationTool::SetCameraZoom(const std::string& spec) {
    GameController* game = Game();
    float zoom = 0.0f, seconds = 0.0f;
    if (!game || !TwoNumbers(spec, "SetCameraZoom", zoom, seconds)) return;
    game->SetCameraZoom(zoom, seconds);
}

void AnimationTool::SetMapZoom(const std::string& spec) {
    GameController* game = Game();
    float zoom = 0.0f, seconds = 0.0f;
    if (!game || !TwoNumbers(spec, "SetMapZoom", zoom, seconds)) return;
    game->SetMapZoom(zoom, seconds);
}

namespace {
// Splits "a:b" without parsing the halves; the shake methods pass them on as text, the first for
// the stage and the second for the camera. With no ':' the second half is empty.
std::pair<std::string, std::string> TwoSpecs(const std::string& spec) {
    const std::vector<std::string> parts = eventnumbers::Split(spec, ':');
    return {parts[0], parts.size() > 1 ? parts[1] : std::string()};
}
}  // namespace

void AnimationTool::ScreenShakePosition(const std::string& spec) {
    if (GameController* game = Game()) {
        const auto [stage, camera] = TwoSpecs(spec);
        game->ScreenShakePosition(stage, camera);
    }
}

void AnimationTool::ScreenShakeRotation(const std::string& spec) {
    if (GameController* game = Game()) {
        const auto [stage, camera] = TwoSpecs(spec);
        game->ScreenShakeRotation(stage, camera);
    }
}

void AnimationTool::ScreenShakeScale(const std::string& spec) {
    if (GameController* game = Game()) {
        const auto [stage, camera] = TwoSpecs(spec);
        game->ScreenShakeScale(stage, camera);
    }
}

// 0 means the partner and 1 the player's side; every other number means the opponent. A partner
// that does not exist is still passed on, as null.
void AnimationTool::FocusCharacter(int side) {
    GameController* game = Game();
    if (!game) return;
    Character* character = nullptr;
    if (side == 0)
        character = Stage(game) ? Stage(game)->partnerPlayer.get() : nullptr;
    else if (side == 1)
        character = game->PlayerSideCharacter();
    else
        character = game->OpponentSideCharacter();
    game->FocusCharacter(character);
}

void AnimationTool::LockFocusCharacter() {
    if (GameController* game = Game()) game->LockFocusCharacter();
}

void AnimationTool::UnlockFocusCharacter() {
    if (GameController* game = Game()) game->UnlockFocusCharacter();
}

void AnimationTool::FocusGameObject(const engine::ObjectReference& object) {
    // An empty reference is dropped here, whereas ChangeTapArea hands a null object on to the
    // controller.
    if (GameController* game = Game(); game && object.object) game->FocusObject(object.object);
}

void AnimationTool::UnFocusGameObjectIn(float seconds) {
    if (GameController* game = Game()) game->SetTimeCameraFocusObject(seconds);
}

// Moves the object that carries this component, so it needs no game controller. When the text
// gives no point, the position stays as it was.
void AnimationTool::RandomPosition(const std::string& corners) {
    if (const std::optional<engine::Vector3> p = RandomBetween(corners, "RandomPosition"))
        transform()->setPosition(*p);
}

void AnimationTool::RandomRotation(const std::string& corners) {
    // The three angles are drawn separately: "0,0,-15:0,0,15" tilts around z only and sets x and y
    // to 0.
    if (const std::optional<engine::Vector3> angles = RandomBetween(corners, "RandomRotation"))
        transform()->setEulerAngles(*angles);
}

// ================================================================ speed and notes

void AnimationTool::ChangeScrollSpeed(const std::string& spec) {
    GameController* game = Game();
    float factor = 0.0f, seconds = 0.0f;
    if (!game || !TwoNumbers(spec, "ChangeScrollSpeed", factor, seconds)) return;
    game->ChangeScrollSpeed(factor, seconds);
}

void AnimationTool::AddScrollSpeed(const std::string& spec) {
    GameController* game = Game();
    float delta = 0.0f, seconds = 0.0f;
    if (!game || !TwoNumbers(spec, "AddScrollSpeed", delta, seconds)) return;
    game->AddScrollSpeed(delta, seconds);
}

void AnimationTool::ChangeTapArea(const engine::ObjectReference& tapArea) {
    if (GameController* game = Game()) game->ChangeTapArea(tapArea.object);
}

// Builds the mapping from a packaged JSON object with a "list" array, then hands it to the
// overload below, which does the merge. An empty path, a failed load or a root that is not an
// object ends the call before anything changes.
void AnimationTool::MappingNote(const engine::ObjectReference& mapping) {
    if (mapping.path.empty()) return;
    const auto asset = engine::Resources::Load<engine::JsonAsset>(mapping.path);
    if (!asset || !asset->json.is_object()) return;
    auto data = std::make_shared<NoteMappingData>();
    if (const auto list = asset->json.find("list"); list != asset->json.end() && list->is_array())
        for (const auto& entry : *list) {
            if (!entry.is_object()) continue;
            auto item = std::make_shared<NoteMappingItem>();
            // from_json may throw on a missing or wrongly typed field. Catching it inside the loop
            // costs only that entry; the readable ones are still applied.
            try {
                from_json(entry, *item);
            } catch (const std::exception& e) {
                engine::Debug::LogWarning("AnimationTool.MappingNote: an entry of '" + mapping.path +
                                          "' is unreadable: " + e.what());
                continue;
            }
            data->list.push_back(std::move(item));
        }
    MappingNote(data);
}

void AnimationTool::MappingNote(const std::shared_ptr<NoteMappingData>& mapping) {
    GameController* game = Game();
    // Plays on a custom map keep their own notes mapping, so the stage's request is dropped.
    if (!game || game->isUseCustomMap) return;
    MapData* map = Stage(game);
    if (!mapping || !map || !map->noteMappingData) return;
    auto& runtime = map->noteMappingData->listRuntime;
    // Entries that the new mapping replaces go first, together with null ones. A match needs the
    // same id, tag and noteType, so an entry that differs in just one of them stays beside the new
    // one. This has to run before the new items are added, since they would match themselves and
    // be erased too.
    std::erase_if(runtime, [&mapping](const std::shared_ptr<NoteMappingItem>& entry) {
        if (!entry) return true;
        for (const auto& added : mapping->list)
            if (added && added->id == entry->id && added->tag == entry->tag && added->noteType == entry->noteType)
                return true;
        return false;
    });
    // The items are shared with the mapping, not copied, so a later change to one shows in both
    // lists. Two equal items within the new mapping are both added.
    for (const auto& added : mapping->list)
        if (added) runtime.push_back(added);
    // Comes last, so the chart is processed with the merged list already in place.
    if (MusicController* music = game->musicController.get())
        if (LevelData* chart = music->levelData.get()) chart->ProcessData();
}

// ================================================================ characters

void AnimationTool::ChangeMyPlayerInMap(const engine::ObjectReference& object) {
    if (MapData* map = Stage(Game()); map && object.object) map->ChangeMyPlayerInMap(object.object);
}

void AnimationTool::ChangeOpPlayerInMap(const engine::ObjectReference& object) {
    if (MapData* map = Stage(Game()); map && object.object) map->ChangeOpPlayerInMap(object.object);
}

void AnimationTool::ChangePartnerInMap(const engine::ObjectReference& object) {
    if (MapData* map = Stage(Game()); map && object.object) map->ChangePartnerInMap(object.object);
}

// The path is searched from the stage's own transform, and a path that finds nothing leaves the
// player unchanged.
void AnimationTool::ChangeMyPlayerInMap(const std::string& path) {
    if (MapData* map = Stage(Game()))
        if (engine::Transform* child = map->transform()->Find(path)) map->ChangeMyPlayerInMap(child->gameObject());
}

void AnimationTool::ChangeOpPlayerInMap(const std::string& path) {
    if (MapData* map = Stage(Game()))
        if (engine::Transform* child = map->transform()->Find(path)) map->ChangeOpPlayerInMap(child->gameObject());
}

namespace {
// An empty path gives null, and ChangeAnimatorOf hands that null on to the character instead of
// stopping.
std::shared_ptr<const engine::AnimatorController> ControllerAt(const engine::ObjectReference& ref) {
    if (ref.path.empty()) return nullptr;
    return engine::AnimatorController::Load(ref.path);
}
}  // namespace

// 1 is the player's side, 2 the opponent's, and any other number the partner. FocusCharacter
// differs here: its fallback is the opponent.
void AnimationTool::ChangeAnimatorOf(int side, std::shared_ptr<const engine::AnimatorController> controller) {
    GameController* game = Game();
    if (!game) return;
    Character* character = side == 1   ? game->PlayerSideCharacter()
                           : side == 2 ? game->OpponentSideCharacter()
                                       : (Stage(game) ? Stage(game)->partnerPlayer.get() : nullptr);
    if (character) character->ChangeAnimator(std::move(controller));
}

void AnimationTool::ChangeMyPlayer(std::shared_ptr<const engine::AnimatorController> controller) {
    engine::Debug::Log("Change my player");
    ChangeAnimatorOf(1, std::move(controller));
}

void AnimationTool::ChangeOpponentPlayer(std::shared_ptr<const engine::AnimatorController> controller) {
    engine::Debug::Log("ChangeOpponentPlayer");
    ChangeAnimatorOf(2, std::move(controller));
}

void AnimationTool::ChangePartnerPlayer(std::shared_ptr<const engine::AnimatorController> controller) {
    engine::Debug::Log("ChangePartnerPlayer");
    ChangeAnimatorOf(0, std::move(controller));
}

void AnimationTool::ChangeMyPlayer(const engine::ObjectReference& controller) { ChangeMyPlayer(ControllerAt(controller)); }
void AnimationTool::ChangeOpponentPlayer(const engine::ObjectReference& controller) {
    ChangeOpponentPlayer(ControllerAt(controller));
}
void AnimationTool::ChangePartnerPlayer(const engine::ObjectReference& controller) {
    ChangePartnerPlayer(ControllerAt(controller));
}

void AnimationTool::ChangeCustomGameOver(const engine::ObjectReference& animatorObject) {
    MapData* map = Stage(Game());
    if (!map) return;
    // An empty reference clears the animator instead of being ignored, so a stage can take its
    // custom game-over animation away again.
    map->animCustomGameOver =
        animatorObject.object ? animatorObject.object->GetComponent<engine::Animator>() : nullptr;
}

// ================================================================ flow, progress and sound

void AnimationTool::NextLevel() {
    if (GameController* game = Game()) game->NextLevel();
}

void AnimationTool::GoToHome() {
    if (GameController* game = Game()) game->GoToHome();
}

void AnimationTool::ChangeListSongWeekStoryMode(const std::string& spec) {
    LevelController* level = LevelController::ins;
    // Outside story mode the request is dropped and the list is not marked for an update.
    if (!level || !level->IsStoryMode()) return;
    level->ChangeListSongWeek(spec);
    level->needUpdateListSong = true;
}

void AnimationTool::UnlockWeekStoryMode(const std::string& weekId) {
    // Goes straight to the progress store, so it needs no game controller and does not depend on
    // the mode being played.
    PlayerProgressStore::SetWeekUnlocked(GameMode::StoryMode, weekId, 1);
}

void AnimationTool::UnlockWeekStoryModeNoteUp(const std::string& weekId) {
    PlayerProgressStore::SetWeekUnlocked(GameMode::StoryModeNoteUp, weekId, 1);
}

void AnimationTool::FireActionEvent(const engine::ObjectReference& event) {
    if (event.path.empty()) return;
    // The reference's path becomes the content of the event; no resource is loaded here.
    FireActionEvent(std::make_shared<const ActionEvent>(event.path));
}

void AnimationTool::FireActionEvent(std::shared_ptr<const ActionEvent> event) {
    if (!event) return;
    GameActivityCenter::Instance()->PushActivity(std::make_shared<ActionEventActivity>(std::move(event)));
}

void AnimationTool::ShowTextGameController(int index) {
    // The stage's word game, when the scene has one; the index is its time budget in seconds.
    if (TextGameController* game = TextGameController::ins.get()) game->Play(index);
    else GameLog::Log("AnimationTool: no word game in this scene");
}

void AnimationTool::PlaySound(const engine::ObjectReference& clip) {
    PlaySound(clip.path.empty() ? nullptr : engine::Resources::Load<engine::AudioClip>(clip.path));
}

void AnimationTool::PlayBGMusic(const engine::ObjectReference& clip) {
    // An empty path becomes a null clip, which stops the music in the overload below. For
    // PlaySound a null clip simply plays nothing.
    PlayBGMusic(clip.path.empty() ? nullptr : engine::Resources::Load<engine::AudioClip>(clip.path));
}

void AnimationTool::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX(clip, std::string());
}

void AnimationTool::PlayBGMusic(const std::shared_ptr<engine::AudioClip>& clip) {
    AudioManager2* audio = AudioManager2::Instance();
    if (!audio) return;
    if (clip)
        audio->PlayBGMusic(clip, true);
    else
        audio->StopBGM();
}

// ================================================================ registration

void RegisterAnimationToolMessages() {
    // The initialiser of a static local runs once, so calling this function again registers
    // nothing twice.
    static const bool registered = [] {
        using T = AnimationTool;
        using engine::Messages;
        using Ref = const engine::ObjectReference&;
        using Text = const std::string&;
        // One name can be bound to several argument types; the casts pick the matching overload,
        // because the address of an overloaded method is ambiguous without them.
        Messages::Register<T, int>("ChangeMainPlayerHealth", static_cast<void (T::*)(int)>(&T::ChangeMainPlayerHealth));
        Messages::Register<T, float>("ChangeMainPlayerHealth",
                                     static_cast<void (T::*)(float)>(&T::ChangeMainPlayerHealth));
        Messages::Register<T, float>("ChangeHeroHealth", &T::ChangeHeroHealth);
        Messages::Register<T, float>("ChangeHeroHealthHasMinHp", &T::ChangeHeroHealthHasMinHp);
        Messages::Register<T, float>("SetPlayerHealth", &T::SetPlayerHealth);
        Messages::Register<T, float>("SetPlayerMaxHealth", &T::SetPlayerMaxHealth);
        Messages::Register<T, int>("ChangePlayerHealth2", &T::ChangePlayerHealth2);
        Messages::Register<T, int>("SetPlayerHealth2", &T::SetPlayerHealth2);
        Messages::Register<T, float>("ChangeHeroHealthPercent", &T::ChangeHeroHealthPercent);
        Messages::Register<T, float>("ChangeHeroHealthPercentHasMinHp", &T::ChangeHeroHealthPercentHasMinHp);
        Messages::Register<T, float>("ChangeMainPlayerHealthPercent", &T::ChangeMainPlayerHealthPercent);
        Messages::Register<T, float>("ChangeHPReduceWhenMissNote", &T::ChangeHPReduceWhenMissNote);
        Messages::Register<T>("ResetHPReduceWhenMissNote", &T::ResetHPReduceWhenMissNote);
        Messages::Register<T, float>("ChangeHPReduceWhenPressWrongNote", &T::ChangeHPReduceWhenPressWrongNote);
        Messages::Register<T>("ResetHPReduceWhenPressWrongNote", &T::ResetHPReduceWhenPressWrongNote);
        Messages::Register<T, float>("ChangeEnemyDamage", &T::ChangeEnemyDamage);
        Messages::Register<T, int>("ChangeMinHPRemainWhenEnemyDamage", &T::ChangeMinHPRemainWhenEnemyDamage);
        Messages::Register<T, float>("ChangeHealthIncreaseRatio", &T::ChangeHealthIncreaseRatio);
        Messages::Register<T>("ResetHealthIncreaseRatio", &T::ResetHealthIncreaseRatio);
        Messages::Register<T, float>("ChangeHpBonusByLongNoteRatio", &T::ChangeHpBonusByLongNoteRatio);
        Messages::Register<T>("ResetHpBonusByLongNoteRatio", &T::ResetHpBonusByLongNoteRatio);
        // The argument type sent with the message decides the effect: int 2 adds two points, float
        // 2 doubles the score.
        Messages::Register<T, int>("AddGameScore", static_cast<void (T::*)(int)>(&T::AddGameScore));
        Messages::Register<T, float>("AddGameScore", static_cast<void (T::*)(float)>(&T::AddGameScore));
        Messages::Register<T, Text>("SetMainCamZoom46", static_cast<void (T::*)(Text)>(&T::SetMainCamZoom46));
        Messages::Register<T, Ref>("SetMainCamZoom46", static_cast<void (T::*)(Ref)>(&T::SetMainCamZoom46));
        Messages::Register<T, Text>("SetCameraZoom", &T::SetCameraZoom);
        Messages::Register<T, Text>("SetMapZoom", &T::SetMapZoom);
        Messages::Register<T, Text>("ScreenShakePosition", &T::ScreenShakePosition);
        Messages::Register<T, Text>("ScreenShakeRotation", &T::ScreenShakeRotation);
        Messages::Register<T, Text>("ScreenShakeScale", &T::ScreenShakeScale);
        Messages::Register<T, int>("FocusCharacter", &T::FocusCharacter);
        Messages::Register<T>("LockFocusCharacter", &T::LockFocusCharacter);
        Messages::Register<T>("UnlockFocusCharacter", &T::UnlockFocusCharacter);
        Messages::Register<T, Ref>("FocusGameObject", &T::FocusGameObject);
        Messages::Register<T, float>("UnFocusGameObjectIn", &T::UnFocusGameObjectIn);
        Messages::Register<T, Text>("RandomPosition", &T::RandomPosition);
        Messages::Register<T, Text>("RandomRotation", &T::RandomRotation);
        Messages::Register<T, Text>("ChangeScrollSpeed", &T::ChangeScrollSpeed);
        Messages::Register<T, Text>("AddScrollSpeed", &T::AddScrollSpeed);
        Messages::Register<T, Ref>("ChangeTapArea", &T::ChangeTapArea);
        // Only the reference form is bound to the name; the overload that takes a ready
        // NoteMappingData is reached from code. The same holds for the animator, action event and
        // audio clip overloads below.
        Messages::Register<T, Ref>("MappingNote", static_cast<void (T::*)(Ref)>(&T::MappingNote));
        Messages::Register<T, Ref>("ChangeMyPlayerInMap", static_cast<void (T::*)(Ref)>(&T::ChangeMyPlayerInMap));
        Messages::Register<T, Text>("ChangeMyPlayerInMap", static_cast<void (T::*)(Text)>(&T::ChangeMyPlayerInMap));
        Messages::Register<T, Ref>("ChangeOpPlayerInMap", static_cast<void (T::*)(Ref)>(&T::ChangeOpPlayerInMap));
        Messages::Register<T, Text>("ChangeOpPlayerInMap", static_cast<void (T::*)(Text)>(&T::ChangeOpPlayerInMap));
        Messages::Register<T, Ref>("ChangePartnerInMap", &T::ChangePartnerInMap);
        Messages::Register<T, Ref>("ChangeMyPlayer", static_cast<void (T::*)(Ref)>(&T::ChangeMyPlayer));
        Messages::Register<T, Ref>("ChangeOpponentPlayer", static_cast<void (T::*)(Ref)>(&T::ChangeOpponentPlayer));
        Messages::Register<T, Ref>("ChangePartnerPlayer", static_cast<void (T::*)(Ref)>(&T::ChangePartnerPlayer));
        Messages::Register<T, Ref>("ChangeCustomGameOver", &T::ChangeCustomGameOver);
        Messages::Register<T>("NextLevel", &T::NextLevel);
        Messages::Register<T>("GoToHome", &T::GoToHome);
        Messages::Register<T, Text>("ChangeListSongWeekStoryMode", &T::ChangeListSongWeekStoryMode);
        Messages::Register<T, Text>("UnlockWeekStoryMode", &T::UnlockWeekStoryMode);
        Messages::Register<T, Text>("UnlockWeekStoryModeNoteUp", &T::UnlockWeekStoryModeNoteUp);
        Messages::Register<T, Ref>("FireActionEvent", static_cast<void (T::*)(Ref)>(&T::FireActionEvent));
        Messages::Register<T, int>("ShowTextGameController", &T::ShowTextGameController);
        Messages::Register<T, Ref>("PlaySound", static_cast<void (T::*)(Ref)>(&T::PlaySound));
        Messages::Register<T, Ref>("PlayBGMusic", static_cast<void (T::*)(Ref)>(&T::PlayBGMusic));
        return true;
    }();
    (void)registered;
}
