#pragma once

namespace Kestrune {

// Registers the start-up of these controllers with the preload, each in its slot.
void RegisterMetaStartup();

} // namespace Kestrune
