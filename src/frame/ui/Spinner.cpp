/*
 * Adds a frame-time-scaled turn each frame: 100 degrees a second over 0.02 s gives 2.
 */
#include "frame/ui/Spinner.h"

#include "engine/core/Time.h"

void Spinner::Update() {
    if (!Progress) return;
    Progress->setLocalRotation(Progress->localRotation() *
                               engine::Quaternion::Euler(0, 0, RotationSpeed * engine::Time::deltaTime()));
}
