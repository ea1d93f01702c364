/*
 * Handles the pick-up's contact with the player, leaving behind an effect copy that removes itself
 * through a delayed call.
 */
#include "modes/hopping/Star.h"

#include "engine/core/Transform.h"
#include "engine/scene/Prefab.h"
#include "frame/core/DelayedAction.h"

namespace Tarnwick {

void Star::OnTriggerEnter(engine::Collider* other) {
    // The isDestroyed test keeps a second contact from spawning another effect.
    if (!other || !other->CompareTag(PLAYER_TAG) || isDestroyed()) return;
    if (engine::GameObject* effect = collectedEffect.get()) {
        if (engine::GameObject* copy = engine::Instantiate(effect, nullptr)) {
            copy->transform()->setPosition(transform()->position());
            copy->transform()->setRotation(engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
            copy->SetActive(true);
            copy->AddComponent<DestroyAfter>()->seconds = EFFECT_SECONDS;
        }
    }
    engine::Object::Destroy(gameObject());
}

void DestroyAfter::Start() {
    // The delayed call checks a Ref because the object may be destroyed before the time is up.
    engine::Ref<engine::GameObject> self(gameObject());
    StartCoroutine(DelayedAction::DelayCall(seconds, [self] {
        if (engine::GameObject* object = self.get()) engine::Object::Destroy(object);
    }));
}

}  // namespace Tarnwick
