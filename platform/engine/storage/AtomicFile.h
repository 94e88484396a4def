#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Replaces `path` with `content` so that a crash leaves either the old or the new file, never a mix:
// temp file in the same folder, fsync, rename over the target, fsync of the folder.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content, std::string* error = nullptr);

// Whole file as bytes; false when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out);

// Moves a damaged file aside as "<name>.damaged", "<name>.damaged.1", ... and returns the new path.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view suffix = ".damaged");

} // namespace Engine
