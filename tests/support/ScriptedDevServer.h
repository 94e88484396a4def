#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/FakeServer.h"
#include "tools/devserver/DevServer.h"

namespace Kestrune::Testing {

// The devserver that players run, on an ephemeral loopback port with its state in a fresh folder, plus what
// tests need on top: a settable clock, a record of every request and scripted answers that replace the
// service's for a number of requests.
class ScriptedDevServer {
public:
    explicit ScriptedDevServer(DevServer::AccountBook::Lifetimes tokens = {});
    ~ScriptedDevServer();
    ScriptedDevServer(const ScriptedDevServer&) = delete;
    ScriptedDevServer& operator=(const ScriptedDevServer&) = delete;

    std::string BaseUrl() const { return server_->BaseUrl(); }
    // The server's clock, seconds since 1970 UTC.
    int64_t Now() const { return now_; }
    void SetNow(int64_t seconds) { now_ = seconds; }

    // The next `times` requests to method and path (without query) get `answer` instead of the service's.
    void Script(const std::string& method, const std::string& path, DevServer::ServiceAnswer answer, int times = 1);
    std::vector<RecordedRequest> Requests() const;
    std::vector<RecordedRequest> RequestsTo(const std::string& path) const;
    // Works on the state between requests.
    void WithState(const std::function<void(DevServer::ServiceContext&)>& work) { server_->WithState(work); }

private:
    std::filesystem::path folder_;
    std::atomic<int64_t> now_;
    std::unique_ptr<DevServer::Server> server_;
    mutable std::mutex mutex_;
    std::vector<RecordedRequest> requests_;
    std::map<std::pair<std::string, std::string>, std::vector<DevServer::ServiceAnswer>> scripts_;
};

} // namespace Kestrune::Testing
