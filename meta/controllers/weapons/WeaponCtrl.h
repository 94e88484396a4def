#pragma once

#include <map>
#include <vector>

#include "data/save/records/MetaRecords.h"
#include "data/save/records/PlayerItemData.h"
#include "meta/controllers/MetaContext.h"

namespace Kestrune {

class DataTable_Equip;
class DataTable_EquipLevelRule;
class DataTable_ThirdTalent;
class MissionQuestCtrl;
class TaiTanTalentCtrl;

// The level rows of one level rule.
struct WeaponLevelData {
    int maxLevel = 0;
    std::map<int, const DataTable_EquipLevelRule*> levelUpDic;
};

struct WeaponPropData {
    int propId = 0;
    float value = 0.0f;
};

// One property line of a weapon's detail: the value at the weapon's level and the gain of the next level
// (0 at the top level).
struct PropLevelData {
    float currentValue = 0.0f;
    float extraValue = 0.0f;
};

// One row of the weapon screen: a header (1, 3), unlocked (2) or locked (4) weapons, or the footer (5).
struct ShowWeaponData {
    int showType = 0;
    std::vector<WeaponItemData> weaponTalentList;
};

// What one step of a weapon's talent row did: nothing (no talent row, at the top level, the unlock not
// reached yet, the cost short) or the unlock, an upgrade or a breakthrough that was paid.
enum class TalentStepResult { NoTalent, AtMax, NotReached, Short, Unlocked, Upgraded, BrokeThrough };
struct TalentStep {
    TalentStepResult result = TalentStepResult::NoTalent;
    ItemData cost;
    bool paid() const { return result >= TalentStepResult::Unlocked; }
};

// The player's weapons outside battle: which exist and are unlocked, their levels, and the equipped list
// every pass starts with. In the names a weapon is a "talent".
class WeaponCtrl {
public:
    static constexpr int countEveryRow = 5;
    static constexpr int kMaxEquipped = 5;
    static constexpr int kLevelUpSound = 1002;
    // ThirdTalent rows of this type are the weapons' talent rows, one per weapon skill group.
    static constexpr int kWeaponTalentRow = 3;
    // The talent step paid with this item is a breakthrough.
    static constexpr int kBreakthroughItem = 9000;
    // While false, an unlocked weapon queues no unlock pop-up (cleared while a run's entry reward is granted).
    static inline bool isShowWeapon = true;

    WeaponCtrl(const MetaContext& context, MissionQuestCtrl& quests, TaiTanTalentCtrl& titan);

    // Binds the record (filling it on the first run), builds the lookups and registers the EquipNew badge.
    void InitData();
    void InitLevelUpData();
    const WeaponLevelData* GetWeaponLevelDataByRule(int rule) const;
    void RefreshShowWeaponData();
    const std::vector<ShowWeaponData>& showWeaponData() const { return showWeaponData_; }
    std::vector<WeaponItemData> UnLockWeaponTalent() const;
    std::vector<WeaponItemData> LockWeaponData() const;
    // Unlocks the weapon of a card piece the bag received; a piece no weapon names is ignored.
    void CheckUnLockWeapon(int pieceId);
    void RefreshRedDot();
    bool CanUpdate();
    bool CheckIsUnLock() const { return context_.FeatureConditionsMet(ModuleName::Equip); }

    void AddTalent(const WeaponItemData& talentData, int pos);
    // Puts the weapon into equipped slot `pos`: a weapon already in another slot swaps places with the one
    // in `pos`, so no slot is lost; otherwise it replaces that one. Saved at once. False for a slot that
    // does not exist or a weapon that is not unlocked.
    bool EquipInSlot(const WeaponItemData& weapon, int pos);
    void RemoveTalentByPos(int pos);
    void RemoveTalent(int talentId);
    WeaponItemData* GetWeaponDataById(int id);
    // The Equip id whose card item this is; 0 for an item that is no weapon's card.
    int EquipOfCard(int cardItemId) const {
        auto it = cardPiecesEquipDic_.find(cardItemId);
        return it == cardPiecesEquipDic_.end() ? 0 : it->second;
    }
    // The card pieces and coins of the next level, or false at the top level (or without a level row).
    bool NextLevelCost(const WeaponItemData& weapon, int& pieces, int& coins) const;
    // The weapon's distinct properties in slot order (a property in two slots counts once, from the first),
    // each with its value at the weapon's level and the next level's gain. Empty without a level rule.
    std::vector<std::pair<int, PropLevelData>> GetPropLevelData(const WeaponItemData& weapon) const;
    // The item the next level is short of: the card pieces are tested first, then the coins; 0 when both are
    // held or at the top level.
    int MissingLevelItem(const WeaponItemData& weapon) const;
    // Buys one level: false, with nothing paid or changed, at the top level or when the bag cannot pay both
    // costs; otherwise pays, raises the level and saves it with the payment at once.
    bool UpgradeTalentItems(WeaponItemData& talentData);
    void SyncWeaponTalent();

