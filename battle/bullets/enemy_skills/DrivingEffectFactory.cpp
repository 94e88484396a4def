/*
 * Chooses the step class for a DrivingType and takes it from the reference pool. The skill
 * controller fills in the row, owner and begin time afterwards, and later releases the step.
 */
#include "battle/bullets/enemy_skills/DrivingSkillController.h"
#include "battle/bullets/enemy_skills/LookSteps.h"
#include "battle/bullets/enemy_skills/MotionSteps.h"
#include "battle/bullets/enemy_skills/SpawnSteps.h"
#include "battle/bullets/enemy_skills/ZoneSteps.h"
#include "data/tables/DataTables.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

// The caller owns the result until it releases it to the pool. The step is not ready to run yet:
// its row must be set before OnInit reads from it.
DrivingEffectItem* AcquireDrivingEffectItem(int drivingType) {
    switch (drivingType) {
    case 1: return Framework::ReferencePool::Acquire<ActionEffectItem>();
    case 2: return Framework::ReferencePool::Acquire<MoveEffectItem>();
    case 3: return Framework::ReferencePool::Acquire<AimAtEffectItem>();
    case 4: return Framework::ReferencePool::Acquire<DamageEffectItem>();
    case 6: return Framework::ReferencePool::Acquire<BuffEffectItem>();
    case 7: return Framework::ReferencePool::Acquire<DirectorEffectItem>();
    case 8: return Framework::ReferencePool::Acquire<FeeedBackEffectItem>();
    // The controller compares against the same number to multiply bullet steps, so both places
    // must change together.
    case 9: return Framework::ReferencePool::Acquire<BulletEffectItem>();
    case 10: return Framework::ReferencePool::Acquire<CallRoleEffectItem>();
    case 11: return Framework::ReferencePool::Acquire<NoFollowEffectItem>();
    case 12: return Framework::ReferencePool::Acquire<PlaySoundEffectItem>();
    case 13: return Framework::ReferencePool::Acquire<ChangeColorEffectItem>();
    case 14: return Framework::ReferencePool::Acquire<HideSelfItem>();
    case 15: return Framework::ReferencePool::Acquire<RefreshBossHpItem>();
    case 16: return Framework::ReferencePool::Acquire<SkillCtrlItem>();
    // Type 5 also lands here; such a step starts on time and then does nothing.
    default: return Framework::ReferencePool::Acquire<DrivingEffectItem>();
    }
}

} // namespace Kestrune
