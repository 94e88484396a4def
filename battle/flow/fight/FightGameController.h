#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/timers/TimerMgr.h"
#include "battle/flow/fight/ExperienceBook.h"
#include "battle/flow/fight/FightTypes.h"
#include "battle/progression/RogueBuffData.h"
#include "battle/flow/fight/MoveBound.h"
#include "common/types/FightState.h"
#include "platform/engine/math/Vector3.h"

namespace Framework {
class GameEventArgs;
}
namespace Engine::Tweening {
class Tween;
}
namespace Plovy::Analytics {
struct VyxPassEndParam;
}

namespace Kestrune {

class DataTable_Stage;
class DataTable_Pass;
class DataTable_LevelUp;
class DataTable_TalentPage;
class PickableEntity;
class RoleEntity;
struct UpgradeWeaponEventArgs;

// Runs one pass from the start of its first stage to success or failure: the fight states, the stage clocks,
// stage goals and ends, experience, level-ups, keys and coins, the hero's weapons, card offers, the moving
// arena bound and the result hand-off. One controller serves every pass of the run.
class FightGameController {
public:
    static FightGameController* Instance;
    // The buff ids of the in-fight and titan talents, granted to the hero at pass start; none grants nothing.
    inline static std::function<std::vector<int>()> talentBuffs;
    // The gun groups of the player's equipped weapons: the run's weapon pool; none gives an empty pool.
    inline static std::function<std::vector<int>()> equippedGunGroups;
    // The next stage of the pass (the fight procedure: in place or after a scene change).
    inline static std::function<void(int stageId)> gotoNextFight;
    // A fresh pass has chosen the run's weapons (the card draws build their pools then).
    inline static std::function<void()> runWeaponsChosen;
    // A dying boss pays out a weapon-drop card: that many weapons drop (the shop's weapon operations); none
    // keeps the card's uses.
    inline static std::function<void(int count)> dropWeaponCount;
    // The gun-drop card of the group's gun group is taken and applied (the card draws' bookkeeping); none
    // hands out nothing.
    inline static std::function<void(int skillGroupId)> dropWeaponByCard;
    // The weapon shop writes its part of the resume snapshot; none writes nothing.
    inline static std::function<void(FightData_Main& snapshot)> saveShopSnapshot;

    FightGameController();
    virtual ~FightGameController();
    FightGameController(const FightGameController&) = delete;
    FightGameController& operator=(const FightGameController&) = delete;

    // Pass and stage start.
    virtual void Initialize(int passId, int stageId, bool isEndlessMode, bool enterBySave);
    virtual void Update(float elapseSeconds, float realElapseSeconds);
    int GetCurrentStagePos() const;
    void PlayStageStartLine();
    // The opening story's last page on a first play: the hero stands still and the tutorial wave appears.
    void StartStageTutorial();
    void TriggerStartStage();
    void SetFightState(FightState state);
    // The stage-start banner has ended: waves, refresh and the hero's weapons start.
    void StartStage();
    void TimerDelayCall(float delay, std::function<void()> action);
    void SetCameraDistanceSpecial(float distance);
    void ReSetCameraDistanceSpecial();
    void InsertFreeReliveNumber(int n) { currentFreeRelive += n; }
    int GetFreeReliveNumber() const { return currentFreeRelive; }
    // The talents' buffs on the hero at pass start: in-fight and titan talents, then the finished talent pages.
    void InitTalent();
    void InitEachTalent(const DataTable_TalentPage& page);

    // Per frame.
    // Frame statistics: the frame rate of each second of the device's clock, and the pass's lowest.
    void UpdateTick();
    int64_t GetMinFps() const { return m_AvFps; }
    float GetStageLeftTime() const;
    void CheckMonsterBuffTime();
    void StopAllEnemy();
    void BeginAllEnemy();
    void TutorialSuccess(int step);
    // The first pickup of a new player's first stage becomes the tutorial weapon (once, until the first roll).
    void CheckTutorialPickable(PickableEntity& item);
    // The hero's arrow points at the tutorial weapon; after 30 s the weapon flies to the hero by itself.
    void UpdateTutorial(float time);

