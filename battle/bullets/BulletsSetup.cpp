/*
 * Connects bullets and boss skills to the rest of the battle: it registers their entity logic and
 * components and fills static hooks that other code calls. InstallBullets sets the hooks to local
 * helpers and small lambdas, then prepares the collision layers of the current physics world and
 * resets the shared counters. UninstallBullets empties the hooks again but leaves the
 * registrations and layer settings in place. The two summary methods read the shared counters and
 * turn them into JSON.
 */
#include "battle/bullets/BulletsSetup.h"

#include <map>
#include <string>

#include "app/Game.h"
#include "app/utility/CameraViewTools.h"
#include "app/utility/ViewCamera.h"
#include "battle/bullets/BulletCounters.h"
#include "battle/bullets/BulletEntity.h"
#include "battle/bullets/BulletExtension.h"
#include "battle/bullets/BulletFiring.h"
#include "battle/bullets/BulletHitRecord.h"
#include "battle/bullets/enemy_skills/BossBulletData.h"
#include "battle/bullets/enemy_skills/BossBulletEntity.h"
#include "battle/bullets/enemy_skills/DirectorManager.h"
#include "battle/bullets/enemy_skills/DrivingEffectItem.h"
#include "battle/bullets/enemy_skills/DrivingSkillController.h"
#include "battle/bullets/moves/MoveFactory.h"
#include "battle/bullets/moves/StraightMoves.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/EnemyQueries.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/entities/show/EntityUtility.h"
#include "battle/skills/buffs/BuffServices.h"
#include "data/config/SAConfigRecords.h"
#include "data/config/ScriptableAssetManager.h"
#include "data/tables/DataTables.h"
#include "platform/engine/feedback/FeedbackPlayer.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/entity/Entity.h"

