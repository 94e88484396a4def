#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/devserver/ServiceAnswer.h"

namespace CLI {
class App;
}
namespace httplib {
struct Request;
}

namespace DevServer {

class AccountBook;
class SqliteDb;

// What a handler may use. Handlers run one at a time.
struct ServiceContext {
    SqliteDb& db;
    AccountBook& accounts;
    // Seconds since 1970 UTC.
    std::function<int64_t()> nowSeconds;
    // True for the operators' admin key (never a player's token); false for any key when none is set.
    std::function<bool(const std::string& key)> isAdminKey = [](const std::string&) { return false; };
};

using Handler = std::function<ServiceAnswer(const httplib::Request& request, ServiceContext& context)>;

// The routes a family adds: a method and a path pattern (a regular expression over the path, without query).
class Routes {
public:
    virtual ~Routes() = default;
    virtual void Add(const std::string& method, const std::string& pattern, Handler handler) = 0;
};

// Admin commands read and change the state folder directly, also while a server runs on it.
struct AdminContext {
    std::function<ServiceContext&()> open;
};

// One family of endpoints (account, mail, ...): its tables, its routes and its admin commands. A new family
// is a file of its own, listed in EndpointFamilies.cpp.
class EndpointFamily {
public:
    virtual ~EndpointFamily() = default;
    virtual void CreateTables(SqliteDb& db) = 0;
    virtual void AddRoutes(Routes& routes) = 0;
    virtual void AddAdminCommands(CLI::App&, AdminContext&) {}
};

// Every family, in the order they are set up.
std::vector<std::unique_ptr<EndpointFamily>> AllEndpointFamilies();

} // namespace DevServer
