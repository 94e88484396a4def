#pragma once

namespace Kestrune {

// Registers the meta-game forms and their widgets for the form templates, and the template actions of
// their buttons. Safe to call again.
void InstallMetaScreens();

} // namespace Kestrune
