#pragma once
// FitLeftPointToScreen: scales a world object centred on the camera so that its marked left
// point (plus `padding`) sits at the edge of the visible area. The landscape PC layout keeps
// the object as it is.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class FitLeftPointToScreen : public engine::Component {
public:
    engine::Ref<engine::Transform> leftPoint;
    float padding = 0;
    void Start() override;
};
