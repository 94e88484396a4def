/*
 * Puts one interceptor in front of a devserver on a loopback port: it records the request, then
 * returns the oldest scripted answer left for that method and path, or nullopt when there is none.
 * The test's calls and the interceptor share requests_ and scripts_, so both sides take mutex_
 * before touching them.
 */
#include "tests/support/ScriptedDevServer.h"

#include <stdexcept>

#include <unistd.h>

#include <httplib.h>

namespace Kestrune::Testing {

namespace {

constexpr int64_t kStartTime = 1'800'000'000;  // a fixed date in 2027

} // namespace

ScriptedDevServer::ScriptedDevServer(DevServer::AccountBook::Lifetimes tokens) : now_(kStartTime) {
    static std::atomic<int> counter{0};
    // The process id separates test processes, and the counter separates servers within one.
    folder_ = std::filesystem::temp_directory_path() /
              ("kestrune-devserver-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder_);
    DevServer::Options options;
    options.dataDir = folder_;
    // Reads now_ at the moment of the call, so SetNow takes effect on the running server.
    options.nowSeconds = [this] { return now_.load(); };
    options.tokens = tokens;
    server_ = std::make_unique<DevServer::Server>(options);
    server_->SetInterceptor([this](const httplib::Request& request) -> std::optional<DevServer::ServiceAnswer> {
        RecordedRequest recorded = RecordedRequest::From(request);
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(recorded));
        auto script = scripts_.find({request.method, request.path});
        if (script == scripts_.end() || script->second.empty()) return std::nullopt;
        DevServer::ServiceAnswer answer = script->second.front();
        script->second.erase(script->second.begin());
        return answer;
    });
    if (server_->Start(0) <= 0) throw std::runtime_error("scripted devserver: no loopback port");
}

ScriptedDevServer::~ScriptedDevServer() {
    // Members are destroyed in reverse order, which would end scripts_, requests_ and mutex_
    // before server_; stopping first keeps the interceptor from using them after that.
    server_->Stop();
    server_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void ScriptedDevServer::Script(const std::string& method, const std::string& path, DevServer::ServiceAnswer answer,
                               int times) {
    std::lock_guard lock(mutex_);
    auto& answers = scripts_[{method, path}];
    for (int i = 0; i < times; ++i) answers.push_back(answer);
}

std::vector<RecordedRequest> ScriptedDevServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<RecordedRequest> ScriptedDevServer::RequestsTo(const std::string& path) const {
    std::vector<RecordedRequest> matching;
    // Requests() returns a copy, so moving elements out leaves the record whole.
    for (RecordedRequest& request : Requests()) {
        if (request.path == path) matching.push_back(std::move(request));
    }
    return matching;
}

} // namespace Kestrune::Testing
