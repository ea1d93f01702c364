#pragma once
// LuckyStarBoostItem: the lucky star bought before the song, handed out when the play starts
// or resumes. It stands at the health bar's end at half size (0.8 lower in the Tarnwick free
// play, whose HUD sits lower), its dimmed icon blinking and a hand pointing at it ten times.
// A tap on its sprite (its OnTapSprite, which the template binds to OnActivate) or through the
// manager activates it: the lit icon shows and it pulses until its active time is over, when it
// hides.
//
// The icons are child objects of the item, shown and hidden by their objects.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/core/GameMode.h"
#include "gameplay/OnTapSprite.h"
#include "gameplay/assists/LuckyItem.h"

class LuckyStarBoostItem : public LuckyItem {
public:
    static constexpr float ITEM_SCALE = 0.5f;
    static constexpr float PULSE_SCALE = 0.7f;
    static constexpr float PULSE_TIME = 0.2f;
    static constexpr float BLINK_ALPHA = 0.5f;
    static constexpr float BLINK_TIME = 1.0f;
    static constexpr float HAND_Y1 = -0.5f;
    static constexpr float HAND_Y2 = -0.8f;
    static constexpr float HAND_TIME = 0.3f;
    static constexpr int HAND_TIMES = 10;
    static constexpr float TARNWICK_DROP = 0.8f;

    engine::Ref<engine::SpriteRenderer> iconOn;
    engine::Ref<engine::SpriteRenderer> iconOff;
    engine::Ref<engine::SpriteRenderer> iconHand;
    engine::Ref<OnTapSprite> onTapSprite;
    std::shared_ptr<engine::AudioClip> activateSoundEff;
    GameMode gameMode = GameMode::FreePlay;

    void OnFinishActivating() override;
    void Init(const LuckyItemInfo& itemInfo) override;
    void OnActivate() override;
    void OnDestroy() override;
};
