/*
 * Leads a battle stage from its set-up through its start and its frame-by-frame run. Initialize
 * reads the pass and stage rows, resets pass-wide state only when the pass id changes, and goes on
 * through PlayStageStartLine, unless a story holds it back. TriggerStartStage sets the normal
 * fight state and StartStage sets the waves and scene refresh going. Update then advances the
 * timers and clocks and acts on state_. While the fight guide is still to be shown, StartStage
 * delays the fight until a roll reaches TutorialSuccess.
 */
#include "battle/flow/fight/FightGameController.h"

#include <algorithm>
#include <limits>

#include "app/Game.h"
#include "app/sound/SoundManager.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/pickups/PickableEntity.h"
#include "battle/entities/roles/BaseRoleExtension.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/entities/roles/RoleExtension.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/EntityUtility.h"
#include "platform/framework/entity/Entity.h"
#include "battle/flow/blocks/SceneBlockManager.h"
#include "battle/flow/camera/CameraController.h"
#include "battle/flow/chapter/Chaptercontroller.h"
#include "battle/flow/chapter/EntitySpawnCtrl.h"
#include "battle/flow/fight/FightRecords.h"
#include "battle/flow/fight/FightRows.h"
#include "battle/flow/refresh/SceneFreshController.h"
#include "battle/flow/waves/WaveController.h"
#include "battle/skills/buffs/RoleStates.h"
#include "battle/skills/buffs/TalentPageBuffs.h"
#include "battle/skills/component/SkillExtension.h"
#include "common/events/FightEvents.h"
#include "common/events/HeroEvents.h"
#include "common/events/ItemEvents.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/GuideData.h"
#include "data/save/records/PassSaveData.h"
#include "data/save/records/PlayerData.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/entity/ShowEntityEventArgs.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/sound/SoundComponent.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

FightGameController* FightGameController::Instance = nullptr;

namespace {

// The starting weapon: the level-1 blaster, handed out by the blaster's gun-drop card.
constexpr int kStartWeaponGroup = 101;
constexpr int kTutorialWave = 10110;
constexpr float kTutorialPullSeconds = 30.0f;

// Without save data the guide counts as shown, so the fight starts without the tutorial.
bool FightGuideShown() {
    if (!Game::SaveData) return true;
    return Game::SaveData->GetData<GuideData>()->HasShowFightGuide(1, *Game::SaveData->GetData<PassSaveData>());
}

// Entities whose logic is not a BaseEntity are passed over.
void ForGroup(EntityType type, const std::function<void(BaseEntity&)>& action) {
    for (Framework::Entity* entity : EntityUtility::GetGroupEntities(type))
        if (auto* logic = dynamic_cast<BaseEntity*>(entity->Logic())) action(*logic);
}

RoleExtension* ViewOf(RoleEntity* hero) { return hero ? dynamic_cast<RoleExtension*>(hero->RoleExtension()) : nullptr; }

// An id of 0 or below means no music change; whatever is playing goes on.
void PlayMusic(int musicId) {
    if (Game::Sound && musicId > 0) SoundManager::PlayMusic(*Game::Sound, musicId);
}

} // namespace

const char* CleanSceneTypeName(CleanSceneType type) {
    switch (type) {
    case CleanSceneType::None: return "None";
    case CleanSceneType::SuccessByBoss: return "SuccessByBoss";
    case CleanSceneType::SuccessByTime: return "SuccessByTime";
    case CleanSceneType::SuccessByKillNumber: return "SuccessByKillNumber";
    case CleanSceneType::ForceToNextStage: return "ForceToNextStage";
    case CleanSceneType::ForceToNextPass: return "ForceToNextPass";
    }
    return "None";
}

FightGameController::FightGameController() = default;

// The event handlers are bound to this object, so they have to go before it does. Instance is
// cleared only if it still points here, which leaves a newer controller that has already taken
// over in place.
FightGameController::~FightGameController() {
    Unsubscribe();
    StopSpeedRamp();
    if (Instance == this) Instance = nullptr;
}

