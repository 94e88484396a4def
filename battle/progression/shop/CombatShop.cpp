/*
 * Runs the weapon shop of a fight: equipped slots, waiting cells, and the drags and clicks that
 * move, swap, merge or sell weapons between them. skillUpAreaDic mirrors the fight's slot map:
 * AdoptFightSlots copies the fight's state in before a change, and SetUpAreaData writes the change
 * to fight, mirror and role display together. A drag goes from BeginDrag to EndDrag, which tries a
 * sale first and then CheckMergeOrRaplace; that reaches the two areas through Put. A slot freed by
 * a merge or sale may be refilled from the bag.
 */
#include "battle/progression/shop/CombatShop.h"

#include <algorithm>

#include "app/Game.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/progression/RogueBuffData.h"
#include "battle/progression/shop/ShopRecords.h"
#include "battle/progression/shop/ShopRows.h"
#include "battle/progression/shop/WeaponRoleShowCtrl.h"
#include "common/events/ToastEventArgs.h"
#include "common/events/WeaponEvents.h"
#include "data/tables/DataTable_SkillGroup.h"
#include "platform/engine/Log.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

// Text shown when the only equipped weapon would be sold or dragged into a waiting cell.
constexpr int kLastWeaponToast = 4037;

template <typename Event, typename... Args>
void Send(Args... args) {
    if (Game::Event) Game::Event->Fire(nullptr, Event::Create(args...));
}

} // namespace

CombatShop& CombatShop::Instance() {
    // One shop serves the whole process, so its maps and flags carry over from one fight to the
    // next unless something resets them.
    static CombatShop shop;
    return shop;
}

FightGameController* CombatShop::Fight() const { return FightGameController::Instance; }

void CombatShop::Toast(int textId) const {
    if (Game::Event) Game::Event->Fire(nullptr, ToastEventArgs::CreateMessageById(textId));
}

int CombatShop::KeyCount() const { return Fight() ? Fight()->keyCount : 0; }

void CombatShop::SetKeys(int count) {
    // The fight takes a difference, not a total: with 5 keys held, SetKeys(8) adds 3 and
    // SetKeys(2) adds -3.
    if (Fight()) Fight()->AddKeys(count - Fight()->keyCount);
}

// Slots the fight filled without the shop (the starting weapons) join the mirror before it rules again.
void CombatShop::AdoptFightSlots() {
    // The whole map is replaced, so a slot known only to the mirror is lost here. Without a fight
    // the mirror stays as it is.
    if (Fight()) skillUpAreaDic = Fight()->m_CurrentSkillDic;
}

void CombatShop::InitData(bool isSave) {
    AdoptFightSlots();
    if (!isSave) return;
    // The loop walks a copy because AddSkill adopts the fight's slots again and so rewrites
    // skillUpAreaDic on each pass.
    const std::map<int, SkillShopData> saved = skillUpAreaDic;
    for (const auto& [slot, weapon] : saved) AddSkill(weapon.skillGroupId, slot, true, false);
}

bool CombatShop::IsShowBigArea() const {
    const auto& slots = Fight() ? Fight()->m_CurrentSkillDic : skillUpAreaDic;
    // The map is ordered by slot, so its last key alone tells whether a slot from kBigAreaSlot
    // upward is in use.
    return !slots.empty() && slots.rbegin()->first >= kBigAreaSlot;
}

bool CombatShop::CheckNextIsShowBig() const {
    for (int slot = 0; slot < kBigAreaSlot; ++slot)
        if (!skillUpAreaDic.contains(slot)) return false;
    return true;
}

// Equipped weapons.

int CombatShop::FirstFreeSlot() const {
    // kLastSlotIndex itself is a valid slot. An entry with group 0 counts as free, like a missing
    // one.
    for (int slot = 0; slot <= kLastSlotIndex; ++slot) {
        auto found = skillUpAreaDic.find(slot);
        if (found == skillUpAreaDic.end() || found->second.skillGroupId == 0) return slot;
    }
    return -1;
}

