/*
 * Manages the player's equipment: owned pieces, their levels, what is worn, and the attribute and
 * mastery numbers shown for them. The saved record holds the pieces by id, while DealData builds
 * two views of pointers into it, one grouped by type and one laid out in display rows. Type 0
 * pieces are base cards, and the base card whose id equals a type number from 1 to 4 backs that
 * type. InitData must run first to fill the lookups, and adding a piece to the record calls for
 * DealData again. Changes end in a save and an equipment event, some also in quest progress and a
 * badge refresh.
 */
#include "meta/controllers/weapons/EquipCtrl.h"

#include <algorithm>

#include "app/utility/LocalizationExtension.h"
#include "common/utility/DataTableRow.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/PlayerItemData.h"
#include "data/tables/DataTable_EquipMaster.h"
#include "data/tables/DataTable_EquipSubAttr.h"
#include "data/tables/DataTable_Equipment.h"
#include "data/tables/DataTable_EquipmentLevel.h"
#include "meta/controllers/SaveAtOnce.h"
#include "meta/controllers/quests/MissionQuestCtrl.h"
#include "meta/controllers/reddot/RedDotManger.h"
#include "platform/engine/Log.h"
#include "platform/framework/event/EventComponent.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

EquipCtrl::EquipCtrl(const MetaContext& context, MissionQuestCtrl& quests)
    : context_(context), quests_(quests), record_(context.saves.GetData<PlayerEquipData>()) {}

const DataTable_Equipment* EquipCtrl::Row(int equipId) const {
    return Tools::GetDataTableRow<DataTable_Equipment>(&context_.tables, equipId);
}

// Only builds the value; storing it is up to the caller. The starting level comes from the row
// that StartLevel points to, or is 1 if that row is missing.
Kestrune::EquipData EquipCtrl::NewEquip(const DataTable_Equipment& row) const {
    Kestrune::EquipData data;
    data.EquipId = row.Id();
    const auto* start = Tools::GetDataTableRow<DataTable_EquipmentLevel>(&context_.tables, row.StartLevel());
    data.EquipLevel = start ? start->Level() : 1;
    data.mEquipType = row.Type();
    data.isNew = true;
    return data;
}

// Meant to run once per controller, because the master rows are appended to their lists and a
// second run would add them again.
void EquipCtrl::InitData() {
    const auto* table = context_.tables.GetDataTable<DataTable_Equipment>();
    // Only an empty record is seeded, with the base cards and the pieces that need no activating
    // item. Pieces already stored are left as they are.
    if (record_->equipList.empty() && table)
        for (const DataTable_Equipment& row : table->GetAllDataRows())
            if (row.Type() == 0 || row.ActiveItem() == 0) record_->equipList.emplace(row.Id(), NewEquip(row));
    // The first row wins if two pieces share a card id, as try_emplace keeps the existing entry.
    if (table)
        for (const DataTable_Equipment& row : table->GetAllDataRows()) cardEquipDic_.try_emplace(row.CardId(), row.Id());
    if (const auto* masters = context_.tables.GetDataTable<DataTable_EquipMaster>())
        for (const DataTable_EquipMaster& row : masters->GetAllDataRows()) equipMasterDic_[row.Type()].push_back(&row);
    // Runs after the seeding, so the views include the pieces just added.
    DealData();
    context_.redDots.GetOrNew(RedDotType::EquipNew).Register([this] { return CheckIsNew(); },
                                                             [this] { return CheckIsUnLock(); });
    RefreshRedDot();
}