    // Experience, keys and coins.
    void ItemAdded(int itemId, int count);
    bool CheckGetKey();
    float GetExpPracet() const { return experience.GetExpPracet(); }
    // A weapon choice asked for (the HUD passes on a skill's request): counted, then started.
    void StartSelectWeapon(const UpgradeWeaponEventArgs& args);
    // Takes the choice's pick counts; the first choice of a stage plays the level-up feedback and makes the
    // hero invincible for 0.5 s.
    void DoStartSelectWeapon(const UpgradeWeaponEventArgs& args);
    void BeatBackHeroAroundDelay(float length, float delay);
    void BeatBackHeroAround(float length);
    int GetRandomQualityByLevel();
    std::vector<int> GetRandomQualityByLevel(int count);
    void AddCoins(int count);
    void AddKeys(int count);

    // Stage end.
    void EndStageByTime();
    void EndStageByKillNumber();
    void EndStageByKillBoss();
    void GmToNextStage() { SuccessCleanScene(CleanSceneType::ForceToNextStage, false); }
    void GmToNextPass() { SuccessCleanScene(CleanSceneType::ForceToNextPass, false); }
    void SuccessCleanScene(CleanSceneType cleanSceneType, bool drop);
    void InsertBoss(int bossID);
    bool RemoveBoss(int bossID);
    bool IsLastBoss(int bossID) const;
    void CheckFinishBossStage();
    void HeroAddBuff(int buffId);
    void AllEnemiesEscape();
    void CheckEndNormol();
    void CheckCanEndStageAllTip();
    // The gems and the pickups that wait for the stage's end fly to the hero.
    void CallDropsToHero();
    // A shown pickup with an icon joins the chest list (handler of the show-entity-success event).
    void OnShowEntitySuccess(const void* sender, Framework::GameEventArgs& e);
    // Takes a pickup out of the chest list; true when it was listed.
    bool TakeFromChestList(const PickableEntity& pickup);
    void EndStageAllTip();
    void EndStageOverLeft() { EndStageAll(); }
    // The boss tip has closed while a fight runs: over-type waves, then the boss fight.
    void OnBossTipClosed();

    // Resume snapshot (written only while the snapshot switch is on).
    void SaveCloseSkillShopForm();
    void SaveCloseTarotForm();

    // Weapons and skills.
    void InitSkillList();
    void InitRandomGunGroupData();
    void AddOrReplaceSkill(SkillShopData skillData, int pos);
    void SetSkillPos(int pos, const std::optional<SkillShopData>& skillData);
    void RemoveSkill(int pos);
    void RefreshSkillList();
    int GetTotalLevelByGunGroup(int gungroup) const;
    void CheckUpDateWeaponFight();
    void CheckUpDataSingleWeapon(int skillGroupId, bool isFirst);
    void UpdateSkillGroupEvent(int gungroupId, bool isAoyi, int level, bool isFirst);
    int CheckSkillChangeAoyi(int skillGroupId) const;
    void AddAoyiGunGroup(int aoyiGunGroup);
    // The weapon bag: a weapon joins it; its total level is sent (`OnWeaponBagChangedArgs`, queued) and
    // returned; the oldest weapon leaves it (its mutation once its gun group has turned), -1 when it is empty.
    void AddNewWeaponInBag(int skillGroupId);
    int RefreshWeaponLevels();
    int GetSkillShopDataByBag();
    // The bag and the equipped slots follow the gun groups that have turned into their mutation.
    void RefreshAoyiChanged();
    void RefreshCombineBuff(const std::vector<int>& buff);
    void AddGunGroupDamageData(int gunGroup, float damage);
    // Hands out a weapon of the group's gun group through that gun group's gun-drop card.
    void DropWeaponBySkillBuff(int skillGroupId);
    // At a stage's start: each equipped gun group that the hero neither holds nor has in the bag starts its
    // HUD slot's cooldown, which ends in a drop of that weapon.
    void TriggerMissingWeaponCooldowns();
    // Weapon pickups of the group's item fall from the sky near the hero (a type-12 card's copies, else one).
    void DropWeapon(int skillGroupId, float distance);

