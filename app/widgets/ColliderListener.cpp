/*
 * Fills in the governed collider on Awake, switches it on request and resets the handler chains
 * that the physics callbacks run.
 */
#include "app/widgets/ColliderListener.h"

#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/GameObject.h"

namespace Kestrune {

void ColliderListener::Awake() {
    if (!collider) collider = gameObject()->GetComponent<Engine::Collider>();
}

void ColliderListener::SetAllCollider(bool enabled) {
    if (collider && collider->enabled() != enabled) collider->setEnabled(enabled);
}

// The collider and its enabled state stay untouched; only the handlers are dropped.
void ColliderListener::Clear() {
    onTriggerEnter.Clear();
    onTriggerStay.Clear();
    onTriggerExit.Clear();
    onCollisionEnter.Clear();
    onCollisionStay.Clear();
    onCollisionExit.Clear();
}

} // namespace Kestrune
