/*
 * Runs the weapon shop through a pass: its opening and closing, its offers, key prices, cell
 * purchases and combination buffs. StartPass wipes the state kept for the pass, Open prepares one
 * visit, ShowAni and HideAni bracket the visible panel, and StartNextStage hands control on
 * through a stored callback. Merges earn chances, and a chance plus keys buys a rogue-buff card
 * offer. The buff count, its cost and the list of opened cells live in CombatSkillController, so
 * the prices held here are copies, refreshed when their source changes.
 */
#include "battle/progression/shop/CombatShop.h"

#include <algorithm>

#include "app/Game.h"
#include "app/utility/LocalizationExtension.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/flow/fight/FightRows.h"
#include "battle/progression/CombatSkillController.h"
#include "battle/progression/shop/ShopEvents.h"
#include "battle/progression/shop/ShopOffers.h"
#include "battle/progression/shop/ShopRecords.h"
#include "battle/progression/shop/ShopRows.h"
#include "battle/progression/shop/WeaponRoleShowCtrl.h"
#include "battle/skills/buffs/RoleStates.h"
#include "common/events/ToastEventArgs.h"
#include "common/events/WeaponEvents.h"
#include "common/random/RandomUtil.h"
#include "data/tables/DataTable_Pass.h"
#include "data/tables/DataTable_SkillCombine.h"
#include "data/tables/DataTable_Stage.h"
#include "meta/controllers/MetaGame.h"
#include "meta/controllers/talents/TaiTanTalentCtrl.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

// The first four ids go to ShopRows::ParamAt. Rerolls and merges read an entry chosen by a running
// count; the price drop and the cell price read entry 0.
constexpr int kRerollPrices = 1024;
constexpr int kMergesPerChance = 1028;
constexpr int kRogueBuffPriceDrop = 1022;
constexpr int kCellPrice = 1019;
constexpr int kNoChanceToast = 5316;
constexpr int kShortKeysToast = 4020;
constexpr int kSlotLockedToast = 500107;
// Shared by the timers of ShowAni and HideAni, so both wait equally long; 0.5 is the fallback
// passed along with it.
constexpr int kCameraSeconds = 5001;

// Without an event component the event is dropped, so callers need no check of their own.
template <typename Event, typename... Args>
void Send(Args... args) {
    if (Game::Event) Game::Event->Fire(nullptr, Event::Create(args...));
}

CombatSkillController& Combat() { return ISingleton<CombatSkillController>::Instance(); }

// Null when there is no fight, no hero, or the hero's states are of another type; callers then use
// a neutral value, such as a discount of 1.
RoleStates* HeroStates(FightGameController* fight) {
    RoleEntity* hero = fight ? fight->Hero() : nullptr;
    return hero ? dynamic_cast<RoleStates*>(hero->RoleStates()) : nullptr;
}

} // namespace

void CombatShop::StartPass() {
    skillUpAreaDic.clear();
    skillReadyAreaDic.clear();
    offeredCells.clear();
    m_CurrentSkillTypeList = {};
    skillCombaiDic.clear();
    skillRougeTime = 0;
    isShow = false;
    weaponsShown = false;
    heroFacing.reset();
    for (int* timer : {&show3DTimer, &hide3DTimer, &bagTimer}) StopTimer(*timer);
    isDiscard = false;
    currentdragItem.reset();
    selectPos = -1;
    // The cells the pass opens at its start are the open waiting cells.
    waitCellUnLock.assign(kWaitCells, false);
    for (int cell : Combat().UnLockReadyAreaList)
        if (cell >= 0 && cell < kWaitCells) waitCellUnLock[static_cast<size_t>(cell)] = true;
}

