#pragma once

#include <cstdint>
#include <string>

namespace Plovy::Download {

enum class DownloadState : int32_t {
    normal = 1,       // not started
    downloading = 2,
    finished = 3,     // ended, with or without success
};

// A download or a group of downloads as the queue sees it.
class IDownLoad {
public:
    virtual ~IDownLoad() = default;
    virtual const std::string& Key() const = 0;
    // The owner has taken note of the end.
    virtual bool IsDone() const = 0;
    virtual bool IsCompleteDownLoad() const = 0;
    virtual void StartAsync() = 0;
    // Main thread, once per frame.
    virtual void Update() = 0;
};

} // namespace Plovy::Download
