#pragma once

#include <set>
#include <string>

#include "platform/framework/core/FrameworkModule.h"
#include "platform/framework/webrequest/HttpAgent.h"

namespace Framework {

class EventComponent;

// Downloads a URI to a file: the bytes go to "<path>.download" and replace the file at the path only once
// the transfer ended whole. Each ends with a queued DownloadSuccessEventArgs or DownloadFailureEventArgs; a
// second download to a path that is being downloaded fails at once.
class DownloadComponent final : public FrameworkModule {
public:
    static constexpr int kTimeoutSeconds = 0;  // none: a large file may take long
    static constexpr const char* kTempSuffix = ".download";

    explicit DownloadComponent(EventComponent* events) : events_(events) {}

    // The serial id of the new download (from 1).
    int AddDownload(const std::string& downloadPath, const std::string& downloadUri, const void* userData = nullptr);
    size_t RunningCount() const { return agent_.ActiveCount(); }

    void Update(float elapseSeconds, float realElapseSeconds) override;
    // Ends every download without an event; their partial files are removed.
    void Shutdown() override;

private:
    EventComponent* events_;
    HttpAgent agent_;
    int nextSerialId_ = 1;
    std::set<std::string> running_;  // the paths being downloaded
};

} // namespace Framework
