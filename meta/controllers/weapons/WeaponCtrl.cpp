/*
 * Keeps the player's weapon record in step with what the player buys and equips: unlocking,
 * levelling, filling the equipped slots, and working out the stats, bonuses and screen rows that
 * follow from them. InitData has to run first, since it binds the saved record and builds the
 * lookups from the Equip and level rule tables that the cost and stat methods search. A paid step
 * checks the bag, pays and changes the weapon together, saves the weapon and item records in one
 * go, then refreshes the badge and fires the change event. The equipped list holds weapon ids in
 * slot order, while levels and unlock flags live in the weapon list, so the two are joined by id.
 * The screen rows hold copies of the weapon entries and show a later change only once they are
 * rebuilt.
 */
#include "meta/controllers/weapons/WeaponCtrl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/Game.h"
#include "app/sound/SoundManager.h"
#include "app/ui/UIFormId.h"
#include "app/ui/UIQueueCtrl.h"
#include "common/utility/DataTableRow.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/PlayerItemData.h"
#include "data/tables/DataTable_Equip.h"
#include "data/tables/DataTable_EquipLevelRule.h"
#include "data/tables/DataTable_EquipLevelSum.h"
#include "data/tables/DataTable_ThirdTalent.h"
#include "meta/controllers/SaveAtOnce.h"
#include "meta/controllers/quests/MissionQuestCtrl.h"
#include "meta/controllers/reddot/RedDotManger.h"
#include "meta/controllers/talents/TaiTanTalentCtrl.h"
#include "meta/controllers/weapons/WeaponEvents.h"
#include "platform/engine/Log.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {
namespace {

// Values of the IsMutation column. A row with another value enters neither of the lookups by
// weapon type.
constexpr int kNormal = 1;
constexpr int kMutation = 2;
// Type under which the titan controller files a weapon's entry. It is a different numbering from
// kWeaponTalentRow, which selects ThirdTalent rows, so the two must not be swapped.
constexpr int kWeaponTalentType = 2;

// The "Property<place>" column of an equip row (the property id) or of a level rule row (its value).
template <typename Row>
auto PropertyColumn(const Row& row, int place) {
    // The default branch also takes places outside 0 to 4, so callers keep their loops at five
    // places.
    switch (place) {
    case 0: return row.Property0();
    case 1: return row.Property1();
    case 2: return row.Property2();
    case 3: return row.Property3();
    default: return row.Property4();
    }
}

// The value a property starts from, before the level rule rows add their share.
float PropertyBase(const DataTable_Equip& row, int place) {
    switch (place) {
    case 0: return row.Property0Param();
    case 1: return row.Property1Param();
    case 2: return row.Property2Param();
    case 3: return row.Property3Param();
    default: return row.Property4Param();
    }
}

} // namespace

WeaponCtrl::WeaponCtrl(const MetaContext& context, MissionQuestCtrl& quests, TaiTanTalentCtrl& titan)
    : context_(context), quests_(quests), titan_(titan) {}

const DataTable_Equip* WeaponCtrl::EquipRow(int id) const { return Tools::GetDataTableRow<DataTable_Equip>(&context_.tables, id); }

