#pragma once
// TarnwickSceneController: the scene controller of the ball-hopping scenes; it adds nothing to
// the base's scene steps.
#include "frame/scenes/SceneController.h"

namespace Tarnwick {

class TarnwickSceneController : public SceneController {};

}  // namespace Tarnwick
