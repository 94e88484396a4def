/*
 * Closes a cleared stage, then either hands the run on to another stage or ends the pass, and
 * tears down the fight in both cases. A cleared stage is booked first (rank, item rewards, saved
 * progress), and then control goes to a stage exit plus `gotoNextFight`, or to the success path.
 * Success and failure both build the result while the pass is still loaded, run the full teardown,
 * and only then queue the result. That order matters because the teardown resets the hero and
 * zeroes the pass and stage ids that the result, the records and the save use.
 */
#include "battle/flow/fight/FightGameController.h"

#include <cmath>
#include <exception>
#include <string>

#include "app/Game.h"
#include "app/sound/SoundManager.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/entities/roles/SnakeExtension.h"
#include "battle/flow/blocks/SceneBlockManager.h"
#include "battle/flow/camera/CameraController.h"
#include "battle/flow/fight/FightRecords.h"
#include "battle/flow/fight/FightRows.h"
#include "battle/flow/refresh/SceneFreshController.h"
#include "battle/flow/waves/WaveController.h"
#include "battle/progression/preview/SkillShowController.h"
#include "battle/skills/buffs/RoleStates.h"
#include "battle/skills/component/SkillExtension.h"
#include "common/events/FightEvents.h"
#include "data/modules/DataModuleManager.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/FightSaveData.h"
#include "data/save/records/PassSaveData.h"
#include "data/save/records/PlayerData.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/sound/SoundComponent.h"

