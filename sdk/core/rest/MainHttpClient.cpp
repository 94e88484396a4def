#include "sdk/core/rest/MainHttpClient.h"

#include "sdk/core/log/PlovyLog.h"

namespace Plovy::Http {

void MainHttpClient::Init() {
    // Caught here as well: a callback that throws leaves the frame loop, and with it every later completion.
    updateEntry_ = PlovyUpdateManager::AddUpdate([this] {
        try {
            client_.Poll();
        } catch (...) {
            PlovyLog::LogError("HttpClient", "poll failed: " + DescribeCurrentException());
        }
    });
}

MainHttpClient::~MainHttpClient() {
    if (updateEntry_ && PlovyUpdateManager::IsHaveInstance()) PlovyUpdateManager::RemoveUpdate(*updateEntry_);
}

} // namespace Plovy::Http
