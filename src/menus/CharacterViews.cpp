/*
 * Turns button presses into opened selection lists and keeps one character's song rows on screen.
 * A boost button finds the scene's selection view, which shows the preview display and then opens
 * the list it holds. The song view rebuilds its rows when the character changes, and otherwise
 * just reveals them. Its static openCharacterIndex outlives the component, so Start can show the
 * same character after a scene change. Start also registers a back key taker, which OnDestroy has
 * to remove.
 */
#include "menus/CharacterViews.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Prefab.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/ui/ExitGamePopup.h"
#include "frame/ui/UIUtils.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

// ---- ObjectDisplayController ----

void ObjectDisplayController::Show() {
    // The entries are Refs, so one whose object is gone gives null and is skipped.
    gameObject()->SetActive(true);
    for (const auto& o : listObjectsEnable)
        if (engine::GameObject* go = o.get()) go->SetActive(true);
    for (const auto& o : listObjectsDisable)
        if (engine::GameObject* go = o.get()) go->SetActive(false);
}

// This sets fixed states and does not restore earlier ones: an object in listObjectsDisable is
// active afterwards even if it was inactive before Show.
void ObjectDisplayController::Hide() {
    gameObject()->SetActive(false);
    for (const auto& o : listObjectsEnable)
        if (engine::GameObject* go = o.get()) go->SetActive(false);
    for (const auto& o : listObjectsDisable)
        if (engine::GameObject* go = o.get()) go->SetActive(true);
}

// ---- SelectCharacterViewUI ----

void SelectCharacterViewUI::OpenList(const engine::Ref<CharacterSelect>& list, const char* what) {
    // The display is shown before the list is checked, so it appears even when the list is not set
    // and only the log line follows.
    if (ObjectDisplayController* display = objectDisplayController.get()) display->Show();
    if (CharacterSelect* select = list.get()) {
        select->Open();
        return;
    }
    engine::Debug::Log(std::string("Selection view: the ") + what + " list is not in this scene yet");
}

void SelectCharacterViewUI::OpenListHeroes() { OpenList(listHeroes, "character"); }
void SelectCharacterViewUI::OpenListNotes() { OpenList(listNotes, "note"); }
void SelectCharacterViewUI::OpenListMaps() { OpenList(listMaps, "stage"); }
void SelectCharacterViewUI::OpenListSongs() { OpenList(listSongs, "song"); }
void SelectCharacterViewUI::OpenListHealthBars() { OpenList(listHealthBars, "health bar"); }
void SelectCharacterViewUI::OpenListTouchEffect() { OpenList(listTouchEffect, "touch effect"); }
void SelectCharacterViewUI::OpenListComboText() { OpenList(listComboText, "combo text"); }
void SelectCharacterViewUI::OpenListCountDownStartGame() { OpenList(countDownStartGame, "count-down"); }

// ---- BoostItemUI ----

void BoostItemUI::Start() {
    // With no level controller the mode is unknown and the object stays active.
    const LevelController* level = LevelController::ins;
    if (level && (level->gameMode == GameMode::CharacterTest || level->gameMode == GameMode::CharacterTestV2))
        gameObject()->SetActive(false);
}

// The view is looked up at each press and not kept, so nothing goes stale when the view is
// replaced. Each handler below does nothing when no view is found.
SelectCharacterViewUI* BoostItemUI::FindView() { return engine::FindObjectOfType<SelectCharacterViewUI>(true); }

void BoostItemUI::OnClickListHeroes() {
    if (auto* v = FindView()) v->OpenListHeroes();
}
void BoostItemUI::OnClickListNotes() {
    if (auto* v = FindView()) v->OpenListNotes();
}
void BoostItemUI::OnClickListMaps() {
    if (auto* v = FindView()) v->OpenListMaps();
}
void BoostItemUI::OnClickListSongs() {
    if (auto* v = FindView()) v->OpenListSongs();
}
void BoostItemUI::OnClickListHealthBars() {
    if (auto* v = FindView()) v->OpenListHealthBars();
}
void BoostItemUI::OnClickTouchEffectButton() {
    if (auto* v = FindView()) v->OpenListTouchEffect();
}
void BoostItemUI::OnClickComboTextButton() {
    if (auto* v = FindView()) v->OpenListComboText();
}
void BoostItemUI::OnClickCountDownButton() {
    if (auto* v = FindView()) v->OpenListCountDownStartGame();
}

// ---- CharacterDetailUI ----

