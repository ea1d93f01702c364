#pragma once
// The challenge road-map screen made of the built-in screen parts: a scrolling view over the
// map, the templates of a node, of a fork and of an achievement item, and the detail panel.
// It fills the "Challenge" sub-screen of mode select, or the challenge scene of its own in the
// layout with a scene per mode.
namespace engine {
class Transform;
}
class ChallengeController;

// The road-map screen under `parent` (a stretched panel); the controller is on its root.
ChallengeController* BuildChallengeRoadMapScreen(engine::Transform* parent);
// The challenge scene of its own: a camera, the screen with a back button, the popups.
void BuildChallengeScene();
