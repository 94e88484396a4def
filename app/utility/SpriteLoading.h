#pragma once

#include <functional>
#include <string>

namespace Engine::UI {
class Image;
}

namespace Kestrune::Tools {

// Loads the image asset at `path` through the framework's resource manager at priority 0 and returns at once. When it arrives the image shows it
// (no sprite when the asset is not an image), takes its native size when asked, and then `action` runs;
// an image destroyed meanwhile is left alone and `action` does not run. A failed load (or no resource
// manager) is logged.
void LoadImageSprite(Engine::UI::Image* image, const std::string& path, bool isNativeSize = true,
                     std::function<void()> action = {});

} // namespace Kestrune::Tools