void CharacterDetailUI::Start() {
    ins = engine::Ref<CharacterDetailUI>(this);
    engine::Ref<CharacterDetailUI> self(this);
    // The callback holds a Ref and not this: if it is asked after the view is destroyed, it gets
    // null and answers false.
    backKeyTaker_ = ExitGamePopup::AddBackKeyTaker([self] {
        const CharacterDetailUI* view = self.get();
        return view && view->IsShown();
    });
    // Back from a play started from one of the rows: the same character's songs.
    if (openCharacterIndex < 0) return;
    const ListCharacterController* list = characterList.get();
    const CharacterData* entry =
        list && list->characterConfig ? list->characterConfig->At(openCharacterIndex) : nullptr;
    // A missing list, a list without configuration and a position without an entry all end here.
    // The index is cleared so the next scene does not try the same position again.
    if (!entry) {
        engine::Debug::LogWarning("Character details: no character number " + std::to_string(openCharacterIndex) +
                                  " to show again");
        openCharacterIndex = -1;
        return;
    }
    if (LevelController* level = LevelController::ins) level->currentCharacterIndex = openCharacterIndex;
    // A newly built view has charId -1, so this call fills the rows.
    Show(openCharacterIndex, *entry);
}

void CharacterDetailUI::Update() {
    // A press already taken in this frame is left alone, and the one used here is marked as taken
    // below, so a single press closes one layer.
    if (!IsShown() || !engine::Input::GetKeyDown(ExitGamePopup::BackKey) || ExitGamePopup::IsBackKeyTakenThisFrame())
        return;
    Hide();
    ExitGamePopup::BackKeyTaken();
}

void CharacterDetailUI::OnDestroy() {
    // Zero stands for no registration; resetting to it keeps a second call from removing the taker
    // twice.
    if (backKeyTaker_ != 0) ExitGamePopup::RemoveBackKeyTaker(backKeyTaker_);
    backKeyTaker_ = 0;
}

bool CharacterDetailUI::IsShown() const {
    const engine::GameObject* c = container.get();
    // The container counts as shown only while its parents are active too, so a hidden screen does
    // not hold on to the back key.
    return c && c->activeInHierarchy();
}

// The figures belong to the pair of song and character. An online song costing 4 ads with 1
// watched for this character gives adsNeeded 4 and adsLeft 3; one costing 0 is unlocked whatever
// the store says. An offline song takes its need from ADS_TO_UNLOCK_SONG.
CharacterDetailUI::RowState CharacterDetailUI::RowFor(const Song& song, const std::string& characterId) {
    RowState row;
    const bool onlineFree = song.IsOnline && song.costAds <= 0;
    row.unlocked = onlineFree || PlayerProgressStore::IsSongUnlockedForCharacter(song.id, characterId);
    row.adsNeeded = song.IsOnline ? song.costAds : GameSettings::ADS_TO_UNLOCK_SONG;
    row.adsLeft = song.unlock ? 0 : row.adsNeeded - PlayerProgressStore::GetSongAdsWatchedForCharacter(song.id, characterId);
    return row;
}

void CharacterDetailUI::Show(int characterId, const CharacterData& character) {
    // Asking for the same character again keeps the existing rows with the figures of their last
    // fill.
    if (charId != characterId) {
        charId = characterId;
        data = character;
        if (engine::Image* picture = icon.get()) {
            picture->sprite = character.characterIcon;
            UIUtils::FitImageHeightToSprite(picture);
        }
        engine::Transform* rows = listSongContainer.get();
        // Counting down keeps the remaining indexes valid even if a child leaves the list during
        // the loop.
        if (rows)
            for (int i = rows->childCount() - 1; i >= 0; --i) {
                // Out of the layout at once; gone at the end of the frame.
                rows->GetChild(i)->gameObject()->SetActive(false);
                engine::Object::Destroy(rows->GetChild(i)->gameObject());
            }
        const LevelController* level = LevelController::ins;
        SongUI* prefab = songUIPrefab.get();
        int position = 0;
        for (const std::string& songId : character.songIds) {
            // Without a level controller no song can be found, so every id is logged and the list
            // stays empty.
            std::shared_ptr<Song> song = level ? level->GetSong(songId) : nullptr;
            if (!song || !prefab || !rows) {
                engine::Debug::LogError("Character details: no row for the song '" + engine::Debug::Printable(songId) + "'");
                continue;
            }
            SongUI* row = engine::Instantiate(prefab, rows);
            if (!row) continue;
            // The row plays and unlocks for this character: it knows it before it is filled.
            if (auto* forCharacter = dynamic_cast<ICharacterSongRow*>(row)) forCharacter->SetCurrentCharacter(character);
            row->gameObject()->SetActive(true);
            const RowState state = RowFor(*song, character.characterID);
            // The position grows only for rows that are made, so a skipped song leaves no gap: of
            // three ids with the middle one unknown, the rows read 1 and 2.
            row->SetInfo(std::to_string(++position), song, GameStatic::getHighScoreStar(songId), state.adsLeft, false,
                         state.unlocked, state.adsNeeded, nullptr);
        }
    }
    // This is set on every call, outside the check above, because Hide clears it while charId
    // keeps its value.
    openCharacterIndex = characterId;
    if (engine::Text* name = nameText.get()) name->text = character.characterID;
    if (engine::GameObject* c = container.get()) c->SetActive(true);
}

void CharacterDetailUI::Hide() {
    // After an explicit hide the next scene starts without the view; charId stays, so reopening
    // the same character needs no rebuild.
    openCharacterIndex = -1;
    if (engine::GameObject* c = container.get()) c->SetActive(false);
}
