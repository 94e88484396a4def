/*
 * Joins the stored state to an HTTP server on the loopback interface. State opens the database and
 * sets up the accounts and endpoint families; Server then lets each family add its routes. A
 * request passes the interceptor first and, if that gives no answer, runs its handler under the
 * state lock. Callers either use Start, which serves on a thread of its own, or Bind followed by
 * Serve, which blocks.
 */
#include "tools/devserver/DevServer.h"

#include <chrono>
#include <regex>

#include <sys/socket.h>

#include <httplib.h>

#include "tools/devserver/Secrets.h"

namespace DevServer {

namespace {

std::function<int64_t()> ClockOf(const Options& options) {
    if (options.nowSeconds) return options.nowSeconds;
    return [] {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    };
}

void Write(httplib::Response& response, const ServiceAnswer& answer) {
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers) response.set_header(name, value);
    response.set_content(answer.body.dump(), "application/json");
}

} // namespace

// The order matters: the folder must exist before the database opens, and the context keeps
// references to the database and the account book. Both live on the heap, so those references stay
// valid as long as the state does.
State::State(const Options& options) {
    std::filesystem::create_directories(options.dataDir);
    db_ = std::make_unique<SqliteDb>(options.dataDir / "devserver.db");
    const std::function<int64_t()> clock = ClockOf(options);
    accounts_ = std::make_unique<AccountBook>(*db_, options.tokens, clock);
    context_ = std::make_unique<ServiceContext>(ServiceContext{*db_, *accounts_, clock});
    if (!options.adminKey.empty()) {
        const std::string digest = Sha256Hex(options.adminKey);  // compared as digests, kept only as one
        // Without a configured key this line is not reached and the context's default, which
        // refuses every key, stays in place.
        context_->isAdminKey = [digest](const std::string& key) { return !key.empty() && Sha256Hex(key) == digest; };
    }
    families_ = AllEndpointFamilies();
    for (auto& family : families_) family->CreateTables(*db_);
}

class Server::HttpRoutes final : public Routes {
public:
    explicit HttpRoutes(Server& server) : server_(server) {}

    void Add(const std::string& method, const std::string& pattern, Handler handler) override {
        Server* server = &server_;  // the routes object itself only lives while the families add routes
        // The handler is copied into the route, so it outlives this call. A method other than the
        // five below adds no route.
        auto route = [server, handler](const httplib::Request& request, httplib::Response& response) {
            Serve(*server, handler, request, response);
        };
        httplib::Server& http = *server_.http_;
        if (method == "GET") http.Get(pattern, route);
        else if (method == "POST") http.Post(pattern, route);
        else if (method == "PUT") http.Put(pattern, route);
        else if (method == "PATCH") http.Patch(pattern, route);
        else if (method == "DELETE") http.Delete(pattern, route);
    }

private:
    static void Serve(Server& server, const Handler& handler, const httplib::Request& request,
                      httplib::Response& response) {
        Interceptor interceptor;
        {
            // The interceptor is copied under its own lock and called with no lock held, so a slow
            // one does not hold up other requests, and it may itself call SetInterceptor or
            // WithState.
            std::lock_guard lock(server.interceptorMutex_);
            interceptor = server.interceptor_;
        }
        if (interceptor) {
            if (std::optional<ServiceAnswer> answer = interceptor(request)) {
                Write(response, *answer);
                return;
            }
        }
        // HTTP requests arrive on several threads; this lock is what makes handlers run one at a
        // time.
        std::lock_guard lock(server.stateMutex_);
        try {
            Write(response, handler(request, server.state_.context()));
        } catch (const std::exception& error) {
            // A throwing handler, for example on a database error, becomes a 500 answer with code
            // 50000.
            Write(response, ServiceAnswer::Refuse(500, 50000, std::string("server error: ") + error.what()));
        }
    }

    Server& server_;
};

Server::Server(const Options& options) : state_(options), http_(std::make_unique<httplib::Server>()) {
    http_->set_tcp_nodelay(true);  // answers go out in several writes; send each at once
    // Address reuse only: a second server on a port in use fails to start instead of sharing the port.
    http_->set_socket_options([](int socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    HttpRoutes routes(*this);
    for (auto& family : state_.families()) family->AddRoutes(routes);
    // This also runs for refusals a handler has written, so only an empty body is filled in. An
    // unknown path gives status 404 and code 40400.
    http_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty()) Write(response, ServiceAnswer::Refuse(response.status, response.status * 100, "no such endpoint"));
    });
}

Server::~Server() { Stop(); }

bool Server::Bind(int port) {
    // The system picks the port here, and a failure comes back as -1.
    if (port == 0) {
        port_ = http_->bind_to_any_port("127.0.0.1");
    } else {
        port_ = http_->bind_to_port("127.0.0.1", port) ? port : -1;
    }
    return port_ > 0;
}

// Returns only once the server is running, so a Stop right afterwards has a server to end.
int Server::Start(int port) {
    if (!Bind(port)) return -1;
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    while (!http_->is_running()) std::this_thread::yield();
    return port_;
}

bool Server::Serve() { return http_->listen_after_bind(); }

// Ending the listener lets the thread finish, so the join comes second. A repeated call finds no
// thread to join; the destructor relies on that.
void Server::Stop() {
    http_->stop();
    if (thread_.joinable()) thread_.join();
}

// Requests that have already copied the old interceptor finish with it; an empty function removes
// it.
void Server::SetInterceptor(Interceptor interceptor) {
    std::lock_guard lock(interceptorMutex_);
    interceptor_ = std::move(interceptor);
}

// The mutex is not recursive: `work` must not call WithState again or wait for a request that
// needs a handler.
void Server::WithState(const std::function<void(ServiceContext&)>& work) {
    std::lock_guard lock(stateMutex_);
    work(state_.context());
}

} // namespace DevServer
