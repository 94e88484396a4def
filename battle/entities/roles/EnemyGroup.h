#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"

namespace Kestrune {

class EnemyEntity;

// A marching pack of enemies: the members stand still as children of the group object, which heads for the
// hero until one member has been on screen and then keeps that heading. Groups are pooled and found by id.
class EnemyGroup : public Engine::Component {
public:
    // A free group registered again under its id, or a new one on a new object at the origin.
    static EnemyGroup* GetFreeOrCreatOne();
    // The registered group, or null after an error line.
    static EnemyGroup* Get(int groupId);
    static void AddGroupChild(int groupId, EnemyEntity* enemy);
    static void RemoveGroupChild(int groupId, EnemyEntity* enemy);
    static void SetGroupItemCount(int groupId, int count);
    // Every registered group goes back to the pool.
    static void ClearAllGroup();

    int GroupId() const { return m_GroupId; }
    int leftBornCount() const { return m_leftBornCount; }
    void setLeftBornCount(int count) { m_leftBornCount = count; }
    const std::optional<Engine::Vector3>& MoveDir() const { return moveDir; }
    const std::vector<EnemyEntity*>& Members() const { return enemyEntities; }

    void AddGroupChild(EnemyEntity* enemy);
    void RemoveGroupChild(EnemyEntity* enemy);
    // Some member has been on screen.
    bool HasEnteredView() const;
    // No member is being born.
    bool CanMove() const;
    // The first member's walking speed; 0 without members.
    float MoveSpeed() const;
    // Moves the group by `dt` (the per-frame step; Update passes the engine frame time).
    void Step(float dt);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Init();
    void Clear();
    void Unregister();

    int m_GroupId = 0;
    int m_leftBornCount = 0;
    std::optional<Engine::Vector3> moveDir;
    std::vector<EnemyEntity*> enemyEntities;

    inline static std::map<int, EnemyGroup*> enemyGroupDic;
    inline static std::vector<EnemyGroup*> freeGroups;
    inline static int nextGroupId = 0;
};

} // namespace Kestrune