void CombatShop::AddSkill(int skillGroupId, int pos, bool isUpDateSkill, bool isFirst) {
    if (!ShopRows::Group(skillGroupId)) {
        Engine::Log::ErrorF("no weapon {0} to add", skillGroupId);
        return;
    }
    // Adopting comes before the slot is chosen; otherwise a slot the fight filled by itself would
    // look free and be overwritten.
    AdoptFightSlots();
    const SkillShopData weapon{skillGroupId, ShopRows::LevelOf(skillGroupId)};
    // A position of -1 asks for the first free slot. If there is none it remains -1, and the
    // weapon is dropped without a message.
    if (pos == -1) pos = FirstFreeSlot();
    if (pos < 0) return;
    SetUpAreaData(weapon, pos);
    CheckIsNew(weapon, false);
    if (ShopRows::IsMutation(skillGroupId) && Fight()) Fight()->AddAoyiGunGroup(ShopRows::GunGroupOf(skillGroupId));
    // The weapon is already in its slot at this point, so the fight updates a weapon it holds.
    if (isUpDateSkill && Fight()) Fight()->CheckUpDataSingleWeapon(skillGroupId, isFirst);
}

void CombatShop::ReplacePosSkill(int pos, int skillGroupId) { AddSkill(skillGroupId, pos, true, false); }

void CombatShop::RemoveSkill(int gunGroup, int number) {
    AdoptFightSlots();
    // Slots are gathered first, lowest first and at most `number` of them, because SetUpAreaData
    // erases from the map being walked.
    std::vector<int> slots;
    for (const auto& [slot, weapon] : skillUpAreaDic) {
        if (static_cast<int>(slots.size()) >= number) break;
        if (ShopRows::GunGroupOf(weapon.skillGroupId) == gunGroup) slots.push_back(slot);
    }
    for (int slot : slots) {
        // The level total is asked again before each removal, so removing stops once the fight
        // reports 1 or less, even if fewer than `number` weapons went. Without a fight nothing is
        // removed.
        if (!Fight() || Fight()->GetTotalLevelByGunGroup(gunGroup) <= 1) break;
        SetUpAreaData(std::nullopt, slot);
    }
}

// A weapon fills or overwrites the slot, nullopt empties it. Emptying a slot that is already empty
// changes no weapon but still runs the three refresh steps at the end.
void CombatShop::SetUpAreaData(const std::optional<SkillShopData>& weapon, int pos) {
    WeaponRoleShowCtrl* display = WeaponRoleShowCtrl::Instance();
    if (weapon) {
        if (Fight()) Fight()->AddOrReplaceSkill(*weapon, pos);
        skillUpAreaDic[pos] = *weapon;
        if (display) display->SetPosData(*weapon, pos);
    } else if (auto found = skillUpAreaDic.find(pos); found != skillUpAreaDic.end()) {
        if (Fight()) Fight()->RemoveSkill(pos);
        skillUpAreaDic.erase(found);
        if (display) display->RemoveGoByPos(pos);
    }
    CheckAsyncUIAndFight();
    RefreshCombineCounts();
    SyncModels();
}

// The mirror wins here: weapons that differ are pushed into the fight, and slots the mirror lacks
// are removed from it. This is why callers adopt the fight's slots before editing, or weapons the
// fight gained alone would be deleted. Slots above kLastSlotIndex are left alone.
void CombatShop::CheckAsyncUIAndFight() {
    FightGameController* fight = Fight();
    if (!fight) return;
    for (const auto& [slot, weapon] : skillUpAreaDic) {
        if (slot > kLastSlotIndex) break;
        auto held = fight->m_CurrentSkillDic.find(slot);
        if (held == fight->m_CurrentSkillDic.end() || held->second.skillGroupId != weapon.skillGroupId)
            fight->AddOrReplaceSkill(weapon, slot);
    }
    // Collected first, so that the loop does not walk the fight's map while RemoveSkill changes
    // it.
    std::vector<int> extra;
    for (const auto& [slot, weapon] : fight->m_CurrentSkillDic)
        if (slot <= kLastSlotIndex && !skillUpAreaDic.contains(slot)) extra.push_back(slot);
    for (int slot : extra) fight->RemoveSkill(slot);
}

void CombatShop::CheckIsNew(const SkillShopData& data, bool isShowFlyUI) {
    const int gunGroup = ShopRows::GunGroupOf(data.skillGroupId);
    // Newness goes by gun group, not by weapon: a level 2 weapon of a group already acquired is
    // not new. It is added to the group's list, and the count event goes out only when isShowFlyUI
    // is set.
    if (auto* acquired = m_CurrentSkillTypeList.Find(gunGroup)) {
        acquired->push_back(data);
        if (isShowFlyUI) Send<AddWeaponCountEventArgs>(gunGroup, ShopRows::LevelOf(data.skillGroupId));
        return;
    }
    m_CurrentSkillTypeList[gunGroup] = {data};
    Send<NewWeaponEventArgs>(data.skillGroupId);
}

