#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace Kestrune::Testing {

// One request as the fake server received it.
struct RecordedRequest {
    std::string method;
    std::string path;
    std::string query;  // raw, without "?"
    std::vector<std::pair<std::string, std::string>> headers;  // names as sent, sorted by name
    std::string body;
    int remotePort = 0;  // the client's port: equal ports mean a reused connection

    std::optional<std::string> Header(const std::string& name) const;

    // The request as it came over the wire, without the headers httplib adds for itself.
    static RecordedRequest From(const httplib::Request& request);
};

// A scripted answer of a route.
struct FakeAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    bool sendDate = true;             // a "Date" header, as real servers send
    bool closeWithoutAnswer = false;  // read the request, then close the connection without a byte
    std::chrono::milliseconds delay{0};  // before answering (ends early when the server stops)
    bool holdUntilReleased = false;      // answer only after ReleaseStalls (or not at all when the server stops)

    static FakeAnswer Json(std::string body, int status = 200);
    static FakeAnswer Envelope(int code, const std::string& message = "", const std::string& dataJson = "");
    static FakeAnswer Close();
};

// How a file route serves its bytes.
struct FakeFile {
    std::string content;
    bool honourRange = true;     // answer "Range: bytes=N-" with 206; otherwise the whole file with 200
    bool declareLength = true;   // false sends the body chunked, without Content-Length
    bool endByClose = false;     // with declareLength false: neither length nor chunks, the close ends the body
    // The first `cutServes` answers close the connection after `cutAfterBytes` body bytes.
    size_t cutAfterBytes = 0;
    int cutServes = 0;
    // Every answer stops after this many bytes until ReleaseStalls (0 is off).
    size_t stallAfterBytes = 0;
};

// A loopback HTTP server for tests on 127.0.0.1 and an ephemeral port. Records every request and
// answers from per-route scripts; unknown routes get 404 with an empty body.
class FakeServer {
public:
    explicit FakeServer(size_t threads = 16);
    ~FakeServer();
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    int Port() const { return port_; }
    std::string BaseUrl() const;  // "http://127.0.0.1:<port>"
    std::string Url(const std::string& path) const { return BaseUrl() + path; }

    // Answers for method and path (path without query). Each scripted answer is used once, in order;
    // the last one then stays.
    void Script(const std::string& method, const std::string& path, std::vector<FakeAnswer> answers);
    void Answer(const std::string& method, const std::string& path, FakeAnswer answer);
    void ServeFile(const std::string& path, FakeFile file);
    // Lets held answers and stalled file bodies go on; later ones no longer wait.
    void ReleaseStalls();

    std::vector<RecordedRequest> Requests() const;
    size_t CountRequests(const std::string& path) const;
    // Waits until `count` requests arrived in all (bounded by `limit`); false when the bound passed.
    bool WaitForRequests(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;
    // Waits until a held answer or a stalled file body is holding its connection.
    bool WaitForStall(std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

    void Stop();

    // Off: requests are no longer kept (long benchmark runs).
    void SetRecording(bool on);
    // Requests handled so far, kept or not.
    size_t ServedCount() const { return served_.load(std::memory_order_relaxed); }

    // A loopback port that nothing listens on (for refused connections).
    static int UnusedPort();

private:
    struct Route {
        std::vector<FakeAnswer> answers;
        size_t next = 0;
    };
    struct FileRoute {
        FakeFile file;  // without its content, which is shared by the answers
        std::shared_ptr<const std::string> content;
        int served = 0;
    };

    void Handle(const httplib::Request& request, httplib::Response& response);
    void Record(const httplib::Request& request);
    void ServeAnswer(const httplib::Request& request, httplib::Response& response, const FakeAnswer& answer);
    void ServeFileRoute(const httplib::Request& request, httplib::Response& response, FileRoute& route);
    bool WaitUnlessStopped(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds delay);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::atomic<size_t> served_{0};
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    bool stallsReleased_ = false;
    bool recording_ = true;
    int stalled_ = 0;
    std::map<std::pair<std::string, std::string>, Route> routes_;
    std::map<std::string, FileRoute> files_;
    std::vector<RecordedRequest> requests_;
};

// A loopback port whose accept queue is full, so new connections hang until their connect timeout.
class SilentListener {
public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    int Port() const { return port_; }

private:
    int listener_ = -1;
    std::vector<int> fillers_;
    int port_ = 0;
};

} // namespace Kestrune::Testing
