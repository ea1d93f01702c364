#pragma once
// UIColliderDetector: marks a screen element (not moved by the physics) with an id and the ids
// it reacts to. The manager compares the detectors' box rectangles once a fixed step and fires
// this one's triggers, in order, when an element it reacts to starts to overlap it. The
// detector registers while enabled; it takes part only once it has found its box collider,
// which it looks up when it starts.
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "frame/core/DoTrigger.h"

class UIColliderDetector : public engine::Component {
public:
    engine::Ref<engine::BoxCollider2D> boxCollider;
    std::vector<engine::Ref<DoTrigger>> triggers;
    std::string myID;
    std::vector<std::string> otherIDs;
    // The detectors that overlap this one and have fired it.
    std::vector<engine::Ref<UIColliderDetector>> otherColliders;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    bool ReactsTo(const std::string& id) const;
    void Fire();
};
