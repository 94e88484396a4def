/*
 * Creates the bullets and the summoned enemies of a skill. A bullet step settles its bullet id and
 * spawn point in OnInit, takes one forced position in OnBeginUse, and then fires and shows its
 * ground warning on two separate delays. Summon steps read the caster's tables or a plain list of
 * role ids. Both kinds take a record from the reference pool, fill it and hand it to
 * EntityExpand::ShowEntity; a record that is not shown has to be released here.
 */
#include "battle/bullets/enemy_skills/SpawnSteps.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "app/text/TextParsing.h"
#include "app/utility/TransformSearch.h"
#include "battle/bullets/enemy_skills/BossBulletData.h"
#include "battle/bullets/enemy_skills/DirectorManager.h"
#include "battle/bullets/enemy_skills/DrivingSkillController.h"
#include "battle/bullets/enemy_skills/EnemySkillServices.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/EnemyRegistry.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/EntityExpand.h"
#include "common/random/RandomUtil.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune {

using Engine::Vector3;

namespace {

Vector3 Unit(Vector3 v) {
    const float m = v.magnitude();
    return m <= 0.00001f ? Vector3::zero() : v / m;
}

BaseEntity* Hero() { return BattleHero::Get(); }

} // namespace

// The first entry lists the base ids and entry `level` their replacements, matched by place. With
// "1001_1002" and "2001_2002", level 1 turns 1002 into 2002. The id stays as it is at level 0, at
// a level beyond the list, or when it has no partner.
int BulletEffectItem::OverloadBulletId(int id, const std::vector<std::string>& pairs, int level) {
    if (level <= 0 || static_cast<int>(pairs.size()) <= level) return id;
    const std::vector<int> from = AimTools::GetIntArrayFormStr(pairs[0], '_');
    const std::vector<int> to = AimTools::GetIntArrayFormStr(pairs[static_cast<size_t>(level)], '_');
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (from[i] == id) return to[i];
    return id;
}

void BulletEffectItem::OnInit() {
    DrivingEffectItem::OnInit();
    bossBulletId = IntParam(0, 1001);
    if (const DataTable_DrivingSkill* skill = controller->m_CurrentDrivingSkill)
        bossBulletId = OverloadBulletId(bossBulletId, skill->EvoluteBulletCountPair(), controller->OverloadLevel());
    currverID = IntParam(1, -1);
    SpawnType = IntParam(2, 0);
    // Float parameter 0 is a radius for spawn type 1 and a forward offset for type 2, so the field
    // that does not apply is held at zero.
    SpawnRadio = SpawnType == 1 ? FloatParam(0, 0.0f) : 0.0f;
    SpawnZOffset = SpawnType == 2 ? FloatParam(0, 0.0f) : 0.0f;
    SpawnXOffset = SpawnType == 2 ? FloatParam(1, 0.0f) : 0.0f;
    EmissionDelay = FloatParam(2, 0.0f);
    DirectDelay = FloatParam(3, 0.0f);
    CurrentEmissionDelay = CurrentDirectDelay = 0.0f;
    IsFire = IsShow = false;
    hasTarget = false;
    bulletTran = nullptr;
    // Type 1 picks its point now, around where the caster stands at this moment, and needs no
    // child node. The point does not move with the caster before the shot.
    if (SpawnType == 1) {
        const Vector3 dir = Unit({static_cast<float>(RandomUtil::Random(-10000, 10000)), 0.0f,
                                  static_cast<float>(RandomUtil::Random(-10000, 10000))});
        // The roll scales the distance: a radius of 6 and a roll of 5000 give 3 units from the
        // caster.
        bulletPos = owner->transform()->position() +
                    dir * (SpawnRadio * static_cast<float>(RandomUtil::Random(0, 10000)) / 10000.0f);
        return;
    }
    const std::string node = StringParam(0);
    bulletTran = GetTransformInChild(owner->transform(), node);
    // The step goes on without the node, and Fire() then creates no bullet.
    if (!bulletTran)
        Engine::Log::Error("没有读取到子弹挂点的位置  DrivingSkillEffect.Id " + std::to_string(m_Data->Id()) +
                           " 没有的节点名字 " + node);
}

