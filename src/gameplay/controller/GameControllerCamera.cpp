// The chart's event actions (camera and stage zooms, shakes, character animations and changes,
// lyrics, scroll speed), the camera's focus on characters and objects, the stage's beat-tick
// registration and the debug commands of the game controller.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/stores/ProfileStore.h"
#include "frame/ui/SettingController.h"
#include "frame/stores/StoreRegistry.h"
#include "frame/ui/TextAnimation.h"
#include "gameplay/controller/EventNumbers.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/cosmetics/SelectedCharacterResource.h"
#include "gameplay/notes/BoxBase.h"
#include "songs/BoxBaseData.h"
#include "songs/DataEventHandler.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "songs/NoteEventItem.h"
#include "songs/Song.h"

namespace {

// One fixed address per shake identity: "ScreenShake" + target + kind.
struct ShakeIdentity {
    char unused = 0;
};
// The first index is the shake's target (0 stage, 1 camera), the second its kind in the order of
// kShakeKinds. The elements carry no data; their distinct addresses serve as tween ids, so one
// shake can be ended without touching the other five.
std::array<std::array<ShakeIdentity, 3>, 2> g_shakeIds;

// The order has to match the kind index in ScreenShake, where 0 shakes the position, 1 the
// rotation and 2 the scale.
constexpr const char* kShakeKinds[3] = {"position", "rotation", "scale"};

// Matches the two listed spellings anywhere in the tag, so "RedFlash2" counts while "FLASH" does
// not.
bool ContainsFlash(const std::string& tag) {
    return tag.find("Flash") != std::string::npos || tag.find("flash") != std::string::npos;
}

// Goes through Character's own name function, so an object's name on the stage and a name from the
// chart are compared in the same form.
std::string LowerTrimmed(const std::string& text) { return Character::GetCharacterName(text); }

// Compares addresses, not names: two characters with equal names are still different entries.
bool Contains(const std::vector<engine::Ref<Character>>& list, const Character* c) {
    return std::any_of(list.begin(), list.end(), [c](const engine::Ref<Character>& r) { return r.get() == c; });
}

// Accepts null and a character without an object, so callers can pass a current character that may
// not exist.
void SetShown(Character* c, bool shown) {
    if (c && c->gameObject()) c->gameObject()->SetActive(shown);
}

}  // namespace

// Returns null for an index outside the table instead of reading past it. ScreenShake passes 0 to
// 1 for the target and 0 to 2 for the kind, which stay inside.
const void* GameController::ShakeIdentityOf(int target, int kind) {
    if (target < 0 || target > 1 || kind < 0 || kind > 2) return nullptr;
    return &g_shakeIds[static_cast<std::size_t>(target)][static_cast<std::size_t>(kind)];
}

// Gives a readable form of the same identity: target 1 with kind 0 becomes "ScreenShake1position".
// Indices outside the table give an empty string.
std::string GameController::ShakeIdentityName(int target, int kind) {
    if (target < 0 || target > 1 || kind < 0 || kind > 2) return std::string();
    return "ScreenShake" + std::to_string(target) + kShakeKinds[kind];
}

// ================================================================ sides

bool GameController::IsSwapOn() {
    // Without a level controller the sides count as not swapped.
    const LevelController* level = LevelController::ins;
    return level && level->isSwapCharacter;
}

// Events address a side, not a field of the map: with the swap on, the player's side is held by
// opPlayer. The result is null when there is no map or the field is empty, so callers have to
// check it.
Character* GameController::PlayerSideCharacter() const {
    const MapData* map = mapData.get();
    if (!map) return nullptr;
    return IsSwapOn() ? map->opPlayer.get() : map->myPlayer.get();
}

// Mirror of PlayerSideCharacter; both read the same swap flag, so with two different characters in
// the map they do not return the same one.
Character* GameController::OpponentSideCharacter() const {
    const MapData* map = mapData.get();
    if (!map) return nullptr;
    return IsSwapOn() ? map->myPlayer.get() : map->opPlayer.get();
}

// ================================================================ chart events

