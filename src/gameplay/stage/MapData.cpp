/*
 * Keeps track of who stands on a stage and who sings each note. A note's tag is looked up among
 * its side's extra characters, and the first one found becomes that side's current singer, which
 * the Current getters return in place of the main character. Changes during play overwrite the
 * main and current references together, so both name the new character at once. While a stage is
 * being prepared, a loaded character is instead poured into the placeholder, whose object stays,
 * so references to it remain valid. Start must run before the video position can be restored.
 */
#include "gameplay/stage/MapData.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Transform.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/TextAnimation.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/controller/GameController.h"
#include "songs/BoxBaseData.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "songs/NoteMappingData.h"

namespace {

// An inactive character never matches, so hiding one during play removes it from tag lookups
// without touching the side lists.
bool Matches(const Character* c, const std::string& tag) {
    if (!c || !c->gameObject() || !c->gameObject()->activeInHierarchy()) return false;
    return c->tag == tag || std::find(c->tags.begin(), c->tags.end(), tag) != c->tags.end();
}

// The main character is not tested against the tag: it appears only as the fallback, or when it is
// also in the side list. Two matches give those two without the main; no match gives one entry,
// the main, even if it is inactive or null. The result is therefore never empty, but its entries
// may be null.
std::vector<Character*> Lookup(const std::string& tag, const std::vector<engine::Ref<Character>>& side,
                               const engine::Ref<Character>& main) {
    std::vector<Character*> found;
    if (!tag.empty())
        for (const engine::Ref<Character>& c : side)
            if (Matches(c.get(), tag)) found.push_back(c.get());
    if (found.empty()) found.push_back(main.get());
    return found;
}

// The cast gives null both when no controller is registered and when the registered one is of
// another type; character changes stop in either case.
GameController* LiveGame() {
    GameStatic* statics = GameStatic::ins;
    return statics ? dynamic_cast<GameController*>(statics->gameController.get()) : nullptr;
}

}  // namespace

void MapData::Start() {
    if (noteMappingData) noteMappingData->listRuntime.clear();
    // Until this has run, ResetVideoPlayerPositionToDefault would move the video to the field's
    // initial value instead of its place on the stage.
    if (engine::VideoPlayer* video = videoPlayer.get()) videoPlayerDefaultPosition = video->transform()->position();
}

IVoiceSinger* MapData::MySinger() const { return myPlayer.get(); }

IVoiceSinger* MapData::OpSinger() const { return opPlayer.get(); }

// ---------------------------------------------------------------- lookups

std::vector<Character*> MapData::GetMyPlayer(const std::string& tag) const { return Lookup(tag, myPlayers, myPlayer); }

std::vector<Character*> MapData::GetOpPlayer(const std::string& tag) const { return Lookup(tag, opPlayers, opPlayer); }

std::vector<Character*> MapData::GetPartnerPlayer(const std::string& tag) const {
    return Lookup(tag, partnerPlayers, partnerPlayer);
}

// Each of the three lookups adds at least one entry. A tag that only an opponent carries still
// brings in the main player and the main partner, so a caller wanting strict matches cannot use
// this list as it is.
std::vector<Character*> MapData::GetPlayer(const std::string& tag) const {
    std::vector<Character*> all = GetMyPlayer(tag);
    for (const std::vector<Character*>& more : {GetOpPlayer(tag), GetPartnerPlayer(tag)})
        all.insert(all.end(), more.begin(), more.end());
    return all;
}

// The partner test comes first, so gfSection outranks mustHitSection. With partner sections off or
// no partner on the stage, the same note goes to the player or the opponent by mustHitSection.
std::vector<Character*> MapData::GetPlayers(const BoxBaseData& note) {
    std::vector<Character*> singers;
    engine::Ref<Character>* current = nullptr;
    if (isUsePartnerSection && note.gfSection && partnerPlayer) {
        singers = GetPartnerPlayer(note.note_tag);
        current = &currentPartnerPlayer;
    } else if (note.mustHitSection) {
        singers = GetMyPlayer(note.note_tag);
        current = &currentMyPlayer;
    } else {
        singers = GetOpPlayer(note.note_tag);
        current = &currentOpPlayer;
    }
    // A null first entry, from a side with no main character, leaves the earlier current singer in
    // place.
    if (!singers.empty() && singers.front()) *current = singers.front();
    return singers;
}

