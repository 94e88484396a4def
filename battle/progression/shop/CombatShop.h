#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "app/timers/TimerMgr.h"
#include "battle/flow/fight/FightTypes.h"
#include "data/random/InsertionMap.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "data/save/records/FightSaveData.h"

namespace Kestrune {

class FightGameController;
class DataTable_Pass;

// One cell of the shop: an equipped slot or a waiting cell.
struct ShopCell {
    bool isPropareArea = false;
    int pos = -1;
    bool operator==(const ShopCell&) const = default;
};

// What a drop did.
enum class ShopDrop { Unchanged, Moved, Swapped, Merged, Sold, Refused };

// The between-stage weapon shop of a pass: the mirror of the hero's equipped slots (kept equal to the fight
// controller's), the waiting area and its locked cells, the weapon bag, placing, swapping, merging, selling
// and refilling, the reroll and rogue-buff prices and the merge counters. One shop serves the running pass.
class CombatShop {
public:
    static constexpr int kSlotViews = 15;   // equipped slot views; slot indices may go beyond
    static constexpr int kWaitCells = 6;    // waiting cells
    static constexpr int kLastSlotIndex = 9998;
    static constexpr int kBigAreaSlot = 14;

    static CombatShop& Instance();

    // Pass lifecycle.
    // A fresh pass: waiting area empty, counters at 0, the open waiting cells from the pass start list.
    void StartPass();
    // The mirror becomes a copy of the fight's slots; a resumed pass (`isSave`) applies each slot once again.
    void InitData(bool isSave);
    // The form opens: prices, counters and the unlock data start again, the first offer is drawn (a resumed
    // pass does not apply its slots a second time).
    void Open();
    // The panel shows (framing, free rerolls, prices, the offer draw; the 3D weapons appear after the camera's
    // default time, the bag 0.2 s later) and hides (the camera back on the stage, the weapons back on the hero).
    void ShowAni();
    void HideAni();
    // The camera's framings: the panel's (normal or big), the rogue-buff offer's, and the battle's again.
    void ShowFraming();
    void SetRougeCamera();
    void ResetCamera();
    // The shop's real-time timers (the form advances them every frame, also while the game is paused).
    void AdvanceRealTime(float seconds) { mTimeMgr.LogicUpdate(seconds); }
    // Every equipped slot of the 3D display shows the mirror's weapon.
    void SyncModels();
    // Going on to the next stage: `SkillChangeEventArgs`, then `next`.
    void StartNextStage();
    // A stage starts: the weapon gift, the prices, every equipped slot open.
    void OnRefreshView();
    // The resume snapshot: the equipped slots, the bag, the pass's random groups and states, the keys, the
    // waiting area with its offers and open cells, the rerolls paid and the rogue-buff chances spent.
    void SaveProcess(FightData_Main& snapshot) const;
    // A resumed pass: the fight takes the saved slots and bag, the shop its saved state; each slot is applied
    // once and the shop opens.
    void ReadProcess(const FightData_Main& snapshot);
    bool IsShowBigArea() const;
    bool CheckNextIsShowBig() const;

    // Equipped weapons (the mirror is the authority, every change writes the fight too).
    void AddSkill(int skillGroupId, int pos, bool isUpDateSkill, bool isFirst);
    void ReplacePosSkill(int pos, int skillGroupId);
    void RemoveSkill(int gunGroup, int number);
    void SetUpAreaData(const std::optional<SkillShopData>& weapon, int pos);
    void CheckAsyncUIAndFight();
    void CheckIsNew(const SkillShopData& data, bool isShowFlyUI);
    // Every slot whose weapon turned into its mutation gets that mutation.
    void RefreshAoyiChanged();
    int FirstFreeSlot() const;

    // The waiting area and the cells.
    void SetPropareAreaData(int pos, int skillGroupId);
    int GetCanUpPreparePos() const;
    bool CheckSkillUpAreaIsFull() const;
    std::optional<SkillShopData> WeaponAt(ShopCell cell) const;
    bool IsUnLock(ShopCell cell) const;

    // Drags and drops.
    void BeginDrag(ShopCell cell);
    // The end of a drag of `from` over `to` (none when the pointer left every cell).
    ShopDrop EndDrag(ShopCell from, std::optional<ShopCell> to);
    // The drop decision on `target` for the dragged cell (merge, swap, move).
    ShopDrop CheckMergeOrRaplace(ShopCell dragged, ShopCell target);
    void ChangeSkillId(ShopCell dragged, ShopCell target);
    // The skill group of merging two equal weapons; 0 when they differ or the next level is missing.
    int MergeSkill(int skillGroupId, int mergeSkillGroupId);
    ShopDrop MergeAction(ShopCell dragged, ShopCell target);
    // A double click: merges the cell into the first other equipped slot holding the same weapon.
    ShopDrop MergeClick(ShopCell cell);
    // Discard mode during a drag; the dragged weapon is sold when the drag ends in it.
    bool SetDiscardTrue(ShopCell dragged);
    void SetDiscardFalse();
    bool CheckDiscard(ShopCell dragged);
    // The first free slot takes the oldest weapon of the bag.
    void CheckCanUpWeaponByBag();
    // The equipped slots whose weapon another slot also holds.
    std::set<int> RefreshCheckCanMerge() const;
    // Whether the cell's weapon can merge now: another cell holds the same weapon and its next level exists.
    bool CanMergeAt(ShopCell cell);

