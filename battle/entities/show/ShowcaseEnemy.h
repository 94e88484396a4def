#pragma once

#include "battle/entities/roles/BaseRoleEntity.h"

namespace Kestrune {

// The stand-in enemy of the showcase: born when shown, hit after a second, killed by the hero after another.
class ShowcaseEnemy : public BaseRoleEntity {
protected:
    void OnAfterInit() override;
    void OnAliveUpdate(float elapse, float realElapse) override;

private:
    float alive_ = 0.0f;
    bool hit_ = false;
};

} // namespace Kestrune
