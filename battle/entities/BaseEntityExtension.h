#pragma once

#include "platform/engine/scene/Component.h"

namespace Kestrune {

class BaseEntity;

// The view component of an entity on its scene object: what the entity shows. Roles use BaseRoleExtension.
class BaseEntityExtension : public Engine::Component {
public:
    // The entity leaves: forget what belongs to the show.
    virtual void OnRelease() {}
    // The end-of-life blink's alpha.
    virtual void SetAlpha(float) {}
};

} // namespace Kestrune