void GameController::HandleEvent(const Rilo::NoteEventItem& item) {
    // Counts every event that arrives, also one whose trigger is held back below or whose type has
    // no case in the switch.
    ++eventsHandled;
    // Flashing effects follow the player's note-splash setting; the type's action still runs.
    if (!(ContainsFlash(item.noteTag) && !SettingController::IsShowNoteSplash()))
        const_cast<Rilo::NoteEventItem&>(item).onTrigger.Invoke();
    // These are references into the item, not copies, so the item has to stay alive until the
    // action has returned.
    const std::string& d1 = item.mappingEventData1;
    const std::string& d2 = item.mappingEventData2;
    const std::string& d3 = item.mappingEventData3;
    MusicController* music = musicController.get();
    // One beat is the length of the camera and map zooms when the event gives no other. Without a
    // music controller it is 0.
    const float beat = music ? music->timePerBeat : 0.0f;
    switch (item.triggerType) {
        case NoteEventTriggerType::Add_Camera_Zoom: {
            const float zoom = eventnumbers::FloatOr(d1, 0.015f);
            (void)eventnumbers::FloatOr(d2, 0.0f);
            const float back = eventnumbers::FloatOr(d3, 0.0f);
            AddCameraZoom(zoom, beat, back);
            break;
        }
        case NoteEventTriggerType::Play_Animation: PlayCharacterAnimation(d1, d2); break;
        case NoteEventTriggerType::Change_Character: ChangeCharacterByEvent(d1, d2); break;
        case NoteEventTriggerType::Lyric: ShowLyric(item); break;
        case NoteEventTriggerType::Screen_Shake: {
            // The event handler decides which kinds of shake run. When there is none, the event
            // still shakes, but by position alone.
            const DataEventHandler* data = DataEventHandler::ins;
            const bool position = data ? data->isShakePostion : true;
            const bool rotation = data ? data->isShakeRotation : false;
            const bool scale = data ? data->isShakeScale : false;
            ScreenShake(d1, d2, position, rotation, scale);
            break;
        }
        case NoteEventTriggerType::Change_Scroll_Speed:
            ChangeScrollSpeed(eventnumbers::FloatOr(d1, 1.0f), eventnumbers::FloatOr(d2, 0.0f));
            break;
        case NoteEventTriggerType::Add_Map_Zoom: {
            const float a = eventnumbers::FloatOr(d1, 0.015f);
            const float b = eventnumbers::FloatOr(d2, 0.03f);
            // The division comes before the subtraction. With 0.015 and 0.03 this is 0.015 - 0.03
            // / 1.03, about -0.0141, and SetMapZoom adds 1, so the stage shrinks to about 0.986 of
            // its default scale.
            SetMapZoom(a - b / (b + 1.0f), beat);
            break;
        }
        case NoteEventTriggerType::Set_Cam_Zoom:
            // The first value divides the default camera size, so the fallback of 1 brings the
            // camera back to its default. The second is the duration, one beat if not given.
            SetCameraZoom(eventnumbers::FloatOr(d1, 1.0f), eventnumbers::FloatOr(d2, beat));
            break;
        default: break;
    }
}

void GameController::PlayCharacterAnimation(const std::string& animation, const std::string& who) {
    engine::Debug::Log("Anim to play: " + animation + " character " + who);
    // The text names a role, not a particular character. Partner and hero are tested by their
    // roles, and whatever else comes back is treated as the opponent.
    const int type = Character::GetCharacterType(who);
    Character* character = nullptr;
    if (type == static_cast<int>(CharacterRole::Partner))
        character = mapData ? mapData->partnerPlayer.get() : nullptr;
    else if (type == static_cast<int>(CharacterRole::Hero))
        character = PlayerSideCharacter();
    else
        character = OpponentSideCharacter();
    // Reached when there is no map or the side has no character; the event is then dropped with a
    // warning.
    if (!character) {
        engine::Debug::LogWarning("Can not find character to play animation");
        return;
    }
    character->PlayAnimationByName(animation);
}

