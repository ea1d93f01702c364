/*
 * Places the bought star by the health bar and drives its looks with tweens that carry the item as
 * their id. Init puts the icons and the tap sprite into the waiting state, so an item can be
 * handed out again; OnActivate swaps the blink and the hand for a pulse; OnFinishActivating hides
 * the item. Each of these steps kills the earlier tweens by that id, since the endless loops would
 * otherwise run on beside the new ones.
 */
#include "gameplay/assists/LuckyStarBoostItem.h"

#include <optional>

#include "engine/animation/Sequence.h"
#include "engine/animation/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "frame/audio/AudioManager2.h"
#include "gameplay/assists/LuckyItemPlacement.h"

namespace {

void Show(engine::SpriteRenderer* renderer, bool on) {
    if (renderer) renderer->gameObject()->SetActive(on);
}

}  // namespace

void LuckyStarBoostItem::Init(const LuckyItemInfo& itemInfo) {
    LuckyItem::Init(itemInfo);
    engine::Transform* t = transform();
    // Without a bar or a camera the item stays where it is.
    if (std::optional<engine::Vector3> end = luckyitems::HealthBarEnd(gameMode)) {
        engine::Vector3 place = *end;
        if (gameMode == GameMode::TarnwickFreePlay) place.y -= TARNWICK_DROP;
        t->setPosition(place);
    }
    t->setLocalScale({ITEM_SCALE, ITEM_SCALE, ITEM_SCALE});
    Show(iconOn.get(), false);
    Show(iconOff.get(), true);
    if (OnTapSprite* tap = onTapSprite.get()) tap->setEnabled(true);
    engine::KillTweensById(this);
    if (engine::SpriteRenderer* off = iconOff.get()) {
        // A killed blink can leave the icon half faded, so its alpha is reset before the new loop
        // starts.
        off->color.a = 1.0f;
        engine::Sequence::Create()
            ->Append(engine::Tweens::Fade(off, BLINK_ALPHA, BLINK_TIME))
            ->Append(engine::Tweens::Fade(off, 1.0f, BLINK_TIME))
            ->SetLoops(-1)
            ->SetId(this)
            ->SetLink(gameObject());
    }
    if (engine::SpriteRenderer* hand = iconHand.get()) {
        Show(hand, true);
        engine::Transform* ht = hand->transform();
        // Held as a Ref, so the callback finds nothing if the hand has gone by then.
        engine::Ref<engine::SpriteRenderer> handRef(hand);
        // Ten loops of two 0.3 s moves last 6 s; then the hand is hidden.
        engine::Sequence::Create()
            ->Append(engine::Tweens::LocalMoveY(ht, HAND_Y1, HAND_TIME))
            ->Append(engine::Tweens::LocalMoveY(ht, HAND_Y2, HAND_TIME))
            ->SetLoops(HAND_TIMES)
            ->SetId(this)
            ->SetLink(gameObject())
            ->OnComplete([handRef] { Show(handRef.get(), false); });
    }
}

void LuckyStarBoostItem::OnActivate() {
    if (isActivated) return;
    engine::KillTweensById(this);
    // Turned off so the sprite takes no further taps; Init turns it on again.
    if (OnTapSprite* tap = onTapSprite.get()) tap->setEnabled(false);
    Show(iconOff.get(), false);
    Show(iconOn.get(), true);
    // The hint has done its work: it does not stay frozen where the tap stopped it.
    Show(iconHand.get(), false);
    isStarted = false;
    engine::Transform* t = transform();
    engine::Sequence::Create()
        ->Append(engine::Tweens::Scale(t, {PULSE_SCALE, PULSE_SCALE, PULSE_SCALE}, PULSE_TIME))
        ->Append(engine::Tweens::Scale(t, {ITEM_SCALE, ITEM_SCALE, ITEM_SCALE}, PULSE_TIME))
        ->SetLoops(-1)
        ->SetId(this)
        ->SetLink(gameObject());
    if (activateSoundEff)
        if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX(activateSoundEff, "");
    LuckyItem::OnActivate();
}

void LuckyStarBoostItem::OnFinishActivating() {
    gameObject()->SetActive(false);
    engine::KillTweensById(this);
}

void LuckyStarBoostItem::OnDestroy() { engine::KillTweensById(this); }
