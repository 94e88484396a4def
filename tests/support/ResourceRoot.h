#pragma once

#include <cstdlib>
#include <filesystem>

namespace Kestrune::Testing {

// The resource root of this build ($KESTRUNE_RESOURCES when set), whatever folder the test runs in.
inline std::filesystem::path BuiltResourceRoot() {
    if (const char* root = std::getenv("KESTRUNE_RESOURCES"); root && *root) return root;
    return KESTRUNE_BUILT_RESOURCES;
}

} // namespace Kestrune::Testing
