#pragma once

namespace Kestrune {

// Registers the meta-game forms and their widgets for the form templates, the template actions of their
// buttons, and the start-up step that gives the player record its level rules (after the meta-game's own
// steps are registered). Safe to call again.
void InstallMetaScreens();

} // namespace Kestrune
