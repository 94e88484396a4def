/*
 * Settles a finished pass while the result form opens: a win goes into the pass records, rewards
 * are drawn, raised by bonuses and put into the bag, and then the panel lists them. OnOpen leads,
 * and calls ShowBounsReward for a known pass that is not a challenge. That method leaves its
 * result in granted_, which the reward lines then read, so it has to run before they are filled.
 * Each opening settles anew, so the form should be opened once per finished pass.
 */
#include "battle/presentation/forms/MissionComplete.h"

#include <cmath>

#include <fmt/format.h>

#include "app/Game.h"
#include "app/procedures/ProFight.h"
#include "app/utility/LocalizationExtension.h"
#include "battle/presentation/FightStatus.h"
#include "battle/presentation/FormNodes.h"
#include "data/modules/DataModuleManager.h"
#include "data/modules/InventoryDataModule.h"
#include "data/random/groups/RandomGroupUtility.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/PassSaveData.h"
#include "data/tables/DataTables.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/procedure/ProcedureComponent.h"

namespace Kestrune {

namespace {

using Engine::UI::Text;
constexpr int kWinTitle = 500098, kLoseTitle = 500099, kPassTitle = 500094, kChallengeTitle = 500058;
constexpr int kRewardLines = 6;

// Gives null when the component, the table or the row is missing, so callers can test a single
// pointer.
template <typename Row>
const Row* TableRow(int id) {
    const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<Row>() : nullptr;
    return table ? table->GetDataRow(id) : nullptr;
}

} // namespace

void MissionComplete::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    const auto* given = std::any_cast<MissionData>(&userData);
    // Without a MissionData argument the form works on a default one instead of failing.
    const MissionData data = given ? *given : MissionData{};
    const DataTable_Pass* pass = TableRow<DataTable_Pass>(data.PassId);
    // An unknown pass id counts as no challenge, but the pass test before ShowBounsReward still
    // keeps it from drawing rewards.
    const bool challenge = pass && pass->PassType() == kChallengePass;
    Engine::GameObject* root = gameObject();
    FormNodes::SetActive(FormNodes::Node(root, "WinRoot"), data.IsSuccess);
    FormNodes::SetText(FormNodes::NodeComponent<Text>(root, "Title"),
                       LocalizationExtension::GetInfoById(data.IsSuccess ? kWinTitle : kLoseTitle));
    // A win shows "Max" whatever the stage; a loss with stageIndex 7 shows "7".
    FormNodes::SetText(FormNodes::NodeComponent<Text>(root, "Text_StageNum"),
                       data.IsSuccess ? std::string("Max") : std::to_string(data.stageIndex));
    auto* passes = Game::SaveData ? Game::SaveData->GetData<PassSaveData>() : nullptr;
    // Losses leave the records untouched. A won challenge is entered twice: as completed, and in
    // the passed count like other passes.
    if (data.IsSuccess && passes) {
        if (challenge) passes->AddHasCompleteChallenge(data.PassId);
        passes->AddPassPassedTime(data.PassId);
    }
    // The list survives between openings; without this a challenge pass would show the rewards of
    // an earlier result.
    granted_.clear();
    std::string passTitle = LocalizationExtension::GetInfoById(challenge ? kChallengeTitle : kPassTitle);
    // The localized title is itself a format string, known only at run time: "Pass {0}" with pass
    // 3 becomes "Pass 3". A broken one such as "Pass {1}" throws before the assignment, so the raw
    // text is shown instead of the exception escaping.
    try {
        passTitle = fmt::format(fmt::runtime(passTitle), data.PassId);
    } catch (const fmt::format_error&) {
    }
    FormNodes::SetText(FormNodes::NodeComponent<Text>(root, "Text_PassNum"), std::move(passTitle));
    FormNodes::SetActive(FormNodes::Node(root, "Rewards"), !challenge);
    if (pass && !challenge) ShowBounsReward(data);
    // Rewards past kRewardLines are already in the bag by now; they just get no line.
    for (int i = 0; i < kRewardLines; ++i) {
        Engine::GameObject* line = FormNodes::Node(root, fmt::format("RewardItems/Reward_{0}", i + 1));
        const bool shown = i < static_cast<int>(granted_.size());
        FormNodes::SetActive(line, shown);
        if (shown)
            FormNodes::SetText(line->GetComponent<Text>(), fmt::format("{0} x{1}", granted_[static_cast<size_t>(i)].first,
                                                                     granted_[static_cast<size_t>(i)].second));
    }
    IFightStatus::Current().TurnUpFightMusic();
}

// Uses the pass row without testing it, so the caller must have found the row first, as OnOpen
// does.
void MissionComplete::ShowBounsReward(const MissionData& data) {
    const DataTable_Pass* pass = TableRow<DataTable_Pass>(data.PassId);
    std::vector<PassRewards::StageRewards> stages;
    // A stage without a row adds an empty entry, so positions keep matching StageIDs: if the
    // second of three is missing, the third stays third.
    for (int stageId : pass->StageIDs())
        if (const DataTable_Stage* stage = TableRow<DataTable_Stage>(stageId))
            stages.push_back({stage->DropRewardWin(), stage->DropRewardFail(), stage->DropGachaTimes()});
        else
            stages.push_back({});
    // The pass's gacha draws keep their history in the pass records.
    auto* passes = Game::SaveData ? Game::SaveData->GetData<PassSaveData>() : nullptr;
    // Stays empty without save data or tables; Draw then gets an empty function and the save below
    // is skipped.
    std::function<int()> drawGacha;
    if (passes && Game::DataTable) {
        // Creates the record on the first settlement of this pass; later ones find it and keep its
        // history, as try_emplace leaves an existing entry alone.
        auto [state, created] = passes->stageRandomGroupType.try_emplace(
            data.PassId, RandomGroupResultRecordType::GroupAndItems, RandomGroupTreeResultType::None,
            RandomGroupExecuteLimitType::ByGroupHistory, RandomGroupItemsFromType::Table);
        (void)created;
        // Holds a pointer into the pass records, so it must not outlive that entry; it is used
        // only within this method.
        drawGacha = [groupId = pass->DropGacha(), history = &state->second] {
            RandomGroupUtility groups(*Game::DataTable);
            return groups.GetRandomResult(groupId, history, 1);
        };
    }
    granted_ = PassRewards::Draw(stages, data.stageIndex, data.IsSuccess, pass->DropReward(), data.CoinUp, drawGacha);
    // Comes after Draw, so that the history changed by the draws is what gets stored.
    if (passes && drawGacha) passes->Save();
    auto* bag = Game::DataModule ? Game::DataModule->GetDataModule<InventoryDataModule>() : nullptr;
    const bool coinTarot = IFightStatus::Current().IsHaveTarot(2);
    // The count is changed in place through the reference, so the bag and the lines on screen get
    // the same raised amount. An unset itemGetMore means a bonus of 0.
    for (auto& [id, count] : granted_) {
        count = PassRewards::WithBonuses(id, count, PassRewards::itemGetMore ? PassRewards::itemGetMore(id) : 0, coinTarot);
        if (bag) bag->AddBagItem(id, count, ItemGetSource::PassFinish);
    }
}

void MissionComplete::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    IFightStatus::Current().TurnDownFightMusic();
}

// Without a fight procedure the form only closes.
void MissionComplete::Back() {
    Close();
    if (auto* fight = Game::Procedure ? Game::Procedure->GetProcedure<ProFight>() : nullptr) fight->GotoMenuProcedure();
}

} // namespace Kestrune