RoleEntity* FightGameController::Hero() const { return dynamic_cast<RoleEntity*>(BattleHero::Get()); }

// 0 stands for a missing hero or missing states as well as for a property that is 0.
float FightGameController::HeroProperty(int propertyId) const {
    RoleEntity* hero = Hero();
    return hero && hero->RoleStates() ? hero->RoleStates()->GetRolePropertyValuesAll(propertyId) : 0.0f;
}

// The position counts from 1: in a pass with stages {301, 302, 303}, stage 302 gives 2. 0 means
// there is no pass row or the stage is not in it.
int FightGameController::GetCurrentStagePos() const {
    if (!m_CurrentPassData) return 0;
    const std::vector<int>& stages = m_CurrentPassData->StageIDs();
    auto it = std::find(stages.begin(), stages.end(), stageId_);
    return it == stages.end() ? 0 : static_cast<int>(it - stages.begin()) + 1;
}

// The state is stored before the event is fired, and the event goes out even when the state has
// not changed.
void FightGameController::SetFightState(FightState state) {
    state_ = state;
    if (Game::Event) Game::Event->Fire(this, FightStateRefreshEventArgs::Create(state));
}

// The delay runs on timerMgr, which Update feeds with elapseSeconds and not with real time. Before
// Initialize has created the manager the action is dropped without notice.
void FightGameController::TimerDelayCall(float delay, std::function<void()> action) {
    if (!action || !timerMgr) return;
    timerDelayIds.push_back(timerMgr->AddTimer(1, delay, [action = std::move(action)](float, int32_t) { action(); }));
}

void FightGameController::SetCameraDistanceSpecial(float distance) {
    isCameraDistanceChange = true;
    CameraController::Instance().ChangeToCameraDistance(distance, -1.0f);
}

// Goes back to the distance in the stage's row, not to whatever distance was set before the
// special one.
void FightGameController::ReSetCameraDistanceSpecial() {
    isCameraDistanceChange = false;
    if (m_CurrentStageData)
        CameraController::Instance().ChangeToCameraDistance(static_cast<float>(m_CurrentStageData->CameraDistance()), -1.0f);
}

// Clears what is counted per pass and reads the pass row. Experience, keys and coins are not set
// here: Initialize does that later, once the stage and level-up rows are known.
void FightGameController::StartNewPass(int passId) {
    m_AvFps = 60;
    Engine::Log::InfoF("PassStart : {}", passId);
    const auto* ad = BattleRow<DataTable_Advertisement>(3);
    // Advertisement row 3 gives the number of revives; without the row there is one.
    currentRevive = ad ? ad->FreeCount() : 1;
    currentFreeRelive = 0;
    isNewRecord = false;
    killBosNum = killMonsterNum = mTotalRebornTime = 0;
    aoyiGunGroupList.clear();
    weaponDamageData.clear();
    monstKillData.clear();
    pickableData.clear();
    openOffers_ = 0;
    tutorialWeapon = 0;
    tutorialTime = 0.0f;
    getWeaponTimeEnd = false;
    passId_ = passId;
    currentRank = 0;
    m_currentPassTime = 0.0f;
    m_CurrentPassData = BattleRow<DataTable_Pass>(passId);
    hpUpTotalRatio = 0.0f;
    challengeRadio = m_CurrentPassData && !m_CurrentPassData->Param().empty() ? m_CurrentPassData->Param()[0] : 0.0f;
    if (RoleEntity* hero = Hero()) hero->ResetRoleHitData();
    // Only a pass of type 1 becomes the selected one in the save data. The value is changed in
    // memory here, with no Save call.
    if (m_CurrentPassData && m_CurrentPassData->PassType() == 1 && Game::SaveData)
        Game::SaveData->GetData<PassSaveData>()->currentSelectId = passId;
    FightRecords::Instance().PassStarted(passId);
}