// Merge progress and unused chances restart at each visit, while skillRougeTime is left alone, so
// the reroll price keeps its place in the list. shopLevel has to be set before CheckGetRandom,
// which draws the hero's bonus weapon with it.
void CombatShop::Open() {
    FightGameController* fight = Fight();
    shopLevel = fight && fight->m_CurrentStageData ? fight->m_CurrentStageData->SkillShopLevel() : 0;
    rougeSliderCount = 0;
    rougeTime = 0;
    AdoptFightSlots();
    RefreshCombineCounts();
    ShowRefreshPrice();
    RoleStates* states = HeroStates(fight);
    discount = states ? states->GetWeaponShopDiscount() : 1.0f;
    StockOffers();
    CheckGetRandom();
    InitUnLockState();
    isShow = false;
    Send<OnCombatFormShowEventArgs>(false);
}

void CombatShop::ShowAni() {
    isShow = true;
    currentNeedCount = ShopRows::ParamAt(kMergesPerChance, static_cast<size_t>(std::max(Combat().rougeBuffCount, 0)));
    // Rolled before ReduceUnLockPice, which recomputes the reroll price from isFree; the other way
    // round, the price would still reflect the previous roll.
    InitShopFreeTalent();
    RefreshUpAreaUnLock();
    ReduceUnLockPice();
    AdoptFightSlots();
    RefreshCombineCounts();
    StockOffers();
    ShowFraming();
    StopTimer(show3DTimer);
    show3DTimer = mTimeMgr.AddTimer(1, FightRows::GameParamFloat(kCameraSeconds, 0.5f), [this](float, int32_t) {
        show3DTimer = 0;
        Show3DWeapons();
    });
    if (RoleEntity* hero = Fight() ? Fight()->Hero() : nullptr) {
        // Saved only when none is held: a second ShowAni without a HideAni between would otherwise
        // store the shop yaw as the facing to restore.
        if (!heroFacing) heroFacing = hero->transform()->localRotation();
        hero->transform()->setLocalEulerAngles({0.0f, heroShopYaw, 0.0f});
    }
    if (WeaponRoleShowCtrl* display = WeaponRoleShowCtrl::Instance()) display->SetPosInCombatShop(IsShowBigArea());
    Send<OnCombatFormShowEventArgs>(true);
}

void CombatShop::HideAni() {
    Send<OnCombatShowWeaponsArgs>(false);
    selectPos = -1;
    ResetCamera();
    // The hero faces where it faced before the panel showed: its facing aims its weapons.
    if (RoleEntity* hero = Fight() ? Fight()->Hero() : nullptr; hero && heroFacing)
        hero->transform()->setLocalRotation(*heroFacing);
    heroFacing.reset();
    StopTimer(show3DTimer);
    StopTimer(bagTimer);
    weaponsShown = false;
    WeaponRoleShowCtrl* display = WeaponRoleShowCtrl::Instance();
    if (showBagButton && BagLevel() > 0) showBagButton(true);
    if (display) {
        display->HideCircleEffect();
        display->HideBagPos();
        // Reads isShow, which is why the flag is cleared only at the end of the method: the
        // weapons play back only if the panel was really showing.
        if (isShow) display->PlayBackToPlayer();
    }
    StopTimer(hide3DTimer);
    hide3DTimer = mTimeMgr.AddTimer(1, FightRows::GameParamFloat(kCameraSeconds, 0.5f), [this](float, int32_t) {
        hide3DTimer = 0;
        if (WeaponRoleShowCtrl* shown = WeaponRoleShowCtrl::Instance()) shown->HideFlyEffect();
    });
    Send<OnCombatFormShowEventArgs>(false);
    if (Fight()) Fight()->CheckUpDateWeaponFight();
    isShow = false;
}

void CombatShop::StartNextStage() {
    Send<SkillChangeEventArgs>();
    if (!nextStage) return;
    // The callback is moved out and the member emptied before the call, so each one runs at most
    // once and may itself store a new nextStage without losing it.
    std::function<void()> next = std::move(nextStage);
    nextStage = nullptr;
    next();
}

void CombatShop::OnRefreshView() {
    CheckGetRandom();
    ShowRefreshPrice();
    RefreshUpAreaUnLock();
}

// Offers, prices and counters.

