#include "platform/framework/download/DownloadComponent.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "platform/framework/download/DownloadEventArgs.h"
#include "platform/framework/event/EventComponent.h"

namespace Framework {

namespace fs = std::filesystem;

namespace {

// One file being written; it knows how much arrived and whether every write succeeded.
struct PartialFile {
    std::ofstream out;
    int64_t written = 0;
};

} // namespace

int DownloadComponent::AddDownload(const std::string& downloadPath, const std::string& downloadUri,
                                   const void* userData) {
    const int serialId = nextSerialId_++;
    const std::string temp = downloadPath + kTempSuffix;
    auto fail = [&](const std::string& error) {
        if (events_) events_->Fire(this, DownloadFailureEventArgs::Create(serialId, downloadPath, downloadUri, error, userData));
        return serialId;
    };
    if (running_.contains(downloadPath)) return fail("another download is writing " + downloadPath);
    auto file = std::make_shared<PartialFile>();
    std::error_code ignored;
    if (!fs::path(downloadPath).parent_path().empty()) fs::create_directories(fs::path(downloadPath).parent_path(), ignored);
    file->out.open(temp, std::ios::binary | std::ios::trunc);
    if (!file->out) return fail("cannot write " + temp);
    auto sink = [file](std::string_view chunk) {
        file->out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        file->written += static_cast<int64_t>(chunk.size());
        return static_cast<bool>(file->out);
    };
    auto done = [this, serialId, downloadPath, downloadUri, temp, userData, file](const HttpAgent::Outcome& outcome) {
        file->out.close();
        running_.erase(downloadPath);
        std::string error = outcome.errorMessage;
        if (outcome.success && !file->out) error = "cannot write " + temp;
        std::error_code failure;
        if (error.empty()) fs::rename(temp, downloadPath, failure);
        if (error.empty() && failure) error = "cannot move the download to " + downloadPath + ": " + failure.message();
        if (!error.empty()) fs::remove(temp, failure);
        if (!events_) return;
        if (error.empty()) {
            events_->Fire(this, DownloadSuccessEventArgs::Create(serialId, downloadPath, downloadUri, file->written, userData));
        } else {
            events_->Fire(this, DownloadFailureEventArgs::Create(serialId, downloadPath, downloadUri, error, userData));
        }
    };
    agent_.Start(downloadUri, std::nullopt, kTimeoutSeconds, std::move(sink), std::move(done));
    running_.insert(downloadPath);
    return serialId;
}

void DownloadComponent::Update(float, float) { agent_.Poll(); }

void DownloadComponent::Shutdown() {
    agent_.AbortAll();
    std::error_code ignored;
    for (const std::string& path : running_) fs::remove(path + kTempSuffix, ignored);
    running_.clear();
}

} // namespace Framework
