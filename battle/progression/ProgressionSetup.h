#pragma once

namespace Kestrune {

// Wires the card draws into the running fight: the run's pools at each fresh pass start, the offers of the
// level-ups and stages, and the fight's weapons as the draws and rogue cards see them.
void InstallBattleProgression();
void UninstallBattleProgression();

} // namespace Kestrune