void CombatShop::RefreshAoyiChanged() {
    if (!Fight()) return;
    AdoptFightSlots();
    // A copy again, since ReplacePosSkill rewrites the mirror through AddSkill.
    const std::map<int, SkillShopData> slots = skillUpAreaDic;
    for (const auto& [slot, weapon] : slots) {
        const int turned = Fight()->CheckSkillChangeAoyi(weapon.skillGroupId);
        if (turned != weapon.skillGroupId) ReplacePosSkill(slot, turned);
    }
}

// The waiting area and the cells.

void CombatShop::SetPropareAreaData(int pos, int skillGroupId) {
    // A weapon set through here is no longer a mere offer, so WeaponsHeld counts it from now on.
    offeredCells.erase(pos);
    if (skillGroupId == 0) {
        skillReadyAreaDic.erase(pos);
        return;
    }
    skillReadyAreaDic[pos] = SkillShopData{skillGroupId, ShopRows::LevelOf(skillGroupId)};
}

int CombatShop::GetCanUpPreparePos() const {
    // A cell must be both unlocked and empty; -1 means there is none.
    for (int cell = 0; cell < kWaitCells; ++cell)
        if (waitCellUnLock[static_cast<size_t>(cell)] && !skillReadyAreaDic.contains(cell)) return cell;
    return -1;
}

bool CombatShop::CheckSkillUpAreaIsFull() const {
    for (int slot = 0; slot < kSlotViews; ++slot)
        if (!skillUpAreaDic.contains(slot)) return false;
    return true;
}

std::optional<SkillShopData> CombatShop::WeaponAt(ShopCell cell) const {
    const auto& area = cell.isPropareArea ? skillReadyAreaDic : skillUpAreaDic;
    auto found = area.find(cell.pos);
    // An entry with group 0 reads as an empty cell, so callers need only test the optional.
    if (found == area.end() || found->second.skillGroupId == 0) return std::nullopt;
    return found->second;
}

bool CombatShop::IsUnLock(ShopCell cell) const {
    if (cell.pos < 0) return false;
    if (!cell.isPropareArea) return true;
    // The bound is tested before the index, since waitCellUnLock has no entry for a cell beyond
    // kWaitCells.
    return cell.pos < kWaitCells && waitCellUnLock[static_cast<size_t>(cell.pos)];
}

// Writes either area through one call, with group 0 meaning empty. Equipping goes through
// SetUpAreaData, so fight and display follow.
void CombatShop::Put(ShopCell cell, int skillGroupId) {
    if (cell.isPropareArea) {
        SetPropareAreaData(cell.pos, skillGroupId);
        return;
    }
    if (skillGroupId == 0) {
        SetUpAreaData(std::nullopt, cell.pos);
        return;
    }
    SetUpAreaData(SkillShopData{skillGroupId, ShopRows::LevelOf(skillGroupId)}, cell.pos);
    if (WeaponRoleShowCtrl* display = WeaponRoleShowCtrl::Instance()) display->SetWeaponTrue(cell.pos);
}

// Drags and drops.

void CombatShop::BeginDrag(ShopCell cell) {
    if (!WeaponAt(cell)) return;
    AdoptFightSlots();
    currentdragItem = cell;
}

ShopDrop CombatShop::EndDrag(ShopCell from, std::optional<ShopCell> to) {
    if (!IsUnLock(from)) return ShopDrop::Unchanged;
    // The sale reads isDiscard, so the flag is cleared only afterwards. Flag and dragged item are
    // reset before any return below, so a refused drop leaves nothing behind for the next drag.
    const bool sold = CheckDiscard(from);
    SetDiscardFalse();
    currentdragItem.reset();
    if (sold) return ShopDrop::Sold;
    if (!to || !IsUnLock(*to)) return ShopDrop::Refused;
    // The only equipped weapon may not leave for the waiting area, even if the target cell holds a
    // weapon to swap with.
    if (skillUpAreaDic.size() == 1 && !from.isPropareArea && to->isPropareArea && WeaponAt(from)) {
        Toast(kLastWeaponToast);
        return ShopDrop::Refused;
    }
    return CheckMergeOrRaplace(from, *to);
}

