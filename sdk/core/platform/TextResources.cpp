#include "sdk/core/platform/TextResources.h"

#include <fstream>
#include <sstream>

namespace Plovy::Platform {

namespace {

bool StaysInsideRoot(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
    for (const auto& part : relative) {
        if (part == "..") return false;
    }
    return true;
}

} // namespace

std::optional<std::string> FolderTextResources::LoadText(std::string_view path) const {
    const std::filesystem::path relative{std::string(path)};
    if (!StaysInsideRoot(relative)) return std::nullopt;
    for (const char* extension : {".txt", ".json"}) {
        std::filesystem::path file = root_ / relative;
        file += extension;
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) continue;
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    return std::nullopt;
}

} // namespace Plovy::Platform