void GameController::ChangeCharacterByEvent(const std::string& who, const std::string& newNameRaw) {
    const int type = Character::GetCharacterType(who);
    // The normalised name is what the search below compares; the raw text is kept for the test of
    // whether the character is already there.
    const std::string name = Character::GetCharacterName(newNameRaw);
    const char* typeName = type == 2 ? "Partner" : type == 0 ? "Hero" : "Opponent";
    engine::Debug::Log("Auto Change_Character: " + who + " to " + name + " Char type " + typeName);
    MapData* map = mapData.get();
    if (!map) return;
    const bool swap = IsSwapOn();
    Character* current = nullptr;
    // Points at the list that belongs to the chosen side, so with the swap on the hero is searched
    // in opPlayers. It has to follow the same swap flag as the current character, or the two would
    // come from different sides.
    std::vector<engine::Ref<Character>>* list = nullptr;
    // The name that means "already on stage". For the hero it is the normalised name, for partner
    // and opponent the text exactly as the chart wrote it.
    std::string sameTest;
    if (type == static_cast<int>(CharacterRole::Hero)) {
        current = PlayerSideCharacter();
        list = swap ? &map->opPlayers : &map->myPlayers;
        sameTest = name;
    } else if (type == static_cast<int>(CharacterRole::Partner)) {
        current = map->partnerPlayer.get();
        // A partner can be exchanged but not introduced: a stage without one ignores the event.
        if (!current) return;
        list = &map->partnerPlayers;
        sameTest = newNameRaw;
    } else {
        current = OpponentSideCharacter();
        list = swap ? &map->myPlayers : &map->opPlayers;
        sameTest = newNameRaw;
    }
    // An exact comparison with the object's name. One that differs in letter case passes through
    // here and is handled by the search, which may then find the current character itself.
    if (current && current->gameObject() && current->gameObject()->name() == sameTest) return;
    // The current character joins the list before it is hidden, otherwise a later event could not
    // find it again to bring it back. The Contains test keeps it from being listed twice when
    // characters alternate.
    if (current && !Contains(*list, current)) list->emplace_back(current);
    Character* found = nullptr;
    for (const auto& candidate : *list) {
        Character* c = candidate.get();
        // The first entry with the name wins; empty entries and characters without an object are
        // passed over.
        if (c && c->gameObject() && LowerTrimmed(c->gameObject()->name()) == name) {
            found = c;
            break;
        }
    }
    if (!found) {
        // Nothing has been shown or hidden at this point, so an unknown name leaves the current
        // character on stage.
        engine::Debug::Log("Can not find character name " + name);
        return;
    }
    SetShown(found, true);
    // The newcomer takes over the opacity of the one it replaces, so a half-faded character is not
    // followed by a fully visible one. Without a predecessor it is opaque.
    found->SetAlpha(current ? current->GetAlpha() : 1.0f);
    // When the search found the current character itself, hiding it here would undo the line that
    // has just shown it.
    if (current != found) SetShown(current, false);
    if (type == static_cast<int>(CharacterRole::Hero))
        map->ChangeMyPlayerInMap(found->gameObject());
    else if (type == static_cast<int>(CharacterRole::Partner))
        map->ChangePartnerInMap(found->gameObject());
    else
        map->ChangeOpPlayerInMap(found->gameObject());
}

