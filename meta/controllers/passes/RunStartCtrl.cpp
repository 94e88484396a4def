/*
 * Starts a run of a pass: it checks the energy, settles which pass and stage are played, grants
 * the entry reward, pays and enters the game. RunFor may replace the chosen pass on the very first
 * play, and GiveReward merges fixed and drawn items before they reach the bag. The order in
 * StartGame matters, since playTimes steers both RunFor and the entry reward and is raised only at
 * the end.
 */
#include "meta/controllers/passes/RunStartCtrl.h"

#include "common/events/ToastEventArgs.h"
#include "data/items/DataUtils.h"
#include "data/modules/InventoryDataModule.h"
#include "data/random/groups/RandomGroupUtility.h"
#include "data/save/records/PassSaveData.h"
#include "data/save/records/PlayerData.h"
#include "data/save/records/PlayerItemData.h"
#include "data/tables/DataTable_Pass.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/clock/ClientTime.h"
#include "meta/controllers/unlocks/ModuleMgr.h"
#include "meta/controllers/weapons/WeaponCtrl.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

const DataTable_Pass* PassRowOf(int passId) {
    const auto* table = Meta::Tables().GetDataTable<DataTable_Pass>();
    return table ? table->GetDataRow(passId) : nullptr;
}

} // namespace

std::optional<RunStartCtrl::Run> RunStartCtrl::RunFor(int chosenPassId, bool isEndlessGame) {
    Run run{chosenPassId, 0, isEndlessGame};
    // Only a player with no plays yet is redirected, and only while the switch parameter is 1;
    // endless mode is then turned off as well.
    if (Meta::Record<PlayerData>().playTimes == 0 && static_cast<int>(Meta::GameParamFloat(kFirstPlaySwitchParam)) == 1) {
        run.passId = static_cast<int>(Meta::GameParamFloat(kFirstPlayPassParam));
        run.isEndlessMode = false;
    }
    // Looked up after the redirect, so the stage belongs to the pass that is really played.
    const DataTable_Pass* pass = PassRowOf(run.passId);
    if (!pass || pass->StageIDs().empty()) return std::nullopt;
    run.stageId = pass->StageIDs()[0];
    return run;
}

std::vector<std::pair<int, int>> RunStartCtrl::GiveReward(int passId) {
    std::vector<std::pair<int, int>> granted;
    const DataTable_Pass* pass = PassRowOf(passId);
    if (!pass) return granted;
    // Adds to an existing stack or appends a new one: 10 of item 5 from the fixed list and one
    // drawn item 5 make a single stack of 11. The linear scan keeps the order in which items first
    // appeared.
    auto add = [&granted](int id, int count) {
        for (auto& [itemId, total] : granted)
            if (itemId == id) {
                total += count;
                return;
            }
        granted.emplace_back(id, count);
    };
    if (!pass->DropReward().empty())
        for (const ItemData& item : DataUtils::GetItemDatasByConfigStr(pass->DropReward())) add(item.ItemID, item.Count);
    if (pass->DropGachaTimes() > 0) {
        auto& passes = Meta::Record<PassSaveData>();
        // An existing state is kept and only a missing one is created, so the draw history of this
        // pass carries over from one call to the next. Creating it afresh would make the
        // history-based limits forget earlier draws.
        auto [state, created] = passes.stageRandomGroupType.try_emplace(
            passId, RandomGroupResultRecordType::GroupAndItems, RandomGroupTreeResultType::None,
            RandomGroupExecuteLimitType::ByGroupHistory, RandomGroupItemsFromType::Table);
        (void)created;
        RandomGroupUtility groups(*Game::DataTable);
        for (int i = 0; i < pass->DropGachaTimes(); ++i) {
            int id = groups.GetRandomResult(pass->DropGacha(), &state->second, 1);
            // A draw that yields no positive id adds nothing, so there may be fewer items than
            // draws.
            if (id > 0) add(id, 1);
        }
    }
    InventoryDataModule& bag = Meta::Bag();
    for (const auto& [id, count] : granted) bag.AddBagItem(id, count, ItemGetSource::None);
    return granted;
}

bool RunStartCtrl::StartGame(int chosenPassId, bool isEndlessGame, const EquippedWeapons& equipped,
                             const EnterGame& enterGame) {
    const DataTable_Pass* chosen = PassRowOf(chosenPassId);
    if (!chosen) return false;
    const int cost = chosen->EnergyCost();
    // Only tests the energy; PayRunEnergy takes it further down. The cost is that of the chosen
    // pass, even when RunFor switches to another.
    if (!Meta::Bag().GetCanConsume(ItemIds::Energy, cost)) {
        Meta::Events().Fire(nullptr, ToastEventArgs::CreateMessageById(kNotEnoughEnergyText));
        ModuleMgr::Instance().JumpTo(ModuleName::BuyEnergy);
        return false;
    }
    // Resolved before the reward and the payment, so a pass without stages ends here with nothing
    // granted or spent.
    std::optional<Run> run = RunFor(chosenPassId, isEndlessGame);
    if (!run) return false;
    auto& player = Meta::Record<PlayerData>();
    // The first play gives no entry reward. Later ones do while the weapon count is within the
    // limit; without an equipped callback the count is not tested.
    if (player.playTimes >= 1 && (!equipped || equipped() <= kMaxWeaponsForReward)) {
        // A weapon the entry reward unlocks queues no unlock pop-up over the run that starts; the next stage
        // start would allow them again, and nothing unlocks in between.
        WeaponCtrl::isShowWeapon = false;
        // With at least one play made, RunFor has not redirected, so the chosen pass is also the
        // one being played.
        GiveReward(chosenPassId);
        WeaponCtrl::isShowWeapon = true;
    }
    if (!ClientTime::Instance()->PayRunEnergy(cost)) return false;
    if (enterGame) enterGame(*run);
    // Attempts are counted for the pass actually played, which on a redirected first play is not
    // the chosen one.
    Meta::Record<PassSaveData>().AddPassChallengeTime(run->passId);
    // Raised last: an earlier increase would end the first-play redirect and open the entry reward
    // one run too soon.
    player.AddPlayTime();
    return true;
}

} // namespace Kestrune