    // Offers, prices and counters.
    // The shop's offer: every open empty waiting cell takes a weapon of the pass's weapon group (when the shop
    // opens for the pass, each time the panel shows and after a reroll).
    void StockOffers();
    void CheckGetRandom();
    void ShowRefreshPrice();
    // Pays one reroll (keys checked first) and draws a new offer; false when the keys are short.
    bool CostCoinToRouge();
    void InitShopFreeTalent();
    void AddMergeTime();
    // Spends one rogue-buff chance and its price for a card offer; false when there is no chance or too few keys.
    bool RougeSkillBuff();
    void RefreshRougeBuffPrice();
    void ReduceUnLockPice();
    int KeyCount() const;

    // Cells.
    void InitUnLockState();
    void RefreshUpAreaUnLock();
    void UnLockGrid(int pos);
    void UnLockDic();
    // The confirmed purchase of a locked waiting cell; false (toast 4020) when the keys are short.
    bool BuyCell(int pos);
    // The lock control of an equipped slot: a toast tells when it opens.
    void TellSlotUnlock(int pos) const;

    // Combinations: `skillCombaiDic` counts the equipped weapons of each combination that has some, and the
    // hero's combination buffs follow it (one per combination: the entry of its count, or the last).
    void RefreshCombineCounts();
    std::vector<int> CombineBuffs() const;
    void RefreshCombineBuff();

    // The skill groups held: equipped slots, then the waiting cells that hold no untaken offer.
    std::vector<int> WeaponsHeld() const;
    // The bag's total level, recomputed and sent by the fight; 0 without one.
    int BagLevel() const;

    // State.
    std::map<int, SkillShopData> skillUpAreaDic;
    std::map<int, SkillShopData> skillReadyAreaDic;
    std::vector<bool> waitCellUnLock = std::vector<bool>(kWaitCells, false);
    InsertionMap<int, std::vector<SkillShopData>> m_CurrentSkillTypeList;
    std::map<int, int> skillCombaiDic;
    inline static bool isInMergeShow = false;

    bool isShow = false;
    int shopLevel = 0;
    float discount = 1.0f;
    bool isFree = false;
    int reRogouPrice = 0;
    int unLockPrice = 0;
    int rougeSliderCount = 0;
    int currentNeedCount = 0;
    int rougeTime = 0;
    int sellPrice = 0;
    int selectPos = -1;
    bool isDiscard = false;
    std::optional<ShopCell> currentdragItem;
    int skillRougeTime = 0;  // rerolls paid in the pass
    std::set<int> offeredCells;  // waiting cells that hold an offer not taken yet
    // Shows a card offer the shop drew (the card pick form); none offers nothing.
    std::function<void(RandomSelectSkillType, const std::vector<int>&)> showCardOffer;
    // Runs when the player goes on to the next stage.
    std::function<void()> nextStage;
    // The merge show of the open form: a weapon and what it turned into.
    std::function<void(int skillId, int mergeResultId)> showMergeAni;
    // The world point the 3D bag comes from (under the form's bag button); the display's own place without one.
    std::function<std::optional<Engine::Vector3>()> bagWorldPoint;
    // The form's bag button: hidden while the 3D bag shows, shown again with the panel hidden and a bag that
    // holds weapons.
    std::function<void(bool shown)> showBagButton;

    // Camera framings: tilt, distance and forward offset of the panel (normal and big) and the tilt the battle
    // returns to; the hero's yaw while the panel shows; the seconds of the rogue-buff framing.
    float cameraRotate = 20.0f, cameraDistance = 60.0f, cameraObjectOffsetZ = 8.0f;
    float cameraRotateBig = 20.0f, cameraDistanceBig = 60.0f, cameraObjectOffsetZBig = 8.0f;
    float cameraRotateReset = 60.0f;
    float heroShopYaw = 180.0f;
    float time = 0.5f;
    TimerMgr mTimeMgr;
    int show3DTimer = 0;
    int hide3DTimer = 0;
    int bagTimer = 0;
    bool weaponsShown = false;  // the 3D weapons stand beside the hero
    std::optional<Engine::Quaternion> heroFacing;  // the hero's facing before the panel turned it

    // Someone plays the shop between stages (the shop form, the scripted player); without one the fight goes
    // straight on.
    inline static bool attended = false;

private:
    FightGameController* Fight() const;
    void AdoptFightSlots();
    void SetKeys(int count);
    void Toast(int textId) const;
    void Put(ShopCell cell, int skillGroupId);
    void Show3DWeapons();
    void ShowBag(float moveTime);
    void StopTimer(int& id);

};

} // namespace Kestrune
