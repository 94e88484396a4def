#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/resources/ImagePixels.h"

namespace Backend {

// Decodes image files (PNG and the other formats of SDL2_image) to RGBA pixels; needs no window.
std::optional<Engine::ImagePixels> DecodeImage(std::string_view bytes);
// Makes DecodeImage the engine's image decoder.
void InstallSdlImageDecoder();

} // namespace Backend
