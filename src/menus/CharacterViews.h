#pragma once
// The small pieces around the selection lists:
//   ObjectDisplayController: shows its own object and listObjectsEnable, hides listObjectsDisable
//     (Hide does the reverse).
//   SelectCharacterViewUI: the customisation view; each OpenList* shows the preview display and
//     opens its list (a list that is not set only logs).
//   BoostItemUI: buttons that open the lists of the scene's SelectCharacterViewUI (inactive ones
//     found too); its object goes away in the character test modes.
//   CharacterDetailUI: one character's songs in the character test song list: one row per song
//     of the character, a back button and the back key (Escape) that hide it again. The
//     character whose songs are open when the scene is left for a play shows again when the
//     scene is built anew, so the play comes back to the list it was started from.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "gameplay/stage/CharacterConfig.h"
#include "menus/CharacterSelect.h"
#include "menus/ListCharacterController.h"
#include "menus/SongUI.h"

class ObjectDisplayController : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> listObjectsEnable;
    std::vector<engine::Ref<engine::GameObject>> listObjectsDisable;

    void Show();
    void Hide();
};

class SelectCharacterViewUI : public engine::Component {
public:
    engine::Ref<ObjectDisplayController> objectDisplayController;
    engine::Ref<CharacterSelect> listHeroes;
    engine::Ref<CharacterSelect> listNotes;
    engine::Ref<CharacterSelect> listMaps;
    engine::Ref<CharacterSelect> listSongs;
    engine::Ref<CharacterSelect> listHealthBars;
    engine::Ref<CharacterSelect> listTouchEffect;
    engine::Ref<CharacterSelect> listComboText;
    engine::Ref<CharacterSelect> countDownStartGame;

    void OpenListHeroes();
    void OpenListNotes();
    void OpenListMaps();
    void OpenListSongs();
    void OpenListHealthBars();
    void OpenListTouchEffect();
    void OpenListComboText();
    void OpenListCountDownStartGame();

private:
    void OpenList(const engine::Ref<CharacterSelect>& list, const char* what);
};

class BoostItemUI : public engine::Component {
public:
    // Stays active unless the current mode is CharacterTest or CharacterTestV2.
    void Start() override;

    void OnClickListHeroes();
    void OnClickListNotes();
    void OnClickListMaps();
    void OnClickListSongs();
    void OnClickListHealthBars();
    void OnClickTouchEffectButton();
    void OnClickComboTextButton();
    void OnClickCountDownButton();

    // The scene's view, inactive objects included; none when there is none.
    static SelectCharacterViewUI* FindView();
};

// A song row that plays for one test character: the character test list's rows. The detail view
// hands each row its character before it fills the row.
class ICharacterSongRow {
public:
    virtual ~ICharacterSongRow() = default;
    virtual void SetCurrentCharacter(const CharacterData& data) = 0;
};

class CharacterDetailUI : public engine::Component {
public:
    static inline engine::Ref<CharacterDetailUI> ins;
    // The list position of the character whose songs were open when the scene was left; -1
    // when none was (cleared by Hide and at a process reset).
    static inline int openCharacterIndex = -1;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Transform> listSongContainer;
    engine::Ref<SongUI> songUIPrefab;
    engine::Ref<engine::GameObject> container;
    // Where the characters come from when the view shows again on a new scene.
    engine::Ref<ListCharacterController> characterList;
    int charId = -1;
    // The character whose rows are shown.
    CharacterData data;

    // Becomes ins; takes the back key while shown; shows the character that was open again.
    void Start() override;
    // The back key hides the view (before the screen under it closes).
    void Update() override;
    void OnDestroy() override;
    // Rebuilds the rows when another character is asked for, then shows the container.
    void Show(int characterId, const CharacterData& character);
    void Hide();
    bool IsShown() const;

    // One row's figures for a song and character: unlocked, ads needed, ads left.
    struct RowState {
        bool unlocked = false;
        int adsNeeded = 0;
        int adsLeft = 0;
    };
    static RowState RowFor(const Song& song, const std::string& characterId);

private:
    int backKeyTaker_ = 0;
};
