/*
 * Runs the player's talent page on top of the player record: child talents gain levels for coins,
 * and the main talent moves the record on to a following page or marks the last one as maxed. Most
 * entry points first call EnsurePages, which caches the page rows and opens the first page on a
 * new record. A purchase runs in a fixed order: price check, payment with a reversible change,
 * reward, joint save, badge refresh, then events. The Talent badge is also refreshed on item
 * changes, because it depends on what the bag holds.
 */
#include "meta/controllers/talents/TalentCtrl.h"

#include <fmt/format.h>

#include "common/events/ItemEvents.h"
#include "common/utility/DataTableRow.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/PlayerData.h"
#include "data/save/records/PlayerItemData.h"
#include "data/tables/DataTable_Buff.h"
#include "data/tables/DataTable_EquipSubAttr.h"
#include "data/tables/DataTable_Property.h"
#include "data/tables/DataTable_Talent.h"
#include "data/tables/DataTable_TalentPage.h"
#include "meta/controllers/SaveAtOnce.h"
#include "meta/controllers/quests/MissionQuestCtrl.h"
#include "meta/controllers/reddot/RedDotManger.h"
#include "platform/framework/event/EventComponent.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

using Framework::EventHandler;

TalentCtrl::TalentCtrl(const MetaContext& context, MissionQuestCtrl& quests)
    : context_(context), quests_(quests), player_(context.saves.GetData<PlayerData>()) {}

TalentCtrl::~TalentCtrl() {
    // The flag is set by InitData, so a controller that was never initialised has no handler to
    // remove. The handler is bound to this object and must not outlive it.
    if (subscribed_)
        context_.events.SafeUnsubscribe(OnItemDataChangedEventArgs::EventId(), EventHandler::Bind<&TalentCtrl::RefreshDot>(this));
}

// Returns the live page inside the player record, not a copy: writing through it changes what the
// next save stores.
TalentPageData& TalentCtrl::page() const { return player_->talentData; }

// Cheap to call repeatedly: once the cache holds rows it returns at once. The cache keeps pointers
// to table rows, so the table has to stay loaded while this controller is in use.
void TalentCtrl::EnsurePages() {
    if (!talentData_.empty()) return;
    if (const auto* table = context_.tables.GetDataTable<DataTable_TalentPage>())
        for (const DataTable_TalentPage& row : table->GetAllDataRows()) talentData_.push_back(&row);
    // Page id 0 marks a record on which no page has been opened yet. The first cached row becomes
    // its page and is saved at once.
    if (page().TalentPageId == 0 && !talentData_.empty()) {
        OpenPage(talentData_.front()->Id());
        player_->Save();
    }
}

void TalentCtrl::InitData() {
    EnsurePages();
    // Subscribed after EnsurePages, so a refresh caused by an item change already finds an open
    // page.
    context_.events.SafeSubscribe(OnItemDataChangedEventArgs::EventId(), EventHandler::Bind<&TalentCtrl::RefreshDot>(this));
    subscribed_ = true;
    InitReddot();
}

void TalentCtrl::InitReddot() {
    // Both callbacks capture this controller: the first tells whether something can be bought, the
    // second whether the feature's conditions are met.
    context_.redDots.GetOrNew(RedDotType::Talent).Register([this] { return CheckCanUpgrade(); },
                                                           [this] { return CheckIsUnLock(); });
    context_.redDots.Refresh(RedDotType::Talent);
}

void TalentCtrl::RefreshDot(const void*, Framework::GameEventArgs&) { context_.redDots.Refresh(RedDotType::Talent); }

const DataTable_TalentPage* TalentCtrl::CurrentPage() const {
    const auto* table = context_.tables.GetDataTable<DataTable_TalentPage>();
    return table ? table->GetDataRow(page().TalentPageId) : nullptr;
}

