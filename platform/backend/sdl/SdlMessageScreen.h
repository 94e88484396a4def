#pragma once

#include <string>

namespace Backend {

class SdlBackend;

// Shows a message over the whole window until the player closes it (the reason start-up stopped).
void ShowMessageUntilClosed(SdlBackend& window, const std::string& title, const std::string& message);

} // namespace Backend
