#pragma once

#include <nlohmann/json.hpp>

namespace Kestrune {

// Gives every role its buff list and counts the items applied in the run by kind.
void InstallBuffs();
void UninstallBuffs();
// {kind name: items applied}, kinds in first-applied order.
nlohmann::ordered_json BuffsSummary();

} // namespace Kestrune
