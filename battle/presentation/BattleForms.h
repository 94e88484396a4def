#pragma once

namespace Kestrune {

// Registers the battle forms and the operations their templates bind.
void RegisterBattleForms();

} // namespace Kestrune
