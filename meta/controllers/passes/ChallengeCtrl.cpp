/*
 * Lists challenge passes, works out their state, pays their reward and starts their runs.
 * Everything rests on PassSaveData, whose hasCompleteChallengeDic holds the won challenges, and on
 * the Pass table. StateOf and TakeReward read the same entry, so taking a reward turns the state
 * from Reward to Complete.
 */
#include "meta/controllers/passes/ChallengeCtrl.h"

#include "data/items/DataUtils.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/records/PassSaveData.h"
#include "data/tables/DataTable_Pass.h"
#include "meta/controllers/MetaAccess.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

namespace {

const DataTable_Pass* PassRowOf(int passId) {
    const auto* table = Meta::Tables().GetDataTable<DataTable_Pass>();
    return table ? table->GetDataRow(passId) : nullptr;
}

PassSaveData& Passes() { return Meta::Record<PassSaveData>(); }

} // namespace

std::vector<int> ChallengeCtrl::ChallengesOf(int mainPassId) {
    std::vector<int> ids;
    if (const auto* table = Meta::Tables().GetDataTable<DataTable_Pass>())
        for (const DataTable_Pass& row : table->GetAllDataRows())
            if (row.Uiindex() == mainPassId) ids.push_back(row.Id());
    return ids;
}

bool ChallengeCtrl::ChapterOpen(int mainPassId) { return Passes().GetPassedPassTime(mainPassId) > 0; }

ChallengeType ChallengeCtrl::StateOf(int passId) {
    const PassSaveData& passes = Passes();
    // An entry means the challenge is won, and its value tells whether the reward was taken; no
    // entry means it is still to be won or locked.
    if (auto it = passes.hasCompleteChallengeDic.find(passId); it != passes.hasCompleteChallengeDic.end())
        return it->second ? ChallengeType::Complete : ChallengeType::Reward;
    const DataTable_Pass* row = PassRowOf(passId);
    if (!row) return ChallengeType::Lock;
    const int before = row->PrePassId();
    const int current = passes.GetCurrentPassId();
    // The pass before must be a won challenge or lie below the current pass: with the player on
    // pass 5, a challenge after pass 4 is open.
    if (passes.hasCompleteChallengeDic.contains(before) || before < current) return ChallengeType::Challenge;
    // Covers the last pass, which the strict comparison above leaves out: with 20 passes and the
    // player on pass 20, a challenge after pass 20 opens too.
    if (current == passes.GetPassCount() && before == current) return ChallengeType::Challenge;
    return ChallengeType::Lock;
}

std::vector<ItemData> ChallengeCtrl::TakeReward(int passId) {
    PassSaveData& passes = Passes();
    auto it = passes.hasCompleteChallengeDic.find(passId);
    const DataTable_Pass* row = PassRowOf(passId);
    // Nothing is marked until the row is known to exist, so a missing row does not use up the
    // reward.
    if (it == passes.hasCompleteChallengeDic.end() || it->second || !row) return {};
    // This mark makes a second call return empty; it is saved together with the items below.
    it->second = true;
    std::vector<ItemData> items = DataUtils::GetItemDatasByConfigStr(row->DropReward());
    for (const ItemData& item : items) Meta::Bag().AddBagItem(item.ItemID, item.Count, ItemGetSource::None);
    Meta::SaveTogether({&passes, &Meta::Record<PlayerItemData>()});
    return items;
}

bool ChallengeCtrl::Start(int passId, const RunStartCtrl::EnterGame& enterGame) {
    const DataTable_Pass* row = PassRowOf(passId);
    // Tested before any side effect, so a refused start neither enters the game nor counts an
    // attempt.
    if (!row || row->StageIDs().empty()) return false;
    const RunStartCtrl::Run run{passId, row->StageIDs()[0], false};
    if (enterGame) enterGame(run);
    Passes().AddPassChallengeTime(passId);
    using Plovy::Analytics::VyxUtils;
    VyxUtils::TracePassStart(passId, run.stageId, 0, 1, VyxUtils::GameState().EquippedWeapons(), std::nullopt);
    return true;
}

} // namespace Kestrune
