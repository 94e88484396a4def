#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/core/download/IDownLoad.h"
#include "sdk/core/http/BlockingHttpClient.h"

namespace Plovy::Download {

// Fetches one file on a worker thread into "<destination>/tempDownLoad/<name>.temp", continues an
// interrupted download from the temporary file's length with a range request, checks the expected MD5 and
// then moves the file to "<destination>/<file name>". Its owner starts it and calls Update each frame on the
// main thread, where every handler runs.
class DownLoader final : public IDownLoad {
public:
    using Handler = std::function<void(DownLoader&)>;
    using HandlerList = std::vector<Handler>;

    // `fileName` empty: the URL's last path segment. `md5` empty: no check. `length` 0 or less: undeclared.
    // `clear` discards an existing temporary file instead of continuing it. Names are reduced to base names.
    DownLoader(std::string sourceUrl, std::string destinationPath, std::string fileName = {}, std::string md5 = {},
               int64_t length = 0, bool clear = false);
    ~DownLoader() override;
    DownLoader(const DownLoader&) = delete;
    DownLoader& operator=(const DownLoader&) = delete;

    const std::string& Key() const override { return sourceUrl_; }
    const std::string& SourceURL() const { return sourceUrl_; }
    const std::string& DestinationPath() const { return destinationPath_; }
    const std::string& FileName() const { return fileName_; }
    const std::string& TempPath() const { return tempPath_; }
    const std::string& TempFile() const { return tempFile_; }
    const std::string& CompleteFile() const { return completeFile_; }
    const std::string& MD5String() const { return md5String_; }

    int64_t ContentLength() const { return contentLength_.load(); }
    int64_t DownLoadedLength() const { return downLoadedLength_.load(); }
    DownloadState State() const { return state_.load(); }
    bool IsDone() const override { return isDone_; }
    bool IsCompleteDownLoad() const override { return isCompleteDownLoad_.load(); }
    // The failure text; empty after success.
    std::string Error() const;
    // The digest computed for the temporary file.
    std::string TempMD5() const;
    // 0..1; 0 while the size is undeclared.
    float Progress() const;

    // From normal only: the start handlers run here, then the worker starts.
    void StartAsync() override;
    // Progress handlers while downloading; the completion handlers once after the end.
    void Update() override;
    // Ends the worker and waits for it; the completion handlers are not called. Nothing once complete.
    void Stop();
    // An unfinished download back to normal, so that it can start again (continuing its temporary file).
    void RestState();
    // Stops and drops every handler; once.
    void Dispose();

    int32_t priority = 1;  // higher starts first
    HandlerList OnStart;
    HandlerList OnProgress;
    HandlerList OnComplete;

private:
    void Work();
    void Complete();
    void SetError(std::string text);
    void CallHandlers(const HandlerList& handlers, const char* name);

    const std::string sourceUrl_;
    const std::string destinationPath_;
    const std::string fileName_;
    const std::string tempPath_;
    const std::string tempFile_;
    const std::string completeFile_;
    const std::string md5String_;
    const bool clear_;

    std::atomic<int64_t> contentLength_;
    std::atomic<int64_t> downLoadedLength_{0};
    std::atomic<DownloadState> state_{DownloadState::normal};
    std::atomic<bool> isCompleteDownLoad_{false};
    std::atomic<bool> threadRunning_{false};
    bool isDone_ = false;
    bool disposed_ = false;

    mutable std::mutex textMutex_;
    std::string error_;
    std::string tempMd5_;

    Http::HttpCancelToken cancel_;
    std::thread worker_;
};

} // namespace Plovy::Download
