#pragma once

#include <cstddef>
#include <set>

namespace Kestrune {

class DataTable_SkillGroup;

// Table reads of the weapon shop.
namespace ShopRows {

// The SkillGroup row, or null (without the missing-row error).
const DataTable_SkillGroup* Group(int skillGroupId);
int GunGroupOf(int skillGroupId);
int LevelOf(int skillGroupId);
bool IsMutation(int skillGroupId);
// The first ordinary (or mutation) row of the gun group at that level; 0 when none, logged only when the gun
// group has no rows at all.
int GroupAt(int gunGroup, int level, bool mutation);
// FloatParam[min(index, last)] of a GameParam row, truncated; 0 when the row or its list is missing.
int ParamAt(int gameParamId, size_t index);
// The highest weapon level (the Param text of GameParam 9003); a weapon there cannot merge.
int MaxWeaponLevel();
// The gun groups of a weapon combination: those of the weapon cards whose CombineList names it ("id|...").
std::set<int> CombineGunGroups(int combineId);

} // namespace ShopRows

} // namespace Kestrune
