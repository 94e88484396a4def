#include "battle/skills/SkillsSetup.h"

#include "battle/skills/component/SkillExtension.h"
#include "platform/engine/scene/ObjectTemplate.h"

namespace Kestrune {

void InstallSkills() { Engine::ComponentRegistry::Register<SkillExtension>("SkillExtension"); }

} // namespace Kestrune
