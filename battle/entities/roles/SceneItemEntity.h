#pragma once

#include <functional>

#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/roles/BaseRoleEntity.h"

namespace Kestrune {

class DamageModel;
class PosFreshInfo;
class SceneItemFreshInfo;

// The pooled record of a scene item: the refresh position it occupies and the refresh rule that made it,
// both owned by the scene-item refresh.
class SceneItemData : public DataOf<SceneItemData, BaseRoleData> {
public:
    void Clear() override;

    PosFreshInfo* posFreshInfo = nullptr;
    SceneItemFreshInfo* itemFreshInfo = nullptr;
    // The scene drop of that refresh rule, copied by whoever shows the item: a chance in 1/10000 of firing
    // the drop group (0: none).
    int DropRatio = 0;
    int DropGroupID = 0;
};

// What a scene item reports; each hook may be none.
struct SceneItemHooks {
    // The item died: the refresh frees its slot.
    std::function<void(class SceneItemEntity&)> removed;
    // The item's scene drop groups.
    std::function<void(class SceneItemEntity&)> drop;
};

// A breakable object of the map: hit and killed like an enemy, it frees its map slot and drops its scene
// loot when it dies, and never leaves by being off screen.
class SceneItemEntity : public BaseRoleEntity {
public:
    // Shows a scene item where the scene-item refresh placed it, with the drop of its refresh rule. False
    // (nothing shown) when the role has no row.
    static bool ShowSceneItem(int entityId, EntityType roleType, int roleId, Engine::Vector3 position,
                              int dropRatio = 0, int dropGroupId = 0);

    SceneItemData* Item() const { return itemData_; }
    // A hit like an enemy's without the kind bonuses: critical x(critDamage + 1.5), range, the attacker's
    // spread, rounding; at 0 health it dies once with loot, crediting the attacker when the hit did damage.
    void OnDamageHit(DamageModel& record);

    inline static SceneItemHooks hooks;

protected:
    void OnCustomInit(Framework::UserData userData) override;
    void OnRelease() override;
    void OnDead(Framework::EntityLogic* attacker, bool drop) override;
    bool CheckLeaveScreenFar() const override { return true; }
    void OnLeaveScreenFar() override {}

private:
    SceneItemData* itemData_ = nullptr;
};

} // namespace Kestrune
