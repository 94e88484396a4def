/*
 * Carries a stage from its reached goal to its success step, with an optional boss phase in
 * between. A goal check calls SuccessCleanScene, which picks a route; the routes lead through
 * EndStageAll, the collecting of drops and the clear tip to StageSuccess. The route before a boss
 * instead collects drops, shows the boss tip and starts the boss waves, and the empty boss list
 * then leads to EndStageAll. The fight state ties the steps together: most steps test it first, so
 * it must be set before the next step is called.
 */
#include "battle/flow/fight/FightGameController.h"

#include <algorithm>

#include "app/Game.h"
#include "battle/entities/BaseEntity.h"
#include "battle/entities/gems/PickableItemManager.h"
#include "battle/entities/pickups/PickableData.h"
#include "battle/entities/pickups/PickableEntity.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/entities/show/EntityUtility.h"
#include "battle/flow/camera/CameraController.h"
#include "battle/flow/fight/FightRows.h"
#include "battle/flow/refresh/SceneFreshController.h"
#include "battle/flow/waves/WaveController.h"
#include "battle/skills/buffs/RoleStates.h"
#include "battle/skills/component/SkillExtension.h"
#include "common/events/FightEvents.h"
#include "data/config/SAConfigRecords.h"
#include "data/items/ItemRows.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/entity/Entity.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

constexpr int kStageEndBuff = 710005;
constexpr float kClearDelay = 2.0f;
// Seconds an absent form would stay up: the clear tip and the boss tip close by themselves after this.
constexpr float kTipSeconds = 1.0f;
// The escape's length without its tuning config.
constexpr float kEscapeSeconds = 1.5f;
constexpr int kEndStageCameraParam = 5003;

// Gives null both without a hero and when the hero's states are of another class, so callers test
// only this pointer.
RoleStates* StatesOf(RoleEntity* hero) { return hero ? dynamic_cast<RoleStates*>(hero->RoleStates()) : nullptr; }

PickableItemManager* Gems() { return PickableItemManager::HaveInstance() ? PickableItemManager::Instance() : nullptr; }

// Counts 0 without a manager. A count above 0 therefore proves that Gems() is not null, which lets
// the callers below use it unchecked.
int GemsOnGround() {
    PickableItemManager* gems = Gems();
    return gems ? gems->ExpItemCount() : 0;
}

} // namespace

// The forced types are tested first, so they override the stage's own over type. Over type 2 with
// 3 real enemies left gives KillLeft, but with 0 left it falls through to ClearAfterDelay, as
// there is nobody to hunt.
StageEndPath RouteStageEnd(CleanSceneType cleanType, int overType, int realEnemiesLeft) {
    if (cleanType == CleanSceneType::ForceToNextStage || cleanType == CleanSceneType::ForceToNextPass)
        return StageEndPath::ClearAfterDelay;
    if (overType == 2 && realEnemiesLeft > 0) return StageEndPath::KillLeft;
    if (overType == 1) return StageEndPath::Escape;
    if (overType == 3) return StageEndPath::EscapeBeforeBoss;
    return StageEndPath::ClearAfterDelay;
}

void FightGameController::EndStageByTime() { SuccessCleanScene(CleanSceneType::SuccessByTime, false); }

// Counts only in PlayingNormal. Each route of SuccessCleanScene sets another state, so further
// kills do not end the stage a second time.
void FightGameController::EndStageByKillNumber() {
    if (state_ != FightState::PlayingNormal || !m_CurrentStageData || m_CurrentStageData->SuccessType() != 2) return;
    if (WaveController::Instance().enemyCount_KilledReal >= stageEndKill)
        SuccessCleanScene(CleanSceneType::SuccessByKillNumber, false);
}