    // Card offers.
    void ShowRogueForm();
    void ShowLevelRogue(int level);
    // The last open card offer has closed: the game resumes (unless a merge is showing) and the enemies'
    // speed ramps from 0 back to 1 over 0.4 s of real time.
    void CloseRougeSkillFunc(float time, int uid);
    // One step of the enemies' speed ramp; while a card offer is open it keeps the game paused instead.
    void ResumeTime(float time);
    int openOffers() const { return openOffers_; }
    void AddSkillRougeBuff(int skillBuffId, int param);
    RogueBuffData* GetLastDataNumber(int typeId);
    // A tester's run through the level-up offers from `index` to 59, each opened by the previous one's close;
    // an empty offer or index 60 resumes the game and ends the run.
    void TestNormalRogue(int index);

    // Moving arena bound.
    void CreateMoveBounds();
    bool IsInMoveBound(Engine::Vector3 pos) const;
    void HeroMoveToPos(Engine::Vector3 pos);
    void CheckHeroPosInMoveBound();
    Engine::Vector3 NotHeroMoveToPos(Engine::Vector3 startPos, Engine::Vector3 endPos);
    void ChangeStageMoveBound(float dt);
    // After every forced move of the hero: while `followArea_Open` is set, the camera's follow bands and
    // offsets from where the hero stands in the arena.
    void CheckHeroFollowBound(Engine::Vector3 pos);
    void ClearMoveBound();

    // Stage success and pass end.
    void StageSuccess();
    bool isLastStage() const;
    bool isSameSceneWithNextStage() const;
    void PassSuccess();
    void PassFailed(int exitType);
    MissionData GetMissionData(bool success) const;
    void ExitPassFight(bool finished);
    void ExitFight(bool exitPass);
    // Leaves the current stage without ending the pass.
    void ExitStageFight() { ExitFight(false); }
    void AddMonserSkillNum(int roleId) { ++monstKillData[roleId]; }
    // Analytics of a stage's normal and boss phases; a failed pass sends the one of the phase it is in (result 2
    // when left from the pause form, else 0).
    void VyxNormalEnd(int stageResult);
    void VyxBossEnd(int stageResult);
    void TraceVyxWaveFaildEnd(int exitType);
    void AddPickableData(int itemId) { ++pickableData[itemId]; }

    // The hero's property bonus (buff list), 0 without a hero.
    float HeroProperty(int propertyId) const;
    RoleEntity* Hero() const;

    FightState state() const { return state_; }
    int passId() const { return passId_; }
    int stageId() const { return stageId_; }

    // Identity of the pass and stage.
    const DataTable_Stage* m_CurrentStageData = nullptr;
    const DataTable_Stage* m_LastStageData = nullptr;
    const DataTable_Pass* m_CurrentPassData = nullptr;
    const DataTable_LevelUp* dataTable_LevelUp = nullptr;
    bool isEndlessMode = false;
    bool isEnterBySave = false;
    int passEnterType = 1;
    float hpUpTotalRatio = 0.0f;
    float challengeRadio = 0.0f;
    int currentRank = 0;
    CleanSceneType cleanType = CleanSceneType::SuccessByTime;
    bool IsKilledBoss = false;
    float stageEndTime = 0.0f;
    int stageEndKill = 0;
    float m_curentStageTime = 0.0f;
    float m_currentPassTime = 0.0f;
    float normalTime = 0.0f, bossTime = 0.0f;
    int currentMonsterBuffId = -1;
    std::vector<int> m_curentBossList;
    std::unique_ptr<TimerMgr> timerMgr, realTimerMgr;
    std::vector<int> timerDelayIds;
    bool m_IsNovelShow = false;
    bool m_IsToturialing = false;
    // The tutorial weapon's entity id (0 for none), the seconds it has been pointed at, and whether it has been
    // pulled to the hero.
    int tutorialWeapon = 0;
    float tutorialTime = 0.0f;
    bool getWeaponTimeEnd = false;
    // The entity ids of the chest pickups the HUD points at, in the order they were shown; none until a battle
    // makes the list.
    inline static std::optional<std::vector<int>> PickableChestList;
    bool isInitSkill = false;
    bool isCanEndStage = false, isShowEnd = false, isShowChestRouge = false, isCameraDistanceChange = false;
    int currentRevive = 1;
    int currentFreeRelive = 0;
    int64_t m_AvFps = 60;
    int64_t mFrameCount = 0;
    int64_t mLastFrameTime = 0;
    int64_t mLastFps = 0;