void CombatShop::StockOffers() {
    for (int cell = 0; cell < kWaitCells; ++cell) {
        // Locked and occupied cells are passed over, so weapons already waiting survive a restock.
        if (!waitCellUnLock[static_cast<size_t>(cell)] || skillReadyAreaDic.contains(cell)) continue;
        int weapon = ShopOffers::Instance().GetRandomSkill();
        if (weapon == 0) continue;
        if (Fight()) weapon = Fight()->CheckSkillChangeAoyi(weapon);
        SetPropareAreaData(cell, weapon);
        offeredCells.insert(cell);
    }
}

void CombatShop::CheckGetRandom() {
    RoleStates* states = HeroStates(Fight());
    const int weapon = states ? states->GetRandomWeapon(shopLevel) : 0;
    if (weapon != 0) AddSkill(weapon, -1, true, false);
}

void CombatShop::ShowRefreshPrice() {
    reRogouPrice = isFree ? 0 : ShopRows::ParamAt(kRerollPrices, static_cast<size_t>(std::max(skillRougeTime, 0)));
    RefreshRougeBuffPrice();
}

bool CombatShop::CostCoinToRouge() {
    ShowRefreshPrice();
    if (KeyCount() < reRogouPrice) {
        Toast(kShortKeysToast);
        return false;
    }
    SetKeys(KeyCount() - reRogouPrice);
    // A free reroll counts too: after one at price 0, the next paid reroll is priced from entry 1
    // of the list, not entry 0.
    ++skillRougeTime;
    ++ShopRecords::Instance().rerolls;
    discount = 1.0f;
    // The offers not taken make way for a new draw.
    const std::set<int> offered = offeredCells;
    // Walks the copy, so the loop stays valid even if emptying a cell alters offeredCells.
    for (int cell : offered) SetPropareAreaData(cell, 0);
    StockOffers();
    ShowRefreshPrice();
    return true;
}

void CombatShop::InitShopFreeTalent() {
    MetaGame* meta = MetaGame::Current();
    const int chance = meta ? meta->titanTalents().GetShopFreeChance() : 0;
    // The comparison is strict: with a chance of 20, a draw of 19 makes rerolls free and a draw of
    // 20 does not.
    isFree = RandomUtil::Random(0, 100) < chance;
}

// With currentNeedCount at 3, two merges only raise the counter to 2; the third resets it to 0 and
// adds one chance.
void CombatShop::AddMergeTime() {
    ++rougeSliderCount;
    if (rougeSliderCount >= currentNeedCount) {
        rougeSliderCount = 0;
        ++rougeTime;
    }
    RefreshRougeBuffPrice();
}

bool CombatShop::RougeSkillBuff() {
    if (rougeTime <= 0) {
        Toast(kNoChanceToast);
        return false;
    }
    RefreshRougeBuffPrice();
    if (KeyCount() < unLockPrice) {
        Toast(kShortKeysToast);
        return false;
    }
    // Pays the price just checked; RefreshUnLockCost runs afterwards, so a new cost applies to the
    // next purchase.
    SetKeys(KeyCount() - unLockPrice);
    --rougeTime;
    CombatSkillController& combat = Combat();
    ++combat.rougeBuffCount;
    // Read after the buff count has risen, so the next chance needs the number of merges for the
    // new count.
    currentNeedCount = ShopRows::ParamAt(kMergesPerChance, static_cast<size_t>(combat.rougeBuffCount));
    combat.RefreshUnLockCost();
    RefreshRougeBuffPrice();
    const std::vector<int> cards = ShopOffers::Instance().RandomSelectSkillList(RandomSelectSkillType::BeforeStage);
    if (!cards.empty() && showCardOffer) showCardOffer(RandomSelectSkillType::BeforeStage, cards);
    return true;
}

// Despite its name, unLockPrice is the rogue buff's price; a waiting cell's price is read in
// BuyCell.
void CombatShop::RefreshRougeBuffPrice() { unLockPrice = Combat().rougeBuffCost; }

void CombatShop::ReduceUnLockPice() {
    CombatSkillController& combat = Combat();
    // Runs at each ShowAni and stops at 0: a cost of 5 with a drop of 8 becomes 0, not -3.
    combat.rougeBuffCost = std::max(0, combat.rougeBuffCost - ShopRows::ParamAt(kRogueBuffPriceDrop, 0));
    ShowRefreshPrice();
}

