#pragma once
// ColliderDetector: fires its triggers, in order, when a trigger contact begins with another
// collider whose object carries a ColliderDetector of an id it reacts to. 2D contacts come from
// the engine's trigger physics; there is no 3D physics here, so the 3D callback is raised by
// whoever stands in for it (tests). Contacts that end fire nothing.
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "frame/core/DoTrigger.h"

class ColliderDetector : public engine::Component, public engine::TriggerReceiver2D {
public:
    std::vector<engine::Ref<DoTrigger>> triggers;
    std::string myID;
    std::vector<std::string> otherIDs;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // A 3D trigger contact began with `other` (a collider component of the other object).
    void OnTriggerEnter(engine::Component* other);

private:
    void Contact(engine::Component* other);
};
