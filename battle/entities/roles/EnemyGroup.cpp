/*
 * Moves packs of enemies as one object and recycles the pack objects. A group sits in the id map
 * while in use and in the free list afterwards, keeping its id through both. The first member
 * added places the group; each frame step then moves the group's transform, and the members follow
 * as its children. A group leaves use when its last member goes with no births outstanding, or
 * when all groups are cleared.
 */
#include "battle/entities/roles/EnemyGroup.h"

#include <algorithm>
#include <string>

#include "battle/entities/roles/DirectionalSprite.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/EntityUtility.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

EnemyGroup* EnemyGroup::GetFreeOrCreatOne() {
    if (!freeGroups.empty()) {
        EnemyGroup* group = freeGroups.back();
        freeGroups.pop_back();
        enemyGroupDic[group->m_GroupId] = group;
        return group;
    }
    Engine::GameObject* object = Engine::GameObject::Create("EnemyGroup");
    auto* group = object->AddComponent<EnemyGroup>();
    group->Init();
    return group;
}

void EnemyGroup::Init() {
    m_GroupId = ++nextGroupId;
    gameObject()->setName("EnemyGroup-" + std::to_string(m_GroupId));
    enemyGroupDic[m_GroupId] = this;
}

EnemyGroup* EnemyGroup::Get(int groupId) {
    auto it = enemyGroupDic.find(groupId);
    if (it != enemyGroupDic.end()) return it->second;
    Engine::Log::ErrorF("不存在怪物组: groupId = {}", groupId);
    return nullptr;
}

void EnemyGroup::AddGroupChild(int groupId, EnemyEntity* enemy) {
    if (EnemyGroup* group = Get(groupId)) group->AddGroupChild(enemy);
}

void EnemyGroup::RemoveGroupChild(int groupId, EnemyEntity* enemy) {
    if (EnemyGroup* group = Get(groupId)) group->RemoveGroupChild(enemy);
}

void EnemyGroup::SetGroupItemCount(int groupId, int count) {
    if (EnemyGroup* group = Get(groupId)) group->m_leftBornCount = count;
}

void EnemyGroup::ClearAllGroup() {
    // The loop runs over a copy with the map already empty, so a change to the map cannot disturb
    // it.
    const auto groups = enemyGroupDic;
    enemyGroupDic.clear();
    for (const auto& [id, group] : groups) {
        group->Clear();
        freeGroups.push_back(group);
    }
}

void EnemyGroup::Clear() {
    enemyEntities.clear();
    m_leftBornCount = 0;
    moveDir.reset();
}

void EnemyGroup::AddGroupChild(EnemyEntity* enemy) {
    if (!enemy || std::find(enemyEntities.begin(), enemyEntities.end(), enemy) != enemyEntities.end()) return;
    enemyEntities.push_back(enemy);
    // Only the first member places the group: x and z come from its entity data, or from its own
    // position without data, and y from the hero. An enemy at (4, 0, 9) with the hero at height 1
    // puts the group at (4, 1, 9).
    if (enemyEntities.size() == 1) {
        const Engine::Vector3 at = enemy->EntityData() ? enemy->EntityData()->m_Position : enemy->Position();
        BaseEntity* hero = BattleHero::Get();
        const float y = hero ? hero->transform()->position().y : at.y;
        if (enemy->EntityData())
            if (Engine::Transform* root = EntityUtility::GetEntityGroupTransform(enemy->EntityData()->entityType()))
                transform()->SetParent(root, false);
        transform()->setPosition({at.x, y, at.z});
    }
    // Parented after the group was placed; in the other order, placing the group would carry the
    // enemy along.
    enemy->transform()->SetParent(transform(), true);
}

void EnemyGroup::RemoveGroupChild(EnemyEntity* enemy) {
    std::erase(enemyEntities, enemy);
    // An empty group stays registered while m_leftBornCount is above 0, so members still to come
    // find it by id.
    if (!enemyEntities.empty() || m_leftBornCount > 0) return;
    Unregister();
    Clear();
    // A repeated removal on a pooled group must not list it twice, or two packs would share one
    // object.
    if (std::find(freeGroups.begin(), freeGroups.end(), this) == freeGroups.end()) freeGroups.push_back(this);
}

void EnemyGroup::Unregister() {
    auto it = enemyGroupDic.find(m_GroupId);
    if (it != enemyGroupDic.end() && it->second == this) enemyGroupDic.erase(it);
}

bool EnemyGroup::HasEnteredView() const {
    return std::any_of(enemyEntities.begin(), enemyEntities.end(), [](const EnemyEntity* e) {
        return e->RoleData() && e->RoleData()->m_HasEnteredView;
    });
}

bool EnemyGroup::CanMove() const {
    // One member with the Born bit holds back the whole pack. An empty pack passes, so Step tests
    // for members itself.
    return std::none_of(enemyEntities.begin(), enemyEntities.end(),
                        [](const EnemyEntity* e) { return SharesBit(e->StateBits(), StateType::Born); });
}

float EnemyGroup::MoveSpeed() const {
    if (enemyEntities.empty()) return 0.0f;
    const EnemyEntity* first = enemyEntities.front();
    if (!first->RoleData()) return 0.0f;
    // When the first member leaves, the next one in the list sets the pace.
    return first->RoleData()->GetSpeed(0.0f) + first->PropertyValues(6, 2) + first->PropertyValues(6, 1);
}

void EnemyGroup::Update() { Step(Engine::Time::deltaTime()); }

void EnemyGroup::Step(float dt) {
    BaseEntity* hero = BattleHero::Get();
    if (!hero || hero->ScaleTime() == 0.0f || enemyEntities.empty() || !CanMove()) return;
    // A group without a heading gets one even if a member has already been seen, so moveDir holds
    // a value by the time of the move below.
    if (!HasEnteredView() || !moveDir) {
        Engine::Vector3 to = hero->transform()->position() - transform()->position();
        const float length = to.magnitude();
        // Almost on top of the hero the heading is zero, which avoids dividing by a tiny length.
        // From (0, 0, 0) to (3, 0, 4) the length is 5 and the heading (0.6, 0, 0.8).
        moveDir = length < 1e-5f ? Engine::Vector3::zero() : to / length;
        for (EnemyEntity* member : enemyEntities)
            if (auto* sprite = member->gameObject()->GetComponentInChildren<IDirectionalSprite>()) sprite->LookAlong(*moveDir);
    }
    transform()->setPosition(transform()->position() + *moveDir * (MoveSpeed() * dt));
}

void EnemyGroup::OnDestroy() {
    Unregister();
    // A destroyed group left in the pool would be handed out again as a dangling pointer.
    std::erase(freeGroups, this);
}

} // namespace Kestrune
