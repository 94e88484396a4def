#include "battle/bullets/enemy_skills/DrivingSkillController.h"
#include "battle/bullets/enemy_skills/LookSteps.h"
#include "battle/bullets/enemy_skills/MotionSteps.h"
#include "battle/bullets/enemy_skills/SpawnSteps.h"
#include "battle/bullets/enemy_skills/ZoneSteps.h"
#include "data/tables/DataTables.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

std::unique_ptr<DrivingEffectItem> MakeDrivingEffectItem(int drivingType) {
    switch (drivingType) {
    case 1: return std::make_unique<ActionEffectItem>();
    case 2: return std::make_unique<MoveEffectItem>();
    case 3: return std::make_unique<AimAtEffectItem>();
    case 4: return std::make_unique<DamageEffectItem>();
    case 6: return std::make_unique<BuffEffectItem>();
    case 7: return std::make_unique<DirectorEffectItem>();
    case 8: return std::make_unique<FeeedBackEffectItem>();
    case 9: return std::make_unique<BulletEffectItem>();
    case 10: return std::make_unique<CallRoleEffectItem>();
    case 11: return std::make_unique<NoFollowEffectItem>();
    case 12: return std::make_unique<PlaySoundEffectItem>();
    case 13: return std::make_unique<ChangeColorEffectItem>();
    case 14: return std::make_unique<HideSelfItem>();
    case 15: return std::make_unique<RefreshBossHpItem>();
    case 16: return std::make_unique<SkillCtrlItem>();
    default: return std::make_unique<DrivingEffectItem>();
    }
}

} // namespace Kestrune
