#pragma once
// CharacterSelect: the selection panel of one slot (player character, partner, opponent, and
// through subclasses note themes, stages, songs and other cosmetics). A horizontal strip of
// cells under tParentIcon, a preview area (tCharacterShow) where the selected item's object is
// loaded, its name, description and price, and the buttons to unlock it with coins, with a
// rewarded advert or through an event, and to put it in use.
//
// Stored keys, behind the list's prefix selectId: selectId + "InUseCharacter" (the id in use;
// absent means the first cell's id) and selectId + "UnlockCharacter" + id (owned when above 0).
//
// Subclasses override the virtual steps below (declared in the order the lists rely on); a
// preview routine hands its object on as a PreviewObjectResult.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "menus/CharacterSelectCell.h"

#include "frame/ui/TabController.h"
#include "frame/ui/TabHeader.h"

// What a preview loader yields: the object it made under the preview area.
struct PreviewObjectResult {
    engine::Ref<engine::GameObject> object;
};

class CharacterSelect : public engine::Component {
public:
    static constexpr const char* IN_USE_KEY = "InUseCharacter";
    static constexpr const char* NOT_ENOUGH_COIN_TEXT = "Not enough coin!";
    static constexpr const char* NO_ADS_TEXT_ID = "text_3001";
    static constexpr const char* NO_ADS_TEXT = "No ads or network is not available, please try again later";
    static constexpr const char* NO_SCENE_CONTROLLER_ERROR = "NOT FOUND SceneController in scene";
    static constexpr float REOPEN_DELAY = 0.6f;
    static constexpr float TOUCH_EFFECT_REPEAT = 1.5f;

    std::string selectId;
    std::string prefabFolder = "chars";
    bool isResetPosition = true;
    bool isLoadAsync = true;
    float customScale = 1.0f;
    // Items owned from the start; the first is the fallback in-use id when telling a change.
    std::vector<std::string> listSpriteDefault;
    engine::Ref<engine::Transform> tParentIcon;
    engine::Ref<engine::Transform> tCharacterShow;
    engine::Ref<engine::GameObject> gButtonUse;
    engine::Ref<engine::GameObject> gButtonUnlockAds;
    engine::Ref<engine::GameObject> gButtonUnlockCoin;
    engine::Ref<engine::GameObject> gButtonVoice;
    engine::Ref<engine::Text> tCoinNumber;
    engine::Ref<engine::Text> tName;
    engine::Ref<engine::Text> tDescription;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<TabHeader> tabCharacter;
    std::vector<engine::Ref<engine::GameObject>> listDisable;
    // The optional next button; a click runs onNext.
    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::Text> guideText;
    // Raised with the new id when a different item is put in use.
    engine::Event<std::string> onCharacterChange;
    engine::Ref<CharacterSelectCell> lastCellSelected;
    engine::Ref<CharacterSelectCell> selectedCell;
    bool isInitialized = false;
    std::function<void()> onNext;
    engine::RoutineHandle previewRoutine;
    // The panel object Open and Close show and hide; the component's own object when unset.
    engine::Ref<engine::GameObject> panel;

    // ---- the virtual steps ----
    // Enabled: the hint is cleared; a built list replays its last preview after 0.6 s, a new
    // one marks the default items owned.
    void OnEnable() override;
    // Every active cell under tParentIcon, in order, gets UpdateStateCell.
    virtual void UpdateState();
    // Loads prefabFolder + "/" + characterModel and makes it under the preview area, yielding
    // a PreviewObjectResult; a missing template logs an error and yields nothing.
    virtual engine::Routine LoadPreviewObjectRoutine(CharacterSelectCell* cell);
    // Disabled: the preview area is hidden.
    void OnDisable() override;
    // Clears the preview area and starts the cell's preview.
    virtual void OnCellClick(CharacterSelectCell* cell);
    // Puts the cell's item in use (raising onCharacterChange on a change) and sets the buttons.
    virtual void UseCell(CharacterSelectCell* cell);
    // The cell's marks from the store and the selection.
    virtual void UpdateStateCell(CharacterSelectCell* cell);
    // Nothing more at start: the next button is wired when the panel awakes.
    void Start() override;
    // Called with each new preview object; nothing in the base.
    virtual void OnPreviewObjectCreated(engine::GameObject* object);
    // Selects the cell, sets the buttons and labels, then shows its preview object.
    virtual engine::Routine PreviewCellRoutine(CharacterSelectCell* cell);
    // Marks the default items owned, refreshes, previews and uses the selection, and scrolls
    // the strip to its left end over 1 s.
    virtual void MarkDefaultItemsUnlocked();
    // Marks the selection owned, puts it in use and reports the unlock.
    virtual void UnlockSelected();

    // Wires the next button: a click closes the panel and runs onNext.
    void Awake() override;

    // ---- the buttons and the screens' calls ----
    void Open();
    // Keeps the callback as onNext when given and shows the next button, then opens.
    void Open(std::function<void()> next);
    // Hides the panel, asks for an interstitial, shows listDisable again.
    void Close();
    bool IsOpen() const;
    // The next button: closes the panel and runs onNext.
    void OnClickNext();
    void OnPreviewUse();
    void OnUnlockWithCoin();
    void OnPreviewUnlockWithAds();
    void OnSelectLastCell();
    // Deletes the in-use key, so the first cell is in use again; ownership stays.
    void Reset();

    // The stored keys of this list.
    std::string InUseKey() const { return selectId + IN_USE_KEY; }
    std::string StoredInUseId() const;
    bool IsOwned(const std::string& id) const;
    void SetOwned(const std::string& id);
    // The cells under tParentIcon, in order (inactive ones too).
    std::vector<CharacterSelectCell*> Cells() const;

protected:
    // Runs LoadPreviewObjectRoutine, passing its waits on, and prepares the object it made.
    engine::Routine ShowPreviewObjectRoutine(CharacterSelectCell* cell);
    // The preview routine of the base, for subclasses that add to it.
    engine::Routine BasePreviewCellRoutine(CharacterSelectCell* cell);
    // Sets the preview buttons and labels for the cell (the first steps of the preview).
    void ShowPreviewButtons(CharacterSelectCell* cell);
    void StartPreview(CharacterSelectCell* cell);
    // Sends a design event "Game:" + selectId + name + ":" + id.
    void SendListEvent(const std::string& name, const std::string& id) const;
    engine::GameObject* Panel() const;

    static void ShowObject(const engine::Ref<engine::GameObject>& object, bool on);
    static void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text);
    // The translation of an English text (the text itself without one).
    static std::string Translated(const std::string& english);
    static void Toast(const std::string& text);
    // Destroys every child of the transform.
    static void ClearChildren(engine::Transform* parent);

    // Runs a routine to its end inside another, passing every wait and value on.
    static engine::Routine PassOn(engine::Routine inner);

private:
    static engine::Routine PreviewSteps(engine::Ref<CharacterSelect> self, engine::Ref<CharacterSelectCell> cell);
    static engine::Routine ShowPreviewSteps(engine::Ref<CharacterSelect> self, engine::Ref<CharacterSelectCell> cell);
    static engine::Routine LoadTemplateSteps(engine::Ref<CharacterSelect> self, engine::Ref<CharacterSelectCell> cell);
    static engine::Routine ReopenSteps(engine::Ref<CharacterSelect> self);
    static engine::Routine TouchEffectSteps(engine::Ref<engine::GameObject> object);
    engine::RoutineHandle reopenRoutine_;
};
