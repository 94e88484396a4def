#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LoadStatus { Ok, NotFound, Invalid };

struct LoadResult {
    LoadStatus status = LoadStatus::Ok;
    std::string path;    // the virtual path asked for
    std::string bytes;   // file content when Ok
    std::string message; // why it failed
    bool ok() const { return status == LoadStatus::Ok; }
};

// Assets by virtual path ("Assets/Res/...") under one resource root. Asynchronous loads complete on a
// later frame, in the order they were asked for, inside Tick().
class Resources {
public:
    using Callback = std::function<void(const LoadResult&)>;

    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // The resource root next to `executable`, or from $KESTRUNE_RESOURCES; empty when neither exists.
    static std::filesystem::path FindDefaultRoot(const std::filesystem::path& executable);

    // The file of a virtual path; nullopt for absolute paths or ones that climb out of the root.
    static std::optional<std::filesystem::path> Resolve(std::string_view virtualPath);
    static bool Exists(std::string_view virtualPath);
    static LoadResult LoadNow(std::string_view virtualPath);
    // Returns a request id; the callback runs in a later Tick.
    static uint64_t LoadAsync(std::string_view virtualPath, Callback callback);
    static void Cancel(uint64_t requestId);
    static size_t pendingCount();
    // Runtime side: completes the loads asked for before this frame.
    static void Tick();
    // Drops pending loads (tests, shutdown).
    static void Reset();
};

} // namespace Engine