void GameController::ShowLyric(const Rilo::NoteEventItem& item) {
    // The plain text is the fallback. A translation replaces it when the language setting is on
    // and the event's list reaches the current language; with three entries, language 3 still
    // shows the plain text.
    std::string text = item.mappingEventData2;
    if (GameSettings::SETTING_LANGUAGE_ENABLE > 0) {
        const int language = SettingController::CurrentLanguage();
        if (language >= 0 && language < static_cast<int>(item.mappingEventData2List.size()))
            text = item.mappingEventData2List[static_cast<std::size_t>(language)];
    }
    MapData* map = mapData.get();
    TextAnimation* label = nullptr;
    // The first value is the path of the label below the stage. If it is empty, finds nothing or
    // leads to an object without a TextAnimation, the label stays null and the next step looks for
    // another.
    if (map && !item.mappingEventData1.empty())
        if (engine::Transform* at = map->transform()->Find(item.mappingEventData1))
            label = at->GetComponent<TextAnimation>();
    if (map && !label) {
        const auto all = map->GetComponentsInChildren<TextAnimation>(true);
        // Takes the first label found anywhere below the stage, so a wrong path still shows the
        // lyric, though perhaps in another place.
        if (!all.empty()) label = all.front();
    }
    if (!label) {
        engine::Debug::LogWarning("Can not find TextAnimation component InGameShowText");
        return;
    }
    if (!item.mappingEventData3.empty()) {
        std::string color = item.mappingEventData3;
        // The colour may arrive in quotation marks. They are removed because the value goes
        // straight after the # of the rich-text tag, where a quote would spoil the hex number.
        std::erase(color, '"');
        text = "<color=#" + color + ">" + text + "</color>";
    }
    label->Play(text);
}

// ================================================================ zooms

void GameController::AddCameraZoom(float zoom, float duration, float back) {
    engine::Camera* camera = mapCamera.get();
    // A smaller orthographic size shows less of the stage and so looks closer: a zoom of 0.015
    // aims at 98.5 percent of the default. It is computed from the default and not from the
    // current size, so quick repeated zooms do not add up.
    const float target = defaultMapCameraSize * (1.0f - zoom);
    // A zoom of 1 or more would give a size of zero or less, so it is ignored and the running zoom
    // goes on.
    if (!camera || target <= 0.0f) return;
    // The camera's address is the id shared by the zoom tweens on it. Ending the old one first
    // keeps two tweens from writing the size in turn; the new one starts from wherever the old one
    // stopped.
    engine::Tween::KillById(camera);
    // The lambdas hold a reference that is tested at each use, because the tween's callbacks can
    // run after this method has returned.
    engine::Ref<engine::Camera> cam(camera);
    // Captured by value, so the way back leads to the default that held when the zoom began.
    const float home = defaultMapCameraSize;
    engine::Tween::To([cam] { return cam ? cam->orthographicSize : 0.0f; },
                      [cam](float v) {
                          if (cam) cam->orthographicSize = v;
                      },
                      target, duration)
        ->SetId(camera)
        ->SetLink(camera)
        ->OnComplete([cam, home, back] {
            engine::Camera* c = cam.get();
            if (!c) return;
            // The way back is a second tween under the same id, so a zoom that arrives during it
            // ends it just like the first half.
            engine::Tween::To([cam] { return cam ? cam->orthographicSize : 0.0f; },
                              [cam](float v) {
                                  if (cam) cam->orthographicSize = v;
                              },
                              home, back)
                ->SetId(c)
                ->SetLink(c);
        });
}

void GameController::SetCameraZoom(float zoom, float duration) {
    if (zoom == 0.0f) return;
    engine::Camera* camera = mapCamera.get();
    // Here the zoom is a factor: 2 halves the size and 0.5 doubles it. Zero has been sent away
    // above to avoid the division, and a negative factor gives a negative size and is refused
    // below.
    const float target = defaultMapCameraSize / zoom;
    if (!camera || target <= 0.0f) return;
    engine::Tween::KillById(camera);
    engine::Ref<engine::Camera> cam(camera);
    // Unlike AddCameraZoom, this has no way back: the size stays until another zoom changes it.
    engine::Tween::To([cam] { return cam ? cam->orthographicSize : 0.0f; },
                      [cam](float v) {
                          if (cam) cam->orthographicSize = v;
                      },
                      target, duration)
        ->SetId(camera)
        ->SetLink(camera);
}