void BulletEffectItem::OnBeginUse() {
    hasTarget = !controller->m_forcePosList.empty();
    if (hasTarget) {
        TargetPos = controller->GetCurrentPos();
        // Moves the shared counter on after reading, so that the next bullet step in the skill can
        // take the next forced position.
        ++controller->m_currentForce;
    }
    if (EmissionDelay == 0.0f) Fire();
    const auto* row = BattleRow<DataTable_BossBullet>(bossBulletId);
    // For move types 2 and 3 the warning covers the wait and the bullet's life: a delay of 0.5 and
    // a life of 2 show it for 2.5 seconds.
    if (DirectDelay == 0.0f && row && (row->MoveType() == 2 || row->MoveType() == 3)) ShowWarning(EmissionDelay + row->AliveTime());
}

void BulletEffectItem::ShowWarning(float time) {
    const auto* row = BattleRow<DataTable_BossBullet>(bossBulletId);
    DirectorManager* warnings = DirectorManager::Current();
    // Without a target there is no place to mark, so no item is taken from the manager.
    if (!row || !hasTarget || !warnings) return;
    DirectorItem* item = warnings->CreateDirectorItem();
    item->Init(1, row->DirectRadio(), 2.0f, true, time);
    item->m_followPos = TargetPos;
    item->transform()->setPosition(TargetPos);
}

// The two timers run side by side from the start of the step, and IsFire and IsShow let each go
// off once.
void BulletEffectItem::LogicUpdate(float dt) {
    if (EmissionDelay > 0.0f && !IsFire) {
        CurrentEmissionDelay += dt;
        if (EmissionDelay < CurrentEmissionDelay) Fire();
    }
    if (DirectDelay > 0.0f && !IsShow) {
        CurrentDirectDelay += dt;
        if (DirectDelay < CurrentDirectDelay) {
            IsShow = true;
            const auto* row = BattleRow<DataTable_BossBullet>(bossBulletId);
            // The time already waited is taken off so that the warning ends with the bullet: 0.5 +
            // 2 - 0.3 leaves 2.2 seconds.
            if (row && (row->MoveType() == 2 || row->MoveType() == 3))
                ShowWarning(EmissionDelay + row->AliveTime() - DirectDelay);
        }
    }
}

// Fills in what a bullet needs from its shooter. It runs for the single bullet and for each copy
// in a fan, as every record carries its own values. Critical values are read when the shot is
// made, not when the skill starts.
void BulletEffectItem::Finish(BossBulletData& record) {
    BaseEntity* hero = Hero();
    record.m_TargetId = hero ? hero->Id() : 0;
    record.m_OwnerId = owner->Id();
    record.m_OwnerEntityType = owner->Enemy() ? owner->Enemy()->m_EntityType : EntityType::Boss;
    record.attackCritProbability = owner->GetCritProbability();
    record.attackCritDamage = owner->GetCritDamage();
    record.InsertHitLayer(Engine::LayerMask::NameToLayer("Hero"));
}

