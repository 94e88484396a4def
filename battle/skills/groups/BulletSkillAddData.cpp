/*
 * Merges two sets of bullet modifiers into a new record that starts as a copy of the left-hand
 * one, so a field with no line of its own in the merge, such as speedMax, keeps the left-hand
 * value and the result can depend on which record is on which side.
 */
#include "battle/skills/groups/BulletSkillAddData.h"

#include <algorithm>
#include <cmath>

namespace Kestrune {

BulletSkillAddData BulletSkillAddData::AddData(const BulletSkillAddData& o) const {
    BulletSkillAddData r = *this;
    r.attackRange += o.attackRange;
    r.attackPower += o.attackPower;
    r.moveRotateR += o.moveRotateR;
    r.speedAddRadio += o.speedAddRadio;
    r.aliveTime += o.aliveTime;
    r.dotIntervalAdd += o.dotIntervalAdd;
    r.bulletCount += o.bulletCount;
    r.catapultCount += o.catapultCount;
    r.crossCountAdd += o.crossCountAdd;
    r.speedAcc += o.speedAcc;
    r.scaleAcc += o.scaleAcc;
    r.powerTimeAcc += o.powerTimeAcc;
    r.powerCrossAcc += o.powerCrossAcc;
    // The lower cap wins: 3 against kNoCap gives 3, so a side without a cap does not loosen the
    // other.
    r.powerCrossMax = std::min(powerCrossMax, o.powerCrossMax);
    r.powerCrossWepType = o.powerCrossWepType;
    r.subEnemySpTime = std::max(subEnemySpTime, o.subEnemySpTime);
    // Compares sizes without the sign but stores the signed value: -0.3 beats 0.2, and on equal
    // size this record's value stays.
    if (std::fabs(o.subEnemySpRadio) > std::fabs(subEnemySpRadio)) r.subEnemySpRadio = o.subEnemySpRadio;
    r.swallowRadio += o.swallowRadio;
    r.distAtkSub += o.distAtkSub;
    r.eatSimilarRadio += o.eatSimilarRadio;
    r.crossAtkAddRadio += o.crossAtkAddRadio;
    r.updateFireSpeedTime += o.updateFireSpeedTime;
    r.moveBackAtkAdd += o.moveBackAtkAdd;
    r.refractNum += o.refractNum;
    r.meshRotateSpeed += o.meshRotateSpeed;
    r.repelMoveTime += o.repelMoveTime;
    r.repelMoveSpeed += o.repelMoveSpeed;
    r.repeatHitFactor += o.repeatHitFactor;
    r.atkAddByEnemyHpEadio += o.atkAddByEnemyHpEadio;
    r.atkAddByBossHpEadio += o.atkAddByBossHpEadio;
    r.moveRecycle |= o.moveRecycle;
    r.moveScrMirror |= o.moveScrMirror;
    r.isOutScreenAtkLose |= o.isOutScreenAtkLose;
    r.subEnemySp |= o.subEnemySp;
    r.swallow |= o.swallow;
    r.eatSimilar |= o.eatSimilar;
    r.updateFireSpeed |= o.updateFireSpeed;
    r.refract |= o.refract;
    r.meshRotate |= o.meshRotate;
    r.isRepel |= o.isRepel;
    r.repeatHitFac |= o.repeatHitFac;
    r.bulletAtkBullet |= o.bulletAtkBullet;
    // Negative counts as unset, so the other record only fills a gap; 0 is a set value and is
    // kept.
    if (r.endSdEnemyType < 0) r.endSdEnemyType = o.endSdEnemyType;
    return r;
}

} // namespace Kestrune
