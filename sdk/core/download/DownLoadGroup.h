#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/core/download/DownLoader.h"
#include "sdk/core/download/IDownLoad.h"

namespace Plovy::Download {

// Downloads bundled under one key: a summed progress, one completion, and a retry of the failed members.
// Create it with std::make_shared; it joins the download manager's groups when it starts. Main thread only.
class DownLoadGroup final : public IDownLoad, public std::enable_shared_from_this<DownLoadGroup> {
public:
    using Handler = std::function<void(DownLoadGroup&)>;
    using HandlerList = std::vector<Handler>;

    explicit DownLoadGroup(std::string key) : key_(std::move(key)) {}
    ~DownLoadGroup() override;
    DownLoadGroup(const DownLoadGroup&) = delete;
    DownLoadGroup& operator=(const DownLoadGroup&) = delete;

    // A new member; none once started or for a URL that a member already has (both logged).
    std::shared_ptr<DownLoader> AddByUrl(const std::string& sourceUrl, const std::string& destinationPath,
                                         const std::string& fileName = {}, const std::string& md5 = {},
                                         int64_t length = 0, bool clear = false);
    void Add(std::shared_ptr<DownLoader> downloader);

    void StartAsync() override;
    // Restarts the members that ended without their file; they continue their temporary files.
    void ReTryAsync();
    // Stops every member and waits for each; the group ends with "Download Stop.".
    void Stop();
    void Update() override;
    void Dispose();

    // File name to URL of every member without its file (file names within a group must be distinct;
    // of two equal names the later member's stays).
    std::map<std::string, std::string> GetNotCompletFileNameTable() const;

    const std::string& Key() const override { return key_; }
    bool IsDone() const override { return isDone_; }
    bool IsCompleteDownLoad() const override { return isCompleteDownLoad_; }
    DownloadState State() const { return state_; }
    const std::string& Error() const { return error_; }
    int64_t ContentLength() const { return contentLength_; }
    int64_t DownLoadedLength() const { return downLoadedLength_; }
    float Progress() const { return progress_; }
    const std::vector<std::shared_ptr<DownLoader>>& Members() const { return groupList_; }

    HandlerList onComplete;
    HandlerList OnProgress;

private:
    void Finish();
    void CallHandlers(const HandlerList& handlers, const char* name);

    std::string key_;
    std::vector<std::shared_ptr<DownLoader>> groupList_;
    int64_t contentLength_ = 0;
    int64_t downLoadedLength_ = 0;
    float progress_ = 0.0f;
    DownloadState state_ = DownloadState::normal;
    bool isDone_ = false;
    bool isCompleteDownLoad_ = false;
    std::string error_;
    bool disposed_ = false;
};

} // namespace Plovy::Download
