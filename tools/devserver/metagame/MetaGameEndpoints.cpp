#include "tools/devserver/metagame/MetaGameEndpoints.h"

#include <cstdio>
#include <ctime>
#include <memory>

#include <CLI/CLI.hpp>
#include <httplib.h>

#include "tools/devserver/account/AccountBook.h"
#include "tools/devserver/metagame/MetaGameStore.h"

namespace DevServer {

namespace {

constexpr const char* kBase = "/v1";

std::string HttpDate(int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

// The body's "userId", a number or a text.
std::optional<std::string> BodyUser(const Json& body) {
    const auto id = body.find("userId");
    if (id == body.end()) return std::nullopt;
    if (id->is_number_unsigned()) return std::to_string(id->get<uint64_t>());
    if (id->is_number_integer()) return std::to_string(id->get<int64_t>());
    if (id->is_string()) return id->get<std::string>();
    return std::nullopt;
}

// A handler for the user a request names, once its bearer token proves that user.
using UserWork = std::function<ServiceAnswer(const std::string& user, const httplib::Request&, ServiceContext&)>;

Handler ForUser(bool userInBody, UserWork work) {
    return [userInBody, work](const httplib::Request& request, ServiceContext& context) {
        std::optional<std::string> claimed;
        if (userInBody) {
            std::optional<Json> body = BodyObject(request.body);
            if (!body) return ServiceAnswer::Refuse(400, MetaGameEndpoints::kBadRequest, "body is not a JSON object");
            claimed = BodyUser(*body);
        } else {
            claimed = std::string(request.matches[1]);
        }
        if (!claimed || claimed->empty()) return ServiceAnswer::Refuse(400, MetaGameEndpoints::kBadRequest, "no userId");
        const std::optional<std::string> proven = context.accounts.UserOfBearer(request.get_header_value("Authorization"));
        if (!proven) return ServiceAnswer::Refuse(401, MetaGameEndpoints::kUnauthorized, "token invalid");
        if (*proven != *claimed) return ServiceAnswer::Refuse(403, MetaGameEndpoints::kForbidden, "not this user");
        return work(*proven, request, context);
    };
}

ServiceAnswer Push(const std::string& user, const httplib::Request& request, ServiceContext& context) {
    const Json body = *BodyObject(request.body);
    const Json actions = body.value("actions", Json::array());
    if (request.get_param_value("action") == "sync") {
        return ServiceAnswer::Ok({{"received", actions.is_array() ? actions.size() : 0}});
    }
    const MetaGameStore::PushOutcome outcome = MetaGameStore(context.db).Push(user, actions);
    Json data = {{"successTransIds", outcome.successTransIds}, {"skipTransIds", outcome.skipTransIds}};
    if (outcome.refusedTransIds.empty()) return ServiceAnswer::Ok(std::move(data));
    data["refusedTransIds"] = outcome.refusedTransIds;
    return ServiceAnswer::Envelope(MetaGameEndpoints::kPartlyRefused, "some actions were refused", std::move(data));
}

} // namespace

void MetaGameEndpoints::CreateTables(SqliteDb& db) { MetaGameStore::CreateTables(db); }

void MetaGameEndpoints::AddRoutes(Routes& routes) {
    const std::string base = kBase;
    const std::string user = base + "/users/([^/]+)";
    routes.Add("PATCH", base + "/actions", ForUser(true, Push));
    routes.Add("GET", user, ForUser(false, [](const std::string& id, const httplib::Request&, ServiceContext& context) {
                   const MetaGameStore store(context.db);
                   return ServiceAnswer::Ok(
                       {{"userId", id}, {"latestTransId", store.LatestTransId(id)}, {"actionCount", store.List(id).size()}});
               }));
    for (const char* part : {"/buildings", "/treasureBoxes", "/residents"}) {
        routes.Add("GET", user + part, ForUser(false, [](const std::string&, const httplib::Request&, ServiceContext&) {
                       return ServiceAnswer::Ok(Json::array());
                   }));
    }
    routes.Add("GET", user + "/counter",
               ForUser(false, [](const std::string& id, const httplib::Request&, ServiceContext& context) {
                   ServiceAnswer answer = ServiceAnswer::Ok({{"latestTransId", MetaGameStore(context.db).LatestTransId(id)}});
                   answer.headers.emplace_back("Date", HttpDate(context.nowSeconds()));
                   return answer;
               }));
    routes.Add("POST", user + "/profile",
               ForUser(false, [](const std::string& id, const httplib::Request& request, ServiceContext&) {
                   return ServiceAnswer::Ok({{"userId", id}, {"profile", BodyObject(request.body).value_or(Json::object())}});
               }));
}

void MetaGameEndpoints::AddAdminCommands(CLI::App& app, AdminContext& admin) {
    auto user = std::make_shared<std::string>();
    CLI::App* actions = app.add_subcommand("actions", "List the meta-game actions a user synced, in order");
    actions->add_option("--user", *user, "The user id (see 'users')")->required();
    actions->callback([user, &admin] {
        ServiceContext& context = admin.open();
        const std::vector<MetaGameStore::Action> list = MetaGameStore(context.db).List(*user);
        for (const MetaGameStore::Action& action : list) {
            std::printf("%lld %s %lld %s\n", static_cast<long long>(action.transId), action.actionName.c_str(),
                        static_cast<long long>(action.timestamp), action.actionData.c_str());
        }
        std::printf("%zu actions\n", list.size());
    });
}

} // namespace DevServer
