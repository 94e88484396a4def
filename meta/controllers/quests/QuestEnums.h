#pragma once

namespace Kestrune {

enum class QuestTab { Daily = 1, Weekly = 2, Achivement = 3, SevenDayTask = 4 };

// Sorting by state lists claimable quests first and claimed ones last.
enum class QuestState { Finished = 0, UnFinished = 1, HasReward = 2 };

// The progress kinds every feature reports.
enum class QuestType {
    Login = 1,
    Costom = 2,
    Collet = 3,
    FinishedPass = 4,
    KillMonster = 5,
    KillBoss = 6,
    UpGrageSkill = 7,
    BuyEnergy = 8,
    FightTime = 9,
    WatchVideo = 10,
    UpgradeTalent = 11,
    UnLockTalentTime = 12,
    OpenSmallBox = 13,
    OpenBigBox = 14,
    UnLockSkill = 15,
    BaseEquipCardUpGradeTime = 16,
    BaseEquipCardUpGradeTo = 17,
    UnLockEquipTotalNum = 18,
    UnLockQualityEquipNum = 19,
    UnLockTypeEquipNum = 20,
    LianXieLevel = 21,
    IdleRewrd = 22,
    PickUpFightItem = 23,
    UpGradeSkillToFull = 24,
    UsedSkillList = 25,
    UnLockTalent = 27,
    KillEnemyBySkill = 28,
    SkillUpToFullTime = 29,
    KillSomeTypeEnemyNum = 30,
    PassPlayTime = 31,
    PlayEndlessTime = 32,
    EndlessFloor = 33,
    EquipSomeSkillCompleteStage = 34,
    IdleRewardTimes = 35,
    UnLockWeaponNumber = 36,
    UpGradeWeaponTime = 37,
    ChallengeModeProcess = 38,
    PickCardTime = 39,
};

// The kinds of quest rewards in analytics.
enum class MissionRewardType { DailyTask = 1, DailyBox = 2, WeeklyTask = 3, WeeklyBox = 4, Achievement = 5, SevenDayTask = 6 };

} // namespace Kestrune