// Rebuilds both views from the record. They hold pointers to the stored pieces, not copies, so a
// changed level or HasActive shows through without a rebuild, while a newly inserted piece does
// not appear until this runs.
void EquipCtrl::DealData() {
    equipDic_.clear();
    // Creates an entry for every type up front, so a type without pieces has an empty list rather
    // than none.
    for (int type = 0; type <= 4; ++type) equipDic_[type];
    for (auto& [id, piece] : record_->equipList) {
        const auto* row = Row(id);
        // Pieces whose row is missing or whose type lies outside 0 to 4 stay in the record but
        // appear in neither view.
        if (row && row->Type() >= 0 && row->Type() <= 4) equipDic_[row->Type()].push_back(&piece);
    }
    showItems_.clear();
    for (int type = 1; type <= 4; ++type) {
        // Each type starts with a tab entry that carries no pieces, followed by its rows.
        showItems_.push_back({true, type, {}});
        const auto& pieces = equipDic_[type];
        // Cuts the list into rows of kPiecesPerRow, with std::min keeping the last one inside the
        // list: if a row held 4, 9 pieces would give rows of 4, 4 and 1.
        for (size_t i = 0; i < pieces.size(); i += kPiecesPerRow)
            showItems_.push_back({false, type, std::vector<Kestrune::EquipData*>(
                                                   pieces.begin() + static_cast<long>(i),
                                                   pieces.begin() + static_cast<long>(std::min(pieces.size(), i + kPiecesPerRow)))});
    }
}

// A type's tab and rows are shown together or not at all, depending on whether its base card is
// active.
std::vector<EquipShowItem> EquipCtrl::GetShowEquipData() const {
    std::vector<EquipShowItem> shown;
    for (const EquipShowItem& item : showItems_) {
        const Kestrune::EquipData* base = GetBaseCard(item.equipType);
        if (base && base->HasActive) shown.push_back(item);
    }
    return shown;
}

// The pointer leads into the saved record, so changes made through it are part of the next save;
// null means the player has no such entry.
Kestrune::EquipData* EquipCtrl::Piece(int equipId) const {
    auto it = record_->equipList.find(equipId);
    return it == record_->equipList.end() ? nullptr : &it->second;
}

// Searches type 0 pieces only, so the id of a piece of another type gives null even if the player
// owns it.
Kestrune::EquipData* EquipCtrl::GetBaseCard(int id) const {
    auto it = equipDic_.find(0);
    if (it == equipDic_.end()) return nullptr;
    for (Kestrune::EquipData* piece : it->second)
        if (piece->EquipId == id) return piece;
    return nullptr;
}

// Inactive pieces do not count: active pieces at levels 5 and 3 beside an inactive one at level 1
// total 8.
int EquipCtrl::GetTotalLevel(int type) const {
    int total = 0;
    if (auto it = equipDic_.find(type); it != equipDic_.end())
        for (const Kestrune::EquipData* piece : it->second)
            if (piece->HasActive) total += piece->EquipLevel;
    return total;
}

const DataTable_EquipmentLevel* EquipCtrl::CostRow(const Kestrune::EquipData& data) const {
    const auto* row = Row(data.EquipId);
    if (!row || CheckIsMaxLevel(data)) return nullptr;
    // Level rows of a piece are expected to have consecutive ids: with StartLevel 101, a piece at
    // level 3 pays the price in row 103 to reach level 4.
    return Tools::GetDataTableRow<DataTable_EquipmentLevel>(&context_.tables, row->StartLevel() + data.EquipLevel - 1);
}

// Missing table data counts as the maximum, so a piece without an equipment row or an end row
// cannot be upgraded.
bool EquipCtrl::CheckIsMaxLevel(const Kestrune::EquipData& data) const {
    const auto* row = Row(data.EquipId);
    if (!row) return true;
    const auto* end = Tools::GetDataTableRow<DataTable_EquipmentLevel>(&context_.tables, row->EndLevel());
    return !end || data.EquipLevel >= end->Level();
}

// Needs both the piece's own cards and coins; at the maximum level there is no cost row and the
// answer is false.
bool EquipCtrl::CheckCanUpGrade(const Kestrune::EquipData& data) const {
    const auto* cost = CostRow(data);
    const auto* row = Row(data.EquipId);
    return cost && row && context_.bag.GetItemCount(row->CardId()) >= cost->Cost() &&
           context_.bag.GetItemCount(ItemIds::Coins) >= cost->CostCoin();
}