// Changes the record in memory only, so callers must save. Every child starts at level 0, in the
// order of the row's TalentIds, which makes a child's index the same in the record and in the
// table. An unknown id leaves the page without children.
void TalentCtrl::OpenPage(int id) {
    TalentPageData& record = page();
    record.TalentPageId = id;
    record.talentDatas.clear();
    if (const auto* row = Tools::GetDataTableRow<DataTable_TalentPage>(&context_.tables, id))
        for (int talent : row->TalentIds()) record.talentDatas.push_back({talent, 0});
    record.choose = -1;
    record.isMax = false;
}

// Lists the pages up to two steps ahead of the current one. With pages linked 1, 2, 3, 4 and page
// 1 current, the limit is 3 and pages 1 to 3 are returned; on page 3 the limit is 4, as nothing
// follows it. The filter compares ids, so it relies on ids rising along the NextID chain.
std::vector<const DataTable_TalentPage*> TalentCtrl::GetTalentList() {
    EnsurePages();
    const auto* table = context_.tables.GetDataTable<DataTable_TalentPage>();
    const int current = page().TalentPageId;
    const auto* row = table ? table->GetDataRow(current) : nullptr;
    const int next = row ? row->NextID() : 0;
    int limit = current;
    if (next != 0) {
        const auto* nextRow = table->GetDataRow(next);
        const int next2 = nextRow ? nextRow->NextID() : 0;
        limit = next2 != 0 ? next2 : next;
    }
    std::vector<const DataTable_TalentPage*> pages;
    for (const DataTable_TalentPage* p : talentData_)
        if (p->Id() <= limit) pages.push_back(p);
    return pages;
}

// The child's present level is the index of its next price. With costs 100, 200, 300 and a
// TalentLevel of 3, a child at level 2 costs 300 and one at level 3 gives -1. A missing page row
// or an index outside the children also gives -1.
int TalentCtrl::ChildPrice(int talentIndex) {
    EnsurePages();
    const DataTable_TalentPage* row = CurrentPage();
    auto& children = page().talentDatas;
    if (!row || talentIndex < 0 || talentIndex >= static_cast<int>(children.size())) return -1;
    const int level = children[static_cast<size_t>(talentIndex)].Level;
    if (level >= row->TalentLevel() || level >= static_cast<int>(row->LevelUpCost().size())) return -1;
    return row->LevelUpCost()[static_cast<size_t>(level)];
}

bool TalentCtrl::UpGradeTalent(int talentIndex) {
    const int price = ChildPrice(talentIndex);
    if (price < 0 || !context_.bag.GetCanConsume(ItemIds::Coins, price)) return false;
    // A reference into the page's child list, used by the payment callback and again afterwards,
    // so nothing in between may reopen the page or resize that list.
    TalentData& child = page().talentDatas[static_cast<size_t>(talentIndex)];
    // The callback must work both ways: true applies the level, false takes it back.
    if (!PayForChange(context_.bag, {ItemData(ItemIds::Coins, price)}, *player_,
                      [&child](bool buy) { child.Level += buy ? 1 : -1; }))
        return false;
    // The reward belongs to the first level only; later levels raise the number without granting
    // items again.
    if (child.Level == 1) GetUpGradeReward(child.TalentID);
    // Saved before the events go out, so listeners react to a state that has already been handed
    // to storage.
    SaveWithItems();
    context_.redDots.Refresh(RedDotType::Talent);
    context_.events.FireNow(this, OnTalentDataChangedEventArgs::Create(UpGradeTalentType::Child));
    context_.events.FireNow(this, OnUpdateTalentItemArgs::Create(page().TalentPageId, talentIndex));
    return true;
}

// Adds one of each reward item to the bag and does not save; both callers save right afterwards.
// An unknown talent id grants nothing.
void TalentCtrl::GetUpGradeReward(int id) {
    const auto* row = Tools::GetDataTableRow<DataTable_Talent>(&context_.tables, id);
    if (!row) return;
    for (int item : row->RewardItem()) context_.bag.AddBagItem(item, 1);
}

