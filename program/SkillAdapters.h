#pragma once

namespace Program {

// Hands the battle's skill code what it reads of the meta-game: the player's upgraded weapon properties and
// the equipped weapons the hero starts with.
void InstallSkillAdapters();
void UninstallSkillAdapters();

} // namespace Program
