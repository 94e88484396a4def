#pragma once

#include <nlohmann/json.hpp>

namespace Kestrune {

// Plugs the battle flow into the program: the fight procedure's hooks (the chapter's hero, the fight
// controller's start and frame), the entities' hooks into the waves and the fight, and the block map's
// components for the battle scenes. Installed after the battle entities, whose showcase it replaces.
void InstallBattleFlow();
// The block map's scene components (part of the install).
void RegisterBattleFlowComponents();
void UninstallBattleFlow();
// Adds "passes", "kills", "heroLevel", "keys" and "coins" of the run.
void AddBattleFlowSummary(nlohmann::ordered_json& summary);
// One frame of the scripted player's hero in a battle (the headless autoplay).
void DriveScriptedHero(float elapse);
// Passes of the run that have ended in success or failure (the autoplay then goes to the menu).
int FightPassesEnded();
// Gives up the running pass as the pause form's home button does.
void LeaveRunningPass();

} // namespace Kestrune
