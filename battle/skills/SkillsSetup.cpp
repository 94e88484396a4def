#include "battle/skills/SkillsSetup.h"

#include "battle/entities/roles/SummonsEntity.h"
#include "battle/skills/SkillServices.h"
#include "battle/skills/component/SkillExtension.h"
#include "battle/skills/groups/EntitySkillGroup.h"
#include "platform/engine/scene/ObjectTemplate.h"

namespace Kestrune {

void InstallSkills() {
    Engine::ComponentRegistry::Register<SkillExtension>("SkillExtension");
    SkillServices::spawnSummons = [](EntitySkillGroup& group, int id, Engine::Vector3 pos, Engine::Vector3 angles) {
        SummonsEntity::Spawn(&group, id, pos, angles, group.m_SummonsUpdateEvents, nullptr);
    };
    SkillServices::setOwnerAliveTarget = [](BaseRoleEntity& owner, float seconds) {
        if (auto* summons = dynamic_cast<SummonsEntity*>(&owner)) summons->SetAliveTimeTarget(seconds);
    };
}

} // namespace Kestrune