// Acts only once the boss list is empty, so RemoveBoss has to run before it. The move bound is
// cleared in any state, while a boss phase ends the stage directly and a normal stage of success
// type 0 takes the usual route.
void FightGameController::EndStageByKillBoss() {
    if (!m_curentBossList.empty()) return;
    ClearMoveBound();
    if (state_ == FightState::PlayingBoss) {
        EndStageAll();
        VyxBossEnd(1);
    } else if (state_ == FightState::PlayingNormal && m_CurrentStageData && m_CurrentStageData->SuccessType() == 0) {
        SuccessCleanScene(CleanSceneType::SuccessByBoss, false);
    }
}

void FightGameController::SuccessCleanScene(CleanSceneType cleanSceneType, bool drop) {
    Engine::Log::InfoF("SuccessCleanScene : {}", CleanSceneTypeName(cleanSceneType));
    cleanType = cleanSceneType;
    // Both refreshers stop before the real enemies are counted, because that count chooses the
    // route and can become the kill target.
    WaveController::Instance().StopFresh();
    SceneFreshController::Instance().StopFresh();
    const int realLeft = WaveController::Instance().enemyCount_Real;
    switch (RouteStageEnd(cleanSceneType, m_CurrentStageData ? m_CurrentStageData->OverTpye() : 0, realLeft)) {
    case StageEndPath::KillLeft:
        stageEndKill = realLeft;
        SetFightState(FightState::PlayingKillLeft);
        if (Game::Event) Game::Event->Fire(this, FightStageOverEventArgs::Create(realLeft, true));
        // The stage data needs no null check here: without it the over type is passed as 0, and
        // KillLeft needs 2.
        for (int id : m_CurrentStageData->OverBuffIds()) HeroAddBuff(id);
        return;
    case StageEndPath::Escape:
        // The state comes before AllEnemiesEscape, which reads it to decide what follows the
        // escape.
        SetFightState(FightState::PlayingStageEndEscape);
        HeroAddBuff(kStageEndBuff);
        AllEnemiesEscape();
        return;
    case StageEndPath::EscapeBeforeBoss:
        SetFightState(FightState::PlayingEscape);
        AllEnemiesEscape();
        return;
    case StageEndPath::ClearAfterDelay:
        break;
    }
    const bool forced =
        cleanSceneType == CleanSceneType::ForceToNextStage || cleanSceneType == CleanSceneType::ForceToNextPass;
    // Leaving the playing states before the enemies are killed makes EndStageByKillNumber return
    // at once for these kills.
    SetFightState(FightState::None);
    // Chest keys stay on the ground for the next stage of the pass.
    const bool clearExp = forced || isLastStage();
    ClearEntityGroup("Pickable", clearExp);
    WaveController::Instance().KillAllEnemies(drop);
    // The callback clears the timer id first, so the field does not name a timer that has already
    // fired while EndStageAll runs. It captures this, so the timer must not outlive the
    // controller.
    timer_EndStage = timerMgr->AddTimer(1, kClearDelay, [this](float, int32_t) {
        timer_EndStage = 0;
        EndStageAll();
    });
}

// An id is listed once however often it is inserted, so a single RemoveBoss takes it out.
void FightGameController::InsertBoss(int bossID) {
    if (std::find(m_curentBossList.begin(), m_curentBossList.end(), bossID) == m_curentBossList.end())
        m_curentBossList.push_back(bossID);
    if (m_CurrentStageData && m_CurrentStageData->MoveBoundTrigger() == 1) CreateMoveBounds();
}

// An id that is not listed changes nothing and gives false, so a boss removed twice is counted
// once in killBosNum.
bool FightGameController::RemoveBoss(int bossID) {
    auto it = std::find(m_curentBossList.begin(), m_curentBossList.end(), bossID);
    if (it == m_curentBossList.end()) return false;
    m_curentBossList.erase(it);
    IsKilledBoss = true;
    ++killBosNum;
    return true;
}

// Has to be asked before RemoveBoss, since the boss must still be in the list for a true answer.
bool FightGameController::IsLastBoss(int bossID) const {
    return m_curentBossList.size() == 1 && m_curentBossList.front() == bossID;
}

