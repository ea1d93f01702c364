/*
 * Keeps the current and the full health and turns their ratio into the positions of fill and
 * slider and the choice of icons. A change of health during play sets the value, redraws through
 * UpdateBar and then calls Notify; a loss that ends at 0 raises onDie in place of the redraw.
 * Stage and controller are looked up through GameStatic when needed, and the bar still draws
 * without them. The tweens carry this bar as their id, which is how a new redraw finds and stops
 * the old ones.
 */
#include "gameplay/stage/HealthBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/animation/Tween.h"
#include "frame/core/BoostState.h"
#include "frame/core/GameSettings.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/MapData.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/judging/Judging.h"
#include "songs/GameStatic.h"

namespace {

// Null without a GameStatic, without a controller, or when the controller is not a GameController;
// callers have to test for it.
GameController* LiveController() {
    GameStatic* statics = GameStatic::ins;
    return statics ? dynamic_cast<GameController*>(statics->gameController.get()) : nullptr;
}

MapData* LiveStage() {
    GameController* game = LiveController();
    return game ? game->mapData.get() : nullptr;
}

}  // namespace

void HealthBar::Awake() {
    if (engine::Transform* t = timeBarTransformPosition.get()) timeBarPosition = t->localPosition();
}

void HealthBar::Start() {
    if (!myIconAnimate && myIcon) myIconAnimate = myIcon->GetComponent<ImageAnimate>();
    if (!opIconAnimate && opIcon) opIconAnimate = opIcon->GetComponent<ImageAnimate>();
}

void HealthBar::Init() {
    MAX_HEALTH = static_cast<float>(GameSettings::MAX_HEALTH);
    currentHealth = MAX_HEALTH / 2;
    // Stops earlier moves first; otherwise an old and a new tween would both write the same fill
    // and slider.
    engine::Tween::KillById(this);
    if (engine::Image* fill = fillImage.get()) {
        // The lambdas hold a Ref and test it on use, because the image may be destroyed while the
        // tween is still running.
        engine::Ref<engine::Image> f(fill);
        engine::Tween::To([f] { return f ? f->fillAmount : 0.0f; }, [f](float v) { if (f) f->fillAmount = v; }, 0.5f,
                          BAR_TWEEN_TIME)
            ->SetLink(fill)
            ->SetId(this);
    }
    if (engine::Slider* slider = iconSlider.get()) {
        engine::Ref<engine::Slider> s(slider);
        engine::Tween::To([s] { return s ? s->value() : 0.0f; }, [s](float v) { if (s) s->setValue(v); }, 0.5f,
                          BAR_TWEEN_TIME)
            ->SetLink(slider)
            ->SetId(this);
    }
    if (engine::Text* t = txtHealth.get()) t->text = std::to_string(static_cast<int>(currentHealth));
}

void HealthBar::Reset(MapData* stage) {
    // Makes sure the icon animators are found before the redraw below picks the faces. Start fills
    // only unset references, so running it again changes nothing already set.
    Start();
    float full = 0;
    const GameController* game = LiveController();
    if (game && game->maxHealth > 0)
        full = static_cast<float>(game->maxHealth);
    else if (stage && stage->maxHealth >= 1)
        full = static_cast<float>(stage->maxHealth);
    else
        full = static_cast<float>(GameSettings::MAX_HEALTH);
    // With a controller maxHealth of 0, a stage maxHealth of 40 and a factor of 1.5, the full
    // health is 60 and play starts at 30.
    MAX_HEALTH = full * BoostState::GetHealthFactor();
    currentHealth = MAX_HEALTH / 2;
    if (stage) {
        // The faces must be prepared before UpdateBar, which takes the icons from the player and
        // the opponent.
        if (Character* c = stage->myPlayer.get()) c->PrepareCharacterIcon();
        if (Character* c = stage->opPlayer.get()) c->PrepareCharacterIcon();
        if (Character* c = stage->partnerPlayer.get()) c->PrepareCharacterIcon();
    }
    UpdateBar(true);
    Notify();
}

void HealthBar::RefillHealth(int percent) {
    engine::Debug::Log(REFILL_LOG);
    // The fraction is dropped before the ratio applies: 25 percent of 50 is 12.5, so 12 steps,
    // which at a ratio of 2 ask for 24 health.
    Increase(static_cast<int>(std::trunc(MAX_HEALTH * static_cast<float>(percent) / 100.0f)));
}

void HealthBar::Increase(int steps) {
    currentHealth = judging::HealthAfterGain(currentHealth, healthIncreaseRatio, steps, MAX_HEALTH);
    UpdateBar(false);
    Notify();
}

void HealthBar::Decrease(float amount, int floor) {
    // At health 5, a loss of 10 with floor 1 leaves 1. At health 0.6 the floor is min(0, 1) = 0,
    // so the same loss reaches 0.
    currentHealth = judging::HealthAfterLoss(currentHealth, amount, floor, MAX_HEALTH);
    // No redraw on this path: fill, slider and label keep their last targets unless a listener of
    // onDie redraws.
    if (currentHealth <= 0)
        onDie.Invoke();
    else
        UpdateBar(false);
    Notify();
}