void GameController::SetMapZoom(float zoom, float duration) {
    // The zoom is an offset from the normal scale, so 0 leaves the stage at its default and 0.1
    // gives 1.1 times that.
    const float z = zoom + 1.0f;
    // Stored before the map is tested, so the wanted scale is known even when there is no stage to
    // scale.
    mapZoomScale = z;
    MapData* map = mapData.get();
    if (!map) return;
    engine::Transform* stage = map->transform();
    // A negative value means shrinking by its size: a zoom of -3 gives z = -2, and -1 / -2 is half
    // the default scale. The result stays positive, so the stage is not mirrored.
    const engine::Vector3 target = z < 0.0f ? defaultMapScale * (-1.0f / z) : defaultMapScale * z;
    // The id is the stage's transform, which differs from the shake ids, so a zoom does not end a
    // running shake by its id.
    engine::Tween::KillById(stage);
    engine::Tweens::Scale(stage, target, duration)->SetId(stage);
}

void GameController::SetMainCamZoom46(float size, float duration) {
    // The camera set on the controller comes first; the engine's main camera stands in when it is
    // empty.
    engine::Camera* camera = mainCamera ? mainCamera.get() : engine::Camera::main();
    if (!camera) return;
    // Ended before the size is checked, so calling this with a size of 0 or less simply stops a
    // running zoom where it is.
    engine::Tween::KillById(camera);
    if (size <= 0.0f) return;
    engine::Ref<engine::Camera> cam(camera);
    engine::Tween::To([cam] { return cam ? cam->orthographicSize : 0.0f; },
                      [cam](float v) {
                          if (cam) cam->orthographicSize = v;
                      },
                      size, duration)
        ->SetId(camera)
        ->SetLink(camera);
}

// ================================================================ shakes

void GameController::ScreenShake(const std::string& stageSpec, const std::string& cameraSpec, bool position,
                                 bool rotation, bool scale) {
    // The order of the targets is the first index of ShakeIdentityOf and has to match that of the
    // specs: the stage's at 0, the camera's at 1.
    engine::Transform* targets[2] = {mapData ? mapData->transform() : nullptr,
                                     mainCamera ? mainCamera->transform()
                                                : (engine::Camera::main() ? engine::Camera::main()->transform()
                                                                          : nullptr)};
    const std::string* specs[2] = {&stageSpec, &cameraSpec};
    const bool kinds[3] = {position, rotation, scale};
    for (int i = 0; i < 2; ++i) {
        engine::Transform* target = targets[i];
        const auto [duration, strength] = eventnumbers::ShakeSpec(*specs[i]);
        // Written as "not greater than zero" so that a NaN duration is refused too. A target that
        // is missing or has no strength is skipped while the other one still shakes.
        if (!target || !(duration > 0.0f) || strength == 0.0f) continue;
        for (int kind = 0; kind < 3; ++kind) {
            if (!kinds[kind]) continue;
            const void* id = ShakeIdentityOf(i, kind);
            // The running shake of this identity ends first and puts its pose back.
            engine::Tween::KillById(id, true);
            engine::Ref<engine::Transform> t(target);
            // The pose is read after the old shake has ended and put its own back. Read any
            // earlier, it would hold the offset of the moment, and the target would drift a little
            // with each overlapping shake.
            const engine::Vector3 localPosition = target->localPosition();
            const auto localRotation = target->localRotation();
            const engine::Vector3 localScale = target->localScale();
            engine::Tween::Ptr tween;
            // The same strength on all three axes. The rotation takes it 90 times larger, so 0.1
            // moves a position by up to 0.1 but turns by up to 9.
            const engine::Vector3 s{strength, strength, strength};
            if (kind == 0)
                tween = engine::Tweens::ShakePosition(target, duration, s, 10, 90, false, true);
            else if (kind == 1)
                tween = engine::Tweens::ShakeRotation(target, duration, s * 90.0f, 10, 90, true);
            else
                tween = engine::Tweens::ShakeScale(target, duration, s, 10, 90, true);
            // The pose is restored when the shake ends, by itself or through the completing kill
            // above. Each kind puts back its own part alone, so a position shake that ends does
            // not disturb a rotation shake still running on the same target.
            tween->SetId(id)->OnComplete([t, kind, localPosition, localRotation, localScale] {
                engine::Transform* tr = t.get();
                if (!tr) return;
                if (kind == 0) tr->setLocalPosition(localPosition);
                if (kind == 1) tr->setLocalRotation(localRotation);
                if (kind == 2) tr->setLocalScale(localScale);
            });
        }
    }
}

