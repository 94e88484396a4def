/*
 * Serves the metagame routes as thin handlers around the store. Each handler first passes the
 * claimed user id, taken from the body or the path, through one shared authorize step; when that
 * returns nothing, the refusal is already written and the handler just stops. Otherwise the
 * handler pushes to the store, queries it or gives a fixed or echoed answer, usually inside the
 * common JSON envelope.
 */
#include "devserver/metagame/MetaGameEndpoints.h"

#include <chrono>
#include <ctime>

#include <httplib.h>

namespace Kestrune::DevServer {

namespace {

using nlohmann::json;

std::string HttpDate() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // The _r form fills the local struct instead of shared static storage, so handlers on several
    // threads don't overwrite each other's time.
    gmtime_r(&now, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

// The envelope's code and the HTTP status are separate: a push with refused actions answers code 3
// under status 200.
void Reply(httplib::Response& response, int code, const std::string& message, json data, int status = 200) {
    json envelope = {{"code", code}, {"message", message}, {"data", std::move(data)}};
    response.status = status;
    response.set_header("Date", HttpDate());
    response.set_content(envelope.dump(), "application/json");
}

// The body's "userId": a number or a text.
std::optional<std::string> BodyUser(const json& body) {
    if (!body.is_object() || !body.contains("userId")) return std::nullopt;
    const json& id = body["userId"];
    // Tested first because is_number_integer is also true for unsigned values, and an id above the
    // int64_t range would come out wrong in the signed branch.
    if (id.is_number_unsigned()) return std::to_string(id.get<uint64_t>());
    if (id.is_number_integer()) return std::to_string(id.get<int64_t>());
    if (id.is_string()) return id.get<std::string>();
    return std::nullopt;
}

json IdArray(const std::vector<int64_t>& ids) { return json(ids); }

} // namespace

void MetaGameEndpoints::Mount(httplib::Server& server, const std::string& prefix) const {
    // The handlers capture copies, so they don't depend on this object's lifetime. The copied
    // store member is still a reference, so the store itself must outlive the server.
    const MetaGameEndpoints self = *this;
    // The request's user when its bearer proves `claimed`; otherwise answers the refusal and gives none.
    auto authorize = [self](const httplib::Request& request, httplib::Response& response,
                            const std::optional<std::string>& claimed) -> std::optional<std::string> {
        if (!claimed || claimed->empty()) {
            Reply(response, 400, "userId missing", nullptr, 400);
            return std::nullopt;
        }
        if (!self.authenticate) return claimed;
        // A bearer that proves nobody gets 401, one that proves somebody else 403: a bearer of
        // user 7 with a claim for user 8 ends in 403.
        const std::optional<std::string> proven = self.authenticate(request.get_header_value("Authorization"));
        if (!proven) {
            Reply(response, 401, "token invalid", nullptr, 401);
            return std::nullopt;
        }
        if (*proven != *claimed) {
            Reply(response, 403, "not this user", nullptr, 403);
            return std::nullopt;
        }
        return proven;
    };

    server.Patch(prefix + "/v1/actions", [self, authorize](const httplib::Request& request, httplib::Response& response) {
        // With exceptions turned off, malformed text becomes a discarded value. BodyUser finds no
        // object in it, so the request ends as 400.
        const json body = json::parse(request.body, nullptr, false);
        const std::optional<std::string> user = authorize(request, response, BodyUser(body));
        if (!user) return;
        // This action only counts the entries sent; nothing reaches the store.
        if (request.get_param_value("action") == "sync") {
            const size_t count = body.contains("actions") && body["actions"].is_array() ? body["actions"].size() : 0;
            Reply(response, 0, "", {{"received", count}});
            return;
        }
        // The body is an object by now, since BodyUser yields a user from nothing else; value()
        // would throw on another type.
        const PushOutcome outcome = self.store.Push(*user, body.value("actions", json::array()));
        // Runs after the store has changed, so a scripted failure doesn't undo the push: sending
        // the same actions again reports them as skipped.
        if (self.afterPush) {
            if (std::optional<json> scripted = self.afterPush(*user, outcome)) {
                response.set_header("Date", HttpDate());
                response.set_content(scripted->dump(), "application/json");
                return;
            }
        }
        json data = {{"successTransIds", IdArray(outcome.successTransIds)},
                     {"skipTransIds", IdArray(outcome.skipTransIds)}};
        // Skipped ids don't count as a problem, so a push made up of repeats still answers code 0.
        if (outcome.refusedTransIds.empty()) {
            Reply(response, 0, "", std::move(data));
        } else {
            data["refusedTransIds"] = IdArray(outcome.refusedTransIds);
            Reply(response, 3, "some actions were refused", std::move(data));
        }
    });

    const std::string user = prefix + "/v1/users/([^/]+)";
    // Wraps an answer function into a full handler, so a query route can't reach its answer before
    // the user in the path is authorized.
    auto query = [self, authorize](std::function<json(const std::string&)> answer) {
        return [self, authorize, answer](const httplib::Request& request, httplib::Response& response) {
            const std::optional<std::string> id = authorize(request, response, std::string(request.matches[1]));
            if (id) Reply(response, 0, "", answer(*id));
        };
    };
    server.Get(user, query([self](const std::string& id) {
        return json{{"userId", id}, {"latestTransId", self.store.LatestTransId(id)},
                    {"actionCount", self.store.List(id).size()}};
    }));
    // These lists are empty for every authorized user; the store isn't asked.
    for (const char* part : {"/buildings", "/treasureBoxes", "/residents"}) {
        server.Get(user + part, query([](const std::string&) { return json::array(); }));
    }
    server.Get(user + "/counter", query([self](const std::string& id) {
        return json{{"latestTransId", self.store.LatestTransId(id)}};
    }));
    server.Post(user + "/profile", [authorize](const httplib::Request& request, httplib::Response& response) {
        const std::optional<std::string> id = authorize(request, response, std::string(request.matches[1]));
        if (!id) return;
        const json body = json::parse(request.body, nullptr, false);
        // The profile is echoed and not stored; a body that isn't an object comes back as {}.
        Reply(response, 0, "", {{"userId", *id}, {"profile", body.is_object() ? body : json::object()}});
    });
}

} // namespace Kestrune::DevServer