// Order matters here: the record is bound first, then the level rules and lookups are built, and
// the badge is registered last because its check, CanUpdate, reads both.
void WeaponCtrl::InitData() {
    weaponData_ = context_.saves.GetData<WeaponData>();
    const auto* equips = context_.tables.GetDataTable<DataTable_Equip>();
    // The first run fills the list once; a list already filled is never filled again.
    if (weaponData_->weaponTalentList.empty() && equips) {
        for (const DataTable_Equip& row : equips->GetAllDataRows()) {
            if (row.IsMutation() != kNormal || row.Show() != 1) continue;
            auto& list = weaponData_->weaponTalentList;
            // Keeps ids unique in the record. FindWeapon returns the first match, so a second
            // entry of the same id would never be reached through it.
            if (std::any_of(list.begin(), list.end(), [&](const WeaponItemData& w) { return w.Id == row.Id(); })) continue;
            // A new entry starts at the row's initial level, and is unlocked only when
            // InitCondition is 1.
            list.push_back({row.Id(), row.IntLevel(), row.InitCondition() == 1});
            const WeaponItemData entry = list.back();
            // The size is tested before adding, so 4 still leaves room for a fifth weapon.
            // Unlocked weapons fill the slots in table order until five are equipped.
            if (entry.isUnLock && weaponData_->UpWeaponTalentList.size() <= 4) {
                AddTalent(entry, -1);
                quests_.AddProcess(QuestType::UnLockWeaponNumber, 1, false, {}, true);
            }
        }
    }
    // Without the level rules NextLevelCost fails for every weapon, and the badge refreshed below
    // would stay off.
    InitLevelUpData();
    if (equips) {
        for (const DataTable_Equip& row : equips->GetAllDataRows()) {
            // try_emplace keeps the first row for a key. If two Equip rows share a card item, the
            // card stands for the earlier one, and the same holds for the two lookups by weapon
            // type below.
            cardPiecesEquipDic_.try_emplace(row.CardItem(), row.Id());
            if (row.IsMutation() == kNormal) {
                nomalDic_.try_emplace(row.WeaponType(), row.Id());
                // Hidden normal weapons still enter the type lookup above, but not this list,
                // which GetUpWeaponPropData walks.
                if (row.Show() == 1) allWeaponList_.push_back(row.Id());
            } else if (row.IsMutation() == kMutation) {
                aoyiDic_.try_emplace(row.WeaponType(), row.Id());
            }
        }
    }
    RedDotItem& node = context_.redDots.GetOrNew(RedDotType::EquipNew);
    RefreshShowWeaponData();
    node.Register([this] { return CanUpdate(); }, [this] { return CheckIsUnLock(); });
    node.Refresh();
    weaponData_->Save();
}

// Groups the rows by rule and then by level. The map stores pointers to the table's rows, so the
// table must stay loaded as long as this controller uses them. A second row with the same rule and
// level replaces the first.
void WeaponCtrl::InitLevelUpData() {
    const auto* rules = context_.tables.GetDataTable<DataTable_EquipLevelRule>();
    if (!rules) return;
    for (const DataTable_EquipLevelRule& row : rules->GetAllDataRows()) {
        WeaponLevelData& data = levelEquipDic_[row.Rule()];
        data.levelUpDic[row.Level()] = &row;
        data.maxLevel = std::max(data.maxLevel, row.Level());
    }
}

// Unlike the lookups inside the cost and stat methods, which treat a missing rule as no result,
// this one logs an error before returning null.
const WeaponLevelData* WeaponCtrl::GetWeaponLevelDataByRule(int rule) const {
    auto it = levelEquipDic_.find(rule);
    if (it != levelEquipDic_.end()) return &it->second;
    Engine::Log::ErrorF("can not find rule {0}", rule);
    return nullptr;
}

// Cuts the weapons into rows of countEveryRow: 12 weapons give rows of 5, 5 and 2. An empty list
// adds no row.
void WeaponCtrl::AddRows(int showType, const std::vector<WeaponItemData>& weapons) {
    for (size_t i = 0; i < weapons.size(); i += countEveryRow) {
        const size_t end = std::min(weapons.size(), i + countEveryRow);
        showWeaponData_.push_back({showType, std::vector<WeaponItemData>(weapons.begin() + static_cast<long>(i),
                                                                         weapons.begin() + static_cast<long>(end))});
    }
}

// Rebuilds the rows from scratch in screen order. The first header and the footer are there even
// with no weapons, while the locked header appears only when there is a locked weapon to follow
// it.
void WeaponCtrl::RefreshShowWeaponData() {
    showWeaponData_.clear();
    showWeaponData_.push_back({1, {}});
    AddRows(2, UnLockWeaponTalent());
    const std::vector<WeaponItemData> locked = LockWeaponData();
    if (!locked.empty()) {
        showWeaponData_.push_back({3, {}});
        AddRows(4, locked);
    }
    showWeaponData_.push_back({5, {}});
}