void GameController::ScreenShakePosition(const std::string& stageSpec, const std::string& cameraSpec) {
    ScreenShake(stageSpec, cameraSpec, true, false, false);
}
void GameController::ScreenShakeRotation(const std::string& stageSpec, const std::string& cameraSpec) {
    ScreenShake(stageSpec, cameraSpec, false, true, false);
}
void GameController::ScreenShakeScale(const std::string& stageSpec, const std::string& cameraSpec) {
    ScreenShake(stageSpec, cameraSpec, false, false, true);
}

// ================================================================ focus

void GameController::FocusCharacter(Character* character) {
    // While an object holds the focus, requests for characters are dropped, not queued.
    if (isFocusingObject) return;
    focusTimer = 0.0f;
    engine::Transform* bg = background.get();
    if (!bg) return;
    // The background's transform is the id of the focus slides, so a new focus replaces the
    // running slide and starts from its present position.
    engine::Tween::KillById(bg);
    engine::Vector3 p = bg->position();
    // No character or a locked focus means the neutral view: the background slides back to x = 0
    // and keeps its height and depth. The remembered character is left as it was.
    if (!character || isFocusLocked) {
        engine::Tweens::Move(bg, {0.0f, p.y, p.z}, 0.5f)->SetId(bg);
        return;
    }
    focusedCharacter = character;
    const MapData* map = mapData.get();
    const bool opponentSide =
        map && (character == map->opPlayer.get() || Contains(map->opPlayers, character));
    // The counterpart on the other side, needed to tell which way this character faces the middle.
    // Extra opponents count as the opponent's side through their list.
    Character* other = map ? (opponentSide ? map->myPlayer.get() : map->opPlayer.get()) : nullptr;
    const bool standsRight = other && other != character &&
                             character->GetCenterPosition().x > other->GetCenterPosition().x;
    // Takes the edge that faces the other character: the left one for a character standing on the
    // right, otherwise the right one. The view then leans towards the middle of the stage.
    engine::Vector3 reference = standsRight ? character->GetLeftPosition() : character->GetRightPosition();
    float refX = reference.x;
    float refY = 0.0f;
    // A focus point set on the character replaces the edge, and it is the one source of a height.
    if (engine::Transform* focus = character->GetFocusTransform()) {
        refX = focus->position().x;
        refY = focus->position().y;
    }
    // The camera stays and the background moves the opposite way: with the background at x = 2 and
    // the reference at 3.5 it slides to -1.5. A reference height of exactly 0 stands for "no
    // height" and sends the background to y = 0.
    engine::Tweens::Move(bg, {p.x - refX, refY == 0.0f ? 0.0f : p.y - refY, 0.0f}, 0.5f)->SetId(bg);
}

// The lock lasts until UnlockFocusCharacter. If an object holds the focus, the slide back to the
// middle is skipped, but the lock is still set.
void GameController::LockFocusCharacter() {
    isFocusLocked = true;
    FocusCharacter(nullptr);
}

// Moves nothing by itself; the next call of FocusCharacter takes effect again.
void GameController::UnlockFocusCharacter() { isFocusLocked = false; }

