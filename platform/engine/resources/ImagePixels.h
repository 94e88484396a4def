#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

// A decoded image: RGBA, rows from the top as the file stores them.
struct ImagePixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Image files decoded to pixels for code that reads them (the engine itself has no decoder): a backend
// installs one; without it nothing decodes.
class ImageDecoder {
public:
    // Decodes a whole image file's bytes; nullopt when they are no image it reads.
    using Decode = std::function<std::optional<ImagePixels>(std::string_view bytes)>;

    // An empty function removes the decoder.
    static void Install(Decode decode);
    static bool installed();
    // The pixels of an image under the resource root; nullopt (with a warning when a decoder is installed)
    // when the file is missing or cannot be decoded, and without a decoder.
    static std::optional<ImagePixels> Load(std::string_view virtualPath);
};

} // namespace Engine
