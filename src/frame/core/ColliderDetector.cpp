/*
 * Sends 2D and 3D contacts through one check, which matches the id of the other object's detector
 * against otherIDs.
 */
#include "frame/core/ColliderDetector.h"

#include <algorithm>

#include "engine/core/GameObject.h"

void ColliderDetector::OnTriggerEnter2D(engine::Collider2D* other) { Contact(other); }

void ColliderDetector::OnTriggerEnter(engine::Component* other) { Contact(other); }

void ColliderDetector::Contact(engine::Component* other) {
    if (!other || !other->gameObject()) return;
    const ColliderDetector* detector = other->gameObject()->GetComponent<ColliderDetector>();
    if (!detector || std::find(otherIDs.begin(), otherIDs.end(), detector->myID) == otherIDs.end()) return;
    // Looping over a copy keeps the iteration valid if a trigger changes the list.
    const auto list = triggers;
    for (auto& t : list)
        if (DoTrigger* trigger = t.get()) trigger->Trigger();
}