// Cells.

void CombatShop::InitUnLockState() {
    Combat().InitUnLockData();
    ShowRefreshPrice();
}

void CombatShop::RefreshUpAreaUnLock() {}

// The flag is what StockOffers reads, and the list is what StartPass rebuilds the flags from, so
// both are updated here. The cell is not filled; a later StockOffers does that.
void CombatShop::UnLockGrid(int pos) {
    Combat().UnLockReadyAreaList.push_back(pos);
    if (pos >= 0 && pos < kWaitCells) waitCellUnLock[static_cast<size_t>(pos)] = true;
}

void CombatShop::UnLockDic() {
    // Emptied first so that each cell is listed once, even if some were already open.
    Combat().UnLockReadyAreaList.clear();
    for (int cell = 0; cell < kWaitCells; ++cell) UnLockGrid(cell);
}

// Expects pos to be a locked waiting cell, as the keys are taken without looking at its state.
bool CombatShop::BuyCell(int pos) {
    const int price = ShopRows::ParamAt(kCellPrice, 0);
    if (KeyCount() < price) {
        Toast(kShortKeysToast);
        return false;
    }
    SetKeys(KeyCount() - price);
    UnLockGrid(pos);
    return true;
}

void CombatShop::TellSlotUnlock(int pos) const {
    const DataTable_Pass* pass = Fight() ? Fight()->m_CurrentPassData : nullptr;
    int stage = 0;
    if (pass && pos >= 0 && static_cast<size_t>(pos) < pass->SlotUnlock().size())
        stage = pass->SlotUnlock()[static_cast<size_t>(pos)];
    if (!Game::Event) return;
    const std::string text = Game::Localization
                                 ? LocalizationExtension::GetInfoById(*Game::Localization, kSlotLockedToast, stage)
                                 : LocalizationExtension::Fallback(kSlotLockedToast);
    Game::Event->Fire(nullptr, ToastEventArgs::CreateMessage(text));
}

void CombatShop::RefreshCombineCounts() {
    std::map<int, int> counts;
    const auto* combines = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_SkillCombine>() : nullptr;
    if (combines)
        for (const DataTable_SkillCombine& row : combines->GetAllDataRows()) {
            // A weapon counts towards every combination that includes its gun group, and two
            // equipped weapons of the same group count as 2.
            const std::set<int> gunGroups = ShopRows::CombineGunGroups(row.Id());
            int count = 0;
            for (const auto& [slot, weapon] : skillUpAreaDic)
                if (gunGroups.contains(ShopRows::GunGroupOf(weapon.skillGroupId))) ++count;
            if (count > 0) counts[row.Id()] = count;
        }
    // Zero counts are left out, so losing a combination's last weapon also shows as a difference.
    // Equal counts end here and the fight's buffs are not reapplied.
    if (counts == skillCombaiDic) return;
    // Stored before the refresh, because CombineBuffs reads this map.
    skillCombaiDic = std::move(counts);
    RefreshCombineBuff();
}

void CombatShop::RefreshCombineBuff() {
    if (Fight()) Fight()->RefreshCombineBuff(CombineBuffs());
}

std::vector<int> CombatShop::CombineBuffs() const {
    std::vector<int> buffs;
    for (const auto& [id, count] : skillCombaiDic) {
        // A combination without weapons has no buff.
        const auto* row = count > 0 ? BattleRow<DataTable_SkillCombine>(id) : nullptr;
        if (!row || row->CombineBuff().empty()) continue;
        // The buff list is indexed by count and capped at its last entry: with three buffs, 2
        // weapons take index 1 and 5 weapons take index 2. The checks above keep both subtractions
        // from wrapping below zero.
        const size_t index = std::min(static_cast<size_t>(count - 1), row->CombineBuff().size() - 1);
        buffs.push_back(row->CombineBuff()[index]);
    }
    return buffs;
}

} // namespace Kestrune
