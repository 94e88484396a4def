#pragma once

#include <functional>

#include "common/types/EntityType.h"

namespace Kestrune {

class DataTable_BattleMission;
class DataTable_Pass;

// The battle missions of a pass: kill goals with a reward each, walked in the pass's order (0 repeats the
// current one, -1 ends them), the boss mission while a boss is out. The panel hears what to show.
class TaskManagerCon {
public:
    enum TaskView { Show = 0, Progress = 1, Hide = 2 };
    static constexpr int kNotGrantedItemType = 800001;

    static TaskManagerCon& Instance();

    // Starts the pass's first mission and listens for kills and boss spawns.
    void loadStageMession(int passId);
    // Stops: position and progress back to 0, no more listening.
    void EndMession();
    void OnKill(EntityType killed);
    void OnBossSpawn();

    const DataTable_BattleMission* currentTask() const { return currentTask_; }
    float currentProgress() const { return currentProgress_; }
    int currentIndex() const { return currentIndex_; }
    bool isbossStage() const { return isbossStage_; }
    bool finished() const { return finished_; }
    // The panel's view of the mission changes (0 show, 1 progress, 2 hide); none by default.
    std::function<void(int taskType)> onChange;
    // Grants a reward (item id, count); the bag by default.
    std::function<void(int itemId, int count)> grant;

private:
    void ChangeNextMession();
    void GetReward() const;
    void Notify(int taskType) const;
    void Subscribe(bool on);
    static int Target(const DataTable_BattleMission& task);

    const DataTable_Pass* current_Pass = nullptr;
    const DataTable_BattleMission* currentTask_ = nullptr;
    int currentIndex_ = 0;
    float currentProgress_ = 0.0f;
    bool isbossStage_ = false;
    bool finished_ = false;
    const DataTable_BattleMission* oldTask = nullptr;
    int oldIndex = 0;
    float oldProgress = 0.0f;
    bool subscribed_ = false;
};

} // namespace Kestrune
