#pragma once

namespace Kestrune {

// Registers the mission, weapon and other progression screens with their item views, and the template
// actions of their buttons. Safe to call again.
void RegisterProgressionScreens();

} // namespace Kestrune
