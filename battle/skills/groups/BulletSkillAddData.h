#pragma once

#include <map>
#include <string>
#include <vector>

namespace Kestrune {

// Skill-given modifiers of one kind of bullet (a bullet property type): one record per key in each skill
// group and one per key for the whole role. A bullet reads the two combined (AddData).
struct BulletSkillAddData {
    static constexpr float kNoCap = 2147483648.0f;
    static constexpr int kIntMax = 2147483647;

    float attackRange = 0, attackPower = 0, moveRotateR = 0, speedAddRadio = 0, aliveTime = 0, dotIntervalAdd = 0;
    int bulletCount = 0, catapultCount = 0, crossCountAdd = 0;
    bool moveRecycle = false, moveScrMirror = false, isOutScreenAtkLose = false;
    int endSdEnemyType = -1;
    float speedAcc = 0, speedMax = kNoCap, scaleAcc = 0, scaleMax = kNoCap;
    float powerTimeAcc = 0, powerTimeMax = kNoCap, powerCrossAcc = 0, powerCrossMax = kNoCap;
    std::vector<int> powerTimeWepType, powerCrossWepType;
    bool subEnemySp = false;
    float subEnemySpTime = 0, subEnemySpRadio = 0;
    bool swallow = false;
    float swallowRadio = 0, swallowSpeed = kNoCap;
    int aliveCountMax = kIntMax;
    float distAtkSub = 0;
    bool eatSimilar = false;
    float eatSimilarRadio = 0, eatSimilarAnimSpeed = kNoCap;
    float crossAtkAddRadio = 0;
    int crossAtkAddMaxCount = kIntMax;
    bool updateFireSpeed = false;
    float updateFireSpeedTime = 0, moveBackAtkAdd = 0;
    bool refract = false;
    std::vector<int> refractType;
    int refractNum = 0;
    bool meshRotate = false;
    float meshRotateSpeed = 0;
    bool isRepel = false;
    float repelMoveTime = 0, repelMoveSpeed = 0, scaleRadio = 1;
    bool repeatHitFac = false;
    float repeatHitFactor = 0;
    bool parabolaLoop = false;
    std::vector<float> parabolaLoopRates, parabolaLoopAttrs;
    bool isHasChildB = false;
    int childBulletId = 0, childBulletCount = 0;
    int editMoveBulletId = -1;
    std::vector<float> editMoveBulletParams;
    bool bulletAtkBullet = false;
    float atkAddByEnemyHpEadio = 0, atkAddByBossHpEadio = 0;
    std::map<std::string, float> dymAttrRuleParam, dymAttrRuleParamMax;

    // This record (a group's) combined with the role-wide one: additive values summed, switches or-ed;
    // caps, lists and the child, edit-move and parabola values from this one.
    BulletSkillAddData AddData(const BulletSkillAddData& other) const;
};

} // namespace Kestrune
