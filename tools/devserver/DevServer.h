#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/devserver/EndpointFamily.h"
#include "tools/devserver/SqliteDb.h"
#include "tools/devserver/account/AccountBook.h"

namespace httplib {
class Server;
}

namespace DevServer {

struct Options {
    std::filesystem::path dataDir;   // holds "devserver.db"
    std::function<int64_t()> nowSeconds;  // none: the system clock
    AccountBook::Lifetimes tokens;
    // The operators' key of the admin calls; empty: the admin calls are refused.
    std::string adminKey;
};

// The state of a folder: the database with every family's tables, and the account book.
class State {
public:
    explicit State(const Options& options);
    ServiceContext& context() { return *context_; }
    std::vector<std::unique_ptr<EndpointFamily>>& families() { return families_; }

private:
    std::unique_ptr<SqliteDb> db_;
    std::unique_ptr<AccountBook> accounts_;
    std::unique_ptr<ServiceContext> context_;
    std::vector<std::unique_ptr<EndpointFamily>> families_;
};

// The service side of the account, mail and later services: the state in SQLite under a folder, the endpoint
// families' routes over HTTP on the loopback interface. The program and the tests' fakes share it.
class Server {
public:
    // Sees every request to a route first, body read; an answer it gives replaces the service's.
    using Interceptor = std::function<std::optional<ServiceAnswer>(const httplib::Request& request)>;

    explicit Server(const Options& options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds 127.0.0.1 (port 0: any free port) and serves on a thread of its own; returns the port, or -1.
    int Start(int port = 0);
    // Binds 127.0.0.1:port; false when the port cannot be had (in use, say).
    bool Bind(int port);
    // After Bind: serves on the calling thread until Stop.
    bool Serve();
    void Stop();
    int port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void SetInterceptor(Interceptor interceptor);
    // Runs `work` on the state between requests.
    void WithState(const std::function<void(ServiceContext&)>& work);

private:
    class HttpRoutes;

    State state_;
    std::unique_ptr<httplib::Server> http_;
    std::mutex stateMutex_;
    std::mutex interceptorMutex_;
    Interceptor interceptor_;
    std::thread thread_;
    int port_ = -1;
};

} // namespace DevServer