void BulletEffectItem::Fire() {
    // Set before the checks, so a shot that lacks a target, a node or a table row is dropped and
    // not tried again on the next update.
    IsFire = true;
    if (!hasTarget) return;
    if (SpawnType != 1 && !bulletTran) return;
    const auto* row = BattleRow<DataTable_BossBullet>(bossBulletId);
    if (!row) return;
    auto* record = Framework::ReferencePool::Acquire<BossBulletData>();
    record->InitData(EntityExpand::GenerateSerialId(), bossBulletId, owner->GetTotalAttackValue());
    // The target is brought to the caster's height, so the height of the forced position does not
    // count.
    Vector3 target{TargetPos.x, owner->transform()->position().y, TargetPos.z};
    if (SpawnType == 2) {
        BaseEntity* hero = Hero();
        const Vector3 d = hero ? Unit(hero->transform()->position() - bulletTran->position()) : Vector3::zero();
        // The sideways direction is the line to the hero turned a quarter about the up axis: (0,
        // 0, 1) gives (1, 0, 0). Without a hero both are zero and neither offset applies.
        const Vector3 s{d.z, 0.0f, -d.x};
        record->m_Position = bulletTran->position() + d * SpawnZOffset + s * SpawnXOffset;
        // The target shifts by the same amount as the spawn point, so the sideways offset does not
        // bend the path back toward the aim point.
        target = target + s * SpawnXOffset;
        record->m_Rotation = bulletTran->rotation();
    } else if (SpawnType == 1) {
        record->m_Position = bulletPos;
        // A spawn point of its own faces the world axes.
        record->m_Rotation = Engine::Quaternion::identity();
    } else {
        record->m_Position = bulletTran->position();
        record->m_Rotation = bulletTran->rotation();
    }
    record->m_TargetPos = target;
    // Despite its name this is the way from the spawn point to the target, not a point in the
    // world.
    record->m_DestPos = target - record->m_Position;
    Finish(*record);
    const auto& fan = row->BuffIntParam();
    // A list that starts with 1 or 2 asks for a fan and the rest are angles in degrees: 1, -30, 0,
    // 30 gives three bullets. Anything else shows the one record just built.
    if (fan.empty() || (fan[0] != 1 && fan[0] != 2)) {
        EntityExpand::ShowEntity(record);
        return;
    }
    for (size_t i = 1; i < fan.size(); ++i) {
        const float a = static_cast<float>(fan[i]);
        auto* copy = Framework::ReferencePool::Acquire<BossBulletData>();
        copy->InitData(EntityExpand::GenerateSerialId(), bossBulletId, owner->GetTotalAttackValue());
        copy->m_Position = record->m_Position;
        copy->m_Rotation = record->m_Rotation;
        const Engine::Quaternion turn = Engine::Quaternion::AngleAxis(a, Vector3::up());
        // Mode 1 turns the line to the target by the angle and keeps its length. Mode 2 ignores
        // the target and aims one unit out from world forward, turned by the angle.
        copy->m_TargetPos = fan[0] == 1 ? record->m_Position + turn * (record->m_TargetPos - record->m_Position)
                                        : record->m_Position + turn * Vector3::forward();
        copy->m_DestPos = copy->m_TargetPos - copy->m_Position;
        Finish(*copy);
        EntityExpand::ShowEntity(copy);
    }
    // In a fan the first record is just the pattern for the copies and is not shown. It goes back
    // to the pool after the loop, because the copies read their position and target from it.
    Framework::ReferencePool::Release(record);
}

// Writes the stage id behind the role id: role 1203 in stage 45 gives 1203 * 100 + 45 = 120345,
// and stage 0 counts as one digit, giving 12030. The sum is done in long long so that a result too
// large for an int is noticed; the plain role id is returned then.
int CallRoleEffectItem::StageRoleId(int roleId, int stageId) {
    long long digits = 1;
    for (int s = stageId; s > 0; s /= 10) digits *= 10;
    if (stageId == 0) digits = 10;
    const long long joined = static_cast<long long>(roleId) * digits + stageId;
    return joined > std::numeric_limits<int>::max() || joined < 0 ? roleId : static_cast<int>(joined);
}

void CallRoleEffectItem::OnBeginUse() {
    const int posSelect = static_cast<int>(FloatParam(0, 0.0f));
    if (posSelect >= 2 && posSelect <= 5) SummonFromWave();
    else if (posSelect == 1) SummonList();
}

