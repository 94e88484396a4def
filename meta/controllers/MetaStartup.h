#pragma once

namespace Kestrune {

// Registers the start-up of the meta-game controllers with the preload, each in its slot.
void RegisterMetaStartup();

// Plugs the meta-game layer into the shell for a run: the start-up steps, the bag's hooks, the debug
// console's commands, the badge views of the form templates, and the mail box on the SDK's mail service,
// which lists the mail after every login.
void InstallMetaGame();
// Takes it out again, before the shell lets go of its services.
void UninstallMetaGame();

} // namespace Kestrune