void GameController::CheckFocusCharacterChange(BoxBase* box) {
    MapData* map = mapData.get();
    if (!box || !map) return;
    const BoxBaseData* note = box->boxBaseData.get();
    // A box without note data is treated as having an empty tag, so the side's lookup below still
    // runs.
    const std::string noteTag = note ? note->note_tag : std::string();
    const float now = engine::Time::timeSinceLevelLoad();
    // A partner section takes the focus at once, before the minimum time between changes is looked
    // at. It still stamps the time, so the following change of side has to wait.
    if (map->isUsePartnerSection && note && note->gfSection && map->partnerPlayer) {
        const auto partners = map->GetPartnerPlayer(noteTag);
        FocusCharacter(partners.empty() ? nullptr : partners.front());
        lastFocusChangeTime = now;
        isFocusOnOpponentSide = note->mustHitSection;
        return;
    }
    Character* focused = focusedCharacter.get();
    // Worked out anew from the character in focus, because the focus may have been changed by
    // something other than a box since the last call.
    isFocusOnOpponentSide = focused && (focused == map->opPlayer.get() || Contains(map->opPlayers, focused));
    // With nobody in focus the side alone decides: the flag above is then false, so a player's box
    // changes nothing while an opponent's box moves the focus.
    bool sameCharacter = !focused;
    if (focused) {
        const auto players = map->GetPlayer(box->gameObject() ? box->gameObject()->tag() : std::string());
        sameCharacter = !players.empty() && players.front() && players.front()->tag == focused->tag;
    }
    if (sameCharacter && isFocusOnOpponentSide == box->isOpponent) return;
    // Keeps the view from jumping to and fro when both sides have notes close together. A gap of
    // exactly the minimum still counts as too short.
    if (now - lastFocusChangeTime <= GameSettings::MIN_TIME_CHANGE_FOCUS) return;
    const auto side = box->isOpponent ? map->GetOpPlayer(noteTag) : map->GetMyPlayer(noteTag);
    FocusCharacter(side.empty() ? nullptr : side.front());
    lastFocusChangeTime = now;
    isFocusOnOpponentSide = box->isOpponent;
}

void GameController::FocusObject(engine::GameObject* object) {
    engine::Transform* bg = background.get();
    if (!object || !bg) return;
    focusedObject = object;
    // From here on FocusCharacter returns at once, so boxes can no longer pull the background away
    // from the object.
    isFocusingObject = true;
    engine::Tween::KillById(bg);
    const engine::Vector3 p = bg->position();
    const engine::Vector3 o = object->transform()->position();
    engine::Ref<GameController> self(this);
    engine::Ref<engine::GameObject> target(object);
    // The starting positions are recorded once the slide is over, since the background is still
    // moving until then. The references are tested again because the controller or the object may
    // be gone by that time.
    engine::Tweens::Move(bg, {p.x - o.x, p.y - o.y, 0.0f}, 0.5f)->SetId(bg)->OnComplete([self, target] {
        GameController* game = self.get();
        if (!game) return;
        game->hasFocusOrigin = true;
        if (engine::Transform* b = game->background.get()) game->backgroundOriginPosition = b->position();
        if (engine::GameObject* t = target.get()) game->focusedObjectOriginPosition = t->transform()->localPosition();
    });
    // Reset as the slide begins, not when it arrives.
    focusObjectElapsed = 0.0f;
}

void GameController::SetTimeCameraFocusObject(float seconds) { focusObjectDuration = seconds; }

// ================================================================ beat ticks

void GameController::AddTick(MapData* map) {
    MusicController* ticker = musicController.get();
    if (!map || !ticker) return;
    auto add = [ticker](Character* c) {
        if (c && c->gameObject()) ticker->Add(c->gameObject());
    };
    Character* me = map->myPlayer.get();
    Character* op = map->opPlayer.get();
    Character* partner = map->partnerPlayer.get();
    // The two main characters go first, and the loops over the lists skip them, so being both a
    // field and a list entry does not register them twice.
    add(me);
    add(op);
    for (const auto& c : map->myPlayers)
        if (c.get() != me && c.get() != op) add(c.get());
    for (const auto& c : map->opPlayers)
        if (c.get() != me && c.get() != op) add(c.get());
    ticker->Add(map->gameObject());
    ticker->AddRange(map->listTick);
    // The partner's field may hold the same character as the opponent's, which is already
    // registered by now.
    if (partner && partner != op) add(partner);
    for (const auto& c : map->partnerPlayers)
        if (c.get() != partner) add(c.get());
}

