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

    // What a hit reads, together.
    bool refract = false, isOutScreenAtkLose = false, repeatHitFac = false, subEnemySp = false;
    int crossAtkAddMaxCount = kIntMax;
    float crossAtkAddRadio = 0, moveBackAtkAdd = 0, repeatHitFactor = 0, attackPower = 0;
    float powerTimeAcc = 0, powerTimeMax = kNoCap, powerCrossAcc = 0, powerCrossMax = kNoCap;
    float atkAddByEnemyHpEadio = 0, atkAddByBossHpEadio = 0, distAtkSub = 0;
    float repelMoveTime = 0, repelMoveSpeed = 0, subEnemySpTime = 0, subEnemySpRadio = 0;
    std::vector<int> powerTimeWepType, powerCrossWepType;
    std::map<std::string, float> dymAttrRuleParam;

    float attackRange = 0, moveRotateR = 0, speedAddRadio = 0, aliveTime = 0, dotIntervalAdd = 0;
    int bulletCount = 0, catapultCount = 0, crossCountAdd = 0;
    bool moveRecycle = false, moveScrMirror = false;
    int endSdEnemyType = -1;
    float speedAcc = 0, speedMax = kNoCap, scaleAcc = 0, scaleMax = kNoCap;
    bool swallow = false;
    float swallowRadio = 0, swallowSpeed = kNoCap;
    int aliveCountMax = kIntMax;
    bool eatSimilar = false;
    float eatSimilarRadio = 0, eatSimilarAnimSpeed = kNoCap;
    bool updateFireSpeed = false;
    float updateFireSpeedTime = 0;
    std::vector<int> refractType;
    int refractNum = 0;
    bool meshRotate = false;
    float meshRotateSpeed = 0;
    bool isRepel = false;
    float scaleRadio = 1;
    bool parabolaLoop = false;
    std::vector<float> parabolaLoopRates, parabolaLoopAttrs;
    bool isHasChildB = false;
    int childBulletId = 0, childBulletCount = 0;
    int editMoveBulletId = -1;
    std::vector<float> editMoveBulletParams;
    bool bulletAtkBullet = false;
    std::map<std::string, float> dymAttrRuleParamMax;

    // This record (a group's) combined with the role-wide one: additive values summed, switches or-ed;
    // caps, lists and the child, edit-move and parabola values from this one.
    BulletSkillAddData AddData(const BulletSkillAddData& other) const;
};

} // namespace Kestrune
