#pragma once

#include <vector>

#include "battle/bullets/enemy_skills/DrivingEffectItem.h"
#include "platform/engine/math/Vector3.h"

namespace Engine {
class Transform;
}

namespace Kestrune {

class BossBulletData;

// Type 9: fires a boss bullet at the next forced position, with an optional ground warning.
class BulletEffectItem final : public DrivingEffectItem {
public:
    void OnInit() override;
    void OnBeginUse() override;
    void LogicUpdate(float dt) override;

    // The id that the skill's overload pairs put in place of `id` at level L.
    static int OverloadBulletId(int id, const std::vector<std::string>& pairs, int level);

    int bossBulletId = 1001;
    int currverID = -1;
    int SpawnType = 0;
    float SpawnRadio = 0.0f, SpawnZOffset = 0.0f, SpawnXOffset = 0.0f;
    float EmissionDelay = 0.0f, DirectDelay = 0.0f, CurrentEmissionDelay = 0.0f, CurrentDirectDelay = 0.0f;
    bool IsFire = false, IsShow = false;
    Engine::Transform* bulletTran = nullptr;
    Engine::Vector3 bulletPos = Engine::Vector3::zero();
    Engine::Vector3 TargetPos = Engine::Vector3::zero();
    bool hasTarget = false;

private:
    void Fire();
    void ShowWarning(float time);
    void Finish(BossBulletData& record);
};

// Type 10: summons enemies from the caster's summon waves or from a list of role ids.
class CallRoleEffectItem final : public DrivingEffectItem {
public:
    void OnBeginUse() override;

    // Role id digits followed by stage id digits, as one id; the role id alone when that does not fit.
    static int StageRoleId(int roleId, int stageId);

private:
    void SummonFromWave();
    void SummonList();
};

} // namespace Kestrune
