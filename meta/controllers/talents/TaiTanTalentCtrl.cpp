/*
 * Holds the titan talent levels in a saved record grouped by talent type, sells levels, drives the
 * Talent badge and answers effect queries. InitData must run first, because it binds the record
 * that the entry methods use without a check. A purchase finds or creates the entry, pays while
 * raising the level, then fires the change event, counts the quest and saves the record together
 * with the player's items. Queries walk the stored entries through ForEachEffect, which picks the
 * table value for each entry's level.
 */
#include "meta/controllers/talents/TaiTanTalentCtrl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/events/MetaEvents.h"
#include "common/utility/DataTableRow.h"
#include "data/items/ItemRows.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/PlayerItemData.h"
#include "data/tables/DataTable_ThirdTalent.h"
#include "meta/controllers/SaveAtOnce.h"
#include "meta/controllers/quests/MissionQuestCtrl.h"
#include "meta/controllers/reddot/RedDotManger.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {
namespace {

using Framework::EventHandler;

// These values are both the TalentType of a row and the key of its list in skillOnDic.
constexpr int kMainChain = 1;
constexpr int kExtension = 4;

// "id_level" of a prerequisite; false when the text is not one.
bool ParsePreTalent(const std::string& text, int& id, int& level) {
    const size_t sep = text.find('_');
    if (sep == std::string::npos) return false;
    // "12_3" gives id 12 and level 3. A part that is not a number, or does not fit an int, makes
    // std::stoi throw, and the text is rejected.
    try {
        id = std::stoi(text.substr(0, sep));
        level = std::stoi(text.substr(sep + 1));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

} // namespace

TaiTanTalentCtrl::TaiTanTalentCtrl(const MetaContext& context, MissionQuestCtrl& quests)
    : context_(context), quests_(quests) {}

TaiTanTalentCtrl::~TaiTanTalentCtrl() {
    // The flag is set at the end of InitData, so an object that was never initialized has no
    // handler to remove. The binding must name the same method and object as the subscription.
    if (subscribed_)
        context_.events.SafeUnsubscribe(OnTaiTanDataChangedEventArgs::EventId(),
                                        EventHandler::Bind<&TaiTanTalentCtrl::SaveDate>(this));
}

void TaiTanTalentCtrl::InitData() {
    talentData_ = context_.saves.GetData<TaiTanTalentPageData>();
    talentData_->Save();
    context_.redDots.GetOrNew(RedDotType::Talent).Register([this] { return CheckIsNew(); },
                                                           [this] { return CheckIsUnLock(); });
    context_.redDots.Refresh(RedDotType::Talent);
    context_.events.SafeSubscribe(OnTaiTanDataChangedEventArgs::EventId(),
                                  EventHandler::Bind<&TaiTanTalentCtrl::SaveDate>(this));
    subscribed_ = true;
}

void TaiTanTalentCtrl::SaveDate(const void*, Framework::GameEventArgs&) {
    if (talentData_) talentData_->Save();
}

bool TaiTanTalentCtrl::CheckIsNew() {
    const auto* table = context_.tables.GetDataTable<DataTable_ThirdTalent>();
    if (!table || !talentData_) return false;
    auto affordable = [this](const DataTable_ThirdTalent& row, int level) {
        // A price of 0 or more also proves that the cost type list is not empty, which the [0]
        // access depends on.
        const int price = LevelPrice(row, level);
        return price >= 0 && context_.bag.GetItemCount(row.LevelUpCostType()[0]) >= price;
    };
    const int total = GetTalentItemTotalLevel(kMainChain);
    for (const DataTable_ThirdTalent& row : table->GetAllDataRows()) {
        // The unlock level must match the chain's summed levels exactly: at a total of 3, just the
        // rows with UnlockLevel 3 are considered, not those passed earlier.
        if (row.TalentType() != kMainChain || row.UnlockLevel() != total) continue;
        // Asking for the level may add a level-0 entry to the record. This leaves the total
        // computed above unchanged, and nothing is saved here.
        if (affordable(row, GetOrAddTalentItemData(row).Level)) return true;
    }
    for (const DataTable_ThirdTalent& row : table->GetAllDataRows()) {
        if (row.TalentType() != kExtension) continue;
        if (!row.PreTalent().empty()) {
            int preId = 0, preLevel = 0;
            if (!ParsePreTalent(row.PreTalent(), preId, preLevel)) continue;
            // A prerequisite is looked up among the extension talents alone; without an entry
            // there it counts as not met.
            const TaiTanTalentData* pre = GetTalentItemData(kExtension, preId);
            if (!pre || pre->Level < preLevel) continue;
        }
        const int level = GetOrAddTalentItemData(row).Level;
        // Extension talents light the badge for their first level only; later levels can still be
        // bought without it.
        if (level <= 0 && affordable(row, level)) return true;
    }
    return false;
}

int TaiTanTalentCtrl::GetTalentItemTotalLevel(int type) {
    int total = 0;
    // Indexing creates an empty list for a type not seen before, which is why this query is not
    // const.
    for (const TaiTanTalentData& talent : talentData_->skillOnDic[type]) total += talent.Level;
    return total;
}

TaiTanTalentData* TaiTanTalentCtrl::GetTalentItemData(int type, int talentID) {
    auto& list = talentData_->skillOnDic[type];
    auto it = std::find_if(list.begin(), list.end(), [&](const TaiTanTalentData& t) { return t.TalentID == talentID; });
    // The pointer refers into the stored list, so adding to, removing from or replacing the list
    // of that type can invalidate it.
    return it == list.end() ? nullptr : &*it;
}

TaiTanTalentData& TaiTanTalentCtrl::AddTalentItemData(int type, int talentID, int level) {
    return talentData_->skillOnDic[type].emplace_back(TaiTanTalentData{talentID, level});
}

TaiTanTalentData& TaiTanTalentCtrl::GetOrAddTalentItemData(const DataTable_ThirdTalent& row) {
    if (TaiTanTalentData* existing = GetTalentItemData(row.TalentType(), row.Id())) return *existing;
    return AddTalentItemData(row.TalentType(), row.Id(), 0);
}

void TaiTanTalentCtrl::RemoveTalentItemData(int type, int talentID) {
    // Uses find rather than indexing, so removing from an unknown type does not create an empty
    // list. The caller has to save.
    auto it = talentData_->skillOnDic.find(type);
    if (it == talentData_->skillOnDic.end()) return;
    auto& list = it->second;
    auto entry = std::find_if(list.begin(), list.end(), [&](const TaiTanTalentData& t) { return t.TalentID == talentID; });
    if (entry != list.end()) list.erase(entry);
}

void TaiTanTalentCtrl::SyncWeaponTalent(int type, std::vector<TaiTanTalentData> talents) {
    // Replaces the whole list of the type: entries absent from `talents` are dropped, and nothing
    // is saved here.
    talentData_->skillOnDic[type] = std::move(talents);
}

int TaiTanTalentCtrl::TopTalentId(int type) const {
    if (!talentData_) return 0;
    auto it = talentData_->skillOnDic.find(type);
    if (it == talentData_->skillOnDic.end()) return 0;
    int top = 0;
    for (const TaiTanTalentData& talent : it->second)
        if (talent.Level == 1) top = std::max(top, talent.TalentID);
    return top;
}

const DataTable_ThirdTalent* TaiTanTalentCtrl::GetFoureTypeTalentItemByOrdr(int order) const {
    if (const auto* table = context_.tables.GetDataTable<DataTable_ThirdTalent>())
        for (const DataTable_ThirdTalent& row : table->GetAllDataRows())
            if (row.TalentType() == kExtension && row.Oeder() == order) return &row;
    return nullptr;
}

int TaiTanTalentCtrl::GetMinFourTalentOrder() {
    // 1000 means not yet computed. The table is scanned once and the result kept; without a table
    // or an extension row, the value stays 1000 and the next call scans again.
    if (minOrderID_ == 1000)
        if (const auto* table = context_.tables.GetDataTable<DataTable_ThirdTalent>())
            for (const DataTable_ThirdTalent& row : table->GetAllDataRows())
                if (row.TalentType() == kExtension) minOrderID_ = std::min(minOrderID_, row.Oeder());
    return minOrderID_;
}

int TaiTanTalentCtrl::GetMaxFourTalentOrder() {
    // Cached like the minimum, with -1 as the mark for not yet computed.
    if (maXSOrderID_ == -1)
        if (const auto* table = context_.tables.GetDataTable<DataTable_ThirdTalent>())
            for (const DataTable_ThirdTalent& row : table->GetAllDataRows())
                if (row.TalentType() == kExtension) maXSOrderID_ = std::max(maXSOrderID_, row.Oeder());
    return maXSOrderID_;
}

int TaiTanTalentCtrl::LevelPrice(const DataTable_ThirdTalent& row, int level) {
    const auto& prices = row.LevelUpCostNum();
    // Prices are indexed by the current level: with prices 100, 200, 300, going from level 2 to 3
    // costs 300, and level 3 has no further price.
    if (row.LevelUpCostType().empty() || level < 0 || level >= static_cast<int>(prices.size())) return -1;
    return prices[static_cast<size_t>(level)];
}

bool TaiTanTalentCtrl::BuyLevel(int talentId) {
    const auto* row = Tools::GetDataTableRow<DataTable_ThirdTalent>(&context_.tables, talentId);
    if (!row || !talentData_) return false;
    TaiTanTalentData& talent = GetOrAddTalentItemData(*row);
    if (talent.Level >= row->MaxLevel()) return false;
    const int price = LevelPrice(*row, talent.Level);
    // The cost type is read only after a valid price, since the list may be empty when the price
    // is -1.
    const int item = price < 0 ? 0 : row->LevelUpCostType()[0];
    if (price < 0 || !context_.bag.GetCanConsume(item, price)) return false;
    // The callback raises the level when given true and takes the step back when given false. It
    // holds a reference to the entry, so the list of this type must not change during the payment.
    if (!PayForChange(context_.bag, {ItemData(item, price)}, *talentData_,
                      [&talent](bool buy) { talent.Level += buy ? 1 : -1; }))
        return false;
    context_.events.Fire(this, OnTaiTanDataChangedEventArgs::Create());
    quests_.AddProcess(QuestType::UpgradeTalent, 1, false, {}, true);
    SaveAtOnce({talentData_, context_.saves.GetData<PlayerItemData>()});
    return true;
}

void TaiTanTalentCtrl::UpDataLeve(TaiTanTalentData& talent) {
    talent.Level += 1;
    context_.events.Fire(this, OnTaiTanDataChangedEventArgs::Create());
}

// Defined in this source file, so its callers have to be here too.
template <typename Visit>
void TaiTanTalentCtrl::ForEachEffect(int effectType, Visit&& visit) const {
    if (!talentData_) return;
    for (const auto& [type, list] : talentData_->skillOnDic)
        for (const TaiTanTalentData& talent : list) {
            if (talent.Level == 0) continue;
            const auto* row = context_.tables.GetDataTable<DataTable_ThirdTalent>()
                                  ? context_.tables.GetDataTable<DataTable_ThirdTalent>()->GetDataRow(talent.TalentID)
                                  : nullptr;
            if (!row || row->EffectType() != effectType) continue;
            const auto& params = row->EffectParam();
            // Level 1 reads index 0. A level beyond the parameter list contributes nothing rather
            // than falling back to the last value.
            const size_t index = static_cast<size_t>(talent.Level - 1);
            if (talent.Level < 1 || index >= params.size()) continue;
            visit(*row, static_cast<int>(params[index])); // truncated toward zero
        }
}

std::vector<int> TaiTanTalentCtrl::GetTotalBuffs() const {
    std::vector<int> buffs;
    ForEachEffect(1, [&](const DataTable_ThirdTalent&, int value) { buffs.push_back(value); });
    return buffs;
}

int TaiTanTalentCtrl::SumOf(int effectType) const {
    int sum = 0;
    // Fractions are cut from each value before adding, so 2.7 and 2.7 sum to 4, not 5.
    ForEachEffect(effectType, [&](const DataTable_ThirdTalent&, int value) { sum += value; });
    return sum;
}

int TaiTanTalentCtrl::ItemGetMore(int itemID) const {
    int sum = 0;
    ForEachEffect(4, [&](const DataTable_ThirdTalent& row, int value) {
        // The first entry of EffectParam2 names the item the bonus applies to; rows without it are
        // left out.
        if (!row.EffectParam2().empty() && static_cast<int>(row.EffectParam2()[0]) == itemID) sum += value;
    });
    return sum;
}

int TaiTanTalentCtrl::GetMaxGoldOver() const {
    const int cap = GameParamInt(context_.tables, kCoinCapParam);
    // The percentage is added to 100% and the result rounded up: a cap of 1001 with 25 percent
    // gives 1251.25, hence 1252.
    return static_cast<int>(std::ceil((static_cast<double>(GetMaxGold()) / 100.0 + 1.0) * cap));
}

} // namespace Kestrune
