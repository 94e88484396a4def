#pragma once

#include <functional>
#include <map>

#include "app/pools/ISingleton.h"
#include "common/types/EntityType.h"
#include "platform/engine/math/Vector3.h"

namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

class BaseRoleEntity;

// Shows role entities for skills and the follower chain and hands each to its caller once shown; places the
// tutorial's fixed enemy wave around the hero.
class EntitySpawnCtrl final : public ISingleton<EntitySpawnCtrl> {
public:
    using ShownRole = std::function<void(BaseRoleEntity&)>;

    // `angle` in degrees; the callback runs once, when the entity with the new serial id is shown.
    void ShowBaseRoleEntity(EntityType entityType, int entityId, Engine::Vector3 pos, Engine::Vector3 angle,
                            ShownRole result);
    // At the record's default position and rotation.
    void ShowBaseRoleEntity(EntityType entityType, int entityId, ShownRole result);
    // One burst of the wave's role on the points of its spawn row's first shape, relative to the hero now.
    void SpawnEnemysByWave(int waveId);
    // Callbacks still waiting for their entity.
    size_t PendingCount() const { return baseRoleResult.size(); }
    void Reset();

private:
    void Show(EntityType entityType, int entityId, const Engine::Vector3* pos, const Engine::Vector3* angle,
              ShownRole result);
    void OnShowBaseRoleSuccess(const void* sender, Framework::GameEventArgs& e);

    std::map<int, ShownRole> baseRoleResult;
    bool subscribed_ = false;
};

} // namespace Kestrune