bool TalentCtrl::UpgradeMainTalent() {
    EnsurePages();
    const DataTable_TalentPage* row = CurrentPage();
    if (!row || page().isMax) return false;
    const int cost = row->MainTalentCost();
    if (!context_.bag.GetCanConsume(kMainTalentItem, cost)) return false;
    // A full copy, because OpenPage clears the child list and the undo branch needs the old levels
    // back.
    const TalentPageData before = page();
    const bool opensNext = row->NextID() != 0;
    const int mainTalent = row->MainTalentId();
    if (!PayForChange(context_.bag, {ItemData(kMainTalentItem, cost)}, *player_, [&](bool buy) {
            if (!buy) {
                page().TalentPageId = before.TalentPageId;
                page().talentDatas = before.talentDatas;
                page().isMax = before.isMax;
            } else if (opensNext) {
                OpenPage(page().TalentPageId + 1);
            } else {
                page().isMax = true;
            }
        }))
        return false;
    // Uses the id taken from the bought page's row, since the record may already be on another
    // page by now.
    GetUpGradeReward(mainTalent);
    SaveWithItems();
    Plovy::Analytics::VyxUtils::TraceItemCost(kMainTalentItem, cost, Plovy::Analytics::ItemCostPath::TalentUpLevel);
    context_.redDots.Refresh(RedDotType::Talent);
    quests_.AddProcess(QuestType::UnLockTalentTime, 1, false, {}, true);
    context_.events.FireNow(this, OnTalentDataChangedEventArgs::Create(UpGradeTalentType::Main));
    return true;
}

// Children come first: while one of them is below the limit, only coins decide and the talent
// stones are not looked at. With costs 100, 200, 300, a limit of 3 and children at levels 3 and 1,
// 200 coins are enough for true. Once all are at the limit, or the page has none, the main
// talent's cost decides.
bool TalentCtrl::CheckCanUpgrade() {
    EnsurePages();
    const DataTable_TalentPage* row = CurrentPage();
    if (!row) return false;
    const auto& children = page().talentDatas;
    if (!row->TalentIds().empty()) {
        bool belowLimit = false;
        for (size_t i = 0; i < row->TalentIds().size() && i < children.size(); ++i) {
            const int level = children[i].Level;
            if (level >= row->TalentLevel()) continue;
            belowLimit = true;
            if (level < static_cast<int>(row->LevelUpCost().size()) &&
                context_.bag.GetItemCount(ItemIds::Coins) >= row->LevelUpCost()[static_cast<size_t>(level)])
                return true;
        }
        if (belowLimit) return false;
    }
    return context_.bag.GetItemCount(kMainTalentItem) >= row->MainTalentCost();
}

// Follows talent to attribute to buff, and gives an empty string if a link is missing, the buff
// type is not 1 or it has no float parameter.
std::string TalentCtrl::GetBuffNumStr(int talentID, int level) const {
    const auto& tables = context_.tables;
    const auto* talent = Tools::GetDataTableRow<DataTable_Talent>(&tables, talentID);
    const auto* attr = talent ? Tools::GetDataTableRow<DataTable_EquipSubAttr>(&tables, talent->Attribute()) : nullptr;
    const auto* buff = attr ? Tools::GetDataTableRow<DataTable_Buff>(&tables, attr->BuffId()) : nullptr;
    if (!buff || buff->BuffType() != 1 || buff->BuffFloatParam().empty()) return "";
    // The bonus grows linearly: a parameter of 0.5 at level 3 gives "+1.5", with "%" added when
    // the property's Percentage is 2.
    const float value = buff->BuffFloatParam()[0] * static_cast<float>(level);
    const auto* property = buff->BuffIntParam().empty()
                               ? nullptr
                               : Tools::GetDataTableRow<DataTable_Property>(&tables, buff->BuffIntParam()[0]);
    return fmt::format("+{}{}", value, property && property->Percentage() == 2 ? "%" : "");
}

// A purchase touches both the items and the talent page, so the two records go into one call;
// saved apart, one could be stored without the other.
void TalentCtrl::SaveWithItems() { SaveAtOnce({player_, context_.saves.GetData<PlayerItemData>()}); }

} // namespace Kestrune