// A weapon without an Equip row counts as quality 0. The id breaks ties, so two different weapons
// never compare as equal and the order does not depend on how the list was arranged before.
bool WeaponCtrl::Less(const WeaponItemData& a, const WeaponItemData& b) const {
    const auto* table = context_.tables.GetDataTable<DataTable_Equip>();
    const auto* ra = table ? table->GetDataRow(a.Id) : nullptr;
    const auto* rb = table ? table->GetDataRow(b.Id) : nullptr;
    const int qa = ra ? ra->Quality() : 0, qb = rb ? rb->Quality() : 0;
    if (qa != qb) return qa < qb;
    return a.Id < b.Id;
}

std::vector<WeaponItemData> WeaponCtrl::Sorted(std::vector<WeaponItemData> weapons) const {
    std::stable_sort(weapons.begin(), weapons.end(), [this](const auto& a, const auto& b) { return Less(a, b); });
    return weapons;
}

// Reads the record without testing it for null, so callers need it bound.
bool WeaponCtrl::IsEquipped(int id) const {
    const auto& list = weaponData_->UpWeaponTalentList;
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Equipped weapons come first and the other unlocked ones after them, each group sorted on its own
// by quality and id. The equipped part therefore does not follow the slot order.
std::vector<WeaponItemData> WeaponCtrl::UnLockWeaponTalent() const {
    std::vector<WeaponItemData> result = Sorted(GetUpWeaponTalent());
    std::vector<WeaponItemData> others;
    for (const WeaponItemData& w : weaponData_->weaponTalentList)
        if (w.isUnLock && !IsEquipped(w.Id)) others.push_back(w);
    others = Sorted(std::move(others));
    result.insert(result.end(), others.begin(), others.end());
    return result;
}

std::vector<WeaponItemData> WeaponCtrl::LockWeaponData() const {
    std::vector<WeaponItemData> locked;
    for (const WeaponItemData& w : weaponData_->weaponTalentList)
        if (!w.isUnLock) locked.push_back(w);
    return Sorted(std::move(locked));
}

// An entry that is already unlocked is skipped, so further cards of the same weapon neither queue
// the pop-up nor count for the quest again.
void WeaponCtrl::CheckUnLockWeapon(int pieceId) {
    if (!weaponData_) return;
    auto mapped = cardPiecesEquipDic_.find(pieceId);
    if (mapped == cardPiecesEquipDic_.end()) return;
    for (WeaponItemData& entry : weaponData_->weaponTalentList) {
        if (entry.isUnLock || entry.Id != mapped->second) continue;
        // Set before the entry is queued and the rows are rebuilt, so both see the weapon as
        // unlocked.
        entry.isUnLock = true;
        if (isShowWeapon) UIQueueCtrl::Instance().AddUIEnQueue(static_cast<int>(UIFormId::WeaponUnlockShowForm), entry);
        quests_.AddProcess(QuestType::UnLockWeaponNumber, 1, false, {}, true);
        // Joins the equipped list only while a slot is free. With five equipped, the weapon is
        // unlocked but has to be placed by hand through EquipInSlot.
        if (weaponData_->UpWeaponTalentList.size() <= 4 && !IsEquipped(entry.Id)) AddTalent(entry, -1);
        Save();
        RefreshShowWeaponData();
        context_.events.Fire(this, OnWeaponTalentChanged::Create());
    }
}

void WeaponCtrl::RefreshRedDot() { context_.redDots.Refresh(RedDotType::EquipNew); }

// The cost of leaving a level sits in the row of that level, not of the next one. With rows for
// levels 1 to 10, a weapon at level 9 pays the costs of row 9, and at level 10 the row count stops
// it. The outputs are written only when the result is true.
bool WeaponCtrl::NextLevelCost(const WeaponItemData& weapon, int& pieces, int& coins) const {
    const DataTable_Equip* row = context_.tables.GetDataTable<DataTable_Equip>()
                                     ? context_.tables.GetDataTable<DataTable_Equip>()->GetDataRow(weapon.Id)
                                     : nullptr;
    if (!row) return false;
    auto rule = levelEquipDic_.find(row->LevelUpRule());
    if (rule == levelEquipDic_.end() || weapon.level >= static_cast<int>(rule->second.levelUpDic.size())) return false;
    auto cost = rule->second.levelUpDic.find(weapon.level);
    if (cost == rule->second.levelUpDic.end()) return false;
    pieces = cost->second->ScrapNum();
    coins = cost->second->CoinNum();
    return true;
}

// Besides answering the badge, this sorts the saved list in place. A reference to an entry taken
// before the call may name another weapon afterwards. The level is not part of the sort key, so
// levelling alone does not move entries.
bool WeaponCtrl::CanUpdate() {
    if (!weaponData_) return false;
    auto& list = weaponData_->weaponTalentList;
    std::stable_sort(list.begin(), list.end(), [this](const auto& a, const auto& b) { return Less(a, b); });
    for (const WeaponItemData& weapon : list) {
        // A locked weapon cannot be levelled, so it never lights the badge.
        if (!weapon.isUnLock) continue;
        int pieces = 0, coins = 0;
        if (!NextLevelCost(weapon, pieces, coins)) continue;
        // Needs no null test, because NextLevelCost has just succeeded and it fails without the
        // Equip row.
        const DataTable_Equip* row = EquipRow(weapon.Id);
        if (context_.bag.GetItemCount(row->CardItem()) >= pieces && context_.bag.GetItemCount(ItemIds::Coins) >= coins)
            return true;
    }
    return false;
}

// A position of -1 or past the end appends, and a valid one inserts and shifts the later weapons
// back. The limit of five is not tested here, so callers check the size first. A weapon already
// equipped keeps its place, but the rows are still rebuilt and the record saved.
void WeaponCtrl::AddTalent(const WeaponItemData& talentData, int pos) {
    auto& list = weaponData_->UpWeaponTalentList;
    if (!IsEquipped(talentData.Id)) {
        if (pos < 0 || pos >= static_cast<int>(list.size())) {
            list.push_back(talentData.Id);
        } else {
            list.insert(list.begin() + pos, talentData.Id);
        }
    }
    RefreshShowWeaponData();
    Save();
}

bool WeaponCtrl::EquipInSlot(const WeaponItemData& weapon, int pos) {
    auto& list = weaponData_->UpWeaponTalentList;
    const WeaponItemData* owned = FindWeapon(weapon.Id);
    if (pos < 0 || pos >= static_cast<int>(list.size()) || !owned || !owned->isUnLock) return false;
    auto held = std::find(list.begin(), list.end(), weapon.Id);
    if (held != list.end()) {
        // With slots 7, 3, 9, putting 9 into slot 0 gives 9, 3, 7. Nothing leaves the list, so the
        // titan entries are not touched.
        std::iter_swap(held, list.begin() + pos);
    } else {
        // Removing first shortens the list by one, which leaves pos at most at the end and so
        // still valid for the insert. With slots 7, 3, 9, putting 4 into slot 1 gives 7, 9 and
        // then 7, 4, 9.
        RemoveTalentByPos(pos);
        list.insert(list.begin() + pos, weapon.Id);
    }
    RefreshShowWeaponData();
    Save();
    return true;
}

void WeaponCtrl::RemoveTalentByPos(int pos) {
    const auto& list = weaponData_->UpWeaponTalentList;
    if (pos < 0 || pos >= static_cast<int>(list.size())) return;
    // The id is passed by value. A reference into the list would change its value while
    // RemoveTalent shifts the elements.
    RemoveTalent(list[static_cast<size_t>(pos)]);
}

// Neither saves nor rebuilds the rows; EquipInSlot does both once the new weapon is in place.
void WeaponCtrl::RemoveTalent(int talentId) {
    auto& list = weaponData_->UpWeaponTalentList;
    list.erase(std::remove(list.begin(), list.end(), talentId), list.end());
    // A titan entry of the weapon that was bought stays; only an unbought one goes with the weapon.
    if (const TaiTanTalentData* entry = titan_.GetTalentItemData(kWeaponTalentType, talentId); entry && entry->Level <= 0)
        titan_.RemoveTalentItemData(kWeaponTalentType, talentId);
}

// Gives access to the entry in the record itself, so a change made through it lasts only after a
// save, for instance with SyncWeaponTalent. The pointer should not be kept across a call that may
// sort the list, such as CanUpdate.
WeaponItemData* WeaponCtrl::GetWeaponDataById(int id) { return const_cast<WeaponItemData*>(FindWeapon(id)); }

const WeaponItemData* WeaponCtrl::FindWeapon(int id) const {
    if (!weaponData_) return nullptr;
    for (const WeaponItemData& w : weaponData_->weaponTalentList)
        if (w.Id == id) return &w;
    return nullptr;
}

// The argument must be the entry in the record, not a copy: the level is raised on the object
// passed in, while the save writes the record.
bool WeaponCtrl::UpgradeTalentItems(WeaponItemData& talentData) {
    const DataTable_Equip* row = EquipRow(talentData.Id);
    int pieces = 0, coins = 0;
    if (!row || !talentData.isUnLock || !NextLevelCost(talentData, pieces, coins)) return false;
    auto& bag = context_.bag;
    if (bag.GetItemCount(row->CardItem()) < pieces || bag.GetItemCount(ItemIds::Coins) < coins) return false;
    // The callback applies the level when given true and takes it back when given false, so it has
    // to undo exactly what it did.
    if (!PayForChange(bag, {ItemData(row->CardItem(), pieces), ItemData(ItemIds::Coins, coins)}, *weaponData_,
                      [&talentData](bool buy) { talentData.level += buy ? 1 : -1; }))
        return false;
    if (Game::Sound) SoundManager::PlaySound(*Game::Sound, kLevelUpSound);
    quests_.AddProcess(QuestType::UpGradeWeaponTime, 1, false, {}, true);
    // Level and payment are written together. Saved apart, an interruption between the two could
    // keep one without the other.
    SaveAtOnce({weaponData_, context_.saves.GetData<PlayerItemData>()});
    RefreshRedDot();
    context_.events.Fire(this, OnWeaponTalentChanged::Create());
    return true;
}

std::vector<std::pair<int, PropLevelData>> WeaponCtrl::GetPropLevelData(const WeaponItemData& weapon) const {
    std::vector<std::pair<int, PropLevelData>> lines;
    const DataTable_Equip* row = EquipRow(weapon.Id);
    // A weapon without an Equip row is folded into the case of a missing rule, so one test covers
    // both.
    auto rule = row ? levelEquipDic_.find(row->LevelUpRule()) : levelEquipDic_.end();
    if (rule == levelEquipDic_.end()) return lines;
    const WeaponLevelData& levels = rule->second;
    for (int place = 0; place < 5; ++place) {
        const int prop = PropertyColumn(*row, place);
        if (prop == -1 || std::any_of(lines.begin(), lines.end(), [prop](const auto& line) { return line.first == prop; }))
            continue;
        // The current value is the base plus the gains of all rows up to the weapon's level. With
        // base 10 and gains 2, 3 and 4 for levels 1 to 3, a weapon at level 2 shows 15 and an
        // extra value of 4.
        PropLevelData data{PropertyBase(*row, place), 0.0f};
        for (const auto& [level, levelRow] : levels.levelUpDic)
            if (level <= weapon.level) data.currentValue += PropertyColumn(*levelRow, place);
        if (weapon.level < levels.maxLevel)
            if (auto next = levels.levelUpDic.find(weapon.level + 1); next != levels.levelUpDic.end())
                data.extraValue = PropertyColumn(*next->second, place);
        lines.emplace_back(prop, data);
    }
    return lines;
}

// A weapon without an Equip row or a cost row also gives 0, so 0 alone does not mean that the
// level can be bought.
int WeaponCtrl::MissingLevelItem(const WeaponItemData& weapon) const {
    const DataTable_Equip* row = EquipRow(weapon.Id);
    int pieces = 0, coins = 0;
    if (!row || !NextLevelCost(weapon, pieces, coins)) return 0;
    if (context_.bag.GetItemCount(row->CardItem()) < pieces) return row->CardItem();
    if (context_.bag.GetItemCount(ItemIds::Coins) < coins) return ItemIds::Coins;
    return 0;
}

void WeaponCtrl::SyncWeaponTalent() { Save(); }

void WeaponCtrl::Save() {
    if (weaponData_) weaponData_->Save();
}

// Locked weapons do not count, even when their entry starts above level 0. The total drives both
// the bonuses and the unlock levels of the talent rows.
int WeaponCtrl::GetTotalLevel() const {
    int total = 0;
    if (weaponData_)
        for (const WeaponItemData& w : weaponData_->weaponTalentList)
            if (w.isUnLock) total += w.level;
    return total;
}

const std::vector<int>& WeaponCtrl::GetUpWeaponTalentList() const {
    // A static empty list lets the method return a reference before the record is bound.
    static const std::vector<int> none;
    return weaponData_ ? weaponData_->UpWeaponTalentList : none;
}

// Returns copies in the order of the weapon list, not of the slots. Use GetUpWeaponTalentList
// where the slot order matters.
std::vector<WeaponItemData> WeaponCtrl::GetUpWeaponTalent() const {
    std::vector<WeaponItemData> equipped;
    if (!weaponData_) return equipped;
    for (const WeaponItemData& w : weaponData_->weaponTalentList)
        if (IsEquipped(w.Id)) equipped.push_back(w);
    return equipped;
}

std::vector<WeaponItemData> WeaponCtrl::GetVyxUpWeaponTalent() const {
    std::vector<WeaponItemData> result;
    // The id field of each result carries the skill group, and the unlock flag is a fixed false
    // with no meaning here.
    for (const WeaponItemData& w : GetUpWeaponTalent())
        if (const DataTable_Equip* row = EquipRow(w.Id)) result.push_back({row->SkillGroup(), w.level, false});
    return result;
}

// Follows the slot order, but an id without an Equip row is left out, so an index here need not
// match the slot number.
std::vector<int> WeaponCtrl::GetUpWeaponList() const {
    std::vector<int> groups;
    for (int id : GetUpWeaponTalentList())
        if (const DataTable_Equip* row = EquipRow(id)) groups.push_back(row->SkillGroup());
    return groups;
}

std::vector<int> WeaponCtrl::GetUpWeaponGunGroupList() const {
    std::vector<int> types;
    for (int id : GetUpWeaponTalentList())
        if (const DataTable_Equip* row = EquipRow(id)) types.push_back(row->WeaponType());
    return types;
}

// Unlike GetPropLevelData, a property that fills two places gives two entries here.
std::vector<WeaponPropData> WeaponCtrl::PropsOf(const DataTable_Equip& row) const {
    std::vector<WeaponPropData> props;
    for (int place = 0; place < 5; ++place) {
        const int prop = PropertyColumn(row, place);
        if (prop == -1) continue;
        props.push_back({prop, PropertyBase(row, place) + GetPropDataByLevel(row.Id(), place)});
    }
    return props;
}

// Covers every shown normal weapon, equipped or not, and the mutation weapon of its type, keyed by
// skill group. When two weapons share a skill group, the first one entered keeps it.
std::map<int, std::vector<WeaponPropData>> WeaponCtrl::GetUpWeaponPropData() const {
    std::map<int, std::vector<WeaponPropData>> result;
    for (int id : allWeaponList_) {
        const DataTable_Equip* row = EquipRow(id);
        if (!row) continue;
        result.try_emplace(row->SkillGroup(), PropsOf(*row));
        if (auto mutation = aoyiDic_.find(row->WeaponType()); mutation != aoyiDic_.end())
            if (const DataTable_Equip* m = EquipRow(mutation->second)) result.try_emplace(m->SkillGroup(), PropsOf(*m));
    }
    return result;
}

// Gives only the sum of the level gains, to which PropsOf adds the base value. The sum uses the
// weapon's own level rule even when the level is borrowed from another weapon.
float WeaponCtrl::GetPropDataByLevel(int id, int place) const {
    const DataTable_Equip* row = EquipRow(id);
    if (!row) return 0.0f;
    int level = 0;
    if (const WeaponItemData* w = FindWeapon(id)) {
        level = w->level;
    } else if (row->IsMutation() == kMutation) {
        // A mutation weapon takes the level of the normal weapon of its type.
        if (auto normal = nomalDic_.find(row->WeaponType()); normal != nomalDic_.end())
            if (const WeaponItemData* n = FindWeapon(normal->second)) level = n->level;
    } else {
        // A weapon that is neither in the record nor a mutation has no level to read.
        return 0.0f;
    }
    auto rule = levelEquipDic_.find(row->LevelUpRule());
    if (rule == levelEquipDic_.end()) return 0.0f;
    float sum = 0.0f;
    for (const auto& [rowLevel, levelRow] : rule->second.levelUpDic)
        if (rowLevel <= level) sum += PropertyColumn(*levelRow, place);
    return sum;
}

// The row id is a total level, and each level reached adds its row's value in thousandths. With
// values 10, 20 and 30 for totals 1 to 3, a total of 5 gives 60 plus twice the last 30, so 120,
// returned as 0.12.
float WeaponCtrl::TotalLevelBonus(bool attack) const {
    const auto* sums = context_.tables.GetDataTable<DataTable_EquipLevelSum>();
    if (!sums) return 0.0f;
    const int total = GetTotalLevel();
    int64_t sum = 0;
    const DataTable_EquipLevelSum* last = nullptr;
    for (const DataTable_EquipLevelSum& row : sums->GetAllDataRows()) {
        if (row.Id() <= total) sum += attack ? row.ATKParam() : row.Param();
        // The highest id is found by comparison, so the table need not be sorted.
        if (!last || row.Id() > last->Id()) last = &row;
    }
    // Multiplied in 64 bits, so a large total cannot overflow an int before it is added.
    if (last && total > last->Id()) sum += int64_t{total - last->Id()} * (attack ? last->ATKParam() : last->Param());
    return static_cast<float>(sum) / 1000.0f;
}

// Looks at the level alone, so a locked weapon whose entry is above level 0 counts towards the
// six.
bool WeaponCtrl::CheckIsCanLockTailent() const {
    if (!weaponData_) return false;
    return std::count_if(weaponData_->weaponTalentList.begin(), weaponData_->weaponTalentList.end(),
                         [](const WeaponItemData& w) { return w.level > 0; }) >= 6;
}

// Each entry is a ratio and the level it starts at, separated by a bar. The last entry reached
// wins, not the highest, so the list has to be in ascending level order: with "1.5|1" and "2|10",
// level 5 gives 1.5 and level 12 gives 2. The result is 0 when no entry is reached.
float WeaponCtrl::GetRadio(const std::vector<std::string>& powerParam, int level) {
    float ratio = 0.0f;
    for (const std::string& entry : powerParam) {
        const size_t sep = entry.find('|');
        if (sep == std::string::npos) continue;
        try {
            const float value = std::stof(entry.substr(0, sep));
            if (std::stoi(entry.substr(sep + 1)) <= level) ratio = value;
        } catch (const std::exception&) {
            Engine::Log::WarningF("Power parameter '{}' is not a ratio and a level", entry);
        }
    }
    return ratio;
}

int WeaponCtrl::GetTalentPower(const WeaponItemData& data) const {
    const DataTable_ThirdTalent* row = TalentRowOf(data.Id);
    if (!row) return 0;
    // Rounded up after the base is added: ratio 1.5 at level 3 with base 100 is 104.5 and gives
    // 105.
    return static_cast<int>(std::ceil(GetRadio(row->PowerParam(), data.level) * static_cast<float>(data.level) +
                                      static_cast<float>(row->PowerBase())));
}

std::vector<WeaponItemData> WeaponCtrl::GetCanUnLockData() const {
    std::vector<WeaponItemData> result;
    if (!weaponData_) return result;
    const int total = GetTotalLevel();
    for (const WeaponItemData& w : weaponData_->weaponTalentList) {
        // This tests the talent row rather than the unlock flag, so an unlocked weapon still at
        // level 0 is a candidate too.
        if (IsTalentUnlocked(w)) continue;
        const DataTable_ThirdTalent* row = TalentRowOf(w.Id);
        if (row && row->UnlockLevel() <= total) result.push_back({w.Id, 0, false});
    }
    return result;
}

const DataTable_ThirdTalent* WeaponCtrl::TalentRowOf(int weaponId) const {
    const DataTable_Equip* equip = EquipRow(weaponId);
    const auto* talents = context_.tables.GetDataTable<DataTable_ThirdTalent>();
    if (!equip || !talents) return nullptr;
    for (const DataTable_ThirdTalent& row : talents->GetAllDataRows())
        if (row.TalentType() == kWeaponTalentRow && row.SkillGroupId() == equip->SkillGroup()) return &row;
    return nullptr;
}

bool WeaponCtrl::TalentStepCost(const WeaponItemData& weapon, ItemData& cost) const {
    const DataTable_ThirdTalent* row = TalentRowOf(weapon.Id);
    if (!row) return false;
    const bool unlocked = IsTalentUnlocked(weapon);
    if (unlocked && weapon.level >= row->MaxLevel()) return false;
    // A weapon at level 3 pays entry 3. The cast cannot meet a negative level, because an unlocked
    // talent row is above level 0.
    const size_t entry = unlocked ? static_cast<size_t>(weapon.level) : 0;
    const auto& types = row->LevelUpCostType();
    const auto& counts = row->LevelUpCostNum();
    // Cost lists that end before the top level also end the upgrades, which UpgradeTalentRow then
    // reports as AtMax.
    if (entry >= types.size() || entry >= counts.size()) return false;
    cost = ItemData(types[entry], counts[entry]);
    return true;
}

// Works on the entry passed in, which must be the one in the record. Every early return leaves bag
// and weapon as they were, and the step still carries the cost once it is known, so the caller can
// show it.
TalentStep WeaponCtrl::UpgradeTalentRow(WeaponItemData& weapon) {
    const DataTable_ThirdTalent* row = TalentRowOf(weapon.Id);
    if (!row || !weaponData_) return {};
    TalentStep step{TalentStepResult::AtMax, {}};
    if (!TalentStepCost(weapon, step.cost)) return step;
    const bool unlocking = !IsTalentUnlocked(weapon);
    if (unlocking && GetTotalLevel() < row->UnlockLevel()) return {TalentStepResult::NotReached, step.cost};
    auto& bag = context_.bag;
    // A full copy is kept because an unlock changes the flag and perhaps the level, which a simple
    // decrement could not restore.
    const WeaponItemData before = weapon;
    // At least one of the item must be held, even if the table gives a count of 0.
    if (bag.GetItemCount(step.cost.ItemID) < std::max(1, step.cost.Count) ||
        !PayForChange(bag, {step.cost}, *weaponData_, [&weapon, before, unlocking](bool buy) {
            if (!buy) weapon = before;
            else if (unlocking) weapon = {before.Id, std::max(before.level, 1), true};
            else ++weapon.level;
        }))
        return {TalentStepResult::Short, step.cost};
    if (Game::Sound) SoundManager::PlaySound(*Game::Sound, kLevelUpSound);
    quests_.AddProcess(QuestType::UpGradeWeaponTime, 1, false, {}, true);
    if (unlocking) {
        quests_.AddProcess(QuestType::UnLockWeaponNumber, 1, false, {}, true);
        // Added directly rather than through AddTalent, which would save the weapon record on its
        // own before the joint save with the payment below.
        if (weaponData_->UpWeaponTalentList.size() <= 4 && !IsEquipped(weapon.Id)) weaponData_->UpWeaponTalentList.push_back(weapon.Id);
    }
    RefreshShowWeaponData();
    SaveAtOnce({weaponData_, context_.saves.GetData<PlayerItemData>()});
    RefreshRedDot();
    context_.events.Fire(this, OnWeaponTalentChanged::Create());
    // Worked out from local values, since the badge refresh may have sorted the list under the
    // weapon reference. An unlock is reported as such even when it was paid with the breakthrough
    // item.
    step.result = unlocking                                  ? TalentStepResult::Unlocked
                  : step.cost.ItemID == kBreakthroughItem ? TalentStepResult::BrokeThrough
                                                          : TalentStepResult::Upgraded;
    return step;
}

} // namespace Kestrune
