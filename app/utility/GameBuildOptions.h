#pragma once

#include <string_view>

namespace Kestrune {

struct GameBuildOptions {
    // The build number of this release; analytics reports it as "app_hot_version".
    static constexpr std::string_view buildNumber = "24";
};

} // namespace Kestrune
