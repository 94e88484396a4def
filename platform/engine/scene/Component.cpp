#include "platform/engine/scene/Component.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

namespace Engine {

Transform* Component::transform() const { return &owner_->transform(); }

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    RefreshLive(owner_->activeInHierarchy());
    if (destroyed_ || !owner_->activeInHierarchy()) return;
    if (enabled && !enabledCalled_) {
        RunOnEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

void Component::RunOnEnable() {
    enabledCalled_ = true;
    World::Current().Activated(this);
    OnEnable();
}

} // namespace Engine