// Dereferences the stage row unchecked, so callers must have made sure it exists, as Initialize
// does.
void FightGameController::ReadStageGoals() {
    const DataTable_Stage& stage = *m_CurrentStageData;
    const std::vector<std::string>& goal = stage.SuccessCondition();
    // The largest value means that there is no such goal: the stage clock does not reach it. It is
    // also the fallback passed for the goal's text, and at most one of the two goals is set,
    // depending on the success type.
    stageEndTime = std::numeric_limits<float>::max();
    stageEndKill = std::numeric_limits<int>::max();
    if (stage.SuccessType() == 1 && !goal.empty()) stageEndTime = FightRows::ParseFloat(goal[0], stageEndTime);
    if (stage.SuccessType() == 2 && !goal.empty()) stageEndKill = FightRows::ParseInt(goal[0], stageEndKill);
    m_IsBeginLevelUp = false;
}

// Runs for each stage, also within a running pass. The same pass id keeps experience, coins, keys
// and skills; a different one resets them.
void FightGameController::Initialize(int passId, int stageId, bool endless, bool enterBySave) {
    Instance = this;
    cleanType = CleanSceneType::None;
    IsKilledBoss = false;
    isShowChestRouge = false;
    SetFightState(FightState::None);
    m_curentStageTime = normalTime = bossTime = 0.0f;
    currentMonsterBuffId = -1;
    isEnterBySave = enterBySave;
    if (Game::SaveData) {
        auto* passes = Game::SaveData->GetData<PassSaveData>();
        // The save is written only when UpdatePassState returns true.
        if (passes->UpdatePassState(passId, 1)) passes->Save();
    }
    if (!timerMgr) timerMgr = std::make_unique<TimerMgr>();
    if (!realTimerMgr) realTimerMgr = std::make_unique<TimerMgr>();
    if (!PickableChestList) PickableChestList.emplace();
    isCanEndStage = false;

    // Must be worked out before StartNewPass, which overwrites passId_. The second new-pass block
    // further down relies on this copy.
    const bool newPass = passId != passId_;
    if (!newPass) {
        // m_LastStageData is still the row of the stage being left, as it is replaced only below.
        // The ratios add up over a pass: 0.1 and then 0.2 make 0.3, until StartNewPass sets the
        // sum to 0.
        if (m_LastStageData) hpUpTotalRatio += m_LastStageData->NextStageHpUp();
    } else {
        StartNewPass(passId);
        isEndlessMode = endless;
    }
    bool newScene = false;
    if (stageId != stageId_) {
        Engine::Log::InfoF("StageStart : {}", stageId);
        const DataTable_Stage* row = BattleRow<DataTable_Stage>(stageId);
        // Compared before m_CurrentStageData is overwritten. Two stages that share a scene id
        // leave the camera and the hero where they are; a first stage always counts as a new
        // scene.
        newScene = stageId_ == 0 || !m_CurrentStageData || !row || row->SceneID() != m_CurrentStageData->SceneID();
        m_CurrentStageData = m_LastStageData = row;
        stageId_ = stageId;
    }
    if (!m_CurrentStageData) {
        Engine::Log::ErrorF("找不到配置：id = {}, table = DataTable_Stage", stageId);
        return;
    }
    ReadStageGoals();
    dataTable_LevelUp = m_CurrentPassData ? BattleRow<DataTable_LevelUp>(m_CurrentPassData->Levelup()) : nullptr;

    RoleEntity* hero = Hero();
    if (newScene) {
        CameraController& camera = CameraController::Instance();
        camera.ChangeToCameraDistance(static_cast<float>(m_CurrentStageData->CameraDistance()), -1.0f);
        if (hero) {
            const Engine::Vector3 born = SceneBlockManager::Instance ? SceneBlockManager::Instance->GetBornPos()
                                                                     : Engine::Vector3::zero();
            hero->ForcePos(born, true);
            // Placed first, so that the camera cuts to the hero where it stands.
            camera.InitFollow();
            camera.SetFollowTarget(hero->gameObject());
        }
        camera.ShowBattleView();
        // The texts' camera went with the old scene.
        Chaptercontroller::Instance().SetTextCamera(camera.MainCamera());
    }
    // Comes after the level-up row is read, since the thresholds are taken from it. Without that
    // row the list is empty and no level can be gained.
    if (newPass) {
        experience.Reset(dataTable_LevelUp ? dataTable_LevelUp->FloatParam() : std::vector<int>{}, 1, 0.0f);
        keyCount = static_cast<int>(FightRows::GameParamFloat(1026, 0.0f));
        m_CurrentCoinCount = static_cast<int>(FightRows::GameParamFloat(8002, 0.0f));
        FightRecords::Instance().Level(experience.m_CurrentLevel);
        FightRecords::Instance().Keys(keyCount);
        FightRecords::Instance().Coins(m_CurrentCoinCount);
        m_PickCount = FightRows::GameParamInt(1010, 0);
        CameraController::Instance().SetCameraDistance(static_cast<float>(m_CurrentStageData->CameraDistance()));
        // The states are set up before InitTalent, which inserts its buffs into them.
        if (hero) hero->InitStates();
        aoyiGunGroupList.clear();
        skillBuffList.clear();
        passEnterType = 1;
        InitSkillList();
        // Tells the next StartStage to hand out the starting weapon, once for this pass.
        isInitSkill = true;
        InitTalent();
        StartPassClock();
        if (Game::Event) Game::Event->FireNow(this, ChangeLevelUpExpEventArgs::Create());
    }
    WaveController::Instance().Initialize(stageId);
    SceneFreshController::Instance().Initialize(stageId);
    // Both story callbacks look the controller up through Instance instead of capturing it,
    // because the story may end after the controller is gone.
    auto storyClosed = [] {
        if (FightGameController* fight = Instance) {
            fight->m_IsNovelShow = true;
            fight->PlayStageStartLine();
        }
    };
    auto storyEnded = [] {
        if (Instance) Instance->StartStageTutorial();
    };
    const FightForms& forms = FightForms::installed();
    // A true result means a story is on screen and the stage start is left to storyClosed. Until
    // then m_IsNovelShow is false, which keeps Update from driving the waves and the scene
    // refresh. Despite its name, the flag is true when no story holds the stage.
    if (forms.holdForStory && forms.holdForStory(storyEnded, storyClosed)) {
        m_IsNovelShow = false;
        return;
    }
    m_IsNovelShow = true;
    PlayStageStartLine();
}