namespace Kestrune {

// No stage loaded also counts as the last one, so callers need no null check.
bool FightGameController::isLastStage() const {
    return !m_CurrentStageData || m_CurrentStageData->NextStageID() <= 0;
}

// The last stage gives false because it has no successor to compare. An endless pass that repeats
// its last stage therefore goes through the arena teardown in `ExitFight`, although the stage
// stays the same.
bool FightGameController::isSameSceneWithNextStage() const {
    if (!m_CurrentStageData || m_CurrentStageData->NextStageID() <= 0) return false;
    const auto* next = BattleRow<DataTable_Stage>(m_CurrentStageData->NextStageID());
    return next && next->SceneID() == m_CurrentStageData->SceneID();
}

// The zero id and null row guard makes this a no-op once `ClearPassData` has run, so a late call
// cannot book a stage twice after the pass has ended.
void FightGameController::StageSuccess() {
    if (stageId_ == 0 || !m_CurrentStageData) return;
    if (!isCameraDistanceChange)
        CameraController::Instance().ChangeToCameraDistance(static_cast<float>(m_CurrentStageData->CameraDistance()), -1.0f);
    Engine::Log::InfoF("StageSuccess : {}", stageId_);
    // A forced jump to the next pass counts all normal stages as cleared: at rank 7 with 20 normal
    // stages the rank becomes 20, or 21 in endless mode. A rank already above 20 is not lowered.
    // Any other end adds exactly one, 7 to 8.
    if (cleanType == CleanSceneType::ForceToNextPass) {
        if (m_CurrentPassData && currentRank < m_CurrentPassData->NormalStageCount())
            currentRank = m_CurrentPassData->NormalStageCount();
        if (isEndlessMode) ++currentRank;
    } else {
        ++currentRank;
    }
    FightRecords::Instance().StageCleared();
    auto* bag = Game::DataModule ? Game::DataModule->GetDataModule<InventoryDataModule>() : nullptr;
    // Each entry is an "id:count" pair, so "3:5" adds five of item 3. Entries without a colon, or
    // whose id does not parse to a positive number, are skipped.
    for (const std::string& entry : m_CurrentStageData->InGameKeys()) {
        const size_t colon = entry.find(':');
        if (colon == std::string::npos) continue;
        const int id = FightRows::ParseInt(entry.substr(0, colon), 0);
        const int count = FightRows::ParseInt(entry.substr(colon + 1), 0);
        if (id > 0 && bag) bag->AddBagItem(id, count);
    }
    if (Game::SaveData) {
        auto* passes = Game::SaveData->GetData<PassSaveData>();
        const int p = GetCurrentStagePos();
        // Endless progress is stored as the rank, other modes store the stage position. The save
        // is written only when something changed.
        if (isEndlessMode) {
            if (passes->UpdatePassProgress(passId_, currentRank) || isNewRecord) passes->Save();
        } else if (passes->IsUnLockPass(passId_) ||
                   (cleanType != CleanSceneType::ForceToNextPass && m_CurrentStageData->NextStageID() > 0)) {
            isNewRecord = passes->UpdatePassRandProgress(passId_, p);
            if (isNewRecord) passes->Save();
        } else {
            // Both updates run before the test. Putting the calls straight into the `||` would
            // skip the second one whenever the first reports a change.
            const bool changed = passes->UpdatePassProgress(passId_, 1);
            isNewRecord = passes->UpdatePassRandProgress(passId_, p);
            if (changed || isNewRecord) passes->Save();
        }
    }
    // Tested before the next stage is looked up, so a forced jump ends the pass even from its
    // first stage.
    if (cleanType == CleanSceneType::ForceToNextPass) {
        PassSuccess();
        return;
    }
    const int next = m_CurrentStageData->NextStageID();
    int target = 0;
    if (next > 0) {
        target = next;
    } else if (!isEndlessMode) {
        PassSuccess();
        return;
    } else {
        // An endless pass has no end here: when no other target is found, the current stage is
        // played again.
        target = stageId_;
        const int candidate = passId_ + 1;
        const std::vector<int>& stages = m_CurrentPassData ? m_CurrentPassData->StageIDs() : std::vector<int>{};
        if (next == 0 && BattleRow<DataTable_Stage>(candidate) &&
            std::find(stages.begin(), stages.end(), candidate) != stages.end())
            target = candidate;
    }
    // The stage row must still be set here, because `ExitFight` compares its scene with the next
    // stage's to decide how much of the arena to keep.
    ExitFight(false);
    if (gotoNextFight) gotoNextFight(target);
}

void FightGameController::PassSuccess() {
    Engine::Log::InfoF("PassSuccess : {}", passId_);
    if (Game::SaveData) {
        auto* passes = Game::SaveData->GetData<PassSaveData>();
        if (passes->UpdatePassState(passId_, 2)) passes->Save();
        // The selection moves on only if it still points at this pass: with 12 selected and
        // cleared it becomes 13, while a different selection stays.
        if (passes->currentSelectId == passId_) passes->currentSelectId = passId_ + 1;
    }
    MissionData result = GetMissionData(true);
    FightRecords::Instance().PassEnded(true);
    ExitPassFight(true);
    // Comes after the exit, which removes all of the hero's states and resets his data and would
    // undo anything set earlier.
    if (RoleEntity* hero = Hero()) hero->GameWinStates();
    if (FightForms::installed().queueResult) FightForms::installed().queueResult(result);
}

// With no pass loaded there is nothing to fail, so a second call after the teardown does nothing.
// The analytics and `fightState` depend on the phase the hero failed in, so both are taken before
// `ExitFight` sets the state to None.
void FightGameController::PassFailed(int exitType) {
    if (passId_ == 0) return;
    // The result form opens even when the analytics fail; their error is raised after the hand-off.
    std::exception_ptr analyticsError;
    try {
        TraceVyxWaveFaildEnd(exitType);
    } catch (...) {
        analyticsError = std::current_exception();
    }
    Engine::Log::InfoF("PassFailed : {}", passId_);
    MissionData result = GetMissionData(false);
    result.exitType = exitType;
    result.fightState = state_;
    FightRecords::Instance().PassEnded(false);
    ExitPassFight(false);
    if (FightForms::installed().queueResult) FightForms::installed().queueResult(result);
    if (analyticsError) std::rethrow_exception(analyticsError);
}

// Must run before `ExitPassFight`, which zeroes the ids and the hero's `recoveHp`. The pass time
// loses its fraction, 125.9 becoming 125. Without a hero or his role data, the health and coin
// fields keep their defaults.
MissionData FightGameController::GetMissionData(bool success) const {
    MissionData result;
    result.IsSuccess = success;
    result.PassId = passId_;
    result.IsEndless = isEndlessMode;
    result.rebornTime = mTotalRebornTime;
    result.passTime = static_cast<int>(m_currentPassTime);
    result.stageId = stageId_;
    result.stageIndex = GetCurrentStagePos();
    result.killBossNum = killBosNum;
    result.passEnterType = passEnterType;
    if (RoleEntity* hero = Hero(); hero && hero->RoleData()) {
        result.currentHp = hero->RoleData()->CurrentHp();
        result.MaxHp = hero->RoleData()->MaxHp();
        result.recoveHp = hero->RoleData()->recoveHp;
        result.CoinUp = hero->RoleData()->ChapterCoinUp;
    }
    return result;
}

// The play time is stored under `passId_`, so it has to be written before `ClearPassData` zeroes
// that id. A failed pass stores none. The offer count is reset because the controller lives on
// into the next pass, which would otherwise start with offers counted as open.
void FightGameController::ExitPassFight(bool finished) {
    // The pass's play time, not the last stage's.
    if (finished && Game::SaveData)
        Game::SaveData->GetData<PlayerData>()->SetPlayPassTime(passId_, static_cast<int>(m_currentPassTime));
    ExitFight(true);
    ClearPassData();
    openOffers_ = 0;
}

void FightGameController::ClearPassTimer() {
    // The loop goes over the fields' addresses so that the ids themselves are zeroed. 0 means no
    // timer, which makes repeated calls harmless.
    for (int* id : {&timer_EndStage, &timer_Levelup, &timer_ShowRogue}) {
        if (*id != 0 && timerMgr) timerMgr->DelTimer(*id);
        *id = 0;
    }
    for (int id : timerDelayIds)
        if (timerMgr) timerMgr->DelTimer(id);
    timerDelayIds.clear();
    StopSpeedRamp();
}

// Teardown in three depths. Every exit stops the fight, its timers and its entities; a change of
// scene also drops the arena bound and the scene blocks' born counts; the end of the pass also
// clears the pickups and the hero's skills, states and data. Pickups therefore survive from stage
// to stage.
void FightGameController::ExitFight(bool exitPass) {
    SetFightState(FightState::None);
    RoleEntity* hero = Hero();
    if (exitPass) {
        if (hero && hero->RoleData()) hero->RoleData()->recoveHp = 0.0f;
        if (Game::Sound) SoundManager::StopMusic(*Game::Sound);
    }
    m_curentBossList.clear();
    if (Game::Event) Game::Event->Fire(this, FightStageEventArgs::Create(false));
    auto* skills = hero ? hero->gameObject()->GetComponent<SkillExtension>() : nullptr;
    if (skills) {
        skills->ActiveSkillSystem(false);
        skills->ClearScreen();
    }
    auto* states = hero ? dynamic_cast<RoleStates*>(hero->RoleStates()) : nullptr;
    // Removes only the states listed in `heroAddedStates`, so those gained elsewhere carry over to
    // the next stage. The list is emptied afterwards so that no id is removed twice.
    if (states)
        for (int single : heroAddedStates) states->RemoveStateBySingleID(single);
    heroAddedStates.clear();
    if (SkillShowController::Instance) SkillShowController::Instance->ClearAll();
    Unsubscribe();
    ClearPassTimer();
    for (const char* group : {"Enemy", "Boss", "Effect", "Bullet", "SceneItem"}) ClearEntityGroup(group, true);
    WaveController::Instance().Clear();
    SceneFreshController::Instance().Clear();
    // The next stage plays in the same scene, so the bound and the born counts stay in place for
    // it.
    if (!exitPass && isSameSceneWithNextStage()) return;
    ClearMoveBound();
    if (SceneBlockManager::Instance) SceneBlockManager::Instance->CleanSceneAllItemBornedCount();
    if (!exitPass) return;
    ClearEntityGroup("Pickable", true);
    if (skills) skills->ClearAllSkill();
    if (states) states->RemoveAllState();
    // The combination buffs' single ids restart with the hero's states.
    weaponCombineBuff.clear();
    if (hero) hero->ResetData();
    if (auto* chain = hero ? hero->gameObject()->GetComponent<SnakeExtension>() : nullptr) chain->ClearSnakes();
    // An ended pass must not be resumed, so its snapshot is dropped, but only while the snapshot
    // switch is on.
    if (FightSaveData::openSave && Game::SaveData) Game::SaveData->GetData<FightSaveData>()->CleanSave();
}

// Hands the final level, keys and coins to the records and then forgets which pass and stage were
// loaded. Zero ids and null rows are what the guards in `StageSuccess` and `PassFailed` test. The
// level, key and coin fields themselves are not reset here.
void FightGameController::ClearPassData() {
    FightRecords::Instance().Level(experience.m_CurrentLevel);
    FightRecords::Instance().Keys(keyCount);
    FightRecords::Instance().Coins(m_CurrentCoinCount);
    passId_ = stageId_ = 0;
    m_CurrentPassData = nullptr;
    m_CurrentStageData = m_LastStageData = nullptr;
    IsKilledBoss = false;
    currentRank = 0;
    currentMonsterBuffId = -1;
}

} // namespace Kestrune
