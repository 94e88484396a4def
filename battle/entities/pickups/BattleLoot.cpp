/*
 * Connects the item-grant and random-group code to the running battle. BattleLoot::Get builds one
 * set of objects on demand, and its firing object is given the same grants whose FireRandomGroup
 * leads back to that firing object. Many grants only forward to a static hook, and with the hook
 * unset they do nothing or return a neutral value. The hooks belong to the class and not to an
 * instance, so they survive BattleLoot::Reset.
 */
#include "battle/entities/pickups/BattleLoot.h"

#include "app/Game.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/pickups/PickableData.h"
#include "battle/entities/pickups/PickupTools.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/RoleServices.h"
#include "battle/entities/show/BattleHero.h"
#include "data/items/DataUtils.h"
#include "data/modules/BagServices.h"
#include "data/modules/DataModuleManager.h"
#include "data/modules/InventoryDataModule.h"
#include "data/random/groups/RandomGroupArgs.h"
#include "data/random/groups/RandomGroupFiring.h"
#include "data/random/groups/RandomGroupUtility.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Clock.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

// The buff-list status of an item granted (StatesEnum::GetItem).
constexpr int kGetItemStatus = 14;

// The pointer is empty until BattleLoot::Get fills it, and again after Reset.
std::unique_ptr<BattleLoot>& Loot() {
    static std::unique_ptr<BattleLoot> loot;
    return loot;
}

InventoryDataModule* Bag() {
    return Game::DataModule ? Game::DataModule->GetDataModule<InventoryDataModule>() : nullptr;
}

BaseRoleEntity* HeroRole() { return BattleHero::Role(); }

} // namespace

int BattleItemGrants::ItemGetMore(int itemTypeId) const { return hooks.itemGetMore ? hooks.itemGetMore(itemTypeId) : 0; }

bool BattleItemGrants::IsPassRunning() const { return hooks.isPassRunning && hooks.isPassRunning(); }

const BaseRoleEntity* BattleItemGrants::Hero() const { return HeroRole(); }

// The const_cast is there only to call transform() on a const role; the position is read and
// nothing is changed.
Engine::Vector3 BattleItemGrants::PositionOf(const BaseRoleEntity& role) const {
    return const_cast<BaseRoleEntity&>(role).transform()->position();
}

void BattleItemGrants::AddPassCoins(int count) {
    if (hooks.addPassCoins) hooks.addPassCoins(count);
}

void BattleItemGrants::AddPassKeys(int count) {
    if (hooks.addPassKeys) hooks.addPassKeys(count);
}

void BattleItemGrants::AddPickableData(int itemId) {
    if (hooks.addPickableData) hooks.addPickableData(itemId);
}

void BattleItemGrants::AddSkillPick(int skillId) {
    if (hooks.addSkillPick) hooks.addSkillPick(skillId);
}

// Returns whether an entity was made. The callback holds the caller's args by pointer, so they
// must stay alive for as long as it may run; with null args it stays empty and no event is fired
// from here.
bool BattleItemGrants::CreatePickup(int itemId, int count, const Engine::Vector3& pos,
                                    const RandomGroupItemArgs* args) {
    std::function<void(PickableData&)> tell;
    if (args)
        tell = [args](PickableData& record) {
            // A fresh copy per pickup: an object the event component took back is never sent again.
            RandomGroupItemArgs* sent = args->Copy();
            sent->state = 1;
            sent->SetEntity(&record);
            // Without an event component nothing else would take the copy back, so it is returned
            // to the pool here.
            if (Game::Event) Game::Event->FireNow(nullptr, sent);
            else Framework::ReferencePool::Release(sent);
        };
    return Tools::CreatePickableEntity(pos, itemId, count, tell) != nullptr;
}

// While BattleLoot cannot be built yet, the result is empty and state is left untouched.
TypeItems BattleItemGrants::FireRandomGroup(int groupId, const BaseRoleEntity* role, const Engine::Vector3& pos,
                                            float fixedRatio, float randomRatio, const RandomGroupItemArgs* args,
                                            RandomGroupTypeAndResult* state) {
    BattleLoot* loot = BattleLoot::Get();
    if (!loot) return {};
    return loot->firing().FireCommonGroup(groupId, role, pos, fixedRatio, randomRatio, args, state);
}

void BattleItemGrants::TriggerHeroGetItem() {
    if (BaseRoleEntity* hero = HeroRole(); hero && hero->RoleStates())
        hero->RoleStates()->TriggerStatusKind(kGetItemStatus, 0.0f);
}

void BattleItemGrants::AddRoleSkill(const BaseRoleEntity& role, int skillId) {
    if (IRoleSkills* skills = role.SkillExtension()) skills->AddSkill(skillId, 0);
}

void BattleItemGrants::ClearBossBullets() {
    if (hooks.clearBossBullets) hooks.clearBossBullets();
}

void BattleItemGrants::CreditFightItemQuest() {
    if (hooks.creditFightItemQuest) hooks.creditFightItemQuest();
}

bool BattleItemGrants::IsBoss(const BaseRoleEntity& role) const {
    const auto* enemy = dynamic_cast<const EnemyEntity*>(&role);
    return enemy && enemy->IsBoss();
}

// At least one copy is given: no hook, 0 or a negative number gives 1, while 3 stays 3.
int BattleItemGrants::BossWeaponCopies() {
    const int copies = hooks.bossWeaponCopies ? hooks.bossWeaponCopies() : 0;
    return copies > 0 ? copies : 1;
}

// Without a hook this returns false and gunGroup is not written, so read it only after true.
bool BattleItemGrants::GunGroupOf(int key, int& gunGroup) const {
    return hooks.gunGroupOf && hooks.gunGroupOf(key, gunGroup);
}

// Two lookups: the hook turns gun group and level into a skill group, and that group's row names
// the item. Group 0 counts as none; it or a missing row gives item 0.
int BattleItemGrants::BossWeaponItem(int gunGroup, int level) const {
    const int groupId = hooks.weaponSkillGroup ? hooks.weaponSkillGroup(gunGroup, level) : 0;
    const auto* row = groupId ? BattleRow<DataTable_SkillGroup>(groupId) : nullptr;
    return row ? row->ItemId() : 0;
}

// Returns null until tables, events and bag all exist, and tries again on the next call. Once
// built, the object is returned without checking them again.
BattleLoot* BattleLoot::Get() {
    if (!Loot() && Game::DataTable && Game::Event && Bag()) Loot() = std::make_unique<BattleLoot>();
    return Loot().get();
}

// Pointers obtained from Get dangle after this; the next Get builds a new object from the services
// present at that moment.
void BattleLoot::Reset() { Loot().reset(); }

// Tables, bag and events are dereferenced unchecked here, which is why Get tests all three first.
BattleLoot::BattleLoot() {
    // Static, so the fallback outlives the constructor for the item code that is handed it.
    static const BagServices plainTexts;
    groups_ = std::make_unique<RandomGroupUtility>(*Game::DataTable);
    items_ = std::make_unique<DataUtils>(DataUtils::Parts{*Game::DataTable, *Bag(), *Game::Event,
                                                          Game::MetaBagHooks ? *Game::MetaBagHooks : plainTexts,
                                                          grants_, Engine::WallClock::Current()});
    // Made last, because it dereferences both pointers set above.
    firing_ = std::make_unique<RandomGroupFiring>(*groups_, *items_, grants_);
}

// Defined here because unique_ptr needs complete types to delete, and the header only
// forward-declares the three it holds.
BattleLoot::~BattleLoot() = default;

} // namespace Kestrune
