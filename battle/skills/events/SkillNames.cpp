/*
 * Tells whether a table word is one of the trigger or condition names known here, by walking a
 * fixed list and comparing each entry through SkillScript::SameName.
 */
#include "battle/skills/events/SkillNames.h"

#include <array>

#include "battle/skills/events/SkillScript.h"

namespace Kestrune {

bool IsSkillTrigger(std::string_view name) {
    using namespace SkillTrigger;
    // TriggerNone and TriggerByOnce are declared in the header but left out here, so
    // IsSkillTrigger("TriggerByOnce") is false. A new trigger word needs an entry in this list as
    // well.
    static constexpr std::array names{TriggerByTime, TriggerByTimePrivate, TriggerByMove, TriggerByMoveEnd,
                                      TriggerOwnerStart, TriggerOwnerStop, TriggerOwnerRollStart, TriggerOwnerRollStop,
                                      TriggerOwnerRelive, TriggerOwnerBeHurt, TriggerOwnerShieldDisappear,
                                      TriggerOnHitEntity, TriggerFireStart, TriggerFireEnd, TriggerByBulletEnd,
                                      TriggerByBulletRebound, TriggerByBulletOnGround, TriggerOnceByBulletLifeTime,
                                      TriggerByBulletUpdate};
    for (std::string_view known : names)
        if (SkillScript::SameName(known, name)) return true;
    return false;
}

bool IsSkillCondition(std::string_view name) {
    using namespace SkillCondition;
    for (std::string_view known : {CompareHp, RandomOpen, HasEnemyInArea, IsMutation, TriggerTime, SkillTriggering})
        if (SkillScript::SameName(known, name)) return true;
    return false;
}

} // namespace Kestrune