void GameController::RemoveTick(MapData* map) {
    MusicController* ticker = musicController.get();
    if (!map || !ticker) return;
    // Uses the same guard as the add in AddTick, so a character that was passed over there is
    // passed over here too.
    auto remove = [ticker](Character* c) {
        if (c && c->gameObject()) ticker->Remove(c->gameObject());
    };
    Character* me = map->myPlayer.get();
    Character* op = map->opPlayer.get();
    Character* partner = map->partnerPlayer.get();
    remove(me);
    remove(op);
    for (const auto& c : map->myPlayers)
        if (c.get() != me && c.get() != op) remove(c.get());
    for (const auto& c : map->opPlayers)
        if (c.get() != me && c.get() != op) remove(c.get());
    ticker->Remove(map->gameObject());
    for (const auto& object : map->listTick) ticker->Remove(object.get());
    // The extra partner characters stay registered.
    if (partner && partner != op) remove(partner);
}

// ================================================================ debug commands

void GameController::DebugNextGame(int index) {
    gameState = static_cast<GameState>(6);
    if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX("confirmMenu");
    LevelController* level = LevelController::ins;
    std::shared_ptr<Song> next = level ? level->GetSongByIndex(index) : nullptr;
    // Without a level controller or a song at this index the command leaves for the home scene, if
    // the build has it.
    if (!level || !next) {
        const std::string& home = SceneController::SCENE_HOME();
        if (engine::SceneManager::HasScene(home)) engine::SceneManager::LoadScene(home);
        return;
    }
    // Written into the level itself and before the unlock, so the unlock and the load below both
    // use the reduced mode.
    if (level->gameMode == GameMode::FreePlayNoteUp && !next->IsNoteUpUnlocked(GameMode::FreePlay))
        level->gameMode = GameMode::FreePlay;
    if (level->CanUnlockSong()) PlayerProgressStore::SetSongUnlock(level->gameMode, next->id, 1);
    if (level->IsStoryMode())
        StartCoroutine(PrepareSongAndLoad(next, level->gameMode, level->gameDifficultMode, level->isTryWeek));
    else
        StartCoroutine(LoadGameSceneForSong(next, level->gameMode, level->gameDifficultMode, false, true, nullptr));
}

void GameController::DebugChangeCharacter() {
    // The command alternates: one call picks random characters, the next clears the selection,
    // with the flag turned over at the end of each.
    if (debugCharacterFlag) {
        if (IProfileStore* profile = StoreRegistry::Instance->GetProfileStore()) profile->ClearInUseCharacters();
    } else {
        engine::Debug::Log("Random character index " + std::to_string(debugCharacterIndex));
        // Raised before it is used, so all three selections get the same number, one higher than
        // the one just logged.
        ++debugCharacterIndex;
        SelectedCharacterResource* chosen = SelectedCharacterResource::Instance();
        chosen->RandomHeroSelect(debugCharacterIndex);
        chosen->RandomPartnerSelect(debugCharacterIndex);
        chosen->RandomOPSelect(debugCharacterIndex);
    }
    debugCharacterFlag = !debugCharacterFlag;
    // Comes last, after the selection and the flag have been changed, so the reload does not run
    // ahead of them.
    ReloadScene();
}

void GameController::DebugStartMode(GameMode mode) {
    // The order matters: StartGame sets up the mode first, then the scene's load is started and
    // held, and ReplayLevel ends in AllowActiveScene, which releases it.
    if (LevelController* level = LevelController::ins) level->StartGame(mode, songID, false);
    StartLoadNextLevel();
    ReplayLevel();
}

void GameController::DebugFreePlayGame() { DebugStartMode(GameMode::FreePlay); }
void GameController::DebugLandscapeGame() { DebugStartMode(GameMode::FreePlayLandscape); }
void GameController::DebugNoteUpGame() { DebugStartMode(GameMode::FreePlayNoteUp); }
void GameController::DebugTwoBrakkanGame() { DebugStartMode(GameMode::TwoBrakkan); }
void GameController::DebugShootingGame() { DebugStartMode(GameMode::FreePlayShottingGame); }

void GameController::DebugSwapCharacter() {
    if (LevelController* level = LevelController::ins) level->isSwapCharacter = !level->isSwapCharacter;
    if (MapData* map = mapData.get()) map->SwapCharacter();
}

void GameController::DebugSkipTime(float seconds) { SkipTime(seconds); }

void GameController::DebugGameOver() {}
