/*
 * Switches components on and off, keeping the cached live flag, the enable callbacks and the
 * membership of the Update walk in step.
 */
#include "platform/engine/scene/Component.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

namespace Engine {

Transform* Component::transform() const { return &owner_->transform(); }

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Refreshed before the callbacks, so that OnEnable and OnDisable already see the new
    // isActiveAndEnabled.
    RefreshLive(owner_->activeInHierarchy());
    if (destroyed_ || !owner_->activeInHierarchy()) return;
    if (enabled && !enabledCalled_) {
        RunOnEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

void Component::setUpdatePaused(bool paused) {
    if (paused == ((listed_ & kUpdatePaused) != 0)) return;
    listed_ = paused ? static_cast<uint8_t>(listed_ | kUpdatePaused) : static_cast<uint8_t>(listed_ & ~kUpdatePaused);
    // Not yet started or not live: Start or OnEnable puts it on the walk.
    if (!paused && live_ && started_) World::Current().update_.Join(this);
}

void Component::RunOnEnable() {
    // Set before OnEnable runs, so that a component that disables itself in there still gets its
    // OnDisable.
    enabledCalled_ = true;
    World::Current().Activated(this);
    OnEnable();
}

} // namespace Engine
