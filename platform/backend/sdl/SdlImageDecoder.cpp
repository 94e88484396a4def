/*
 * Turns encoded image bytes held in memory into tightly packed rows of four bytes per pixel, top
 * row first, and registers that function with the engine; a failed open, decode or conversion
 * gives an empty optional.
 */
#include "platform/backend/sdl/SdlImageDecoder.h"

#include <algorithm>
#include <cstdint>

#include <SDL.h>
#include <SDL_image.h>

namespace Backend {

std::optional<Engine::ImagePixels> DecodeImage(std::string_view bytes) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) return std::nullopt;
    // The 1 makes SDL_image close the source even when decoding fails, so no path here closes it.
    SDL_Surface* decoded = IMG_Load_RW(source, 1);
    if (!decoded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return std::nullopt;
    Engine::ImagePixels image;
    image.width = rgba->w;
    image.height = rgba->h;
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    image.rgba.resize(rowBytes * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    const auto* rows = static_cast<const uint8_t*>(rgba->pixels);
    // Rows are copied singly because the surface's pitch may exceed rowBytes, and that padding
    // must not reach the image.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(rows + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch), rowBytes,
                    image.rgba.data() + static_cast<size_t>(y) * rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

void InstallSdlImageDecoder() { Engine::ImageDecoder::Install(DecodeImage); }

} // namespace Backend
