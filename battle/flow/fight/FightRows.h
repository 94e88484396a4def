#pragma once

#include <string>
#include <vector>

namespace Kestrune {

class DataTable_Stage;
class DataTable_Pass;
class DataTable_Wave;
class SAConfig_Escape;

// Table reads of the battle flow.
namespace FightRows {

// The first FloatParam of a GameParam row, `fallback` when the row or the value is missing.
float GameParamFloat(int id, float fallback);
// FloatParam[index] of a GameParam row, `fallback` past its end.
float GameParamFloatAt(int id, size_t index, float fallback);
int GameParamInt(int id, int fallback);
// Integer-part of a text, `fallback` when it is no number.
int ParseInt(const std::string& text, int fallback);
float ParseFloat(const std::string& text, float fallback);
// Level-1 non-mutation (or mutation) skill group of a gun group, 0 when none.
int SkillGroupOf(int gunGroup, int level, bool mutation);
// The stage-end escape tuning (config 1), none without it.
const SAConfig_Escape* EscapeConfig();

} // namespace FightRows

} // namespace Kestrune
