#pragma once
// FitLeftPointToScreen: scales a world object centred on the camera so that its marked left
// point (plus `padding`) sits at the edge of the visible area. The landscape PC layout keeps
// the object as it is.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

class FitLeftPointToScreen : public engine::Component {
public:
    engine::Ref<engine::Transform> leftPoint;
    float padding = 0;
    void Start() override;
};