// Takes control from a new player's hero: rolling, moving and skills are switched off and any
// motion is stopped before the tutorial wave is placed. StartStage gives rolling back after a
// delay, and TutorialSuccess gives moving back after the first roll.
void FightGameController::StartStageTutorial() {
    if (FightGuideShown()) return;
    RoleEntity* hero = Hero();
    if (!hero || !hero->HeroData()) return;
    hero->HeroData()->IsInCtrlRoll = hero->HeroData()->IsInCtrlMove = false;
    if (auto* skills = hero->gameObject()->GetComponent<SkillExtension>()) skills->ActiveSkillSystem(false);
    hero->OnMoveEnd();
    hero->m_WorldSpeed = Engine::Vector3::zero();
    EntitySpawnCtrl::Instance().SpawnEnemysByWave(kTutorialWave);
    if (auto* view = hero->RoleExtension()) view->Play3DAnim("StandUp");
}

// Only the first stage of a pass starts at once. Later ones go through the shop, if there is one,
// and then the rogue form. Position 0, a stage that is not in the pass, takes the later path too.
void FightGameController::PlayStageStartLine() {
    if (GetCurrentStagePos() == 1) TriggerStartStage();
    else if (FightForms::installed().openShop) FightForms::installed().openShop([this] { ShowRogueForm(); });
    else ShowRogueForm();
}

