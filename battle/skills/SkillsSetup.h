#pragma once

namespace Kestrune {

// Lets role templates carry the skill component ("SkillExtension").
void InstallSkills();

} // namespace Kestrune
