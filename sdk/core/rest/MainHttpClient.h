#pragma once

#include <optional>

#include "sdk/core/http/CurlMultiClient.h"
#include "sdk/core/manager/PlovyMonoManager.h"
#include "sdk/core/update/PlovyUpdateManager.h"

namespace Plovy::Http {

// The HTTP client that every REST manager shares by default, polled once per frame from the SDK loop:
// completions are delivered there, on the main thread.
class MainHttpClient : public PlovyMonoManager<MainHttpClient> {
public:
    static CurlMultiClient& Client() { return Instance().client_; }
    ~MainHttpClient() override;

protected:
    void Init() override;

private:
    friend class PlovyMonoManager<MainHttpClient>;
    MainHttpClient() = default;

    CurlMultiClient client_;
    std::optional<PlovyUpdateManager::UpdateEntry> updateEntry_;
};

} // namespace Plovy::Http