Character* MapData::CurrentMyPlayer() const { return currentMyPlayer ? currentMyPlayer.get() : myPlayer.get(); }

Character* MapData::CurrentOpPlayer() const { return currentOpPlayer ? currentOpPlayer.get() : opPlayer.get(); }

Character* MapData::CurrentPartnerPlayer() const {
    return currentPartnerPlayer ? currentPartnerPlayer.get() : partnerPlayer.get();
}

// ---------------------------------------------------------------- character changes

void MapData::ChangeCharacterInMap(engine::GameObject* object, const char* logName, Slot slot,
                                   bool refreshHealthBar) {
    GameController* game = LiveGame();
    if (!object || !game) return;
    engine::Debug::Log(std::string(logName) + object->name());
    Character* character = object->GetComponent<Character>();
    if (!character) {
        engine::Debug::LogWarning("Doi nhan vat khong thanh cong - kiem tra lai - null");
        return;
    }
    // With character swap on, the player's character stands on the opponent's slot and back.
    const bool swapped = LevelController::ins && LevelController::ins->isSwapCharacter;
    // Only the player and opponent slots are exchanged: with the swap on, a change aimed at My
    // writes opPlayer and currentOpPlayer. The partner has no counterpart and keeps its slot.
    if (slot != Slot::Partner && swapped) slot = slot == Slot::My ? Slot::Op : Slot::My;
    engine::Ref<Character>* main = &partnerPlayer;
    engine::Ref<Character>* current = &currentPartnerPlayer;
    if (slot == Slot::My) {
        main = &myPlayer;
        current = &currentMyPlayer;
    } else if (slot == Slot::Op) {
        main = &opPlayer;
        current = &currentOpPlayer;
    }
    if (slot != Slot::Partner)
        if (Character* old = main->get()) old->ResetSpritePosition();
    *main = character;
    *current = character;
    if (MusicController* music = game->musicController.get()) music->Add(object);
    // The bar is refreshed after the slots are written, so anything it reads from the stage is
    // already the new character. Partner changes pass false and leave it alone.
    if (refreshHealthBar)
        if (HealthBar* bar = game->healthBar.get()) bar->UpdateBar(true);
}

void MapData::ChangeMyPlayerInMap(engine::GameObject* object) {
    ChangeCharacterInMap(object, "ChangeMyPlayerInMap ", Slot::My, true);
}

void MapData::ChangeOpPlayerInMap(engine::GameObject* object) {
    ChangeCharacterInMap(object, "ChangeOpPlayerInMap ", Slot::Op, true);
}

void MapData::ChangePartnerInMap(engine::GameObject* object) {
    ChangeCharacterInMap(object, "ChangePartnerInMap ", Slot::Partner, false);
}

// Directions are set before the references trade places, while myPlayer still names the character
// leaving the player's side; moving the swap up would hand each character the other role. The
// partner is not involved.
void MapData::SwapCharacter() {
    if (Character* me = myPlayer.get()) me->SetSwapDirection(CharacterRole::Hero);
    for (const engine::Ref<Character>& c : myPlayers)
        if (Character* character = c.get()) character->SetSwapDirection(CharacterRole::Hero);
    if (Character* op = opPlayer.get()) op->SetSwapDirection(CharacterRole::Opponent);
    for (const engine::Ref<Character>& c : opPlayers)
        if (Character* character = c.get()) character->SetSwapDirection(CharacterRole::Opponent);
    std::swap(myPlayer, opPlayer);
    std::swap(myPlayers, opPlayers);
    // The current singers go back to the new main characters, which drops singers picked by tag.
    // Otherwise a side would still report a character that now belongs to the other one.
    currentMyPlayer = myPlayer;
    currentOpPlayer = opPlayer;
}

// ---------------------------------------------------------------- loading