// Tests the same states as EndStageByKillBoss but only gives the hero the stage-end buff; it does
// not move the stage on.
void FightGameController::CheckFinishBossStage() {
    if (!m_curentBossList.empty()) return;
    if (state_ == FightState::PlayingBoss ||
        (state_ == FightState::PlayingNormal && m_CurrentStageData && m_CurrentStageData->SuccessType() == 0))
        HeroAddBuff(kStageEndBuff);
}

void FightGameController::HeroAddBuff(int buffId) {
    RoleEntity* hero = Hero();
    RoleStates* states = StatesOf(hero);
    if (!states || !hero->RoleData() || hero->RoleData()->IsDie()) return;
    // A result of -1 is not recorded. Other results are kept once each in heroAddedStates, even
    // when the same buff is added again.
    const int single = states->InsertBuff(buffId);
    if (single != -1 && std::find(heroAddedStates.begin(), heroAddedStates.end(), single) == heroAddedStates.end())
        heroAddedStates.push_back(single);
}

// The state chosen by the caller decides the follow-up. At the stage's end the timer waits for the
// whole escape, 1.5 seconds without the config, before EndStageAll; before a boss the flow goes on
// at once while the escape has only been started.
void FightGameController::AllEnemiesEscape() {
    const SAConfig_Escape* escape = FightRows::EscapeConfig();
    stageEndEscapeSumTime = escape ? escape->AlphaData.Duration : kEscapeSeconds;
    WaveController::Instance().StageEndEscapeAllEnemies(stageEndEscapeSumTime);
    if (state_ == FightState::PlayingStageEndEscape) {
        timer_EndStage = timerMgr->AddTimer(1, stageEndEscapeSumTime, [this](float, int32_t) {
            timer_EndStage = 0;
            EndStageAll();
        });
    } else if (state_ == FightState::PlayingEscape) {
        EndAllEnemiesBeforeBossEscaped();
    }
}

void FightGameController::EndAllEnemiesBeforeBossEscaped() {
    timer_EndStage = 0;
    // CheckEndNormol returns in any state but PlayingEndNormal, so this must come before that
    // call.
    SetFightState(FightState::PlayingEndNormal);
    VyxNormalEnd(1);
    CheckEndNormol();
}

// Meant to be called again as drops are collected. While gems or weapons remain it starts their
// pickup and returns with the state unchanged, so a later call resumes here. Once nothing is left,
// PlayingReadyBoss blocks further calls and the boss tip opens only once.
void FightGameController::CheckEndNormol() {
    if (state_ != FightState::PlayingEndNormal) return;
    if (GemsOnGround() > 0) {
        Gems()->SuckToHero();
        return;
    }
    if (WaveController::Instance().PickUpAllWeapon() > 0) return;
    SetFightState(FightState::PlayingReadyBoss);
    auto closed = [this] { OnBossTipClosed(); };
    if (FightForms::installed().playBossTip) FightForms::installed().playBossTip(closed);
    else TimerDelayCall(kTipSeconds, closed);
}

void FightGameController::OnBossTipClosed() {
    // The tip closes later, through a form or a timer, and by then the fight may have gone to
    // None; the boss waves must not start in that case.
    if (state_ == FightState::None) return;
    WaveController::Instance().TriggerOverTypeWaves();
    SetFightState(FightState::PlayingBoss);
}