void CallRoleEffectItem::SummonFromWave() {
    const int posSelect = static_cast<int>(FloatParam(0, 0.0f));
    const DataTable_Role* role = owner->Enemy() ? owner->Enemy()->RoleTable() : nullptr;
    if (!role) return;
    int waveIndex = static_cast<int>(FloatParam(2, -1.0f));
    if (waveIndex < 0 || waveIndex >= static_cast<int>(role->SummonWaveList().size())) return;
    const auto* wave = BattleRow<DataTable_Wave>(role->SummonWaveList()[static_cast<size_t>(waveIndex)]);
    if (!wave || wave->RoleBaseID() < 0 || wave->RoleBaseID() >= static_cast<int>(role->RoleIdList().size())) return;
    // RoleBaseID is a place in the caster's own role list, not a role id. The checks above end the
    // summon before a record is taken.
    const int r = role->RoleIdList()[static_cast<size_t>(wave->RoleBaseID())];
    if (wave->RoleMaxEnd() > 0) {
        const float ratio = EnemySkillServices::hpUpTotalRatio ? EnemySkillServices::hpUpTotalRatio() : 0.0f;
        // The limit grows with the health bonus and is cut to a whole number: 10 with a bonus of
        // 0.25 gives 12. It is tested once for the whole summon, and a RoleMaxEnd of 0 or less
        // means no limit.
        const int cap = static_cast<int>((1.0f + ratio) * static_cast<float>(wave->RoleMaxEnd()));
        if (cap > 0 && EnemyRegistry::Instance().SameIdCount(r) >= cap) return;
    }
    // A role can have several spawn rows for the same FreshID; one of them is picked at random and
    // serves the whole group.
    std::vector<const DataTable_RoleSpawn*> spawns;
    if (const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_RoleSpawn>() : nullptr)
        for (const DataTable_RoleSpawn& row : table->GetAllDataRows())
            if (row.RoleID() == r && row.FreshID() == wave->FreshID()) spawns.push_back(&row);
    if (spawns.empty()) {
        Engine::Log::Error("asdasdad");
        return;
    }
    const DataTable_RoleSpawn& spawn = *spawns[static_cast<size_t>(RandomUtil::Random(0, static_cast<int>(spawns.size())))];
    const std::vector<Vector3> shape = !spawn.ShapeIDs().empty() && EnemySkillServices::sceneShape
                                           ? EnemySkillServices::sceneShape(spawn.ShapeIDs()[0])
                                           : std::vector<Vector3>{};
    // The shape supplies the places to stand, so without points nobody is summoned.
    if (shape.empty()) return;
    Vector3 base = owner->transform()->position();
    Engine::Quaternion rotation = Engine::Quaternion::identity();
    // Chooses the point the shape is laid around: the block map's corner for 2, the hero for 4,
    // and for 3 and 5 the arena start or the caster, as the spawn row says. The rotation matters
    // just for 3 and 4, where it turns the shape.
    if (posSelect == 2) {
        base = EnemySkillServices::currentGridPos ? EnemySkillServices::currentGridPos() : Vector3::zero();
    } else if (posSelect == 4) {
        if (BaseEntity* hero = Hero()) base = hero->transform()->position();
        rotation = owner->transform()->rotation();
    } else if (spawn.IsHeroShape() == 2) {
        base = EnemySkillServices::moveBoundStartPos ? EnemySkillServices::moveBoundStartPos() : Vector3::zero();
    } else {
        rotation = owner->transform()->rotation();
    }
    const float hpPercent = FloatCount() >= 4 ? FloatParam(3, -1.0f) : -1.0f;
    const int randomPosType = FloatCount() >= 5 ? static_cast<int>(FloatParam(4, -1.0f)) : -1;
    const int stage = EnemySkillServices::stageId ? EnemySkillServices::stageId() : 0;
    // The shorter of the two counts wins: 5 wanted enemies on a shape of 3 points make 3.
    for (int i = 0; i < wave->FreshCountPerTime() && i < static_cast<int>(shape.size()); ++i) {
        auto* data = Framework::ReferencePool::Acquire<EnemyData>();
        data->m_WaveTable = wave;
        data->m_RoleSpwanTable = &spawn;
        data->aiType = spawn.AIType();
        data->stageRoleID = StageRoleId(r, stage);
        data->InitData(EntityExpand::GenerateSerialId(), wave->RoleType() == 3 ? EntityType::Boss : EntityType::Enemy, r);
        const Vector3 offset = shape[static_cast<size_t>(i)];
        // Every placement kind other than a random point takes the shape point by index.
        Vector3 at = randomPosType == -1 ? base + shape[static_cast<size_t>(RandomUtil::Random(0, static_cast<int>(shape.size())))]
                                         : base + offset;
        // Replaces the place chosen above, a random one included. The offset is turned by the
        // rotation, so when that is the caster's, a point in front in the shape lies in front of
        // the caster.
        if (posSelect == 3 || posSelect == 4) at = base + rotation * offset;
        data->m_Position = at;
        // Tables, AI type and position are set before this call in both kinds of summon. The
        // health below has to follow it, as it is worked out from the new enemy's MaxHp.
        data->AfterInitData();
        // Type 5 passes on the caster's wounds: a caster at 40 percent, a maximum of 1000 and a
        // factor of 0.5 start the new enemy at 200.
        if (posSelect == 5 && hpPercent > 0.0f && owner->RoleData())
            data->SetCurrentHp(owner->RoleData()->GetCurrentHpRatio() * data->MaxHp() * hpPercent);
        data->m_LeftTime = spawn.LifeTime();
        // Enemy() needs no test here, because without it the role table was null and the method
        // has already returned.
        data->enemyGroupId = owner->Enemy()->enemyGroupId;
        if (wave->RoleType() == 3) data->fatherEntityId = owner->Id();
        EntityExpand::ShowEntity(data);
    }
}