namespace Kestrune {

namespace {

// One instance serves the whole battle. Its address also tells UninstallBullets whether the
// installed service is still this one.
BulletFiring g_firing;

bool Listed(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The nearest live, visible enemy not yet struck: to the given point (area type 1) or to the launcher. Ties go
// to the enemy met last in a walk of the enemy group and then the boss group.
int ClosestEnemy(BaseEntity* launcher, Engine::Vector3 from, const std::vector<int>& ignore, int areaType, float maxDistance) {
    // Without a launcher the given point is the centre, whatever the area type.
    const Engine::Vector3 centre = areaType == 1 || !launcher ? from : launcher->transform()->position();
    std::vector<EnemyEntity*> near;
    EnemyQueries::Near(centre, maxDistance, {EntityUtility::GetEntityGroup(EntityType::Enemy),
                                             EntityUtility::GetEntityGroup(EntityType::Boss)}, near);
    int best = 0;
    // Starting at the range limit means an enemy must be within it to win. With distances 8, 6 and
    // 6, the second enemy at 6 replaces the first because the test below accepts equality.
    float bestDistance = maxDistance;
    for (EnemyEntity* enemy : near) {
        if (!enemy->IsLiveAndVisible() || Listed(ignore, enemy->Id())) continue;
        const float d = Engine::Vector3::Distance(enemy->Position(), centre);
        if (d <= bestDistance) {
            bestDistance = d;
            best = enemy->Id();
        }
    }
    // Stays 0 when no enemy qualified, so callers must read 0 as no target.
    return best;
}

// One boss bullet of a buff's barrage: from its spawn point towards where the hero stood, hitting the hero.
void ShowBarrageBullet(BaseRoleEntity& owner, const BossBulletSpawn& spawn) {
    // An unknown bullet type ends here, before a record is taken from the pool.
    if (!BattleRow<DataTable_BossBullet>(spawn.bulletType)) return;
    auto* record = Framework::ReferencePool::Acquire<BossBulletData>();
    // InitData empties the layer lists, so it has to run before the hit layer is inserted below.
    record->InitData(EntityExpand::GenerateSerialId(), spawn.bulletType, spawn.attack);
    record->m_Position = spawn.position;
    record->m_Rotation = Engine::Quaternion::identity();
    record->m_TargetPos = spawn.targetPos;
    // Despite its name this is an offset, not a place: a spawn at (1, 0, 3) with a target at (4,
    // 0, 3) gives (3, 0, 0). The straight move normalises it into a heading.
    record->m_DestPos = spawn.targetPos - spawn.position;
    record->m_TargetId = spawn.targetId;
    record->m_OwnerId = owner.Id();
    if (owner.EntityData()) record->m_OwnerEntityType = owner.EntityData()->entityType();
    record->attackCritProbability = spawn.critProbability;
    record->attackCritDamage = spawn.critDamage;
    record->InsertHitLayer(Engine::LayerMask::NameToLayer("Hero"));
    EntityExpand::ShowEntity(record);
}

} // namespace

void InstallBullets() {
    using Framework::EntityLogicType;
    EntityUtility::RegisterEntityType(EntityType::Bullet, EntityLogicType::Of<BulletEntity>());
    EntityUtility::RegisterEntityType(EntityType::BossBullet, EntityLogicType::Of<BossBulletEntity>());
    Engine::ComponentRegistry::Register<BulletExtension>("BulletExtension");
    Engine::ComponentRegistry::Register<DirectorManager>("DirectorManager");
    Engine::ComponentRegistry::Register<BulletTrigger>("BulletTrigger");
    Engine::ComponentRegistry::Register<SuckInTrigger>("SuckInTrigger");
    Engine::ComponentRegistry::Register<Engine::FeedbackPlayer>("FeedbackPlayer");
    SkillServices::firing = &g_firing;
    // Every call builds a new controller owned by the caller. The enemy passed in is not used for
    // the construction.
    IEnemySkillRunner::factory = [](EnemyEntity&) { return std::make_unique<DrivingSkillController>(); };
    // The hook accepts any role, but one that is not a RoleEntity is passed over without effect.
    BossBulletEntity::hitRole = [](BaseRoleEntity& role, BossBulletEntity& bullet) {
        if (auto* hero = dynamic_cast<RoleEntity*>(&role)) BossBulletHitRole(*hero, bullet);
    };
    BulletEntity::closestEnemy = ClosestEnemy;
    Buffs().showBossBullet = ShowBarrageBullet;
    BulletEntity::viewEdge = [](const IViewCamera* camera, Engine::Vector3 p, float margin) {
        return AimTools::GetOppositeDirOfViewEdge(camera, p, margin);
    };
    BulletEntity::inGameView = [](const IViewCamera* camera, Engine::Vector3 p, float margin) {
        return AimTools::IsPosInCameraView(camera, p, margin);
    };
    // Without the config the curve falls back to linear progress held within 0 and 1, so t = 1.2
    // gives 1.
    StraightSprintBezierMove::curve = [](int curveId, float t) {
        const auto* config = Game::Configs ? Game::Configs->GetScriptableConfig<SAConfig_BulletMove>(curveId) : nullptr;
        return config ? config->curve.Evaluate(t) : std::clamp(t, 0.0f, 1.0f);
    };
    // Layer rules are set on the physics world current at this moment; a different world needs its
    // own call.
    SetUpBulletLayers(Engine::PhysicsWorld::Current());
    BulletCounters::Reset();
}

void SetUpBulletLayers(Engine::PhysicsWorld& physics) {
    // Hero bullets meet each other only where one of them merges with its equals (its trigger is then on the
    // merge layer), and boss bullets pass through enemies: the pairs that a crowd of bullets would make
    // otherwise cost the physics step and do nothing.
    const int bullet = Engine::LayerMask::NameToLayer("Bullet"), enemyDamage = Engine::LayerMask::NameToLayer("EnemyDamage");
    const int merge = Engine::LayerMask::NameToLayer(BulletExtension::kMergeLayer);
    // The merge layer first takes over the bullet layer's rules, so a merging bullet still meets
    // whatever an ordinary one meets. The exceptions must follow this loop, because it also writes
    // the merge-with-bullet and merge-with-merge pairs.
    for (int layer = 0; layer < Engine::LayerMask::kCount; ++layer)
        physics.IgnoreLayerCollision(merge, layer, physics.GetIgnoreLayerCollision(bullet, layer));
    physics.IgnoreLayerCollision(bullet, bullet);
    // Passing false makes the pair collide again; the calls without a third argument switch a pair
    // off.
    physics.IgnoreLayerCollision(merge, bullet, false);
    physics.IgnoreLayerCollision(merge, merge, false);
    physics.IgnoreLayerCollision(enemyDamage, enemyDamage);
    physics.IgnoreLayerCollision(enemyDamage, Engine::LayerMask::NameToLayer("Enemy"));
}

void UninstallBullets() {
    // A firing service that someone else has put in place since is kept. The hooks below are
    // cleared whoever set them.
    if (SkillServices::firing == &g_firing) SkillServices::firing = nullptr;
    IEnemySkillRunner::factory = nullptr;
    BossBulletEntity::hitRole = nullptr;
    BulletEntity::closestEnemy = nullptr;
    Buffs().showBossBullet = nullptr;
    BulletEntity::viewEdge = nullptr;
    BulletEntity::inGameView = nullptr;
    StraightSprintBezierMove::curve = nullptr;
}

nlohmann::ordered_json BulletsSummary() {
    const BulletCounters& c = BulletCounters::Get();
    // By kind name, in name order: two kinds may share a name.
    std::map<std::string, long long> byName;
    // Kinds with a zero count are left out. Two kinds sharing a name, with counts 3 and 2, appear
    // as one entry of 5.
    for (int kind = 0; kind < BulletCounters::kMoveKinds; ++kind)
        if (const long long count = c.byMoveKind[static_cast<size_t>(kind)]) byName[std::string(MoveKindName(kind))] += count;
    // Created as an object explicitly, so that a battle without shots gives {} and not null.
    nlohmann::ordered_json byMove = nlohmann::ordered_json::object();
    for (const auto& [name, count] : byName) byMove[name] = count;
    return {{"fired", c.fired}, {"byMove", byMove}, {"bossBullets", c.bossBullets}, {"warnings", c.warnings}};
}

nlohmann::ordered_json EnemySkillsSummary() {
    nlohmann::ordered_json casts = nlohmann::ordered_json::object();
    // JSON object keys are strings, hence the conversion of the numeric id.
    for (const auto& [id, count] : BulletCounters::Get().enemySkills) casts[std::to_string(id)] = count;
    return casts;
}

} // namespace Kestrune