bool EquipCtrl::UpgradeEquip(int equipId) {
    auto it = record_->equipList.find(equipId);
    if (it == record_->equipList.end() || !it->second.HasActive) {
        Engine::Log::ErrorF("装备{0}尚未激活", equipId);
        return false;
    }
    Kestrune::EquipData& piece = it->second;
    if (!CheckCanUpGrade(piece)) return false;
    // Read before paying, because CostRow goes by the current level: after the upgrade it would
    // give the next step's price, or null at the maximum, and the amounts traced below would be
    // wrong.
    const auto* cost = CostRow(piece);
    const int card = Row(equipId)->CardId();
    auto& bag = context_.bag;
    // Cards and coins are paid in one call, and the callback can take the level back when it is
    // passed false.
    if (!PayForChange(bag, {ItemData(card, cost->Cost()), ItemData(ItemIds::Coins, cost->CostCoin())}, *record_,
                      [&piece](bool buy) { piece.EquipLevel += buy ? 1 : -1; }))
        return false;
    // Has to follow the level change, as the quests receive totals computed from the pieces.
    CheckTotalEquipLevel();
    // The piece's level and the spent items belong to different records and are saved together, so
    // that one is not stored without the other.
    SaveAtOnce({record_, context_.saves.GetData<PlayerItemData>()});
    using Plovy::Analytics::ItemCostPath, Plovy::Analytics::VyxUtils;
    VyxUtils::TraceItemCost(card, cost->Cost(), ItemCostPath::EquipUpLevel);
    VyxUtils::TraceItemCost(ItemIds::Coins, cost->CostCoin(), ItemCostPath::EquipUpLevel);
    context_.events.FireNow(this, OnEquipDataChangedEventArgs::Create());
    return true;
}

void EquipCtrl::SetEquipped(const Kestrune::EquipData& data) {
    // One slot per type: the new id replaces the piece worn before.
    record_->equipDic[data.mEquipType] = data.EquipId;
    context_.events.FireNow(this, OnEquipDataChangedEventArgs::Create());
    record_->Save();
}

const std::vector<const DataTable_EquipMaster*>& EquipCtrl::GetEquipMasterList(int type) const {
    // A shared empty list lets the method return a reference for an unknown type too.
    static const std::vector<const DataTable_EquipMaster*> none;
    auto it = equipMasterDic_.find(type);
    return it == equipMasterDic_.end() ? none : it->second;
}

// Turns received card items into equipment. The first card of a piece adds or activates it and
// advances the unlock quests; later cards only raise the running count, save and notify.
void EquipCtrl::AddEquipDataByCard(int cardId, int count) {
    auto mapped = cardEquipDic_.find(cardId);
    if (mapped == cardEquipDic_.end()) {
        Engine::Log::WarningF("Card item {} belongs to no equipment", cardId);
        return;
    }
    const auto* row = Row(mapped->second);
    if (!row) return;
    auto piece = record_->equipList.find(row->Id());
    if (piece == record_->equipList.end() || !piece->second.HasActive) {
        if (piece == record_->equipList.end()) {
            record_->equipList.emplace(row->Id(), NewEquip(*row));
            // The type lists must contain the new piece before CheckTotalEquipLevel sums them
            // below.
            DealData();
        } else {
            piece->second.HasActive = true;
        }
        // Base cards do not count towards the total and per-type unlock quests.
        if (row->Type() != 0) {
            quests_.AddProcess(QuestType::UnLockEquipTotalNum, 1, false, {}, true);
            quests_.AddProcess(QuestType::UnLockTypeEquipNum, 1, false, {row->Type()}, true);
        }
        quests_.AddProcess(QuestType::UnLockQualityEquipNum, count, false, {row->Quality()}, true);
        CheckTotalEquipLevel();
    }
    // This running count is also what the module unlock condition of type 4 compares against.
    record_->count += count;
    record_->Save();
    Changed();
}

