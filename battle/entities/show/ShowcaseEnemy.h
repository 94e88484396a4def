#pragma once

#include "battle/entities/roles/BaseRoleEntity.h"

namespace Kestrune {

// The stand-in enemy of the showcase: born when shown, hit after 0.75 s, killed by the hero 0.75 s later.
class ShowcaseEnemy : public BaseRoleEntity {
protected:
    void OnAfterInit() override;
    void OnAliveUpdate(float elapse, float realElapse) override;

private:
    float alive_ = 0.0f;
    bool hit_ = false;
};

} // namespace Kestrune
