#pragma once

namespace Kestrune {

// Registers the start-up of these controllers with the preload, each in its slot, and installs what the bag
// and the debug console ask of them. Called once the UI is set up, before the first frame.
void RegisterMetaStartup();

} // namespace Kestrune