void EquipCtrl::Changed() {
    context_.events.FireNow(this, OnEquipDataChangedEventArgs::Create());
    RefreshRedDot();
}

// Passes the whole level total of each type rather than a step, so repeating the call with
// unchanged levels reports the same numbers.
void EquipCtrl::CheckTotalEquipLevel() {
    for (int type = 1; type <= 4; ++type)
        quests_.AddProcess(QuestType::LianXieLevel, GetTotalLevel(type), true, {type}, true);
}

// Gives -1 when nothing has been put on for that type.
int EquipCtrl::GetEquipOnPlayerByType(int type) const {
    auto it = record_->equipDic.find(type);
    return it == record_->equipDic.end() ? -1 : it->second;
}

bool EquipCtrl::CheckIsNew() const {
    return std::any_of(record_->equipList.begin(), record_->equipList.end(), [](const auto& e) { return e.second.isNew; });
}

void EquipCtrl::RefreshRedDot() { context_.redDots.Refresh(RedDotType::EquipNew); }

// Meant for base cards; other types, unknown pieces and levels below 1 give two zeros. Level 1
// reads the first list entry, and a level beyond the end of a list gives 0 for that value.
std::pair<float, float> EquipCtrl::GetAttrSubValues(const Kestrune::EquipData& data) const {
    const auto* row = Row(data.EquipId);
    if (!row || row->Type() != 0 || data.EquipLevel < 1) return {0.0f, 0.0f};
    auto at = [&](const std::vector<float>& values) {
        const size_t i = static_cast<size_t>(data.EquipLevel - 1);
        return i < values.size() ? values[i] : 0.0f;
    };
    return {at(row->Main1LevelPercent()), at(row->Main2LevelPercent())};
}

std::vector<MainEquipAttrData> EquipCtrl::GetAttrValue(const Kestrune::EquipData& data) const {
    std::vector<MainEquipAttrData> lines;
    const auto* row = Row(data.EquipId);
    if (!row || data.EquipLevel < 1) return lines;
    const size_t level = static_cast<size_t>(data.EquipLevel - 1);
    std::pair<float, float> sub{0.0f, 0.0f};
    // The percentages come from the type's base card at its own level, not from this piece.
    // Without a base card in the record they stay 0.
    if (row->Type() != 0)
        if (const Kestrune::EquipData* base = GetBaseCard(row->Type())) sub = GetAttrSubValues(*base);
    // An attribute id of -1 means the slot is unused, so a piece can give zero, one or two lines.
    if (row->MainAttr1() != -1)
        lines.push_back({row->MainAttr1(), level < row->MainAttr1LevelValue().size() ? row->MainAttr1LevelValue()[level] : 0.0f,
                         sub.first, 0.0f});
    if (row->MainAttr2() != -1)
        lines.push_back({row->MainAttr2(), level < row->MainAttr2LevelValue().size() ? row->MainAttr2LevelValue()[level] : 0.0f,
                         sub.second, 0.0f});
    return lines;
}

// Returns a copy, so editing it does not change the record. A known card whose piece is not stored
// yet gives a fresh starting piece that is not added anywhere; an unknown card gives a default
// one.
Kestrune::EquipData EquipCtrl::GetEquipDataByCard(int cardId) const {
    auto mapped = cardEquipDic_.find(cardId);
    if (mapped == cardEquipDic_.end()) return {};
    if (auto piece = record_->equipList.find(mapped->second); piece != record_->equipList.end()) return piece->second;
    const auto* row = Row(mapped->second);
    return row ? NewEquip(*row) : Kestrune::EquipData{};
}

// Returns the type 0 list as it is, without filtering on HasActive, and by reference, so a later
// DealData changes what the caller sees.
const std::vector<Kestrune::EquipData*>& EquipCtrl::GetHasActiveBaseCard() const {
    static const std::vector<Kestrune::EquipData*> none;
    auto it = equipDic_.find(0);
    return it == equipDic_.end() ? none : it->second;
}

