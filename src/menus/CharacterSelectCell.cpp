/*
 * Fills one list cell from a character resource and passes its clicks on. Show stores the resource
 * and draws its icon and download button; UpdateStatus stores the three flags and draws their
 * marks. OnClick hands the cell to the owning list, while a tap on the download button starts a
 * fetch whose callbacks update that same button.
 */
#include "menus/CharacterSelectCell.h"

#include "frame/core/GameSettings.h"
#include "gameplay/DownloadManager.h"
#include "menus/CharacterSelect.h"
#include "menus/DownloadButtonUI.h"

std::shared_ptr<CharacterResource> CharacterSelectCell::GetCharacterResource() const {
    if (characterResource_) return characterResource_;
    return EmptyCharacterResource::Default();
}

void CharacterSelectCell::Start() {
    // A sprite set before Start, such as one read from a template, reaches the picture here; Show
    // draws later ones itself.
    if (sprite)
        if (engine::Image* picture = image.get()) {
            picture->sprite = sprite;
            picture->preserveAspect = true;
        }
    if (!BGSelect) BGSelect = engine::Ref<CharacterSelect>(GetComponentInParent<CharacterSelect>());
}

void CharacterSelectCell::Show(std::shared_ptr<CharacterResource> resource) {
    // A null resource leaves the cell exactly as it was, old id and icon included.
    if (!resource) return;
    sprite = resource->Icon();
    characterModel = resource->Id();
    characterResource_ = resource;
    if (engine::Image* picture = image.get(); picture && sprite) {
        picture->sprite = sprite;
        picture->preserveAspect = true;
    }
    if (DownloadButtonUI* button = downloadButton.get()) {
        const bool offered = GameSettings::ENABLE_DOWNLOAD_CHARACTER_BUTTON >= 1 && !resource->IsAvailable();
        button->gameObject()->SetActive(offered);
        const DownloadManager* manager = DownloadManager::Instance.get();
        if (engine::GameObject* loading = button->iconLoading.get())
            loading->SetActive(manager && manager->IsDownloadingCharacter(resource));
    }
}

void CharacterSelectCell::UpdateStatus(bool locked, bool selected, bool inUse) {
    isLock = locked;
    isSelect = selected;
    isInUse = inUse;
    if (engine::GameObject* mark = gLock.get()) mark->SetActive(locked);
    if (engine::GameObject* mark = gSelect.get()) mark->SetActive(selected);
    if (engine::GameObject* mark = gInUse.get()) mark->SetActive(inUse);
}

void CharacterSelectCell::OnClick() {
    // Looked up again in case a click comes before Start has run, or Start found no parent list.
    if (!BGSelect) BGSelect = engine::Ref<CharacterSelect>(GetComponentInParent<CharacterSelect>());
    if (CharacterSelect* owner = BGSelect.get()) owner->OnCellClick(this);
}

void CharacterSelectCell::OnClickDownloadButton() {
    DownloadManager* manager = DownloadManager::Instance.get();
    DownloadButtonUI* button = downloadButton.get();
    if (!manager || !button) return;
    // The download may outlive the button, so the callbacks hold a Ref and check it again instead
    // of keeping the raw pointer.
    engine::Ref<DownloadButtonUI> ref(button);
    manager->DownloadCharacter(
        GetCharacterResource(),
        [ref](std::shared_ptr<CharacterResource>) {
            if (DownloadButtonUI* b = ref.get()) b->gameObject()->SetActive(false);
        },
        [ref](std::shared_ptr<CharacterResource>) {
            if (DownloadButtonUI* b = ref.get())
                if (engine::GameObject* loading = b->iconLoading.get()) loading->SetActive(false);
        },
        nullptr);
    if (engine::GameObject* loading = button->iconLoading.get()) loading->SetActive(true);
}
