#pragma once

#include <filesystem>

namespace Plovy::Platform {

// The host's per-application writable folder.
class DataPath {
public:
    virtual ~DataPath() = default;
    virtual std::filesystem::path PersistentDataPath() const = 0;
};

// Standalone data path: a folder given by a setting.
class FixedDataPath final : public DataPath {
public:
    explicit FixedDataPath(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::filesystem::path PersistentDataPath() const override { return folder_; }

private:
    std::filesystem::path folder_;
};

} // namespace Plovy::Platform