// The state is set first, so the fight is already PlayingNormal while StartStage runs.
void FightGameController::TriggerStartStage() {
    Engine::Log::Info("TriggerStartStage");
    SetFightState(FightState::PlayingNormal);
    if (Game::Event) Game::Event->Fire(this, FightStageStartEventArgs::Create());
    if (m_CurrentStageData) PlayMusic(m_CurrentStageData->BackGroundMusic());
    // The stage-start banner belongs to the fight form; without it the stage starts at once.
    StartStage();
}

// Does the work common to every stage and then splits: with the guide already shown the fight
// begins here, otherwise only the two tutorial timers are set and TutorialSuccess(1) begins it.
void FightGameController::StartStage() {
    RoleEntity* hero = Hero();
    auto* skills = hero ? hero->gameObject()->GetComponent<SkillExtension>() : nullptr;
    if (skills) skills->UpdateSkillPropData();
    isShowEnd = false;
    normalTime = bossTime = 0.0f;
    m_IsToturialing = false;
    tutorialArrowShown_ = false;
    // Initialize raises this flag for a new pass only, so later stages do not hand out the
    // starting weapon again.
    if (isInitSkill) {
        DropWeaponBySkillBuff(kStartWeaponGroup);
        isInitSkill = false;
    }
    TriggerMissingWeaponCooldowns();
    // Has to happen before the split below: the tutorial ends on a joystick event, which would not
    // arrive without it.
    Subscribe();
    // Trigger 0 creates the bounds at stage start; any other value creates none here.
    if (m_CurrentStageData && m_CurrentStageData->MoveBoundTrigger() == 0) CreateMoveBounds();
    if (FightGuideShown()) {
        // The monster buff for the current stage time is chosen before the waves start, so it is
        // already set when they do.
        CheckMonsterBuffTime();
        WaveController::Instance().StartFresh();
        SceneFreshController::Instance().StartFresh();
        auto* states = hero ? dynamic_cast<RoleStates*>(hero->RoleStates()) : nullptr;
        if (states) states->TriggerStatus(StatesEnum::FightBegin, 0.0f);
        if (skills) skills->StartStage();
        if (Game::Event) Game::Event->Fire(this, FightStageEventArgs::Create(true));
        // Invincibility is lifted last, after the waves, skills and start event have been dealt
        // with.
        if (states) states->RemoveState(StatesEnum::Invincible);
        return;
    }
    // The first stage of a new player: the fight waits for the first roll.
    TimerDelayCall(0.3f, [this] {
        tutorialArrowShown_ = true;
        StopAllEnemy();
        if (FightForms::installed().tutorialBossTip) FightForms::installed().tutorialBossTip(true);
        Plovy::Analytics::VyxUtils::TraceGuide(2, 1);
    });
    // Rolling is allowed 0.1 s after the freeze above. A roll makes TutorialSuccess call
    // BeginAllEnemy, so the freeze has to come first or it would stop a fight that had already
    // been released.
    TimerDelayCall(0.4f, [this] {
        if (RoleEntity* h = Hero(); h && h->HeroData()) h->HeroData()->IsInCtrlRoll = true;
    });
}

// Puts in the buffs from the talentBuffs hook, if one is set, and then those of each finished
// talent page. Without hero states there is nothing to hold them and the method does nothing.
void FightGameController::InitTalent() {
    RoleEntity* hero = Hero();
    auto* states = hero ? dynamic_cast<RoleStates*>(hero->RoleStates()) : nullptr;
    if (!states) return;
    if (talentBuffs)
        for (int id : talentBuffs()) states->InsertBuff(id);
    if (Game::SaveData)
        for (const DataTable_TalentPage* page : FinishedTalentPages(Game::SaveData->GetData<PlayerData>()->talentData))
            InitEachTalent(*page);
    // A new player's hero begins lying down; StartStageTutorial plays the matching rise.
    if (!FightGuideShown())
        if (auto* view = hero->RoleExtension()) view->Play3DAnim("LieDown");
}