// Protects the hero and switches the skills off before the drops are called in. The final check at
// the end may already open the clear tip if nothing is left to collect.
void FightGameController::EndStageAll() {
    RoleEntity* hero = Hero();
    RoleStates* states = StatesOf(hero);
    if (states) states->BeginInvincible(33.0f);
    if (auto* skills = hero ? hero->gameObject()->GetComponent<SkillExtension>() : nullptr)
        skills->ActiveSkillSystem(false);
    // Must run before the state changes to EndStage, because PlayingKillLeft is the only sign that
    // the over buffs were given by SuccessCleanScene.
    if (state_ == FightState::PlayingKillLeft && states && m_CurrentStageData)
        for (int id : m_CurrentStageData->OverBuffIds()) states->RemoveState(id);
    SetFightState(FightState::EndStage);
    CallDropsToHero();
    if (states) {
        states->TriggerStatus(StatesEnum::PassLittleStage, 0.0f);
        states->TriggerStatus(StatesEnum::FightBegin, 1.0f);
    }
    if (!isCameraDistanceChange)
        CameraController::Instance().ChangeToCameraDistance(FightRows::GameParamFloat(kEndStageCameraParam, 0.0f), -1.0f);
    CheckCanEndStageAllTip();
}

// Gems go through their own manager. Of the entities in the pickable group, only those tagged
// SuckAfterStage or Exp are pulled in; the others stay where they are.
void FightGameController::CallDropsToHero() {
    if (PickableItemManager::HaveInstance()) PickableItemManager::Instance()->SuckToHero();
    for (Framework::Entity* entity : EntityUtility::GetGroupEntities(EntityType::Pickable)) {
        auto* pickup = dynamic_cast<PickableEntity*>(entity->Logic());
        const auto* type = pickup && pickup->Pickable() ? pickup->Pickable()->ItemTypeTable() : nullptr;
        if (HasItemTag(type, ItemTag::SuckAfterStage) || HasItemTag(type, ItemTag::Exp)) pickup->SuckToHero();
    }
}

// Needs a new call after each collecting step, since it does not wait itself. With gems left, both
// paths return, so weapons and items are picked up only on a call that counts 0 gems.
void FightGameController::CheckCanEndStageAllTip() {
    if (state_ != FightState::EndStage) return;
    const int gemsLeft = GemsOnGround();
    if (gemsLeft == 0) {
        isCanEndStage = true;
    } else {
        Gems()->SuckToHero();
        if (!isCanEndStage) return;
    }
    Engine::Log::ErrorF("ExpItemCount == {0}", gemsLeft);
    if (gemsLeft > 0) return;
    WaveController& waves = WaveController::Instance();
    // The second pickup is started only when the first one reports 0, so items wait for a later
    // call while weapons are still being collected.
    if (waves.PickUpAllWeapon() == 0 && waves.PickUpAllItemAfterStage() == 0) EndStageAllTip();
}

// Checks gems and weapons again and sets isShowEnd before opening the tip, so repeated calls
// cannot open it twice or run StageSuccess twice.
void FightGameController::EndStageAllTip() {
    if (state_ != FightState::EndStage || isShowEnd || GemsOnGround() > 0 ||
        WaveController::Instance().weaponItemCount() > 0)
        return;
    isShowEnd = true;
    auto closed = [this] { StageSuccess(); };
    if (FightForms::installed().openClearTip) FightForms::installed().openClearTip(closed);
    else TimerDelayCall(kTipSeconds, closed);
}

void FightGameController::ClearEntityGroup(const char* group, bool clearExp) {
    (void)clearExp;
    // Only the type whose group name matches is handled; a name that fits none of these types
    // hides nothing.
    for (EntityType type : {EntityType::Enemy, EntityType::Boss, EntityType::Effect, EntityType::Bullet,
                            EntityType::SceneItem, EntityType::Pickable}) {
        if (EntityUtility::EntityGroupName(type) != group) continue;
        for (Framework::Entity* entity : EntityUtility::GetGroupEntities(type)) {
            auto* logic = dynamic_cast<BaseEntity*>(entity->Logic());
            // The entity of the move bound is kept, even when it belongs to the group being
            // cleared.
            if (logic && logic->EntityData() && logic->EntityData()->m_EntityId == moveBoundEntityId) continue;
            EntityUtility::HideEntity(entity);
        }
        return;
    }
}

} // namespace Kestrune
