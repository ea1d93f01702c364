#pragma once
// HealthBar: the HUD's duel bar. It holds the player's health and draws it: the fill shows the
// share lost, the icon slider the share kept, the two icons show who is winning, the label the
// whole health. It tells the live game controller (GameStatic's gameController) after every
// change of health, and raises onDie when the health reaches 0 (once per drop: the controller
// ignores drops while the play is over). The battle mode's bar derives from it.
//
// A redraw moves fill and slider over BAR_TWEEN_TIME; a new redraw kills the moves still
// running. A full health of 0 or less draws an empty bar (nothing kept) without dividing.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "frame/ui/ImageAnimate.h"
#include "gameplay/assists/IHealingSkillObject.h"

class Character;
class MapData;

class HealthBar : public engine::Component, public IHealingSkillObject {
public:
    static constexpr float BAR_TWEEN_TIME = 0.5f;
    // Shares of the full health at or below which the player's die face shows, at or above
    // which the player's full face shows.
    static constexpr float DIE_ICON_SHARE = 0.25f;
    static constexpr float FULL_ICON_SHARE = 0.75f;
    static constexpr const char* REFILL_LOG = "REFILL HEALTH";

    float currentHealth = 30;
    float MAX_HEALTH = 30;
    float healthIncreaseRatio = 1;
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Slider> iconSlider;
    engine::Ref<engine::Image> myIcon;
    engine::Ref<engine::Image> opIcon;
    engine::Ref<ImageAnimate> myIconAnimate;
    engine::Ref<ImageAnimate> opIconAnimate;
    engine::Ref<engine::Image> myHealthImage;
    engine::Ref<engine::Image> opHealthImage;
    engine::Ref<engine::Text> txtHealth;
    engine::Event<> onDie;
    engine::Ref<engine::Transform> timeBarTransformPosition;
    engine::Vector3 timeBarPosition{};
    float lastIconHealth = -1;

    // ------------------------------------------------------------ virtual steps, in slot order
    // Logs "REFILL HEALTH" and Increase (trunc(MAX_HEALTH x percent / 100)), so the ratio applies.
    void RefillHealth(int percent) override;
    // health = clamp(health + healthIncreaseRatio x steps, 0, MAX_HEALTH); redraw; notify.
    virtual void Increase(int steps);
    // Loss with a floor: the floor is min(trunc(health), floor); health = clamp(health - amount,
    // floor, MAX_HEALTH). At 0 or less onDie is raised (no redraw), else the bar is redrawn.
    // The controller is notified either way.
    virtual void Decrease(float amount, int floor);
    // Redraw: fill to the lost share, slider to the kept share, icons, label, bar colours.
    virtual void UpdateBar(bool forced);
    // Loss without a floor: below 0 the health becomes 0 and onDie is raised; else it is capped
    // at MAX_HEALTH and at 0 or less onDie is raised, otherwise the bar is redrawn. Notifies.
    virtual void Decrease(float amount);

    // ------------------------------------------------------------ plain operations
    // Records the time bar anchor's local position.
    void Awake() override;
    // Takes the icon frame animators from the icon images when not set.
    void Start() override;
    // Menu preview: full health START, half of it now; fill and slider to 0.5.
    void Init();
    // Set-up for a play on the stage (may be none): the full health is the controller's
    // maxHealth when above 0, else the stage's, or MAX_HEALTH of the settings when the stage's is
    // below 1; times the health boost factor. Half of it is the health. The stage's player,
    // opponent and partner prepare their faces; forced redraw; notify.
    void Reset(MapData* stage);
    void SetPlayerHealth(float health);
    // New full health; the health is clamped into it; forced redraw without notification.
    void SetMaxHealth(float maximum);
    void RefillFull();
    // Takes the other bar's health and full health; forced redraw.
    void Copy(const HealthBar& other);
    void ChangeHealthIncreaseRatio(float ratio) { healthIncreaseRatio = ratio; }
    void ResetHealthIncreaseRatio();
    // The icons by the share of health kept (see DIE_ICON_SHARE, FULL_ICON_SHARE).
    void UpdateIcons();

    // Health kept over full health; 0 for a full health of 0 or less.
    float HealthShare() const;

protected:
    // Tells the live game controller (OnUpdateHealthBar).
    void Notify();

private:
    enum class Face { Die, Normal, Full };
    static void ShowFace(engine::Image* image, ImageAnimate* animate, Character* character, Face face);
};