    // Level, experience and currencies of the pass.
    ExperienceBook experience;
    int keyCount = 0;
    int m_CurrentCoinCount = 0;
    int m_PickCount = 0;
    int m_PickCardCount = 0;
    int m_levelUpCount = 0;
    int m_weaponUpgradeCount = 0;
    // The weapon choice's feedback has played in this stage.
    bool m_IsBeginLevelUp = false;

    // Stage end.
    std::vector<int> heroAddedStates;
    int timer_EndStage = 0;
    float stageEndEscapeSumTime = 0.0f;

    // Weapons.
    std::map<int, SkillShopData> m_CurrentSkillDic;
    std::vector<SkillShopData> m_CurrentSkillList;
    std::vector<int> m_WeaponBagList;
    std::vector<int> hasSkillList;
    std::map<int, int> randomGroupSkillDic;
    std::map<int, int> weaponCombineBuff;
    std::map<int, float> weaponDamageData;
    std::vector<int> aoyiGunGroupList;
    // Tester switch: weapon drops create nothing while it is set.
    bool DebugIsCloseDrop = false;

    // Cards.
    std::vector<RogueBuffData> skillBuffList;
    int timer_ShowRogue = 0;

    // Arena.
    MoveBound moveBound;
    int moveBoundEntityId = 0;
    Engine::Vector3 moveBoundStartPos;
    Engine::Vector3 heroPos;
    // The camera's edge correction near the arena's sides; off unless switched on.
    bool followArea_Open = false;

    // Pass statistics.
    bool isNewRecord = false;
    int killMonsterNum = 0;
    int killBosNum = 0;
    int mTotalRebornTime = 0;
    // The pass's start, UTC in 100 ns ticks since 0001-01-01 (part of the analytics session id).
    int64_t passStartTicks = 0;
    std::map<int, int> monstKillData;
    std::map<int, int> pickableData;
    int timer_Levelup = 0;

private:
    void StartNewPass(int passId);
    void ReadStageGoals();
    void EndStageAll();
    void StartPassClock();
    Plovy::Analytics::VyxPassEndParam VyxEndParam() const;
    // The knock-back around the hero, its effect and its sound.
    void PlayLevelUpFeedback();
    void EndAllEnemiesBeforeBossEscaped();
    void ClearEntityGroup(const char* group, bool clearExp);
    void ClearPassTimer();
    void ClearPassData();
    // Stops the enemies' speed ramp and gives them their full speed.
    void StopSpeedRamp();
    void OnItemAddedEvent(const void* sender, Framework::GameEventArgs& e);
    void OnJoystickEvent(const void* sender, Framework::GameEventArgs& e);
    void Subscribe();
    void Unsubscribe();

    FightState state_ = FightState::None;
    int passId_ = 0;
    int stageId_ = 0;
    bool subscribed_ = false;
    // Card offers shown and not yet closed; the game stays paused while there is one.
    int openOffers_ = 0;
    // The tutorial's weapon arrow is up (from 0.3 s into the tutorial stage until the first roll).
    bool tutorialArrowShown_ = false;
    std::shared_ptr<Engine::Tweening::Tween> speedRamp_;
};

} // namespace Kestrune
