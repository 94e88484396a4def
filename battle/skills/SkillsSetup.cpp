/*
 * Fills the static SkillServices hooks with defaults built on the entity manager, the sound
 * manager and the role components. The enemy searches share EnemiesIn, which applies the filters
 * once; the closest, random and in-area queries differ only in what they take from its list.
 * Summons are wrapped in GroupSummons objects owned by g_summons: SpawnSummons creates the wrapper
 * and hands it to the group, and LeaveGroup takes it back and destroys it. UninstallSkills empties
 * the hooks set here and drops the wrappers, while the weapon counts stay readable until the next
 * InstallSkills.
 */
#include "battle/skills/SkillsSetup.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "app/Game.h"
#include "app/sound/SoundManager.h"
#include "app/utility/AimTools.h"
#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/gems/PickableItemManager.h"
#include "battle/entities/pickups/PickupTools.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/EnemyQueries.h"
#include "battle/entities/roles/SummonsEntity.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/skills/SkillServices.h"
#include "battle/skills/component/RoleWeaponView.h"
#include "battle/skills/component/SkillExtension.h"
#include "battle/skills/component/WeaponStats.h"
#include "battle/skills/groups/EntitySkillGroup.h"
#include "common/random/RandomUtil.h"
#include "data/tables/DataTables.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/framework/entity/Entity.h"
#include "platform/framework/entity/EntityComponent.h"