void HealthBar::Decrease(float amount) {
    currentHealth -= amount;
    if (currentHealth < 0) {
        currentHealth = 0;
        onDie.Invoke();
    } else {
        // The cap matters for a negative amount, which raises the health.
        currentHealth = std::min(currentHealth, MAX_HEALTH);
        // Landing exactly on 0, as 10 minus 10 does, passes the test for below 0 and has to be
        // caught here.
        if (currentHealth <= 0)
            onDie.Invoke();
        else
            UpdateBar(false);
    }
    Notify();
}

void HealthBar::SetPlayerHealth(float health) {
    // The upper bound is raised to at least 0 because std::clamp is undefined when its low bound
    // exceeds its high one. Setting 0 this way empties the bar but does not raise onDie.
    currentHealth = std::clamp(health, 0.0f, std::max(MAX_HEALTH, 0.0f));
    UpdateBar(false);
    Notify();
}

// The health itself is not rescaled: 30 of 60 becomes 20 of 20 when the maximum drops to 20, but
// 30 of 120 when it rises to 120, a share of 0.25 that already shows the player's die face.
void HealthBar::SetMaxHealth(float maximum) {
    MAX_HEALTH = maximum;
    currentHealth = std::clamp(currentHealth, 0.0f, std::max(maximum, 0.0f));
    UpdateBar(true);
}

void HealthBar::RefillFull() {
    currentHealth = MAX_HEALTH;
    UpdateBar(true);
    Notify();
}

// healthIncreaseRatio is not taken over, so later gains still use this bar's own ratio.
void HealthBar::Copy(const HealthBar& other) {
    currentHealth = other.currentHealth;
    MAX_HEALTH = other.MAX_HEALTH;
    UpdateBar(true);
}

void HealthBar::ResetHealthIncreaseRatio() {
    healthIncreaseRatio = static_cast<float>(GameSettings::HEALTH_INCREASE_RATIO);
}

float HealthBar::HealthShare() const {
    if (MAX_HEALTH <= 0) return 0;
    return std::clamp(currentHealth / MAX_HEALTH, 0.0f, 1.0f);
}

void HealthBar::UpdateBar(bool /*forced*/) {
    // At 45 of 60 the share kept is 0.75: the fill moves to 0.25 and the slider to 0.75.
    const float lost = 1.0f - HealthShare();
    engine::Tween::KillById(this);
    if (engine::Image* fill = fillImage.get()) {
        engine::Ref<engine::Image> f(fill);
        engine::Tween::To([f] { return f ? f->fillAmount : 0.0f; }, [f](float v) { if (f) f->fillAmount = v; }, lost,
                          BAR_TWEEN_TIME)
            ->SetLink(fill)
            ->SetId(this);
    }
    if (engine::Slider* slider = iconSlider.get()) {
        engine::Ref<engine::Slider> s(slider);
        engine::Tween::To([s] { return s ? s->value() : 0.0f; }, [s](float v) { if (s) s->setValue(v); }, 1.0f - lost,
                          BAR_TWEEN_TIME)
            ->SetLink(slider)
            ->SetId(this);
    }
    UpdateIcons();
    // Truncated, so a health of 0.6 reads "0" although onDie has not been raised.
    if (engine::Text* t = txtHealth.get()) t->text = std::to_string(static_cast<int>(std::trunc(currentHealth)));
    if (GameController* game = LiveController()) {
        MapData* stage = game->mapData.get();
        game->LoadCustomCharacterHealthBar(stage ? stage->myPlayer.get() : nullptr,
                                           stage ? stage->opPlayer.get() : nullptr);
    }
}

// The opponent's face mirrors the player's. Both bounds are inclusive, and a full health of 0
// counts as share 0, so the player shows the die face.
void HealthBar::UpdateIcons() {
    MapData* stage = LiveStage();
    Character* player = stage ? stage->myPlayer.get() : nullptr;
    Character* opponent = stage ? stage->opPlayer.get() : nullptr;
    const float share = HealthShare();
    Face mine = Face::Normal, theirs = Face::Normal;
    if (share <= DIE_ICON_SHARE) {
        mine = Face::Die;
        theirs = Face::Full;
    } else if (share >= FULL_ICON_SHARE) {
        mine = Face::Full;
        theirs = Face::Die;
    }
    ShowFace(myIcon.get(), myIconAnimate.get(), player, mine);
    ShowFace(opIcon.get(), opIconAnimate.get(), opponent, theirs);
    lastIconHealth = currentHealth;
}

void HealthBar::ShowFace(engine::Image* image, ImageAnimate* animate, Character* character, Face face) {
    if (!character) return;
    // An animator takes precedence over the still image. When the character has no frames for the
    // face, the animator keeps its present ones and the still sprite is not used instead.
    if (animate) {
        const auto& frames = face == Face::Die    ? character->iconDieAnimated
                             : face == Face::Full ? character->iconFullAnimated
                                                  : character->iconAnimated;
        if (!frames.empty()) animate->UpdateSpriteList(frames);
        return;
    }
    if (!image) return;
    const std::shared_ptr<engine::Sprite>& sprite = face == Face::Die    ? character->iconDie
                                                    : face == Face::Full ? character->iconFull
                                                                         : character->icon;
    if (sprite) image->sprite = sprite;
}

// Called after the new health is stored, so a controller that reads the bar in OnUpdateHealthBar
// sees the changed value.
void HealthBar::Notify() {
    if (GameController* game = LiveController()) game->OnUpdateHealthBar();
}
