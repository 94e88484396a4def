#pragma once

#include <functional>
#include <vector>

#include "common/types/FightState.h"
#include "data/save/records/FightSaveData.h"

namespace Kestrune {

class DataTable_SkillBuff;

// Why a stage was cleared.
enum class CleanSceneType {
    None = 0,
    SuccessByBoss = 1,
    SuccessByTime = 2,
    SuccessByKillNumber = 3,
    ForceToNextStage = 4,
    ForceToNextPass = 5,
};
const char* CleanSceneTypeName(CleanSceneType type);

// What follows a reached stage goal.
enum class StageEndPath {
    KillLeft,          // the real enemies left must be hunted down
    Escape,            // the enemies flee, then the stage ends
    EscapeBeforeBoss,  // the enemies flee, the drops are collected, then the boss fight
    ClearAfterDelay,   // the enemies are killed and the stage ends after a delay
};
StageEndPath RouteStageEnd(CleanSceneType cleanType, int overType, int realEnemiesLeft);

// The occasion of a card offer.
enum class RandomSelectSkillType { BeforeStage = 0, LevelUp = 1, PickUpHero = 2 };

// The pass result handed to the result form.
struct MissionData {
    bool IsSuccess = false;
    int PassId = 0;
    bool IsEndless = false;
    int rebornTime = 0;
    int passTime = 0;
    int stageId = 0;
    int stageIndex = 0;
    int killBossNum = 0;
    bool isPassFinish = false;
    int passEnterType = 1;
    int exitType = 0;
    FightState fightState = FightState::None;
    int bossHp = 0;
    float currentHp = 0.0f, recoveHp = 0.0f, MaxHp = 0.0f;
    float CoinUp = 0.0f;
};

// What the fight asks of its forms and of the card draw; each may be none. Without a form the fight goes on
// as though it had been shown and closed.
struct FightForms {
    // The stage-clear tip: it calls `closed` when it closes.
    std::function<void(std::function<void()> closed)> openClearTip;
    // The boss tip: it calls `closed` when it closes.
    std::function<void(std::function<void()> closed)> playBossTip;
    // The first stage's tutorial on the HUD: the boss tip and its hand shown, or hidden with the tutorial's
    // enemy let go; the weapon tip shown for a while.
    std::function<void(bool shown)> tutorialBossTip;
    std::function<void()> tutorialWeaponTip;
    // The card ids of an offer (the rogue draw); none offers nothing.
    std::function<std::vector<int>(RandomSelectSkillType type, int index)> drawOffer;
    // The card form: the chosen id (0 for none) goes to `chosen` when it closes.
    std::function<void(RandomSelectSkillType type, const std::vector<int>& offered, std::function<void(int)> chosen)>
        showOffer;
    // The weapon shop between stages: it calls `closed` when the player goes on to the next stage.
    std::function<void(std::function<void()> closed)> openShop;
    // The pass result form.
    std::function<void(const MissionData&)> queueResult;
    // The hero died with revives to offer; the form revives (`revive`) or leaves (`leave`).
    std::function<void(std::function<void()> revive, std::function<void()> leave)> openDeadForm;
    // The opening story: when its form is open it takes the callbacks (`tutorial` after the last page,
    // `closed` when it closes) and answers true; the stage waits for `closed`.
    std::function<bool(std::function<void()> tutorial, std::function<void()> closed)> holdForStory;

    // The forms installed for the run.
    static FightForms& installed() {
        static FightForms forms;
        return forms;
    }
};

} // namespace Kestrune