ShopDrop CombatShop::CheckMergeOrRaplace(ShopCell dragged, ShopCell target) {
    const std::optional<SkillShopData> moving = WeaponAt(dragged);
    if (!moving || dragged == target) return ShopDrop::Unchanged;
    const std::optional<SkillShopData> held = WeaponAt(target);
    // Two equal weapons merge only below the top level; at the top level they are treated like
    // different ones and swap.
    const bool isCanMerge = held && held->skillGroupId == moving->skillGroupId &&
                            ShopRows::LevelOf(moving->skillGroupId) != ShopRows::MaxWeaponLevel();
    const bool buys = dragged.isPropareArea && !target.isPropareArea;
    ShopRecords& records = ShopRecords::Instance();
    if (isCanMerge) {
        const ShopDrop merged = MergeAction(dragged, target);
        if (merged == ShopDrop::Merged && buys) ++records.bought;
        return merged;
    }
    if (held) {
        ChangeSkillId(dragged, target);
        // A swap equips the waiting weapon whichever side was dragged, so both directions count as
        // bought.
        if (buys || (!dragged.isPropareArea && target.isPropareArea)) ++records.bought;
        return ShopDrop::Swapped;
    }
    // The target is filled before the source is emptied, so moving the only weapon from slot 0 to
    // slot 3 takes the mirror from one to two and back to one, never to zero.
    Put(target, moving->skillGroupId);
    Put(dragged, 0);
    if (buys) ++records.bought;
    return ShopDrop::Moved;
}

void CombatShop::ChangeSkillId(ShopCell dragged, ShopCell target) {
    if (dragged.pos < 0) return;
    // Both weapons are read before either is written, because the first Put overwrites the target.
    const std::optional<SkillShopData> a = WeaponAt(dragged);
    const std::optional<SkillShopData> b = WeaponAt(target);
    if (!a || !b) return;
    Put(target, a->skillGroupId);
    Put(dragged, b->skillGroupId);
}

// Gives the group id of the weapon one level up, or 0 when the ids differ or no such level exists;
// nothing is moved. Two level 2 weapons look up level 3.
int CombatShop::MergeSkill(int skillGroupId, int mergeSkillGroupId) {
    if (skillGroupId != mergeSkillGroupId) {
        Engine::Log::ErrorF("{0} and {1} is not same group,can not merge", skillGroupId, mergeSkillGroupId);
        return 0;
    }
    int gunGroup = ShopRows::GunGroupOf(skillGroupId);
    if (Fight())
        if (RogueBuffData* turn = Fight()->GetLastDataNumber(6)) gunGroup = turn->GetParam();
    const int next = ShopRows::GroupAt(gunGroup, ShopRows::LevelOf(skillGroupId) + 1, false);
    if (next == 0 || !Fight()) return next;
    return Fight()->CheckSkillChangeAoyi(next);
}

bool CombatShop::CanMergeAt(ShopCell cell) {
    const std::optional<SkillShopData> weapon = WeaponAt(cell);
    if (!weapon || weapon->skillGroupId == 0) return false;
    auto holdsSame = [&](const std::map<int, SkillShopData>& area, bool isPropareArea) {
        // The cell is compared by area and position, so a weapon does not count as its own
        // partner, while slot 1 and waiting cell 1 stay distinct.
        for (const auto& [pos, other] : area)
            if (ShopCell{isPropareArea, pos} != cell && other.skillGroupId == weapon->skillGroupId) return true;
        return false;
    };
    if (!holdsSame(skillUpAreaDic, false) && !holdsSame(skillReadyAreaDic, true)) return false;
    return MergeSkill(weapon->skillGroupId, weapon->skillGroupId) != 0;
}

ShopDrop CombatShop::MergeAction(ShopCell dragged, ShopCell target) {
    const std::optional<SkillShopData> moving = WeaponAt(dragged);
    const std::optional<SkillShopData> held = WeaponAt(target);
    if (!moving || !held) return ShopDrop::Unchanged;
    int result = MergeSkill(held->skillGroupId, moving->skillGroupId);
    // Without a next level both weapons stay where they are.
    if (result == 0) return ShopDrop::Unchanged;
    // With this data the merge climbs one more level if there is one: two level 1 weapons give
    // level 3 instead of 2. At the top the first result stands.
    if (Fight() && Fight()->GetLastDataNumber(11)) {
        const int further = ShopRows::GroupAt(ShopRows::GunGroupOf(result), ShopRows::LevelOf(result) + 1, false);
        if (further != 0) result = further;
    }
    Put(dragged, 0);
    Put(target, result);
    ++ShopRecords::Instance().merged;
    AddMergeTime();
    selectPos = -1;
    currentdragItem.reset();
    // This runs after both writes, so a slot the dragged weapon left is seen as free and can take
    // a weapon from the bag.
    CheckCanUpWeaponByBag();
    return ShopDrop::Merged;
}