    // The talent row of a weapon (an Equip id): the weapon-talent ThirdTalent row of its skill group.
    const DataTable_ThirdTalent* TalentRowOf(int weaponId) const;
    // A weapon's talent row is unlocked once the weapon is unlocked and above level 0.
    static bool IsTalentUnlocked(const WeaponItemData& weapon) { return weapon.isUnLock && weapon.level > 0; }
    // The price of the weapon's next talent step: the row's first cost entry unlocks a locked weapon, entry L
    // leaves level L. False at the row's top level or without a row.
    bool TalentStepCost(const WeaponItemData& weapon, ItemData& cost) const;
    // Buys the next talent step: a locked weapon is unlocked (at level 1 at least) once the weapons' total level
    // reaches the row's unlock level, an unlocked one gains a level. The cost and the change are saved at once;
    // a paid step plays the level-up sound, counts a weapon upgrade (and an unlocked weapon, which joins the
    // equipped list while it holds fewer than five) and announces the change.
    TalentStep UpgradeTalentRow(WeaponItemData& weapon);

    int GetTotalLevel() const;
    const std::vector<int>& GetUpWeaponTalentList() const;
    std::vector<WeaponItemData> GetUpWeaponTalent() const;
    // The equipped weapons as {skill group, level} for analytics.
    std::vector<WeaponItemData> GetVyxUpWeaponTalent() const;
    std::vector<int> GetUpWeaponList() const;
    std::vector<int> GetUpWeaponGunGroupList() const;
    std::map<int, std::vector<WeaponPropData>> GetUpWeaponPropData() const;
    float GetPropDataByLevel(int id, int place) const;
    float GetPropHPmaxValue() const { return TotalLevelBonus(false); }
    float GetAtkValue() const { return TotalLevelBonus(true); }
    bool CheckIsCanLockTailent() const;
    // The power of a weapon's talent row at the weapon's level; 0 without a row.
    int GetTalentPower(const WeaponItemData& data) const;
    static float GetRadio(const std::vector<std::string>& powerParam, int level);
    // The locked weapons whose talent row's unlock level the weapons' total level reaches, at level 0.
    std::vector<WeaponItemData> GetCanUnLockData() const;

    // Ordering of weapons: by quality, then id.
    bool Less(const WeaponItemData& a, const WeaponItemData& b) const;

private:
    const DataTable_Equip* EquipRow(int id) const;
    const WeaponItemData* FindWeapon(int id) const;
    std::vector<WeaponItemData> Sorted(std::vector<WeaponItemData> weapons) const;
    std::vector<WeaponPropData> PropsOf(const DataTable_Equip& row) const;
    float TotalLevelBonus(bool attack) const;
    bool IsEquipped(int id) const;
    void AddRows(int showType, const std::vector<WeaponItemData>& weapons);
    void Save();

    MetaContext context_;
    MissionQuestCtrl& quests_;
    TaiTanTalentCtrl& titan_;
    WeaponData* weaponData_ = nullptr;
    std::vector<ShowWeaponData> showWeaponData_;
    std::map<int, int> cardPiecesEquipDic_;
    std::map<int, WeaponLevelData> levelEquipDic_;
    std::map<int, int> aoyiDic_;
    std::map<int, int> nomalDic_;
    std::vector<int> allWeaponList_;
};

} // namespace Kestrune