void FightGameController::InitEachTalent(const DataTable_TalentPage& page) {
    RoleEntity* hero = Hero();
    if (auto* states = hero ? dynamic_cast<RoleStates*>(hero->RoleStates()) : nullptr)
        InsertTalentPageBuffs(*states, page);
}

// StartStage calls this for each stage, and the flag keeps the handlers from being added twice.
// Without an event component the flag stays false, so a later call can still succeed.
void FightGameController::Subscribe() {
    if (subscribed_ || !Game::Event) return;
    Game::Event->SafeSubscribe(ItemAddedEventArgs::EventId(),
                               Framework::EventHandler::Bind<&FightGameController::OnItemAddedEvent>(this));
    Game::Event->SafeSubscribe(JoystickEventArgs::EventId(),
                               Framework::EventHandler::Bind<&FightGameController::OnJoystickEvent>(this));
    Game::Event->SafeSubscribe(Framework::ShowEntitySuccessEventArgs::EventId(),
                               Framework::EventHandler::Bind<&FightGameController::OnShowEntitySuccess>(this));
    subscribed_ = true;
}

void FightGameController::Unsubscribe() {
    if (!subscribed_ || !Game::Event) return;
    Game::Event->SafeUnsubscribe(ItemAddedEventArgs::EventId(),
                                 Framework::EventHandler::Bind<&FightGameController::OnItemAddedEvent>(this));
    Game::Event->SafeUnsubscribe(JoystickEventArgs::EventId(),
                                 Framework::EventHandler::Bind<&FightGameController::OnJoystickEvent>(this));
    Game::Event->SafeUnsubscribe(Framework::ShowEntitySuccessEventArgs::EventId(),
                                 Framework::EventHandler::Bind<&FightGameController::OnShowEntitySuccess>(this));
    subscribed_ = false;
}

void FightGameController::OnItemAddedEvent(const void*, Framework::GameEventArgs& e) {
    if (auto* added = e.As<ItemAddedEventArgs>()) ItemAdded(added->itemId, added->itemCount);
}

void FightGameController::OnJoystickEvent(const void*, Framework::GameEventArgs& e) {
    auto* input = e.As<JoystickEventArgs>();
    RoleEntity* hero = Hero();
    // A roll counts only while rolling is enabled, so input during the locked part of the tutorial
    // does not finish the step. Rolls after the tutorial get here too, and TutorialSuccess ignores
    // them.
    if (input && input->Type == JoystickType::Roll && hero && hero->HeroData() && hero->HeroData()->IsInCtrlRoll)
        TutorialSuccess(1);
}

// Timers run first and in every state, so an action they trigger may change state_ before the
// branches below read it.
void FightGameController::Update(float elapseSeconds, float realElapseSeconds) {
    if (timerMgr) timerMgr->LogicUpdate(elapseSeconds);
    if (realTimerMgr) realTimerMgr->LogicUpdate(realElapseSeconds);
    UpdateTick();
    const float frame = Engine::Time::deltaTime();
    // Both clocks stand still until the first guide step is recorded, so the tutorial uses up
    // neither the stage's time goal nor the pass time.
    if (FightGuideShown()) {
        m_curentStageTime += frame;
        m_currentPassTime += frame;
    }
    if (state_ == FightState::PlayingKillLeft) {
        // The stage clock advances once a frame in every state.
        CheckMonsterBuffTime();
        WaveController::Instance().UpdateEnemyIndicators();
    } else if (state_ == FightState::PlayingNormal && m_CurrentStageData) {
        UpdateTutorial(elapseSeconds);
        normalTime += frame;
        // The goal is measured on m_curentStageTime, which waits for the guide, and not on
        // normalTime, which does not. In the frame that reaches it, bounds, waves and refresh are
        // no longer updated.
        if (m_CurrentStageData->SuccessType() == 1 && m_curentStageTime >= stageEndTime) {
            EndStageByTime();
        } else {
            CheckMonsterBuffTime();
            if (moveBound.exists) {
                // An unset scaling value counts as not scaling. While the bounds scale they are
                // changed each frame; otherwise only the hero's position is checked.
                if (moveBound.scaling.value_or(false)) {
                    ChangeStageMoveBound(m_CurrentStageData->MoveBoundSpeed() * frame);
                } else if (RoleEntity* hero = Hero()) {
                    const Engine::Vector3 at = hero->transform()->position();
                    // The comparison is on squared length, so 1e-10 stands for a move of 0.00001
                    // units. A hero standing still costs no check.
                    if ((at - heroPos).sqrMagnitude() >= 1e-10f) CheckHeroPosInMoveBound();
                }
            }
            if (m_IsNovelShow) {
                WaveController::Instance().Update(elapseSeconds, realElapseSeconds);
                SceneFreshController::Instance().Update(elapseSeconds, realElapseSeconds);
            }
        }
    }
    if (state_ == FightState::PlayingBoss) bossTime += frame;
    if (passId_ != 0) FightRecords::Instance().PassTime(m_currentPassTime);
}

