/*
 * Holds the one installed image decoder and runs it on files read through Resources, passing on
 * only images whose size and pixel count agree.
 */
#include "platform/engine/resources/ImagePixels.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/resources/Resources.h"

namespace Engine {

namespace {

ImageDecoder::Decode& Installed() {
    static ImageDecoder::Decode decode;
    return decode;
}

} // namespace

void ImageDecoder::Install(Decode decode) { Installed() = std::move(decode); }

bool ImageDecoder::installed() { return static_cast<bool>(Installed()); }

std::optional<ImagePixels> ImageDecoder::Load(std::string_view virtualPath) {
    // Checked before the file is read, so without a decoder there is neither disk access nor a
    // warning.
    if (!Installed()) return std::nullopt;
    const LoadResult file = Resources::LoadNow(virtualPath);
    if (!file.ok()) {
        Log::Warning(file.message);
        return std::nullopt;
    }
    std::optional<ImagePixels> image = Installed()(file.bytes);
    // A 4 by 2 image must bring exactly 32 bytes. The sizes are tested first, so no negative
    // number reaches the casts.
    const bool whole = image && image->width > 0 && image->height > 0 &&
                       image->rgba.size() == static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4;
    if (!whole) {
        Log::WarningF("Image '{}' could not be decoded", virtualPath);
        return std::nullopt;
    }
    return image;
}

} // namespace Engine
