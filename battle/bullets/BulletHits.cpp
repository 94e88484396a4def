/*
 * Decides what a bullet's contacts do and how much damage they carry. Trigger events arrive with a
 * collider, whose layer selects a refraction, a bullet-to-bullet contact, a full hit or buffs
 * alone. A full hit goes through HitRole to BulletHitEnemy or BulletHitSceneItem, which build a
 * DamageModel from the bullet's queries and give it to the target. Hit marks on the target's role
 * data carry state between contacts: the last bullet group, and the hit times of damage over time.
 * Calls into skills or targets may end the bullet, so EntityData_ is tested again after them.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/Game.h"
#include "app/sound/SoundManager.h"
#include "app/utility/AimTools.h"
#include "battle/bullets/BulletData.h"
#include "battle/bullets/BulletEntity.h"
#include "battle/bullets/BulletExtension.h"
#include "battle/bullets/BulletHitRecord.h"
#include "battle/bullets/enemy_skills/BossBulletEntity.h"
#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/EnemyRegistry.h"
#include "battle/entities/roles/SceneItemEntity.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/skills/buffs/RoleStates.h"
#include "battle/skills/buffs/StatesEnum.h"
#include "battle/skills/component/SkillExtension.h"
#include "battle/skills/groups/EntitySkillGroup.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefetch.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/ComponentCast.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/entity/EntityComponent.h"

namespace Kestrune {

using Engine::Vector3;

namespace {

// These values are compared directly with GameObject::layer(), so they have to match the engine's
// layer numbers.
enum Layer { kSummon = 8, kHero = 7, kEnemy = 9, kBullet = 11, kEnemyDamage = 12, kSceneItem = 13, kObstacleAll = 16,
             kObstacleHero = 19, kSceneItemNoHit = 21, kMergingBullet = 23 };

constexpr int kHpSuck = 54;
// The attack type of a group whose bullets blast an area.
constexpr int kAreaBlast = 4;

// A damaging layer leads to HitRole with damage, sound and crossing count. A soft layer gets the
// bullet's hit callback and area buffs, but no damage record.
bool DamagingLayer(int layer) { return layer == kHero || layer == kEnemy || layer == kSceneItem; }
bool SoftLayer(int layer) { return layer == kSummon || layer == kSceneItemNoHit; }

BaseRoleEntity* RoleOf(Engine::Collider& other) { return other.gameObject()->GetComponentRemembered<BaseRoleEntity>(); }

// The role on the collider's object or, failing that, on its nearest parent that has one.
BaseRoleEntity* RoleOfOrParents(Engine::Collider& other) {
    // Starts at the collider's own object, so a role there wins over one further up.
    for (Engine::Transform* t = &other.gameObject()->transform(); t; t = t->parent())
        if (auto* role = t->gameObject()->GetComponent<BaseRoleEntity>()) return role;
    return nullptr;
}

// The role if the bullet can hit it: not its own launcher.
BaseRoleEntity* TargetOf(BaseRoleEntity* role, const BulletData& data) {
    // A non-null result also guarantees RoleData(), which the callers dereference without another
    // check.
    return role && role->RoleData() && role->Id() != data.m_LancherEntityId ? role : nullptr;
}

float Now() { return static_cast<float>(Engine::Time::time()); }

// What finding a record's launching group reads besides the record: the shown entities, the launcher's object
// and every skill component's groups. While none of it moves, the group found before is found again.
struct GroupLookup {
    const Framework::EntityComponent* entities = nullptr;
    uint64_t hidden = 0;
    uint64_t groups = 0;
    uint64_t structure = 0;

    explicit GroupLookup(const BaseRoleEntity& launcher)
        : entities(Game::Entity), hidden(Framework::EntityComponent::HiddenRevision()),
          groups(SkillExtension::GroupsRevision()), structure(launcher.gameObject()->structureVersion()) {}
    // The launcher is read only while no entity was hidden since.
    bool Holds(const BaseRoleEntity& launcher) const {
        // The hidden revision is compared first and short-circuits the rest, which keeps the
        // launcher from being dereferenced once an entity has been hidden.
        return hidden == Framework::EntityComponent::HiddenRevision() && entities == Game::Entity &&
               groups == SkillExtension::GroupsRevision() && structure == launcher.gameObject()->structureVersion();
    }
};

bool Listed(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

Kestrune::RoleStates* BuffList(BaseRoleEntity* role) {
    // Null covers both a missing role and a role whose states are of another implementation, so
    // callers need one test.
    return role ? dynamic_cast<Kestrune::RoleStates*>(role->RoleStates()) : nullptr;
}

} // namespace

// The order matters: ScaleTime() is reached only when the data and its table row exist.
bool BulletEntity::FrozenOrEmpty() const { return !EntityData_ || !EntityData_->m_Data || ScaleTime() == 0.0f; }

void BulletEntity::OnTriggerEnterEvent(Engine::Collider& other) {
    // The role's objects and the bullet's lie apart in memory: the role is found, and its record fetched (its
    // first line, which the damage's calls on it read, and the hit marks), before the bullet's checks, so that
    // their reads overlap.
    const int layer = other.gameObject()->layer();
    const bool roleLayer = DamagingLayer(layer) || SoftLayer(layer);
    BaseRoleEntity* role = roleLayer ? RoleOf(other) : nullptr;
    if (const BaseRoleData* record = role ? role->RoleData() : nullptr) {
        Engine::Prefetch(record);
        Engine::Prefetch(&record->LastBeHitBulletGroupId);
    }
    if (FrozenOrEmpty()) return;
    if (layer == kObstacleAll || layer == kObstacleHero) TryRefract(2, other);
    // A refraction runs the skill's rebound events: the role is found again after them.
    else if ((layer == kHero || layer == kEnemy) && TryRefract(3, other)) role = RoleOf(other);
    // The rebound events of a refraction may have ended the bullet, so the data is tested before
    // any further use.
    if (!EntityData_) return;
    if (layer == kBullet || layer == kEnemyDamage || layer == kMergingBullet) return BulletContact(other);
    if (!roleLayer) return;
    role = TargetOf(role, *EntityData_);
    if (!role) return;
    BulletData& data = *EntityData_;
    const bool dot = data.m_Data->DOT();
    // Leaves before any mark is written, so a role touched outside the view is not recorded as hit
    // and a later contact can still count.
    if (DamagingLayer(layer) && data.skillAddData.isOutScreenAtkLose && inGameView &&
        !inGameView(SeenThrough(), transform()->position(), data.bulletDamageRange * 0.5f))
        return;
    // One hit per role, until TryRefract clears the hit list. Damage over time passes, because it
    // is meant to hit the same role repeatedly.
    if (data.HasHitedEntity(*role) && !dot) return;
    BaseRoleData& target = *role->RoleData();
    if (DamagingLayer(layer)) {
        // Compare first, then overwrite. With groupId 7, the first bullet stores 7 on the target;
        // a second bullet of group 7 finds it and sets damageRepeat, which GetDamage later uses
        // up. A hit by another group in between breaks the match.
        damageRepeat = target.LastBeHitBulletGroupId == data.groupId;
        target.LastBeHitBulletGroupId = data.groupId;
    }
    // Only damage over time reads the hit time back, keyed by this show alone: other bullets leave no trace.
    if (dot) {
        const int key = data.m_EntityId;
        if (!Listed(target.LastBeHitKeys, key)) target.LastBeHitKeys.push_back(key);
        target.LastBeHitTimes[key] = Now();
    }
    if (DamagingLayer(layer)) {
        HitRole(*role, true);
        // HitRole can end the bullet, and data refers to the same object, so nothing below may
        // touch it without this test.
        if (!EntityData_) return;
        if (data.m_Data->EffectId() > 0)
            EntityExpand::ShowOwnerEffectEntity(data.m_Data->EffectId(), nullptr, role, transform()->position(),
                                                transform()->rotation(), 1.0f);
    } else {
        data.OnHitEntity(*this, role);
        if (!EntityData_) return;
        AreaBuffs(*role);
    }
    // The inside list holds one entry per role inside, however often it is hit meanwhile.
    if (!data.IsInside(*role)) data.OnTriggerEnterEntity(*role);
    data.OnHitEnterEntity(*role);
}

// Runs one full hit: skill callback, sound, damage record, area buffs, attraction, then the
// crossing count. The caller must have set damageRepeat beforehand, since GetDamage reads it
// during this call.
void BulletEntity::HitRole(BaseRoleEntity& role, bool entering) {
    BulletData& data = *EntityData_;
    data.OnHitEntity(*this, &role);
    if (!EntityData_) return;
    const auto& sounds = data.m_Data->HitSoundId();
    if (!sounds.empty() && Game::Sound) {
        const size_t type = static_cast<size_t>(std::max(0, role.RoleData()->HitSoundType));
        // A negative sound type counts as 0, and one past the end falls back to the first sound:
        // type 5 in a list of three plays sounds[0].
        SoundManager::PlaySound(*Game::Sound, type < sounds.size() ? sounds[type] : sounds[0], transform()->position());
    }
    auto* const enemy = Engine::ComponentCast<EnemyEntity>(&role);
    if (enemy && enemy->Enemy()) BulletHitEnemy(*enemy, *this);
    else if (auto* item = dynamic_cast<SceneItemEntity*>(&role)) BulletHitSceneItem(*item, *this);
    if (!EntityData_) return;
    AreaBuffs(role);
    if (enemy && !data.m_Data->AttractEnemy().empty()) Attract(*enemy);
    // Counted after the damage, so the first role hit is computed with no crossing bonus unless an
    // earlier bullet contact raised the count.
    ++dataCross;
    (void)entering;
}

void BulletEntity::OnTriggerStayEvent(Engine::Collider& other) {
    // Only damage over time and swallowing act on a role that stays inside.
    if (FrozenOrEmpty() || !branchPlan_.actsOnStay) return;
    const int layer = other.gameObject()->layer();
    if (!DamagingLayer(layer) && !SoftLayer(layer)) return;
    BaseRoleEntity* role = TargetOf(RoleOf(other), *EntityData_);
    if (!role) return;
    BulletData& data = *EntityData_;
    BaseRoleData& target = *role->RoleData();
    const int key = data.m_EntityId;
    // Needs a key left by the enter event. With a cooldown of 0.5 and a mark at time 10.0, the
    // first stay at 10.5 or later is due. Listed is tested before the lookup, so operator[] adds
    // no entry for a role that was never marked.
    const bool dotDue = data.m_Data->DOT() && Listed(target.LastBeHitKeys, key) &&
                        Now() - target.LastBeHitTimes[key] >= data.bulletDotCDTime;
    if (SoftLayer(layer)) {
        if (dotDue) AreaBuffs(*role);
        return;
    }
    if (data.skillAddData.isOutScreenAtkLose && inGameView &&
        !inGameView(SeenThrough(), transform()->position(), data.bulletDamageRange * 0.5f))
        return;
    if (dotDue) {
        damageRepeat = target.LastBeHitBulletGroupId == data.groupId;
        target.LastBeHitBulletGroupId = data.groupId;
        // Restarts the cooldown from this hit, before HitRole runs code that may end the bullet.
        target.LastBeHitTimes[key] = Now();
        HitRole(*role, false);
        if (!EntityData_) return;
    }
    // Comes after the damage, so a bullet that ended in HitRole no longer swallows.
    if (layer == kEnemy) TrySwallow(*role);
}

void BulletEntity::TrySwallow(BaseRoleEntity& role) {
    const BulletSkillAddData& add = EntityData_->skillAddData;
    Kestrune::RoleStates* states = BuffList(&role);
    // The status test keeps later stay contacts from starting the swallow again on the same role.
    if (!add.swallow || !states || states->IsHaveStatus(StatesEnum::SwallowToSmall) || !m_BulletExtension) return;
    Engine::Transform* local = m_BulletExtension->LocalTrans();
    const float visual = local ? local->localScale().x : 1.0f;
    // The limit is visual scale times trigger radius times swallowRadio: 2 * 0.5 * 0.8 = 0.8, so a
    // body radius of 0.8 is swallowed and 0.9 is not. A bullet without a visual root counts as
    // scale 1.
    if (role.GetBodyScaleRadius() <= visual * m_BulletExtension->GetTriggerRadius() * add.swallowRadio) {
        BulletData::NoteSwallowBegun();
        states->BeginSwallowToSmall(this, add.swallowSpeed);
    }
}

void BulletEntity::OnSuckInStay(Engine::Collider& other, Engine::Transform& trigger) {
    if (!EntityData_ || !EntityData_->m_Data || !EntityData_->hasSuckIn) return;
    const int layer = other.gameObject()->layer();
    if ((layer != kEnemy && layer != kHero) || EntityData_->suckInBulletId != EntityData_->m_Data->Id()) return;
    BaseRoleEntity* role = RoleOfOrParents(other);
    Kestrune::RoleStates* states = BuffList(role);
    // BuffList returns null for a null role, so testing states first also protects the role access
    // after it.
    if (!states || !role->RoleData()) return;
    const DataTable_Role* row = role->RoleData()->RoleTable();
    // The factor multiplies the pull: a power of 4 with 0.5 gives 2. A role without a table row
    // gets 0, so the power passed on is 0.
    const float resistance = row ? row->RepelResistance() : 0.0f;
    // Trigger centre minus role position points from the role inward. The vector is not normalized
    // here, so its length is the current distance.
    states->BeginSuckIn(0.5f, trigger.position() - role->transform()->position(), EntityData_->suckInPower * resistance);
}

void BulletEntity::OnTriggerExitEvent(Engine::Collider& other) {
    // The role is found only when its exit matters.
    if (FrozenOrEmpty() || !EntityData_->ExitMatters()) return;
    const int layer = other.gameObject()->layer();
    if (!DamagingLayer(layer) && !SoftLayer(layer)) return;
    if (BaseRoleEntity* role = RoleOf(other)) EntityData_->OnTriggerExitEntity(*role);
}

void BulletEntity::AreaBuffs(BaseRoleEntity& role) {
    if (!EntityData_->HasAreaBuffs() || !role.RoleData() || !role.RoleStates()) return;
    const auto& buffs = EntityData_->addAreaBuffs;
    // The buff lists are keyed by the target's entity type, so a type without an entry receives
    // nothing.
    auto it = buffs.find(static_cast<int>(role.RoleData()->m_EntityType));
    if (it == buffs.end()) return;
    for (int buffId : it->second) role.RoleStates()->GrantBuff(buffId);
}

void BulletEntity::Attract(EnemyEntity& enemy) {
    if (!enemy.Enemy()) return;
    if (!Listed(EntityData_->m_Data->AttractEnemy(), static_cast<int>(enemy.Enemy()->m_EntityType))) return;
    // Overwritten on each hit, so the enemy holds the id of the bullet that attracted it last.
    enemy.Enemy()->beAttractEntityId = Id();
    // One entry per enemy, however often it is hit.
    if (!Listed(attractEnemy, enemy.Id())) attractEnemy.push_back(enemy.Id());
}

// Returns true only if the bullet was turned. kind must be listed in refractType; the enter event
// passes 2 for obstacles and 3 for heroes and enemies. refractCount stops further turns once it
// reaches refractNum.
bool BulletEntity::TryRefract(int kind, Engine::Collider& other) {
    const BulletSkillAddData& add = EntityData_->skillAddData;
    if (!add.refract || !Listed(add.refractType, kind) || refractCount >= add.refractNum || !m_Move) return false;
    const Vector3 position = transform()->position();
    const Vector3 p = other.ClosestPoint(position);
    const Vector3 c = other.transform()->position();
    // Runs from the closest point toward the collider's centre, flattened to the XZ plane. For a
    // closest point at x = 2 and a centre at x = 5 on the same z it becomes (1, 0, 0).
    Vector3 n{c.x - p.x, 0.0f, c.z - p.z};
    const float length = n.magnitude();
    // When the two points nearly coincide in XZ, a zero vector is passed on in place of a division
    // by almost nothing.
    n = length > 1e-5f ? n / length : Vector3::zero();
    m_Move->OnHitScreenEdge(n);
    ++refractCount;
    // Roles hit before the turn may be hit again after it.
    EntityData_->OnClearHitedEntity();
    return true;
}

void BulletEntity::BulletContact(Engine::Collider& other) {
    const BulletSkillAddData& add = EntityData_->skillAddData;
    if (add.eatSimilar) {
        BulletTrigger* trigger = other.gameObject()->GetComponent<BulletTrigger>();
        BulletEntity* them = trigger ? trigger->Owner : nullptr;
        // Merging needs another live bullet with the same table id. The data test skips one that
        // has already lost its data.
        if (them && them != this && them->EntityData_ && them->EntityData_->m_Data &&
            them->EntityData_->m_Data->Id() == EntityData_->m_Data->Id()) {
            const float a = scaleRadio, b = them->scaleRadio, r = add.eatSimilarRadio, s = add.eatSimilarAnimSpeed;
            // The larger scale eats and a tie goes to this bullet. The choice may fall on either
            // side, so this bullet can be the one destroyed.
            BulletEntity& eater = a >= b ? *this : *them;
            BulletEntity& eaten = a >= b ? *them : *this;
            // Growth depends on how close the sizes are. With scales 2 and 1 and a ratio of 0.5, g
            // = 1 / 2 * 0.5 = 0.25, and the eater's target is 2 * 1.25 = 2.5.
            const float g = (a >= b ? b / a : a / b) * r;
            eater.scaleRadioTarget = std::max(a, b) * (1.0f + g);
            eater.RefreshViewHeld();
            // An animation value of 0.5 gives a speed of 0.25 / 0.5 = 0.5. Zero or less would make
            // the division meaningless, so a huge speed is used instead.
            eater.scaleTargetSpeed = s > 0.0f ? g / s : 2147483648.0f;
            eaten.ForceDestory();
            // If this bullet was the one eaten, its data may be gone by now.
            if (!EntityData_) return;
        }
    }
    if (!EntityData_ || !EntityData_->skillAddData.bulletAtkBullet) return;
    if (auto* boss = other.gameObject()->GetComponent<BossBulletEntity>(); boss && boss->EntityDataOf()) {
        // Striking a boss bullet counts as a crossing too, and so feeds the crossing bonuses in
        // GetDamage.
        ++dataCross;
        boss->DestoryBullet();
    }
}

float BulletEntity::GetDamage(EntityType target) {
    if (!EntityData_ || !EntityData_->m_Data) return 0.0f;
    return GetDamage(target, EntityData_->Launcher(), EntityData_->LancherSkilGroup());
}

// Not a plain query: it refreshes the attack number, clears damageRepeat and triggers the
// launcher's hp-suck status. Call it once per hit. launcher and group may be null, in which case
// the steps that need them are skipped.
float BulletEntity::GetDamage(EntityType target, BaseRoleEntity* launcher, EntitySkillGroup* group) {
    if (!EntityData_ || !EntityData_->m_Data) return 0.0f;
    BulletData& data = *EntityData_;
    const BulletSkillAddData& add = data.skillAddData;
    // Has to precede the read of attackNumber below.
    data.RefreshDamage(launcher);
    float a = data.attackNumber;
    // The bonus compounds up to a maximum count: after 3 crossings with a maximum of 2 and a ratio
    // of 0.1, the factor is 1.1 * 1.1 = 1.21.
    const int n = std::min(dataCross, add.crossAtkAddMaxCount);
    if (n >= 1) {
        // A power of exactly 1 is 1 whatever the exponent.
        if (const float base = 1.0f + add.crossAtkAddRadio; base != 1.0f) a *= std::pow(base, static_cast<float>(n));
        a *= 1.0f + data.WeaponBuff(launcher, group, 11) / 100.0f;
    }
    // A bonus of zero leaves the attack as it is: the move is asked only for another.
    if (add.moveBackAtkAdd != 0.0f && m_Move && m_Move->IsMoveBack()) a *= 1.0f + add.moveBackAtkAdd;
    if (group && launcher)
        if (SkillExtension* skills = data.LauncherSkills(*launcher))
            a += skills->SkillOverlayAtkAdd(group->m_GroupSerId);
    if (group && group->m_GroupSerId >= 0) {
        a *= 1.0f + data.WeaponBuff(launcher, group, 2) / 100.0f;
        if (Kestrune::RoleStates* states = BuffList(launcher); states && group->m_Data)
            a *= 1.0f + states->GetWeaponSwitchNumber(*group->m_Data, 0, 2) / 100.0f;
    }
    if (auto* hero = BattleHero::Role(); hero && hero->RoleStates())
        a *= 1.0f + hero->RoleStates()->GetDynamicRole(2) / 100.0f;
    if (damageRepeat) {
        // Cleared even when no repeat factor applies, so the flag of one contact does not leak
        // into the next.
        damageRepeat = false;
        if (add.repeatHitFac) a *= add.repeatHitFactor;
    }
    const float rulesAdd = plan_.atkRules ? GetDymAttrAtkAdd() : 0.0f; // no rules sum to +0
    // The rule bonus and attackPower multiply each other: 0.2 and 0.5 give 1.2 * 1.5 = 1.8, not
    // 1.7.
    float d = a * (1.0f + rulesAdd) * (1.0f + add.attackPower);
    const int attackType = group ? group->m_GroupATKType : 0;
    // Grows with time alive up to a cap: 0.5 per unit over 3 units gives 1.5, and a cap of 1
    // limits the factor to 2.
    if (Listed(add.powerTimeWepType, attackType)) d *= 1.0f + std::min(add.powerTimeAcc * aliveTime, add.powerTimeMax);
    // The first crossing earns nothing here. At three crossings and 0.2 each, the bonus is 0.2 * 2
    // = 0.4, a factor of 1.4 unless the cap is lower.
    if (dataCross >= 1 && Listed(add.powerCrossWepType, attackType))
        d *= 1.0f + std::min(add.powerCrossAcc * static_cast<float>(dataCross - 1), add.powerCrossMax);
    const auto& coefficients = data.m_Data->TypeCoefficient();
    // Bosses use the second coefficient and enemies the first, with 1 passed when the row's list
    // is too short. Other targets, such as scene items, skip both.
    if (target == EntityType::Boss)
        d *= data.WeaponProp(group, 314, coefficients.size() > 1 ? coefficients[1] : 1.0f);
    else if (target == EntityType::Enemy)
        d *= data.WeaponProp(group, 308, coefficients.empty() ? 1.0f : coefficients[0]);
    // Placed last so that the status receives the damage with all factors of this method applied.
    if (launcher && launcher->RoleStates()) launcher->RoleStates()->TriggerStatusKind(kHpSuck, d);
    return d;
}

float BulletEntity::GetDymAttrAtkAdd() const {
    const BulletSkillAddData& add = EntityData_->skillAddData;
    float sum = 0.0f;
    for (const auto& [key, value] : add.dymAttrRuleParam) {
        if (key.find("_1") == std::string::npos) continue;
        // A scale of 1.5 with an update scale of 1 and a rule value of 0.2 adds 0.5 * 0.2 = 0.1. A
        // bullet below scale 1 adds a negative share for a positive value.
        if (key == "1_1") sum += (scaleRadio * updateScaleRadio - 1.0f) * value;
        else if (key == "2_1" && dataSpeed != 0.0f) sum += (GetMoveSpeed() / dataSpeed - 1.0f) * value;
        // The cap limits the running sum, not this key's share: with 0.3 collected, a share of 0.4
        // and a cap of 0.5, the sum becomes 0.5.
        if (auto cap = add.dymAttrRuleParamMax.find(key); cap != add.dymAttrRuleParamMax.end() && sum > cap->second)
            sum = cap->second;
    }
    return sum;
}

// Works like GetDymAttrAtkAdd for the keys containing "_2", but its size rule uses scaleRadio
// alone, without updateScaleRadio.
float BulletEntity::GetDymAttrCrossAdd() const {
    const BulletSkillAddData& add = EntityData_->skillAddData;
    float sum = 0.0f;
    for (const auto& [key, value] : add.dymAttrRuleParam) {
        if (key.find("_2") == std::string::npos) continue;
        if (key == "1_2") sum += (scaleRadio - 1.0f) * value;
        else if (key == "2_2" && dataSpeed != 0.0f) sum += (GetMoveSpeed() / dataSpeed - 1.0f) * value;
        if (auto cap = add.dymAttrRuleParamMax.find(key); cap != add.dymAttrRuleParamMax.end() && sum > cap->second)
            sum = cap->second;
    }
    return sum;
}

float BulletEntity::GetRangeRadio(const BaseEntity& role) const {
    if (!EntityData_) return 1.0f;
    // Loses distAtkSub per unit of ground distance from initSpawnPos: 10 units at 0.03 leave 0.7.
    // At 50 units the result would be -0.5 and is raised to 0, so distance cannot turn damage into
    // healing.
    const float r = 1.0f - AimTools::GetDistanceIgnoreY(initSpawnPos, const_cast<BaseEntity&>(role).transform()->position()) *
                               EntityData_->skillAddData.distAtkSub;
    return r <= 0.0f ? 0.0f : r;
}

// The result points into this bullet and is overwritten by the next call, so a caller must not
// keep it beyond the hit. Null means no repel: no data, or a row with fewer than two values.
const RepelbackData* BulletEntity::GetRepel() {
    if (!EntityData_ || !EntityData_->m_Data) return nullptr;
    const auto& row = EntityData_->m_Data->Repel();
    if (row.size() < 2) return nullptr;
    const BulletSkillAddData& add = EntityData_->skillAddData;
    repel_.repelMoveTime = row[0] + add.repelMoveTime;
    // The added speed joins before the percentage: a weapon value of 5 plus 1 with a buff of 50
    // gives 6 * 1.5 = 9.
    repel_.repelMoveSpeed = (EntityData_->WeaponProp(311, row[1]) + add.repelMoveSpeed) *
                            (1.0f + EntityData_->WeaponBuff(10) / 100.0f);
    return &repel_;
}

float BulletEntity::GetDizziness() const { return EntityData_ ? EntityData_->bulletStunTargetTime : 0.0f; }

Vector3 BulletEntity::GetDamageRange() const {
    // Uses the remembered scale while it is known and reads the transform otherwise. Without a
    // visual root the factor is 1.
    const float x = !localTrans_ ? 1.0f : localScaleKnown_ ? localScaleSet_.x : localTrans_->localScale().x;
    const Vector3 trigger = triggerTrans_ ? triggerTrans_->localScale() : Vector3::one();
    return trigger * x;
}

float BulletEntity::GetWeaponSwitchLength(const EntitySkillGroup* group, BaseRoleEntity* launcher, float targetLength,
                                          int proptyType) const {
    // The result is a percentage, so 0 leaves the caller's damage unchanged.
    if (!group || !group->m_Data) return 0.0f;
    Kestrune::RoleStates* states = BuffList(launcher);
    return states ? states->GetWeaponSwitchLength(*group->m_Data, targetLength, proptyType)
                  : 0.0f;
}

void BulletHitEnemy(EnemyEntity& enemy, BulletEntity& bullet) {
    BulletData* data = bullet.Data();
    if (!data || !enemy.Enemy()) return;
    BaseRoleEntity* launcher = data->Launcher();
    // A hit needs its launcher: if that is gone, the enemy takes no damage from this bullet.
    if (!launcher) return;
    DamageModel record;
    record.fireEntityId = launcher->Id();
    const EntityType kind = enemy.Enemy()->m_EntityType;
    EntitySkillGroup* group = data->LancherSkilGroup(*launcher);
    // Taken after the group was found and before GetDamage, so it can show whether anything moved
    // in between.
    const GroupLookup found(*launcher);
    record.damage = bullet.GetDamage(kind, launcher, group);
    // The launcher's hp-suck status ends the damage: the group is found again only if that moved the lookup.
    if (!found.Holds(*launcher)) group = data->LancherSkilGroup();
    // Read after GetDamage, which refreshes the attack number first.
    record.baseDamage = data->attackNumber;
    const BulletSkillAddData& add = data->skillAddData;
    record.atkAddEnemyHp = add.atkAddByEnemyHpEadio;
    record.atkAddBossHp = add.atkAddByBossHpEadio;
    record.bulletCross = bullet.DataCross();
    record.lancherRole = launcher;
    const Vector3 at = enemy.Position();
    // Without a group's row the weapon switch adds nothing.
    if (group && group->m_Data) {
        const float launcherDistance = Vector3::Distance(launcher->transform()->position(), at);
        record.damage *= 1.0f + bullet.GetWeaponSwitchLength(group, launcher, launcherDistance, 2) / 100.0f;
        record.Data = group->m_Data;
        record.GunGroup = group->m_Data->WeaponType();
        record.attackType = group->m_GroupATKType;
        record.skillGroupId = group->m_GroupId;
    }
    // Only an area blast's hit reads its distance from the blast's centre: any other leaves the bullet's
    // transform and trigger untouched.
    if (record.attackType == kAreaBlast) {
        const float half = bullet.GetDamageRange().x * 0.5f;
        // 0 is the centre and 1 the edge: with a range of 4, half is 2 and an enemy 1 unit away
        // gets 0.5. Enemies beyond the edge exceed 1, and a blast without size reports 1.
        record.distFromBombCenterRadio =
            half > 0.0f ? AimTools::GetDistanceIgnoreY(bullet.BulletPosition(), at) / half : 1.0f;
    }
    Kestrune::RoleStates* states = BuffList(launcher);
    if (states && record.GunGroup != -1) {
        std::vector<int> buffs;
        states->GetGungroupDealDamage(record.GunGroup, buffs);
        // The buffs are granted before OnBulletHit, so the enemy already has them when the record
        // is processed.
        if (IRoleStates* mine = enemy.RoleStates())
            for (int buffId : buffs) mine->GrantBuff(buffId);
        states->TrigerGungroupOwnerDealDamage(record.GunGroup, &enemy);
    }
    if (states) {
        const int sameId = EnemyRegistry::Instance().SameIdCount(enemy.TypeId());
        // An enemy with no maximum health counts as 0 percent, which avoids a division by zero.
        const float hpRatio = enemy.Enemy()->MaxHp() > 0.0f ? enemy.Enemy()->CurrentHp() / enemy.Enemy()->MaxHp() : 0.0f;
        // The four bonuses are percentages that add up before they multiply: 5 + 10 + 0 + 5 gives
        // a factor of 1.2. The flight length is the current speed times the time alive.
        record.damage *= 1.0f + (states->GetDamageBySpeed(enemy.CurrentSpeed()) + states->GetDamageByMonsterNumber(sameId) +
                                  states->GetDamageByTargetHp(hpRatio * 100.0f) +
                                  states->RecalculateBulletFlyLength(bullet.GetMoveSpeed() * bullet.AliveTime(), 2)) /
                                     100.0f;
    }
    record.attackCritProbability = data->attackCritProbability;
    record.attackCritDamage = data->attackCritDamage;
    record.attackDamageNormal = data->attackDamageNormal;
    record.attackDamageBoss = data->attackDamageBoss;
    record.RangeRadio = bullet.GetRangeRadio(enemy);
    record.Repel = bullet.GetRepel();
    record.subEnemySp = add.subEnemySp;
    record.subEnemySpTime = add.subEnemySpTime;
    record.subEnemySpRadio = add.subEnemySpRadio;
    record.Dizziness = bullet.GetDizziness();
    if (data->m_Data) {
        record.HittedConfigId = data->m_Data->HittedConfigId();
        record.bulletID = data->m_Data->Id();
    }
    // The hit config an earlier hit found serves again: the store keeps its configs for its life and never
    // replaces one.
    BulletEntity::KnownHitted& known = bullet.knownHitted_;
    const ScriptableAssetManager* const store = Game::Configs;
    const int configId = record.HittedConfigId;
    // The store is part of the key, so a config remembered from another store is not reused.
    const bool same = known.config && known.store == store && known.id == configId;
    if (same) record.hittedConfig = known.config;
    enemy.OnBulletHit(record);
    // OnBulletHit may fill in the record's config, so it is remembered after the call, and a null
    // result leaves the earlier entry in place.
    if (!same && record.hittedConfig) known = {store, configId, record.hittedConfig};
}

void BulletHitSceneItem(SceneItemEntity& item, BulletEntity& bullet) {
    BulletData* data = bullet.Data();
    BaseRoleEntity* launcher = data ? data->Launcher() : nullptr;
    if (!launcher || !item.RoleData()) return;
    DamageModel record;
    record.fireEntityId = launcher->Id();
    record.lancherRole = launcher;
    // This overload looks up the launcher and the group itself. The scene item type gets neither
    // the boss nor the enemy coefficient.
    record.damage = bullet.GetDamage(EntityType::SceneItem);
    record.baseDamage = data->attackNumber;
    record.bulletCross = bullet.DataCross();
    record.attackCritProbability = data->attackCritProbability;
    record.attackCritDamage = data->attackCritDamage;
    record.RangeRadio = bullet.GetRangeRadio(item);
    if (EntitySkillGroup* group = data->LancherSkilGroup()) record.skillGroupId = group->m_GroupId;
    if (data->m_Data) {
        record.HittedConfigId = data->m_Data->HittedConfigId();
        record.bulletID = data->m_Data->Id();
    }
    item.OnDamageHit(record);
}

} // namespace Kestrune