namespace Kestrune {

namespace {

// A shown summons as its owner group holds it.
class GroupSummons final : public SkillSummons {
public:
    // Keeps a plain reference, so the wrapper must not be used once the summons entity is gone;
    // LeaveGroup, hooked to its release, ends the wrapper in time.
    explicit GroupSummons(SummonsEntity& summons) : summons_(summons) {}
    void AddSkillEvents(const std::vector<int>& eventIds) override { summons_.AddSkillEvents(eventIds); }
    void DestroySelf() override { summons_.DestroySelf(); }

private:
    SummonsEntity& summons_;
};

// The summons the skill groups hold, by entity id.
std::map<int, std::unique_ptr<GroupSummons>> g_summons;

// The callback holds the group by reference, so the group must still exist when the summons is
// shown.
void SpawnSummons(EntitySkillGroup& group, int id, Engine::Vector3 pos, Engine::Vector3 angles) {
    SummonsEntity::Spawn(&group, id, pos, angles, {}, [&group](SummonsEntity& summons) {
        // The map owns the wrapper through a pointer, so the object given to OnSummonsShown keeps
        // its address while other summons come and go.
        auto& held = g_summons[summons.EntityData()->EntityId()];
        held = std::make_unique<GroupSummons>(summons);
        group.OnSummonsShown(*held);
    });
}

// The summons leaves its group's list (its time is up, or it is released).
void LeaveGroup(SummonsEntity& summons) {
    // Installed for both leaveOwner and released, so it can run twice for one summons; the second
    // call finds no entry and does nothing.
    auto it = g_summons.find(summons.EntityData() ? summons.EntityData()->EntityId() : 0);
    if (it == g_summons.end()) return;
    // The group has to drop the wrapper before the erase below destroys it, or it would be left
    // with a dangling reference.
    if (summons.Owner()) summons.Owner()->RemoveSummons(*it->second);
    g_summons.erase(it);
}

// The live, visible enemies within the search ring, not ignored, in the order the entity manager lists them.
std::vector<EnemyEntity*> EnemiesIn(const SkillEnemySearch& search) {
    std::vector<EnemyEntity*> found;
    if (!Game::Entity) return found;
    // Near narrows the candidates by the outer radius; the filter below then applies liveness, the
    // ignore list and the exact ring.
    EnemyQueries::Near(search.origin, search.areaMax, {}, found);
    std::erase_if(found, [&](EnemyEntity* enemy) {
        if (!enemy->IsLiveAndVisible()) return true;
        const int id = enemy->EntityData() ? enemy->EntityData()->EntityId() : 0;
        if (search.ignores && std::find(search.ignores->begin(), search.ignores->end(), id) != search.ignores->end())
            return true;
        const float d = AimTools::GetDistanceIgnoreY(enemy->Position(), search.origin);
        // Both ends of the ring count and height is ignored: with areaMin 2 and areaMax 5, enemies
        // at 2 and at 5 stay, while one at 1.9 is removed.
        return !(d >= search.areaMin && d <= search.areaMax);
    });
    return found;
}

BaseRoleEntity* ClosestEnemy(const SkillEnemySearch& search) {
    BaseRoleEntity* best = nullptr;
    float bestDistance = 0.0f;
    for (EnemyEntity* enemy : EnemiesIn(search)) {
        const float d = AimTools::GetDistanceIgnoreY(enemy->Position(), search.origin);
        // The strict comparison keeps the earlier enemy of the list when two are equally far.
        if (!best || d < bestDistance) {
            best = enemy;
            bestDistance = d;
        }
    }
    return best;
}

BaseRoleEntity* RandomEnemy(const SkillEnemySearch& search) {
    const std::vector<EnemyEntity*> enemies = EnemiesIn(search);
    if (enemies.empty()) return nullptr;
    // The index is valid only because Random leaves out its upper bound: with 3 enemies it gives
    // 0, 1 or 2. The empty list has to be handled first, as there is no index to draw.
    return enemies[static_cast<size_t>(RandomUtil::Random(0, static_cast<int>(enemies.size())))];
}

BaseRoleEntity* FindEnemy(int entityId) {
    // An id that now belongs to something other than an enemy fails the cast and counts as not
    // found.
    auto* enemy = dynamic_cast<EnemyEntity*>(EntityExpand::GetGameEntity(entityId));
    return enemy && enemy->IsLiveAndVisible() ? enemy : nullptr;
}

SkillExtension* SkillsOf(BaseRoleEntity& owner) {
    return owner.gameObject() ? owner.gameObject()->GetComponent<SkillExtension>() : nullptr;
}

// The hero's component takes the starting weapons and starts its stage.
void GiveHeroWeapons(SkillExtension& skills) {
    const BaseRoleData* data = skills.m_BaseRole ? skills.m_BaseRole->RoleData() : nullptr;
    // Components of other entity types leave here, as does the hero's when no weapon source is
    // set; in these cases StartStage is not called from here either.
    if (!data || data->entityType() != EntityType::Role || !heroWeaponGroups) return;
    for (int groupId : heroWeaponGroups()) {
        const auto* row = BattleRow<DataTable_SkillGroup>(groupId);
        // Only the first skill of a group's list is added, and a group with no row or an empty
        // list is skipped without stopping the rest.
        if (row && !row->SkillList().empty()) skills.AddSkill(row->SkillList().front(), 0);
    }
    // Comes after the loop so the stage starts with all the starting weapons in place; it runs
    // even if no group gave a skill.
    skills.StartStage();
}

} // namespace

void InstallSkills() {
    Engine::ComponentRegistry::Register<SkillExtension>("SkillExtension");
    // Counts from an earlier run would otherwise be added to this one's summary.
    WeaponStats::Clear();
    SkillServices::closestEnemy = ClosestEnemy;
    SkillServices::randomEnemy = RandomEnemy;
    SkillServices::findEnemy = FindEnemy;
    SkillServices::animator = [](BaseRoleEntity& owner) -> ISkillAnimator* {
        SkillExtension* skills = SkillsOf(owner);
        return skills ? skills->Animator() : nullptr;
    };
    SkillServices::createPickable = [](int itemId, int itemCount, Engine::Vector3 pos) {
        Tools::CreatePickableEntity(pos, itemId, itemCount);
    };
    SkillServices::pickAllExp = [] {
        if (PickableItemManager::HaveInstance()) PickableItemManager::Instance()->SuckToHero();
    };
    SkillServices::hasEnemyInArea = [](BaseRoleEntity& owner, Engine::Vector3 position, float radius) {
        // A ring from 0 to the radius with no ignore list, so an enemy exactly at the radius still
        // counts.
        return ClosestEnemy({&owner, position, nullptr, 0, 0.0f, radius}) != nullptr;
    };
    SkillServices::showHeroEffect = [](BaseRoleEntity& owner, int effectId) {
        const std::vector<int> ids = EntityExpand::ShowOwnerEffectEntity(effectId, &owner);
        // An effect row may show several entities; the caller gets only the first id, and -1 when
        // there are none.
        return ids.empty() ? -1 : ids.front();
    };
    SkillServices::hideEffect = [](int effectEntityId) {
        // The effect may have ended by itself, in which case the id finds nothing and there is
        // nothing to hide.
        if (BaseEntity* effect = EntityExpand::GetGameEntity(effectEntityId)) EntityExpand::HideEntity(effect);
    };
    SkillServices::playSound = [](int soundId, Engine::Vector3 pos) -> std::optional<int> {
        return Game::Sound ? SoundManager::PlaySound(*Game::Sound, soundId, pos) : std::nullopt;
    };
    SkillServices::stopSound = [](int serialId) {
        if (Game::Sound) SoundManager::StopSound(*Game::Sound, serialId);
    };
    SkillServices::weaponView = [](BaseRoleEntity& owner) -> ISkillWeaponView* { return RoleWeaponView::Of(owner); };
    SkillServices::switchWeapon = RoleWeaponView::SwitchWeapon;
    SkillExtension::onStarted = GiveHeroWeapons;
    SkillServices::spawnSummons = SpawnSummons;
    SkillServices::setOwnerAliveTarget = [](BaseRoleEntity& owner, float seconds) {
        // Owners that are not summons are left untouched.
        if (auto* summons = dynamic_cast<SummonsEntity*>(&owner)) summons->SetAliveTimeTarget(seconds);
    };
    SummonsEntity::hooks.leaveOwner = LeaveGroup;
    SummonsEntity::hooks.released = LeaveGroup;
}

void UninstallSkills() {
    SkillServices::closestEnemy = nullptr;
    SkillServices::randomEnemy = nullptr;
    SkillServices::findEnemy = nullptr;
    SkillServices::animator = nullptr;
    SkillServices::createPickable = nullptr;
    SkillServices::pickAllExp = nullptr;
    SkillServices::hasEnemyInArea = nullptr;
    SkillServices::showHeroEffect = nullptr;
    SkillServices::hideEffect = nullptr;
    SkillServices::playSound = nullptr;
    SkillServices::stopSound = nullptr;
    SkillExtension::onStarted = nullptr;
    // InstallSkills does not set this one, so whoever supplies the starting weapons must assign it
    // again before the next hero component starts.
    heroWeaponGroups = nullptr;
    SkillServices::weaponView = nullptr;
    SkillServices::switchWeapon = nullptr;
    SkillServices::spawnSummons = nullptr;
    SkillServices::setOwnerAliveTarget = nullptr;
    // Resetting the hooks first means a summons released later no longer reaches LeaveGroup.
    // Clearing the map then destroys the wrappers without telling the groups, so no group may use
    // a held summons after this point.
    SummonsEntity::hooks = SummonsHooks();
    g_summons.clear();
}

nlohmann::ordered_json WeaponsSummary() {
    nlohmann::ordered_json summary = nlohmann::ordered_json::object();
    for (const WeaponStats::Entry& entry : WeaponStats::Entries())
        summary[std::to_string(entry.groupId)] = {{"shots", entry.shots}, {"hits", entry.hits}};
    return summary;
}

} // namespace Kestrune