void MapData::ChangeCharacterInfo(Character* stageCharacter, Character* newCharacter, CharacterRole role) {
    // The same character on both sides is refused, since the steps below would rescale it and then
    // copy it onto itself.
    if (!stageCharacter || !newCharacter || stageCharacter == newCharacter) return;
    engine::Transform* place = stageCharacter->transform();
    engine::Transform* parent = place->parent();
    // 1. The placeholder's foot keeps its world place while the placeholder is rescaled.
    engine::Transform* foot = stageCharacter->footTranform.get();
    // Left under the placeholder, the foot would be moved and stretched by the rescaling in step
    // 4.
    if (foot) foot->SetParent(parent, true);
    // 2. The placeholder's sprite takes the loaded one's name and picture (the picture is what
    //    shows the loaded character here, where animations do not swap sprites).
    engine::SpriteRenderer* stageSprite = stageCharacter->GetComponentInChildren<engine::SpriteRenderer>(true);
    engine::SpriteRenderer* newSprite = newCharacter->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (stageSprite && newSprite) {
        stageSprite->gameObject()->setName(newSprite->gameObject()->name());
        stageSprite->sprite = newSprite->sprite;
    }
    // 3. Its animator takes the loaded controller.
    engine::Animator* stageAnimator = stageCharacter->GetComponent<engine::Animator>();
    engine::Animator* newAnimator = newCharacter->GetComponent<engine::Animator>();
    // The animator may sit on a child instead of the character's own object; the character's field
    // then supplies it.
    if (!newAnimator) newAnimator = newCharacter->animator.get();
    if (stageAnimator && newAnimator) stageAnimator->SetController(newAnimator->controller());
    // 4. Scale by the ratio of the selection scales; mirrored when the two face differently.
    const float ratio = stageCharacter->characterSelectionScale != 0.0f
                            ? newCharacter->characterSelectionScale / stageCharacter->characterSelectionScale
                            : 1.0f;
    const float mirror = stageCharacter->isHeroPrefab == newCharacter->isHeroPrefab ? 1.0f : -1.0f;
    // With selection scales of 0.5 for the placeholder and 0.75 for the loaded character, the
    // ratio is 1.5. A local scale of (2, 2) becomes (3, 3), or (-3, 3) when only one of them is a
    // hero prefab. A placeholder selection scale of 0 skips the division and uses ratio 1.
    const engine::Vector3 scale = place->localScale();
    place->setLocalScale({ratio * scale.x * mirror, ratio * scale.y, 0.0f});
    // 5. The loaded character stands beside the placeholder at its scale.
    newCharacter->transform()->SetParent(parent, true);
    // Set after the reparenting, because a local scale is relative to the parent: the two sizes
    // agree only once both share one parent.
    newCharacter->transform()->setLocalScale(place->localScale());
    // 6. The foot goes back under the placeholder.
    if (foot) foot->SetParent(place, true);
    // 7. Both stand on one point.
    newCharacter->SetPosition(stageCharacter);
    place->setPosition(newCharacter->transform()->position());
    // 8. The loaded character's fields; the placeholder's object stays.
    stageCharacter->CopyCharacterFields(*newCharacter);
    // 9. Its own foot, animator and sprite again, facing its side.
    stageCharacter->SetFootTransform(newCharacter->footTranform.get());
    stageCharacter->FetchAnimator();
    stageCharacter->LoadSpriteRenderer();
    stageCharacter->SetSwapDirection(role);
}

// Only the first renderer found decides. One on the character's own object fails, as its parent is
// then the character's parent, and so does one two levels down. A null character returns false
// without a log entry.
bool MapData::IsValidCharacterFormat(const Character* character) {
    if (!character) return false;
    const engine::SpriteRenderer* sprite = character->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (sprite && sprite->transform()->parent() == character->transform()) return true;
    engine::Debug::LogError("Character invalid format :: " + character->gameObject()->name());
    return false;
}

// ---------------------------------------------------------------- other

void MapData::DisableAllInGameTextAnimation() {
    // Collected first: deactivating an object changes what the search would find.
    for (TextAnimation* text : GetComponentsInChildren<TextAnimation>(false)) text->gameObject()->SetActive(false);
}

void MapData::ResetVideoPlayerPositionToDefault() {
    if (engine::VideoPlayer* video = videoPlayer.get()) video->transform()->setPosition(videoPlayerDefaultPosition);
}
