/*
 * Runs an enemy's skill from its table row, after Init has supplied the owner. Begin applies the
 * overload values and builds the steps, LogicUpdate starts and runs them on a scaled clock, and
 * End releases them, tells the owner and may begin a repetition. The steps share this object's
 * clock, scales, forced positions and target selection. A step can end the skill in the middle of
 * an update, so the current row is checked again after each call into one.
 */
#include "battle/bullets/enemy_skills/DrivingSkillController.h"

#include <algorithm>

#include "app/Game.h"
#include "battle/bullets/BulletCounters.h"
#include "battle/bullets/enemy_skills/DrivingEffectItem.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/BaseRoleExtension.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/EnemyQueries.h"
#include "battle/entities/roles/EnemyRegistry.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/EntityUtility.h"
#include "battle/skills/buffs/RoleStates.h"
#include "common/random/RandomUtil.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/entity/Entity.h"

namespace Kestrune {

namespace {

// An owner with this aiType is turned away at the top of Begin.
constexpr int kNeverCasts = -99;
// Must match the bullet case in AcquireDrivingEffectItem.
constexpr int kBulletStep = 9;

template <typename T>
bool HasLevel(const std::vector<T>& values, int level) {
    // Levels count from one: level 2 needs two entries and reads index 1, while level 0 has none.
    return level > 0 && static_cast<int>(values.size()) >= level;
}

bool Alive(const EnemyEntity& e) {
    const BaseEntityData* data = e.EntityData();
    return data && !data->m_IsReleased && e.Enemy() && !e.Enemy()->IsDie() && e.Enemy()->CurrentHp() > 0.0f;
}

std::vector<Framework::EntityGroup*> EnemyGroups() {
    return {EntityUtility::GetEntityGroup(EntityType::Enemy), EntityUtility::GetEntityGroup(EntityType::Boss)};
}

// The live enemies and bosses of the battle, in group order.
std::vector<BaseRoleEntity*> InGameEnemies() {
    std::vector<EnemyEntity*> enemies;
    EnemyQueries::All(EnemyGroups(), enemies);
    std::vector<BaseRoleEntity*> out;
    for (EnemyEntity* enemy : enemies)
        if (enemy->IsLiveAndVisible()) out.push_back(enemy);
    return out;
}

// How many live enemies and bosses the battle has.
int InGameEnemyCount() {
    const std::vector<Framework::EntityGroup*> groups = EnemyGroups();
    int count = 0;
    for (const EnemyEntity* enemy : EnemyRegistry::Instance().All()) {
        const Framework::Entity* entity = enemy->entity();
        if (entity && std::find(groups.begin(), groups.end(), entity->Group()) != groups.end() &&
            enemy->IsLiveAndVisible())
            ++count;
    }
    return count;
}

// The first `limit` live enemies and bosses within `radius` of `centre`, in group order.
std::vector<BaseRoleEntity*> InGameEnemiesNear(Engine::Vector3 centre, float radius, int limit) {
    std::vector<EnemyEntity*> near;
    EnemyQueries::Near(centre, radius, EnemyGroups(), near);
    std::vector<BaseRoleEntity*> out;
    for (EnemyEntity* e : near) {
        // Tested before adding, so a limit of zero or below yields nothing; callers must turn -1
        // into a real limit.
        if (static_cast<int>(out.size()) >= limit) break;
        // Measures the distance again here; an enemy exactly on the radius counts.
        if (e->IsLiveAndVisible() && Engine::Vector3::Distance(e->transform()->position(), centre) <= radius)
            out.push_back(e);
    }
    return out;
}

} // namespace

float DrivingSkillController::EngineFrameTime() { return Engine::Time::deltaTime(); }

DrivingSkillController::~DrivingSkillController() {
    // The caster goes away with its scene, which may already be partly freed: the steps let go untouched.
    for (DrivingEffectItem* item : skillEffectItems) item->owner = nullptr;
    ReleaseSteps();
}

void DrivingSkillController::ReleaseSteps() {
    // Last first: each step undoes what it left in the scene as it goes back.
    for (auto it = skillEffectItems.rbegin(); it != skillEffectItems.rend(); ++it) Framework::ReferencePool::Release(*it);
    // The pointers now belong to the pool and must not be released twice.
    skillEffectItems.clear();
}

void DrivingSkillController::Init(EnemyEntity& ownerAd) {
    // A skill left from the previous show ends quietly: its owner is a new enemy now.
    if (m_CurrentDrivingSkill) End(false);
    owner = &ownerAd;
    ReleaseSteps();
    m_forcePosList.clear();
    m_RepeatCount = 0;
}

bool DrivingSkillController::IsCanMove() const {
    // Only a MoveStare of 1 holds the enemy in place, and only while the skill runs.
    return !m_CurrentDrivingSkill || m_CurrentDrivingSkill->MoveStare() != 1;
}

int DrivingSkillController::OverloadLevel() const {
    auto* states = owner ? dynamic_cast<Kestrune::RoleStates*>(owner->RoleStates()) : nullptr;
    return states ? states->GetBossOverildLevel() : 0;
}

void DrivingSkillController::BeginUseSkill(int skillId, int) { Begin(skillId, false); }

DrivingEffectItem* DrivingSkillController::MakeStep(int effectId) {
    const auto* row = BattleRow<DataTable_DrivingEffect>(effectId);
    if (!row) return nullptr;
    DrivingEffectItem* step = AcquireDrivingEffectItem(row->DrivingType());
    // Row, owner and controller are set before OnInit, which may read them.
    step->m_Data = row;
    step->owner = owner;
    step->controller = this;
    step->m_BeginTime = row->BeginTIme();
    step->OnInit();
    return step;
}

void DrivingSkillController::Begin(int skillID, bool isRepert) {
    // A refused cast returns before any state changes, so IsUsingSkill keeps its answer.
    if (!owner || !owner->Enemy() || owner->Enemy()->aiType == kNeverCasts) return;
    const auto* row = BattleRow<DataTable_DrivingSkill>(skillID);
    if (!row) return;
    m_CurrentDrivingSkill = row;
    SetUsingSkill(true);
    const int level = OverloadLevel();
    // A first cast loads the count and each repetition lowers it: a count of 2 gives three casts
    // in all.
    if (isRepert) --m_RepeatCount;
    else if (HasLevel(row->EvoluteRepeatCount(), level)) m_RepeatCount = row->EvoluteRepeatCount()[static_cast<size_t>(level - 1)];
    // Without an overload level the scales keep the value 1 that End restores.
    if (level > 0) {
        const size_t i = static_cast<size_t>(level - 1);
        if (HasLevel(row->EvoluteTimeScale(), level)) m_ScaleTime = row->EvoluteTimeScale()[i];
        if (HasLevel(row->EvoluteAreaScale(), level)) m_Scope = row->EvoluteAreaScale()[i];
        if (HasLevel(row->EvoluteAimCount(), level)) m_BulletScale = static_cast<float>(row->EvoluteAimCount()[i]);
    }
    m_currentForce = 0;
    std::vector<int> inserted;
    for (int id : row->DrivingEffectId()) {
        DrivingEffectItem* step = MakeStep(id);
        if (!step) continue;
        // Extra ids are collected aside and built after the loop, behind the row's own steps; a
        // scale of 3 collects three.
        if (step->m_Data->DrivingType() == kBulletStep && m_BulletScale >= 2.0f)
            inserted.insert(inserted.end(), static_cast<size_t>(m_BulletScale), id);
        skillEffectItems.push_back(step);
    }
    for (int id : inserted)
        if (DrivingEffectItem* step = MakeStep(id)) skillEffectItems.push_back(step);
    // Also a row without steps runs on its own clock for its own duration.
    m_currentTime = 0.0f;
    m_durationTime = row->DrivingSkillDuration();
    ++BulletCounters::Get().enemySkills[skillID];
    // Steps due at time zero start within this call, still in row order. The sort follows, and
    // being stable it keeps row order among equal begin times.
    LogicUpdate(EngineFrameTime());
    std::stable_sort(skillEffectItems.begin(), skillEffectItems.end(),
                     [](const auto& a, const auto& b) { return a->m_BeginTime < b->m_BeginTime; });
}

void DrivingSkillController::LogicUpdate(float dt) {
    if (!m_CurrentDrivingSkill) return;
    // At a time scale of 1.5, a frame of 0.02 advances the clock and the steps by 0.03.
    const float scaled = dt * m_ScaleTime;
    // Steps added during the pass wait for the next one; the second bound in the loop covers a
    // list that shrank.
    const size_t count = skillEffectItems.size();
    for (size_t i = 0; i < count && i < skillEffectItems.size(); ++i) {
        DrivingEffectItem* step = skillEffectItems[i];
        if (step->state == DrivingEffectEnum::OverEnd) continue;
        if (step->state == DrivingEffectEnum::None) step->BeginUpdate(scaled);
        // With no current row the steps are back in the pool, so `step` must not be touched again.
        if (!m_CurrentDrivingSkill) return;
        // A step that has just begun also gets its first update in the same pass.
        if (step->state == DrivingEffectEnum::Runing) step->LogicUpdate(scaled);
        if (!m_CurrentDrivingSkill) return;
    }
    // Compares the time the steps have just seen, so a pass at exactly the duration still runs and
    // the next later one ends the skill.
    if (m_currentTime > m_durationTime) End(true);
    m_currentTime += scaled;
}

void DrivingSkillController::SkillUseEnd() { End(owner && Alive(*owner)); }

void DrivingSkillController::End(bool allowRepeat) {
    if (!m_CurrentDrivingSkill) return;
    // Read before the row is dropped, since the owner's notice and the repetition both need it.
    const int skillId = m_CurrentDrivingSkill->Id();
    ReleaseSteps();
    // Cleared before the owner is told, so IsUsingSkill is already false inside OnSkillUseEnd.
    m_CurrentDrivingSkill = nullptr;
    SetUsingSkill(false);
    m_ScaleTime = m_Scope = m_BulletScale = 1.0f;
    if (owner) {
        owner->OnSkillUseEnd(skillId);
        if (BaseRoleExtension* view = owner->RoleExtension()) view->PlayAnimation(0, 1.0f);
    }
    // A dead or released enemy casts no further repetition.
    if (!allowRepeat) m_RepeatCount = 0;
    // Begin reads the overload level again, so a repetition follows a level that has changed
    // since.
    if (m_RepeatCount > 0) Begin(skillId, true);
}

void DrivingSkillController::GetSelectTarget(const DataTable_TargetSelect& row, std::vector<BaseRoleEntity*>& out,
                                             BaseRoleEntity* self) const {
    // The output is emptied first, so an unknown select type or a missing hero leaves no old
    // targets.
    out.clear();
    auto* hero = BattleHero::Role();
    switch (row.SelectType()) {
    case 1:
        if (owner) out.push_back(owner);
        break;
    case 2:
        if (hero) out.push_back(hero);
        break;
    case 3: {
        const int n = row.SelectNumber();
        // Fewer live enemies than asked for means all of them: asking for 3 with 2 alive returns
        // both.
        if (InGameEnemyCount() < n) {
            out = InGameEnemies();
        } else if (!row.SelectTpyeParam().empty()) {
            // The first parameter is the radius around `self`; a number of -1 becomes a limit of
            // 99. Without `self` the result stays empty.
            if (self) out = InGameEnemiesNear(self->transform()->position(), row.SelectTpyeParam()[0], n == -1 ? 99 : n);
        } else if (std::vector<BaseRoleEntity*> enemies = InGameEnemies(); !enemies.empty()) {
            // Picks distinct enemies at random, at least one even when the number is -1.
            for (int index : RandomUtil::RandomIndexNoSame(enemies, std::max(1, n)))
                out.push_back(enemies[static_cast<size_t>(index)]);
        }
        break;
    }
    case 4:
        // Selects the caster's own side: an enemy or boss gets the live enemies, itself included
        // while it is live and visible.
        if (owner && (owner->IsBoss() || (owner->Enemy() && owner->Enemy()->m_EntityType == EntityType::Enemy)))
            out = InGameEnemies();
        else if (hero)
            out.push_back(hero);
        break;
    case 5:
        if (hero) out.push_back(hero);
        for (BaseRoleEntity* e : InGameEnemies()) out.push_back(e);
        break;
    default: break;
    }
}

Engine::Vector3 DrivingSkillController::GetCurrentPos() {
    if (m_forcePosList.empty()) return Engine::Vector3::zero();
    // The wrapped cursor is stored back: with three positions, 3 becomes 0. Reading does not
    // advance it.
    if (m_currentForce >= static_cast<int>(m_forcePosList.size())) m_currentForce = 0;
    return m_forcePosList[static_cast<size_t>(m_currentForce)];
}

void DrivingEffectItem::BeginUpdate(float) {
    if (controller && controller->m_currentTime >= m_BeginTime) {
        // Set before OnBeginUse, so a step that ends itself there keeps its OverEnd state.
        state = DrivingEffectEnum::Runing;
        OnBeginUse();
    }
}

} // namespace Kestrune