// Outside the normal state the answer is 0. In a stage without a time goal it is close to the
// largest float, so it should not be shown as a countdown without checking the success type.
float FightGameController::GetStageLeftTime() const {
    if (state_ != FightState::PlayingNormal) return 0.0f;
    return std::max(0.0f, stageEndTime - m_curentStageTime);
}

// Picks the buff by stage time. With no times given, the first id holds throughout.
void FightGameController::CheckMonsterBuffTime() {
    if (!m_CurrentStageData) return;
    const std::vector<int>& ids = m_CurrentStageData->MonsterBuffIds();
    const std::vector<float>& times = m_CurrentStageData->MonsterBuffTime();
    if (ids.empty()) return;
    if (times.empty()) {
        currentMonsterBuffId = ids[0];
        return;
    }
    // Goes backwards so that the latest time already reached wins: with times {0, 30, 60} and ids
    // {7, 8, 9}, second 45 gives 8. A time without a matching id gives -1, and before the first
    // time the current id stays as it is.
    for (size_t i = times.size(); i-- > 0;)
        if (m_curentStageTime >= times[i]) {
            currentMonsterBuffId = i < ids.size() ? ids[i] : -1;
            return;
        }
}

// Freezes the fight by setting the time scale of enemies, bosses, scene items and the hero to 0
// and pausing both spawners. The event is sent with FireNow instead of being queued by Fire.
// BeginAllEnemy is the counterpart.
void FightGameController::StopAllEnemy() {
    for (EntityType type : {EntityType::Enemy, EntityType::Boss, EntityType::SceneItem})
        ForGroup(type, [](BaseEntity& entity) { entity.SetScaleTime(0.0f); });
    if (RoleEntity* hero = Hero()) hero->SetScaleTime(0.0f);
    WaveController::Instance().PauseFresh();
    SceneFreshController::Instance().PauseFresh();
    if (Game::Event) Game::Event->FireNow(this, PauseFightFormEventArgs::Create(true));
}

// Sets every time scale to 1 and does not restore an earlier value, so an entity slowed before the
// pause comes back at full speed.
void FightGameController::BeginAllEnemy() {
    for (EntityType type : {EntityType::Enemy, EntityType::Boss, EntityType::SceneItem})
        ForGroup(type, [](BaseEntity& entity) { entity.SetScaleTime(1.0f); });
    if (RoleEntity* hero = Hero()) hero->SetScaleTime(1.0f);
    WaveController::Instance().ResumeFresh();
    SceneFreshController::Instance().ResumeFresh();
    Chaptercontroller::Instance().SetTextCamera(CameraController::Instance().MainCamera());
    if (Game::Event) Game::Event->FireNow(this, PauseFightFormEventArgs::Create(false));
}