ShopDrop CombatShop::MergeClick(ShopCell cell) {
    const std::optional<SkillShopData> weapon = WeaponAt(cell);
    if (!weapon) return ShopDrop::Unchanged;
    AdoptFightSlots();
    for (const auto& [slot, held] : skillUpAreaDic) {
        const ShopCell target{false, slot};
        if (target == cell || held.skillGroupId != weapon->skillGroupId) continue;
        currentdragItem = cell;
        const ShopDrop done = CheckMergeOrRaplace(cell, target);
        currentdragItem.reset();
        // Returning at once is required: the call may have changed the map this loop walks, so its
        // iterator must not be advanced.
        return done;
    }
    return ShopDrop::Unchanged;
}

bool CombatShop::SetDiscardTrue(ShopCell dragged) {
    // Only the weapon picked up by BeginDrag can arm the sale, so a stray call for another cell
    // has no effect.
    if (!currentdragItem || *currentdragItem != dragged) return false;
    isDiscard = true;
    return true;
}

void CombatShop::SetDiscardFalse() { isDiscard = false; }

// Sells the dragged weapon if the sale was armed. An equipped one leaves its slot, which the bag
// may then refill; a waiting one leaves its cell and adds sellPrice to the keys. False means
// nothing was sold, and EndDrag goes on to the drop target.
bool CombatShop::CheckDiscard(ShopCell dragged) {
    if (!isDiscard) return false;
    if (!dragged.isPropareArea) {
        if (skillUpAreaDic.size() == 1) {
            Toast(kLastWeaponToast);
            return false;
        }
        if (!skillUpAreaDic.contains(dragged.pos)) return false;
        SetUpAreaData(std::nullopt, dragged.pos);
        if (WeaponRoleShowCtrl* display = WeaponRoleShowCtrl::Instance()) display->ShowDiscardEffect();
        ++ShopRecords::Instance().sold;
        CheckCanUpWeaponByBag();
        return true;
    }
    if (!WeaponAt(dragged)) return false;
    SetPropareAreaData(dragged.pos, 0);
    SetKeys(KeyCount() + sellPrice);
    ++ShopRecords::Instance().sold;
    return true;
}

void CombatShop::CheckCanUpWeaponByBag() {
    FightGameController* fight = Fight();
    const int slot = FirstFreeSlot();
    if (!fight || slot < 0) return;
    const int weapon = fight->GetSkillShopDataByBag();
    if (weapon < 0) return;
    AddSkill(weapon, slot, true, false);
    // AddSkill refuses an unknown weapon group, so the slot is checked before its effect plays;
    // indexing a missing slot would insert an empty entry.
    if (WeaponRoleShowCtrl* display = WeaponRoleShowCtrl::Instance(); display && skillUpAreaDic.contains(slot))
        display->ShowSingeByBagFlayEffect(skillUpAreaDic[slot], slot);
}

// More than a plain read: each call makes the fight refresh its weapon levels and returns what
// that yields.
int CombatShop::BagLevel() const { return Fight() ? Fight()->RefreshWeaponLevels() : 0; }

// Marks both partners of a pair: equal weapons in slots 0 and 2 with another in slot 1 give {0,
// 2}. Waiting cells are not compared.
std::set<int> CombatShop::RefreshCheckCanMerge() const {
    std::set<int> marked;
    for (const auto& [slot, weapon] : skillUpAreaDic)
        for (const auto& [other, otherWeapon] : skillUpAreaDic)
            if (other != slot && otherWeapon.skillGroupId == weapon.skillGroupId) marked.insert(slot);
    return marked;
}

std::vector<int> CombatShop::WeaponsHeld() const {
    std::vector<int> held;
    const auto& slots = Fight() ? Fight()->m_CurrentSkillDic : skillUpAreaDic;
    for (const auto& [slot, weapon] : slots) held.push_back(weapon.skillGroupId);
    for (const auto& [cell, weapon] : skillReadyAreaDic)
        if (!offeredCells.contains(cell)) held.push_back(weapon.skillGroupId);
    return held;
}

} // namespace Kestrune
