#pragma once
// CharacterResourceCollectionController: the character list of one role, built from a character
// collection. Its role is the name of its object: "ListIconCharacter" (player), "ListIconPartner"
// (partner), "ListIconOP" (opponent). Cells get coin prices by position, a locked character
// shows its flat avatar and skills instead of its figure, and putting one in use makes it the
// role's chosen character.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "gameplay/assists/SkillContainerController.h"
#include "gameplay/stage/CharacterResourceCollection.h"
#include "menus/CharacterSelect.h"

class CharacterResourceCollectionController : public CharacterSelect {
public:
    static constexpr const char* HERO_LIST_NAME = "ListIconCharacter";
    static constexpr const char* PARTNER_LIST_NAME = "ListIconPartner";
    static constexpr const char* OPPONENT_LIST_NAME = "ListIconOP";
    static constexpr const char* EVENT_ONLY_TEXT = "This character is received from event only!";
    // The price cap's value for "no cap".
    static constexpr int NO_PRICE_CAP = 99999999;

    engine::Ref<CharacterSelectCell> characterResourcePrefab;
    // The file-name part names the collection ("characters/collections/heroes" -> "heroes").
    std::string collectionResourcePath;
    engine::Ref<engine::Image> imgCharacterAvatar;
    engine::Ref<SkillContainerController> skillContainer;
    std::shared_ptr<CharacterResourceCollection> collection;

    bool IsHeroList() const { return name() == HERO_LIST_NAME; }
    bool IsPartnerList() const { return name() == PARTNER_LIST_NAME; }
    bool IsOpponentList() const { return name() == OPPONENT_LIST_NAME; }

    // The coin price of the cell at `position` (from 0): with the coin system on, for an
    // ad-unlockable character off the first place whose position is a multiple of the step,
    // base + (position - step) * increment / step (integer division), at most the cap (a cap
    // below 1 means none); every other cell keeps `templatePrice`.
    static int CoinPrice(int position, bool adUnlockable, int templatePrice);
    // The file-name part of a resource path.
    static std::string CollectionName(const std::string& path);

    void MarkDefaultItemsUnlocked() override;
    engine::Routine LoadPreviewObjectRoutine(CharacterSelectCell* cell) override;
    engine::Routine PreviewCellRoutine(CharacterSelectCell* cell) override;
    void OnCellClick(CharacterSelectCell* cell) override;
    void UseCell(CharacterSelectCell* cell) override;
    void UnlockSelected() override;
    void OnPreviewObjectCreated(engine::GameObject* object) override;
    void OnDisable() override;

    // Builds the cells from the collection (at once; MarkDefaultItemsUnlocked runs it as a routine).
    void BuildList();
    // The flat avatar in place of a figure, with the character's skills.
    void ShowAvatar(CharacterSelectCell* cell);
    void ClearCollection();

private:
    void ClearSkills();
    void ShowSkills(CharacterSelectCell* cell);
    static engine::Routine BuildListSteps(engine::Ref<CharacterResourceCollectionController> self);
    static engine::Routine LoadCharacterSteps(engine::Ref<CharacterResourceCollectionController> self,
                                              engine::Ref<CharacterSelectCell> cell);
    static engine::Routine PreviewThenGuide(engine::Ref<CharacterResourceCollectionController> self,
                                            engine::Ref<CharacterSelectCell> cell, engine::Routine base);
};
