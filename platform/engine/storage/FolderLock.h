#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

// An advisory lock on a folder, held until destroyed, so that two processes never share a data folder.
class FolderLock {
public:
    // The lock, or null with the reason in `error` (another process holds it, or the folder cannot be opened).
    static std::unique_ptr<FolderLock> TryLock(const std::filesystem::path& folder, std::string* error = nullptr);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace Engine
