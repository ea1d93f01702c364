/*
 * The plate's state is not stored but read from which of its two objects is active, the cover or
 * the food picture. OpenAnim, ShowFood and Close switch those objects, and the questions follow
 * from them.
 */
#include "modes/food/Disk.h"

#include "frame/audio/AudioManager2.h"

bool Disk::isOpen() const {
    const engine::GameObject* cover = diskUp.get();
    // A plate without a cover counts as open, and canOpen refuses it.
    return !cover || !cover->activeSelf();
}

bool Disk::canOpen() const {
    const engine::GameObject* cover = diskUp.get();
    return !hasFood() && cover && cover->activeSelf();
}

bool Disk::hasFood() const {
    const engine::SpriteRenderer* picture = sprFood.get();
    return picture && picture->gameObject()->activeSelf();
}

void Disk::OnClick() {
    if (onClick) onClick(this);
}

void Disk::OpenAnim() {
    if (engine::GameObject* cover = diskUp.get()) cover->SetActive(false);
    if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX(OPEN_SOUND);
}

void Disk::ShowFood() {
    engine::SpriteRenderer* picture = sprFood.get();
    if (!picture) return;
    // Without a food the picture keeps its previous sprite.
    if (food) picture->sprite = food->foodImage;
    picture->gameObject()->SetActive(true);
    foodRestPosition = picture->transform()->localPosition();
}

void Disk::Close() {
    if (engine::GameObject* cover = diskUp.get()) cover->SetActive(true);
    if (engine::SpriteRenderer* picture = sprFood.get()) {
        picture->gameObject()->SetActive(false);
        // Undoes the flight to the character, which moves this same transform.
        picture->transform()->setLocalPosition(foodRestPosition);
    }
}
