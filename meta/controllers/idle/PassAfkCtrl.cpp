/*
 * Collects the idle rewards of passes and reads the hourly yield shown for them. The clocks and
 * chests live in PassAfkData, which consults PassSaveData for the state of a pass. Both ways of
 * collecting hand one shared random-group state to each pass in turn, then Collected notes the
 * quest and saves, and Granted turns the state into the item list for the caller.
 */
#include "meta/controllers/idle/PassAfkCtrl.h"

#include <algorithm>

#include "common/utility/DataTableRow.h"
#include "data/random/RandomGroupTypeAndResult.h"
#include "data/save/records/PassAfkData.h"
#include "data/save/records/PassSaveData.h"
#include "data/tables/DataTable_IdleReward.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/MetaGame.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune {

namespace {

constexpr int kRowsPerPass = 1000;

PassAfkData& Afk() { return Meta::Record<PassAfkData>(); }
PassSaveData& Passes() { return Meta::Record<PassSaveData>(); }

// The state that records what one collection grants.
RandomGroupTypeAndResult FreshState() {
    // Each collection needs a state of its own, because Granted returns whatever the state has
    // recorded; a reused one would list earlier items again.
    return {RandomGroupResultRecordType::Items, RandomGroupTreeResultType::None, RandomGroupExecuteLimitType::None,
            RandomGroupItemsFromType::Table};
}

std::vector<ItemData> Granted(const RandomGroupTypeAndResult& state) {
    std::vector<ItemData> items;
    // Counts are grouped by type first, so an item id recorded under two types comes out as two
    // stacks.
    for (const auto& [type, counts] : state.typeItemsHistory)
        for (const auto& [id, count] : counts) items.push_back({id, count});
    return items;
}

// A paid collection: the quest note of an idle claim, and the record saved with the items.
void Collected() {
    if (MetaGame* meta = MetaGame::Current()) meta->quests().GetIdleReward();
    // The clocks and the bag go into one save, so a collected chest and its items stay in step.
    Meta::SaveTogether({&Afk(), &Meta::Record<PlayerItemData>()});
}

} // namespace

bool PassAfkCtrl::IsCleared(int passId) { return Passes().GetPassState(passId) == PassSaveData::kCleared; }

bool PassAfkCtrl::HasChest(int passId) { return Afk().HasReward(passId, &Passes()); }

std::vector<ItemData> PassAfkCtrl::PickUp(int passId) { return PickUpAll({passId}); }

std::vector<ItemData> PassAfkCtrl::PickUpAll(const std::vector<int>& passIds) {
    RandomGroupTypeAndResult state = FreshState();
    bool paid = false;
    // The call stands before "|| paid" on purpose: the other way round, short-circuiting would
    // skip each pass after the first that paid.
    for (int passId : passIds) paid = Afk().PickUpReward(passId, true, false, &Passes(), &state) || paid;
    if (paid)
        Collected();
    else
        Afk().Save(); // a clock that started
    return paid ? Granted(state) : std::vector<ItemData>{};
}

std::vector<ItemData> PassAfkCtrl::QuickReward(const std::vector<int>& passIds) {
    RandomGroupTypeAndResult state = FreshState();
    bool paid = false;
    for (int passId : passIds) paid = Afk().QuickReward(passId, &Passes(), &state) || paid;
    // Leaving here keeps an unpaid view out of the daily count and out of the quest note.
    if (!paid) return {};
    // Counted before Collected, so that its save of the same record includes the new count.
    Afk().QucikPickedCountAddOne();
    Collected();
    return Granted(state);
}

int PassAfkCtrl::QuickPickedCount() { return Afk().GetQucikPickedCount(); }

std::optional<PassAfkCtrl::Tip> PassAfkCtrl::TipOf(int passId) {
    const auto* table = Meta::Tables().GetDataTable<DataTable_IdleReward>();
    if (!table) return std::nullopt;
    const int rank = Passes().GetPassRank(passId);
    const int rows = static_cast<int>(table->GetAllDataRows().size());
    // The row id is a thousand per pass plus the rank, capped by the table's row count: pass 3 at
    // rank 2 reads row 3002. The Tip still reports the uncapped rank.
    const DataTable_IdleReward* row = table->GetDataRow(std::min(rank, rows) + passId * kRowsPerPass);
    if (!row) return std::nullopt;
    return Tip{rank, row->ItemCount(), row->CarCount()};
}

} // namespace Kestrune
