#pragma once
// TapAreaController: the row of four lane buttons at the perfect line. It plays the lanes'
// press, hold and miss animations through its animator's triggers, whose names are the
// contract with the tap-area skins: [prefix] + "Touch" / "LongTouch" / "EndLongTouch" / "Miss"
// + (lane modulo 4), the prefix "NoteUp" on the rising (second) tap area and empty on the first.
// A trigger the animator does not have as a parameter is left unset, as the host's animators do.
// It also sets the alpha and the sorting orders of the buttons' two drawing layers; the orders
// as authored are recorded when it wakes, so offsets are relative to them.
//
// The play's own tap area (the game controller's tapAreaController) also ties the desktop keys
// to its lanes: D, F, J, K and the arrows left, down, up, right press lanes 0 to 3 at the centre
// of that lane's button, refreshed whenever the buttons move on the screen.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class Camera;
}

class TapAreaController : public engine::Component {
public:
    static constexpr const char* RISING_PREFIX = "NoteUp";
    // The keys of lanes 0 to 3: two rows, the home keys and the arrows.
    static constexpr std::array<const char*, 4> LANE_KEYS{"d", "f", "j", "k"};
    static constexpr std::array<const char*, 4> LANE_ARROW_KEYS{"left", "down", "up", "right"};

    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<engine::SpriteRenderer>> sNotesLayer1;
    std::vector<engine::Ref<engine::SpriteRenderer>> sNotesLayer2;
    std::vector<int> baseSortingOrdersLayer1;
    std::vector<int> baseSortingOrdersLayer2;

    // Records the authored sorting orders of both layers.
    void Awake() override;
    // Takes the animator of its own object when none is set.
    void Start() override;
    // Refreshes the lane keys while this is the play's own tap area.
    void LateUpdate() override;
    // Unbinds the lane keys it bound.
    void OnDisable() override;

    void PlayTouchAnim(int lane, bool rising);
    void StartLongTouchAnim(int lane, bool rising);
    void EndLongTouchAnim(int lane, bool rising);
    void PlayMissAnim(int lane, bool rising);
    // Resets "LongTouch", "EndLongTouch", "NoteUpLongTouch" and "NoteUpEndLongTouch" + lane,
    // each that exists as a parameter of the animator.
    void ResetLongTouchTriggers(int lane);
    // Every renderer of both layers takes the alpha, keeping its colour.
    void UpdateTransparent(float alpha);
    void ChangeLayer1(int order);
    void ChangeLayer2(int order);
    // Renderer i takes its authored order + offset.
    void ChangeSortingOrderLayer1ByOffset(int offset);
    void ChangeSortingOrderLayer2ByOffset(int offset);
    // The lowest authored order of the layer; 0 for an empty layer.
    int SortingOrderLayer1() const;
    int SortingOrderLayer2() const;

    // The trigger name of an animation of a lane: prefix + name + (lane modulo 4).
    static std::string TriggerName(const std::string& name, int lane, bool rising);
    // The lane keys' screen points now: the centres of the first layer's buttons.
    std::vector<engine::Vector2> LaneScreenPoints() const;

private:
    // Everything the lane points are computed from, as bits: the camera and its place, rotation
    // and lens, the screen's size, and the buttons with their world places. The same bits give
    // the same points (also for a NaN or a negative zero).
    // Words: the camera (2), its place, rotation and lens (9), projection and screen (3), the
    // button count (1), and per button its renderer (2) and place (3).
    using LaneView = std::array<std::uint32_t, 2 + 9 + 3 + 1 + 5 * LANE_KEYS.size()>;

    void SetTrigger(const std::string& name);
    void BindLaneKeys();
    void UnbindLaneKeys();
    LaneView ViewNow(const engine::Camera* camera) const;
    std::vector<engine::Vector2> boundPoints_;
    std::vector<engine::Vector2> lanePoints_;  // the points of the last view read
    LaneView lanePointsView_;
    bool lanePointsRead_ = false;
    void FillLaneScreenPoints(std::vector<engine::Vector2>& points) const;
    void FillLaneScreenPoints(std::vector<engine::Vector2>& points, const engine::Camera* camera) const;
};
