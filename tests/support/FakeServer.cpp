#include "tests/support/FakeServer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

namespace Kestrune::Testing {

namespace {

constexpr size_t kWriteSlice = 1024 * 1024;

std::string HttpDate() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

int PortOf(const sockaddr_storage& address) {
    if (address.ss_family != AF_INET) return -1;
    return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
}

// httplib hands out no sockets. The server side of a connection is the descriptor whose own port is the
// server's (the client side, in this same process, has the ports swapped); a peer port of 0 matches them all.
void ShutdownServerSockets(int serverPort, int peerPort) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localSize = sizeof local;
        socklen_t peerSize = sizeof peer;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
        if (PortOf(local) == serverPort && (peerPort == 0 || PortOf(peer) == peerPort)) ::shutdown(fd, SHUT_RDWR);
    }
}

std::optional<size_t> RangeStart(const httplib::Request& request) {
    std::string range = request.get_header_value("Range");
    const std::string prefix = "bytes=";
    if (range.rfind(prefix, 0) != 0) return std::nullopt;
    std::string digits = range.substr(prefix.size(), range.find('-') - prefix.size());
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    return std::stoull(digits);
}

} // namespace

std::optional<std::string> RecordedRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        bool same = std::equal(key.begin(), key.end(), name.begin(), name.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
        if (same) return value;
    }
    return std::nullopt;
}

FakeAnswer FakeAnswer::Json(std::string body, int status) {
    FakeAnswer answer;
    answer.status = status;
    answer.body = std::move(body);
    return answer;
}

FakeAnswer FakeAnswer::Envelope(int code, const std::string& message, const std::string& dataJson) {
    std::string body = "{\"code\":" + std::to_string(code) + ",\"message\":\"" + message + "\"";
    if (!dataJson.empty()) body += ",\"data\":" + dataJson;
    body += "}";
    return Json(std::move(body));
}

FakeAnswer FakeAnswer::Close() {
    FakeAnswer answer;
    answer.closeWithoutAnswer = true;
    return answer;
}

FakeServer::FakeServer(size_t threads) : server_(std::make_unique<httplib::Server>()) {
    server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server_->set_keep_alive_max_count(1000000);
    server_->set_tcp_nodelay(true);  // answers go out in several writes; send each at once
    auto handler = [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); };
    const std::string any = ".*";
    server_->Get(any, handler);
    server_->Post(any, handler);
    server_->Put(any, handler);
    server_->Patch(any, handler);
    server_->Delete(any, handler);
    server_->Options(any, handler);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("fake server: no port on 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
}

FakeServer::~FakeServer() { Stop(); }

void FakeServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    changed_.notify_all();
    server_->stop();
    // Kept-alive connections would hold their server threads until the keep-alive timeout.
    ShutdownServerSockets(port_, 0);
    if (thread_.joinable()) thread_.join();
}

int FakeServer::UnusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        throw std::runtime_error("fake server: no free loopback port");
    }
    ::close(fd);  // released at once: nothing listens there, so connections are refused
    return ntohs(address.sin_port);
}

std::string FakeServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void FakeServer::Script(const std::string& method, const std::string& path, std::vector<FakeAnswer> answers) {
    std::lock_guard lock(mutex_);
    routes_[{method, path}] = Route{std::move(answers), 0};
}

void FakeServer::Answer(const std::string& method, const std::string& path, FakeAnswer answer) {
    Script(method, path, {std::move(answer)});
}

void FakeServer::ServeFile(const std::string& path, FakeFile file) {
    auto content = std::make_shared<const std::string>(std::move(file.content));
    file.content.clear();
    std::lock_guard lock(mutex_);
    files_[path] = FileRoute{std::move(file), std::move(content), 0};
}

void FakeServer::ReleaseStalls() {
    {
        std::lock_guard lock(mutex_);
        stallsReleased_ = true;
    }
    changed_.notify_all();
}

std::vector<RecordedRequest> FakeServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

size_t FakeServer::CountRequests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(requests_.begin(), requests_.end(),
                                             [&](const RecordedRequest& r) { return r.path == path; }));
}

bool FakeServer::WaitForRequests(size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return requests_.size() >= count; });
}

bool FakeServer::WaitForStall(std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return stalled_ > 0; });
}

bool FakeServer::WaitUnlessStopped(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds delay) {
    changed_.wait_for(lock, delay, [&] { return stopping_; });
    return !stopping_;
}

void FakeServer::SetRecording(bool on) {
    std::lock_guard lock(mutex_);
    recording_ = on;
}

RecordedRequest RecordedRequest::From(const httplib::Request& request) {
    RecordedRequest recorded;
    recorded.method = request.method;
    recorded.path = request.path;
    size_t question = request.target.find('?');
    if (question != std::string::npos) recorded.query = request.target.substr(question + 1);
    for (const auto& [name, value] : request.headers) {
        // httplib adds these for its own bookkeeping; they were not on the wire.
        if (name == "LOCAL_ADDR" || name == "LOCAL_PORT" || name == "REMOTE_ADDR" || name == "REMOTE_PORT") continue;
        recorded.headers.emplace_back(name, value);
    }
    recorded.body = request.body;
    recorded.remotePort = request.remote_port;
    return recorded;
}

