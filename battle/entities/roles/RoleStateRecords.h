#pragma once

#include "battle/entities/data/Data.h"
#include "platform/engine/CacheLine.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

namespace Framework {
class EntityLogic;
}

namespace Kestrune {

class SAConfig_Hitted;

// Who dealt the killing blow (none for a death without attacker).
class DieStateData : public DataOf<DieStateData> {
public:
    void Clear() override { attacker = nullptr; attackerId = 0; }
    Framework::EntityLogic* attacker = nullptr;
    // The attacker's entity id at the time of death: the attacker may be gone when the die state ends.
    int attackerId = 0;
};

// A hit reaction in progress: the config and what it changed on the body.
class HittedStateData final : public DataOf<HittedStateData> {
public:
    void Clear() override {
        HittedConfigId = 0;
        Config = nullptr;
        isColoring = isScaling = isMoving = isRoting = false;
        CurrentColor = Engine::Color::white();
        OldScale = Engine::Vector3::one();
        MoveStart = MovePos = Engine::Vector3::zero();
        OldRot = Engine::Quaternion::identity();
    }
    Engine::Quaternion OldRot = Engine::Quaternion::identity();
    int HittedConfigId = 0;
    // What each frame of the reaction reads and writes, in one cache line.
    alignas(Engine::kCacheLine) const SAConfig_Hitted* Config = nullptr;
    Engine::Color CurrentColor = Engine::Color::white();
    bool isColoring = false, isScaling = false, isMoving = false, isRoting = false;
    Engine::Vector3 OldScale = Engine::Vector3::one();
    Engine::Vector3 MoveStart = Engine::Vector3::zero();
    Engine::Vector3 MovePos = Engine::Vector3::zero();
};

} // namespace Kestrune