// Completes a guide step once: a step already recorded returns early, which makes repeated calls
// harmless. Step 1 is the first roll and begins the fight; step 2 ends the tutorial state and
// resets the overlay cooldown.
void FightGameController::TutorialSuccess(int step) {
    if (!Game::SaveData) return;
    auto* guide = Game::SaveData->GetData<GuideData>();
    if (guide->HasShowFightGuide(step, *Game::SaveData->GetData<PassSaveData>())) return;
    RoleEntity* hero = Hero();
    if (step == 2) {
        if (FightForms::installed().tutorialWeaponTip) FightForms::installed().tutorialWeaponTip();
        m_IsToturialing = false;
        if (auto* skills = hero ? hero->gameObject()->GetComponent<SkillExtension>() : nullptr)
            skills->ResetOverlayTriggerCD(0.0f);
    } else if (step == 1) {
        // Forgets the followed weapon, so UpdateTutorial stops pointing at it and pulling it in.
        tutorialWeapon = 0;
        Plovy::Analytics::VyxUtils::TraceGuide(1, 2);
        if (FightForms::installed().tutorialBossTip) FightForms::installed().tutorialBossTip(false);
        m_IsToturialing = true;
        // Undoes the freeze from StartStage's timer before the waves and scene refresh are
        // started. What follows is the start that StartStage held back for the guide.
        BeginAllEnemy();
        CheckMonsterBuffTime();
        WaveController::Instance().StartFresh();
        SceneFreshController::Instance().StartFresh();
        if (hero && hero->HeroData()) hero->HeroData()->IsInCtrlMove = true;
        tutorialArrowShown_ = false;
        if (RoleExtension* view = ViewOf(hero)) view->ShowWeaponArrow(false);
        auto* states = hero ? dynamic_cast<RoleStates*>(hero->RoleStates()) : nullptr;
        if (states) states->TriggerStatus(StatesEnum::FightBegin, 0.0f);
        if (auto* skills = hero ? hero->gameObject()->GetComponent<SkillExtension>() : nullptr) {
            skills->StartStage();
            skills->ResetSkillTriggerCD(-0.5f);
        }
        if (Game::Event) Game::Event->Fire(this, FightStageEventArgs::Create(true));
        if (states) states->RemoveState(StatesEnum::Invincible);
    }
    // Recorded last, so FightGuideShown stays false during the steps above. For step 1 this is
    // what sets the stage and pass clocks in Update going.
    guide->SetShowFightGuide(step, true);
    guide->Save();
}

// Follows the first item offered during the guide. A non-zero tutorialWeapon turns later ones away
// until step 1 or a new pass clears it.
void FightGameController::CheckTutorialPickable(PickableEntity& item) {
    if (FightGuideShown() || tutorialWeapon != 0 || !item.EntityData()) return;
    tutorialWeapon = item.EntityData()->m_EntityId;
    tutorialTime = 0.0f;
    getWeaponTimeEnd = false;
    Plovy::Analytics::VyxUtils::TraceGuide(1, 1);
}

void FightGameController::UpdateTutorial(float time) {
    if (tutorialWeapon == 0) return;
    // The time goes on counting even when the weapon cannot be found, since the presence check
    // comes afterwards.
    tutorialTime += time;
    // The weapon is looked up by id: once it has been picked up or released there is nothing to point at, and
    // the arrow stays hidden.
    auto* weapon = EntityUtility::GetEntityLogic<PickableEntity>(tutorialWeapon);
    const bool present = weapon && weapon->Pickable();
    if (RoleExtension* view = ViewOf(Hero())) {
        // The arrow needs both the tutorial's cue, set 0.3 s after the stage starts, and a weapon
        // that can still be picked up.
        view->ShowWeaponArrow(tutorialArrowShown_ && present);
        if (present) view->UpdateWeaponArrow(weapon->transform()->position());
    }
    if (!present) return;
    // After 30 seconds the weapon is drawn to the hero. The flag makes this a single request,
    // although the condition on the time stays true in later frames.
    if (tutorialTime >= kTutorialPullSeconds && !getWeaponTimeEnd) {
        getWeaponTimeEnd = true;
        weapon->SuckToHero();
    }
}

} // namespace Kestrune
