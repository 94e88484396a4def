#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/download/DownLoadGroup.h"
#include "sdk/core/download/DownLoader.h"
#include "sdk/core/platform/FrameLoop.h"

namespace Plovy::Download {

// Runs downloads: one downloader per source URL, queued by priority (higher first, equal priorities in
// the order queued), at most MaxThread at a time, polled every frame on the main thread and dropped when
// done; and the groups. Created on first use; its maps and lists lock every operation.
class DownLoadManager {
public:
    static constexpr int MaxThread = 6;

    // Queues a new download, or adds the handlers to the one already queued or running for the URL.
    static std::shared_ptr<DownLoader> DownLoadFileAsync(const std::string& sourceUrl,
                                                         const std::string& destinationPath,
                                                         const std::string& fileName, const std::string& md5,
                                                         int64_t length, DownLoader::Handler onComplete,
                                                         DownLoader::Handler onProgress, bool clear);
    // Adds the handlers (when given) to the downloader and queues it. `clear` is not used.
    static void DownLoadFileAsync(const std::shared_ptr<DownLoader>& downloader, DownLoader::Handler onComplete,
                                  DownLoader::Handler onProgress, bool clear);
    static void Add(const std::shared_ptr<DownLoader>& downloader);
    static void Remove(const std::string& key);
    static void AddGroup(const std::shared_ptr<DownLoadGroup>& group);
    static void RemoveGroup(const std::string& key);
    // One loader pass and one group pass now.
    static void RefList();

    static size_t RunningCount();
    static size_t WaitingCount();
    // Ends the manager as when its scene object is destroyed: every download and group is disposed.
    static void Destroy();

private:
    DownLoadManager();
    ~DownLoadManager();
    static DownLoadManager& Instance();

    void Frame();
    void LoaderPass();
    void GroupPass();
    void RemoveLocked(const std::string& key);

    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<DownLoader>> sDownLoadMap_;
    std::vector<std::shared_ptr<DownLoader>> sDownLoading_;
    std::vector<std::shared_ptr<DownLoader>> sWaitDownLoad_;
    std::map<std::string, std::shared_ptr<DownLoadGroup>> sGroupMap_;
    bool isNeedSort_ = false;
    std::optional<Platform::FrameLoop::CallbackId> frameCallback_;
};

} // namespace Plovy::Download