// Swaps the pointer shown for the piece with the same id. The row keeps the caller's pointer, so
// that object must stay alive until the next DealData.
void EquipCtrl::RefreshShowItemData(Kestrune::EquipData* data) {
    if (!data) return;
    for (EquipShowItem& item : showItems_) {
        if (item.isTab || item.equipType != data->mEquipType) continue;
        for (Kestrune::EquipData*& piece : item.equips)
            if (piece->EquipId == data->EquipId) {
                piece = data;
                return;
            }
    }
}

// Writes the result into data as well as returning it. Each matching row overwrites the one
// before, so the last match in table order counts, and without a match masterValue keeps its
// incoming value. A base value of 200 with a TargetValue of 15 gives 30.
float EquipCtrl::GetMasterValueByEquipType(int type, MainEquipAttrData& data) const {
    const int total = GetTotalLevel(type);
    for (const DataTable_EquipMaster* row : GetEquipMasterList(type))
        if (row->Level() < total) data.masterValue = data.baseValue * static_cast<float>(row->TargetValue()) / 100.0f;
    return data.masterValue;
}

std::vector<const DataTable_EquipMaster*> EquipCtrl::GetAllEquipMasterData() const {
    std::vector<const DataTable_EquipMaster*> reached;
    if (const auto* masters = context_.tables.GetDataTable<DataTable_EquipMaster>())
        for (const DataTable_EquipMaster& row : masters->GetAllDataRows())
            if (row.Level() <= GetTotalLevel(row.Type())) reached.push_back(&row);
    return reached;
}

std::vector<const DataTable_EquipMaster*> EquipCtrl::GetEquipMasterDataByType(int type) const {
    std::vector<const DataTable_EquipMaster*> reached;
    for (const DataTable_EquipMaster* row : GetEquipMasterList(type))
        if (row->Level() <= GetTotalLevel(type)) reached.push_back(row);
    return reached;
}

// The text ids run in step with the type number, so the types from Pet to Food must keep the order
// of their texts. Types outside that range give an empty string.
std::string EquipCtrl::GetEuqipMasterTitle(int type) {
    if (type < static_cast<int>(EquipType::Pet) || type > static_cast<int>(EquipType::Food)) return "";
    return LocalizationExtension::GetInfoById(39523 + type);
}

std::vector<const DataTable_EquipSubAttr*> EquipCtrl::GetSubAttr(const Kestrune::EquipData& data) const {
    std::vector<const DataTable_EquipSubAttr*> attrs;
    // Ids without a table row are dropped, so the result can be shorter than the piece's SubAttr
    // list and its positions need not match.
    if (const auto* row = Row(data.EquipId))
        for (int id : row->SubAttr())
            if (const auto* attr = Tools::GetDataTableRow<DataTable_EquipSubAttr>(&context_.tables, id)) attrs.push_back(attr);
    return attrs;
}

// Here the level percentages are the base values themselves. Both lines are produced for any known
// piece of level 1 or higher, with 0 where a list is shorter than the level.
std::vector<MainEquipAttrData> EquipCtrl::GetBaseAttrValue(const Kestrune::EquipData& data) const {
    std::vector<MainEquipAttrData> lines;
    const auto* row = Row(data.EquipId);
    if (!row || data.EquipLevel < 1) return lines;
    const size_t level = static_cast<size_t>(data.EquipLevel - 1);
    auto at = [level](const std::vector<float>& values) { return level < values.size() ? values[level] : 0.0f; };
    lines.push_back({row->MainAttr1(), at(row->Main1LevelPercent()), 0.0f, 0.0f});
    lines.push_back({row->MainAttr2(), at(row->Main2LevelPercent()), 0.0f, 0.0f});
    return lines;
}

} // namespace Kestrune
