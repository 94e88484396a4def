#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Writes `content` to `path`. A regular file or an absent path is replaced so that a crash leaves either the
// old or the new file, never a mix: temp file in the same folder, fsync, rename over the target, fsync of the
// folder. A symbolic link keeps its link and its target is replaced. Anything else that is not a folder (a
// device, a pipe) is opened and written in place. False with the reason in `error` on failure.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content, std::string* error = nullptr);

enum class FileRead { Read, Missing, Failed };

// Whole file as bytes. Only a regular file is read (a pipe or device is refused without waiting on it);
// `Missing` when nothing is at the path, `Failed` with the reason in `error` otherwise.
FileRead ReadRegularFile(const std::filesystem::path& path, std::string& out, std::string* error = nullptr);
// The same, true only when the file was read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out, std::string* error = nullptr);

// Moves a damaged file aside as "<name>.damaged", "<name>.damaged.1", ... and returns the new path; an empty
// path with the reason in `error` when it cannot be moved.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view suffix = ".damaged",
                                std::string* error = nullptr);

// Removes the temp files that interrupted atomic writes of `path` left in its folder; returns how many.
// Call only while no other process can be writing `path`.
int RemoveStaleTempFiles(const std::filesystem::path& path);

} // namespace Engine
