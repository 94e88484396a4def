/*
 * Runs the kill missions of a pass. Loading a pass picks the first mission in its list and
 * subscribes to kill and boss events, which then drive all progress. A finished mission pays its
 * reward and moves to the next entry. A boss spawn sets the ordinary mission aside, and finishing
 * the boss mission brings it back with its old progress. Listeners learn of changes through
 * onChange.
 */
#include "battle/presentation/forms/BattleMissions.h"

#include "app/Game.h"
#include "common/events/FightEvents.h"
#include "data/modules/DataModuleManager.h"
#include "data/modules/InventoryDataModule.h"
#include "data/tables/DataTables.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

// Gives null both when the tables are not loaded and when the id has no row, so callers need one
// check.
template <typename Row>
const Row* TableRow(int id) {
    const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<Row>() : nullptr;
    return table ? table->GetDataRow(id) : nullptr;
}

void OnKillEvent(const void*, Framework::GameEventArgs& e) {
    if (auto* kill = e.As<KillMonsterEventArgs>()) TaskManagerCon::Instance().OnKill(kill->entityType);
}

void OnBossSpawnEvent(const void*, Framework::GameEventArgs&) { TaskManagerCon::Instance().OnBossSpawn(); }

} // namespace

TaskManagerCon& TaskManagerCon::Instance() {
    static TaskManagerCon controller;
    return controller;
}

// The needed number of kills is the second value of the target list. With fewer than two values it
// is 0, so the first counted kill completes the mission.
int TaskManagerCon::Target(const DataTable_BattleMission& task) {
    return task.BattleMissonTarget().size() > 1 ? task.BattleMissonTarget()[1] : 0;
}

void TaskManagerCon::Notify(int taskType) const {
    if (onChange) onChange(taskType);
}

void TaskManagerCon::Subscribe(bool on) {
    // Repeating the same request does nothing, which prevents double subscription and thus double
    // counting. Without an event component the flag stays unchanged, so a later call can still
    // subscribe.
    if (!Game::Event || subscribed_ == on) return;
    subscribed_ = on;
    const auto kill = Framework::EventHandler::Bind<&OnKillEvent>();
    const auto boss = Framework::EventHandler::Bind<&OnBossSpawnEvent>();
    if (on) {
        Game::Event->SafeSubscribe(KillMonsterEventArgs::EventId(), kill);
        Game::Event->SafeSubscribe(BossSpawnEventArgs::EventId(), boss);
    } else {
        Game::Event->SafeUnsubscribe(KillMonsterEventArgs::EventId(), kill);
        Game::Event->SafeUnsubscribe(BossSpawnEventArgs::EventId(), boss);
    }
}

void TaskManagerCon::loadStageMession(int passId) {
    // Ending the previous mission first resets index and progress and drops its subscriptions, so
    // nothing carries over from an earlier pass.
    EndMession();
    current_Pass = TableRow<DataTable_Pass>(passId);
    isbossStage_ = false;
    finished_ = false;
    currentTask_ = current_Pass && !current_Pass->BattleMission().empty()
                       ? TableRow<DataTable_BattleMission>(current_Pass->BattleMission().front())
                       : nullptr;
    if (!currentTask_) return;
    Subscribe(true);
    Notify(Show);
}

// Stops the events but leaves currentTask_ set; loadStageMession replaces it for the next pass.
void TaskManagerCon::EndMession() {
    currentIndex_ = 0;
    currentProgress_ = 0.0f;
    Subscribe(false);
}

void TaskManagerCon::OnKill(EntityType killed) {
    if (!currentTask_ || finished_ || currentTask_->BattleMissonType() != 1) return;
    if (isbossStage_ && killed == EntityType::Boss) {
        currentProgress_ += 1.0f;
        if (currentProgress_ >= static_cast<float>(Target(*currentTask_))) {
            isbossStage_ = false;
            // The reward must be paid before the swap below, because GetReward reads currentTask_.
            GetReward();
            currentTask_ = oldTask;
            currentIndex_ = oldIndex;
            currentProgress_ = oldProgress;
            Notify(Show);
        }
    }
    // While a boss mission runs, other kills stop here. The kill that completes it goes on and
    // also counts for the restored mission: if that stood at 4 of 10, it now stands at 5.
    if (!currentTask_ || isbossStage_ || currentTask_->BattleMissonType() != 1) return;
    currentProgress_ += 1.0f;
    if (currentProgress_ >= static_cast<float>(Target(*currentTask_))) {
        GetReward();
        ChangeNextMession();
    }
    if (!finished_) Notify(Progress);
}

void TaskManagerCon::ChangeNextMession() {
    // One branch is a temporary, so the conditional yields a copy of the list, which the reference
    // keeps alive until the function ends.
    const std::vector<int>& list = current_Pass ? current_Pass->BattleMission() : std::vector<int>{};
    const int next = currentIndex_ + 1;
    // Past the list or at its end marker the missions are over: no more rewards.
    if (next >= static_cast<int>(list.size()) || list[static_cast<size_t>(next)] == -1) {
        finished_ = true;
        Notify(Hide);
        return;
    }
    const int id = list[static_cast<size_t>(next)];
    currentProgress_ = 0.0f;
    // The index stays on the finished mission, so a 0 entry repeats it without end. With the list
    // 7, 0, -1, mission 7 starts again after each completion and the -1 is not reached.
    if (id == 0) return; // the current mission again
    currentIndex_ = next;
    currentTask_ = TableRow<DataTable_BattleMission>(id);
    if (!currentTask_) {
        finished_ = true;
        Notify(Hide);
        return;
    }
    Notify(Show);
}

void TaskManagerCon::OnBossSpawn() {
    // A second boss spawn during a boss mission is ignored; otherwise the saved ordinary mission
    // would be overwritten by the boss mission.
    if (isbossStage_ || finished_ || !current_Pass || current_Pass->BossBattleMission().empty()) return;
    const DataTable_BattleMission* boss = TableRow<DataTable_BattleMission>(current_Pass->BossBattleMission().front());
    if (!boss) return;
    oldTask = currentTask_;
    oldIndex = currentIndex_;
    oldProgress = currentProgress_;
    isbossStage_ = true;
    currentIndex_ = 0;
    currentProgress_ = 0.0f;
    currentTask_ = boss;
    Notify(Show);
}

void TaskManagerCon::GetReward() const {
    const std::vector<int>& reward = currentTask_->BattleReward();
    // A reward is an item id followed by an amount, and a shorter list pays nothing.
    if (reward.size() < 2) return;
    const DataTable_Item* item = TableRow<DataTable_Item>(reward[0]);
    if (item && item->ItemTypeId() == kNotGrantedItemType) return;
    // If grant is set, it replaces the inventory, so the reward is not added twice.
    if (grant) {
        grant(reward[0], reward[1]);
        return;
    }
    if (auto* bag = Game::DataModule ? Game::DataModule->GetDataModule<InventoryDataModule>() : nullptr)
        bag->AddBagItem(reward[0], reward[1]);
}

} // namespace Kestrune
