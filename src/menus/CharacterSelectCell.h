#pragma once
// CharacterSelectCell: one cell of a selection list (characters and, through subclasses, songs
// and other cosmetics): the item's id (characterModel), its picture, its price in coins, the
// event that grants it, whether an advert can unlock it, its name and description, the three
// marks (locked, selected, in use) and the character resource it shows. A click asks the owning
// list (BGSelect) to preview the cell.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UI.h"
#include "gameplay/stage/CharacterResource.h"
#include "menus/DownloadButtonUI.h"

class CharacterSelect;


class CharacterSelectCell : public engine::Component {
public:
    // The list that owns the cell; found among the parents on the first frame when unset.
    engine::Ref<CharacterSelect> BGSelect;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::GameObject> gLock;
    engine::Ref<engine::GameObject> gSelect;
    engine::Ref<engine::GameObject> gInUse;
    // The item's id.
    std::string characterModel;
    std::shared_ptr<engine::Sprite> sprite;
    engine::Ref<DownloadButtonUI> downloadButton;
    // Price in coins; 0 or less means no coin price.
    int coin = 0;
    // The scene that grants the item; empty for none.
    std::string eventId;
    std::string characterName;
    std::string characterDescription;
    bool isLock = false;
    bool isSelect = false;
    bool isInUse = false;
    bool canUnlockByAds = true;
    // A label showing the description, when the cell has one.
    engine::Ref<engine::Text> descriptionText;

    // The shown resource, or a shared empty character when none was given.
    std::shared_ptr<CharacterResource> GetCharacterResource() const;
    void SetCharacterResource(std::shared_ptr<CharacterResource> resource) { characterResource_ = std::move(resource); }

    // Shows the resource: its icon, its id; the download button when downloads are offered
    // ("EDCHARBTN" 1 or more) and the character is not on the device, its loading icon while
    // the download manager fetches it.
    void Show(std::shared_ptr<CharacterResource> resource);
    // Shows the three marks and stores the flags.
    void UpdateStatus(bool locked, bool selected, bool inUse);
    void SetState(bool locked, bool selected, bool inUse) { UpdateStatus(locked, selected, inUse); }
    const std::string& GetName() const { return characterModel; }
    // The owning list previews the cell.
    void OnClick();
    // Downloads the character: the loading icon shows; success hides the button, failure the icon.
    void OnClickDownloadButton();

    // The picture shows `sprite` (aspect kept); the owner is found among the parents when unset.
    void Start() override;

private:
    std::shared_ptr<CharacterResource> characterResource_;
};