void FakeServer::Record(const httplib::Request& request) {
    served_.fetch_add(1, std::memory_order_relaxed);
    {
        std::lock_guard lock(mutex_);
        if (!recording_) return;
    }
    RecordedRequest recorded = RecordedRequest::From(request);
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(recorded));
    }
    changed_.notify_all();
}

void FakeServer::Handle(const httplib::Request& request, httplib::Response& response) {
    Record(request);
    std::unique_lock lock(mutex_);
    if (auto file = files_.find(request.path); file != files_.end() && request.method == "GET") {
        ServeFileRoute(request, response, file->second);
        return;
    }
    auto route = routes_.find({request.method, request.path});
    if (route == routes_.end() || route->second.answers.empty()) {
        response.status = 404;
        return;
    }
    Route& script = route->second;
    FakeAnswer answer = script.answers[script.next];
    script.next = std::min(script.next + 1, script.answers.size() - 1);
    if (answer.delay.count() > 0 && !WaitUnlessStopped(lock, answer.delay)) return;
    if (answer.holdUntilReleased) {
        ++stalled_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return stopping_ || stallsReleased_; });
        --stalled_;
        if (stopping_) return;
    }
    lock.unlock();
    ServeAnswer(request, response, answer);
}

void FakeServer::ServeAnswer(const httplib::Request& request, httplib::Response& response, const FakeAnswer& answer) {
    if (answer.closeWithoutAnswer) {
        ShutdownServerSockets(request.local_port, request.remote_port);
        return;
    }
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers) response.set_header(name, value);
    if (answer.sendDate) response.set_header("Date", HttpDate());
    response.set_content(answer.body, answer.contentType);
}

void FakeServer::ServeFileRoute(const httplib::Request& request, httplib::Response& response, FileRoute& route) {
    const FakeFile& file = route.file;
    std::shared_ptr<const std::string> content = route.content;
    bool cut = route.served < file.cutServes;
    ++route.served;

    // The server answers ranges itself: clear httplib's parsed ranges so that it does not apply them again
    // (the request object is not const; only the handler's view of it is).
    const_cast<httplib::Request&>(request).ranges.clear();
    size_t offset = 0;
    std::optional<size_t> rangeStart = RangeStart(request);
    if (file.honourRange && rangeStart && *rangeStart < content->size()) {
        offset = *rangeStart;
        response.status = 206;
        response.set_header("Content-Range", "bytes " + std::to_string(offset) + "-" +
                                                 std::to_string(content->size() - 1) + "/" +
                                                 std::to_string(content->size()));
    } else {
        response.status = 200;
    }
    response.set_header("Date", HttpDate());

    size_t total = content->size() - offset;
    size_t limit = cut ? std::min(total, file.cutAfterBytes) : total;
    size_t stallAt = file.stallAfterBytes;
    const bool endByClose = !file.declareLength && file.endByClose;
    auto provide = [this, content, offset, limit, stallAt, total, endByClose](size_t at, httplib::DataSink& sink) {
        if (at >= limit) {
            if (limit == total && !endByClose) {
                sink.done();
                return true;
            }
            return false;  // cut, or the end of a body that only the close ends: close the connection
        }
        if (stallAt > 0 && at >= stallAt) {
            std::unique_lock lock(mutex_);
            ++stalled_;
            changed_.notify_all();
            changed_.wait(lock, [&] { return stopping_ || stallsReleased_; });
            --stalled_;
            if (stopping_) return false;
        }
        size_t end = std::min(limit, at + kWriteSlice);
        if (stallAt > 0 && at < stallAt) end = std::min(end, stallAt);
        return sink.write(content->data() + offset + at, end - at);
    };
    if (file.declareLength) {
        response.set_content_provider(total, "application/octet-stream",
                                      [provide](size_t at, size_t, httplib::DataSink& sink) { return provide(at, sink); });
    } else if (endByClose) {
        response.set_content_provider("application/octet-stream", provide);
    } else {
        response.set_chunked_content_provider("application/octet-stream", provide);
    }
}

SilentListener::SilentListener() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0 || ::listen(listener_, 0) != 0) {
        throw std::runtime_error("silent listener: no loopback port");
    }
    port_ = ntohs(address.sin_port);
    // Nothing is ever accepted: a few connections fill the queue, after which the kernel drops new attempts.
    for (int i = 0; i < 3; ++i) {
        int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(filler, reinterpret_cast<sockaddr*>(&address), size);
        fillers_.push_back(filler);
    }
}

SilentListener::~SilentListener() {
    for (int filler : fillers_) ::close(filler);
    ::close(listener_);
}

} // namespace Kestrune::Testing