// Each int parameter is a role id and makes one enemy, so an id listed twice makes two. Tables and
// limits of the wave path are not consulted.
void CallRoleEffectItem::SummonList() {
    const bool boss = StringParam(0) == "Boss";
    const float width = FloatParam(2, 0.0f), length = FloatParam(1, 0.0f);
    for (size_t i = 0; i < IntCount(); ++i) {
        auto* data = Framework::ReferencePool::Acquire<EnemyData>();
        data->InitData(EntityExpand::GenerateSerialId(), boss ? EntityType::Boss : EntityType::Enemy, IntParam(i, 0));
        // The area starts at the caster and reaches toward positive x and z on the world axes,
        // whichever way the caster faces. Width 4 and length 6 add up to 4 in x and up to 6 in z.
        data->m_Position = owner->transform()->position() +
                           Vector3{RandomUtil::Random(0.0f, width), 0.0f, RandomUtil::Random(0.0f, length)};
        // The new enemy takes over the caster's wave, spawn row, remaining life, group and stage
        // role id, since a bare id in the list brings none of these.
        if (owner->Enemy()) {
            data->m_WaveTable = owner->Enemy()->m_WaveTable;
            data->m_RoleSpwanTable = owner->Enemy()->m_RoleSpwanTable;
            data->aiType = owner->Enemy()->m_RoleSpwanTable ? owner->Enemy()->m_RoleSpwanTable->AIType() : 0;
            data->m_LeftTime = owner->Enemy()->m_LeftTime;
            data->enemyGroupId = owner->Enemy()->enemyGroupId;
            data->stageRoleID = owner->Enemy()->stageRoleID;
        }
        data->AfterInitData();
        // An id without a role or entity row cannot be shown. Its record returns to the pool and
        // the loop goes on with the next id.
        if (!data->RoleTable() || !data->EntityTable()) {
            Framework::ReferencePool::Release(data);
            continue;
        }
        EntityExpand::ShowEntity(data);
    }
}

} // namespace Kestrune
