#include "tools/devserver/messaging/MessagingEndpoints.h"

#include <functional>

#include <httplib.h>

#include "tools/devserver/guild/GuildHall.h"
#include "tools/devserver/messaging/ChatStore.h"

namespace DevServer {

namespace {

using E = MessagingEndpoints;

struct ImCaller {
    std::string userId;
    std::string token;
    ChatStore& store;
    GuildHall& hall;
    const httplib::Request& request;
};

using ImWork = std::function<ServiceAnswer(ImCaller&)>;

std::string Bearer(const httplib::Request& request) {
    const std::string header = request.get_header_value("authorization");
    return header.rfind("Bearer ", 0) == 0 ? header.substr(7) : std::string();
}

ServiceAnswer Refuse(int code, const std::string& message) { return ServiceAnswer::Envelope(code, message); }

// A call of a session; `ended` allows a session that was kicked off (to fetch its kick-off notice).
Handler Session(ImWork work, bool ended = false) {
    return [work, ended](const httplib::Request& request, ServiceContext& context) {
        ChatStore store(context.db, context.nowSeconds());
        GuildHall hall(context.db, context.nowSeconds());
        const std::string token = Bearer(request);
        std::optional<ChatStore::Session> session = store.SessionOf(token);
        if (!session || (!session->live && !ended)) return Refuse(E::kNotLoggedIn, "not logged in");
        ImCaller caller{session->userId, token, store, hall, request};
        return work(caller);
    };
}

Json Body(const httplib::Request& request) { return BodyObject(request.body).value_or(Json::object()); }

int64_t Param(const httplib::Request& request, const char* key, int64_t fallback) {
    if (!request.has_param(key)) return fallback;
    try {
        return std::stoll(request.get_param_value(key));
    } catch (...) {
        return fallback;
    }
}

// The group's members may read and write it: a guild's members, or a channel's.
bool MayUseGroup(ImCaller& caller, const std::string& groupId) {
    if (caller.hall.GuildExists(groupId)) return caller.hall.LevelIn(groupId, caller.userId).has_value();
    return caller.store.InChannel(groupId, caller.userId);
}

std::optional<ServiceAnswer> CheckConversation(ImCaller& caller, int64_t convType, const std::string& convId) {
    if (convId.empty() || (convType != ChatStore::kConvC2C && convType != ChatStore::kConvGroup))
        return Refuse(E::kBadArgument, "convId and convType 1 or 2 needed");
    if (convType == ChatStore::kConvGroup && !MayUseGroup(caller, convId)) return Refuse(E::kNotMember, "not a member of the group");
    return std::nullopt;
}

ServiceAnswer Login(const httplib::Request& request, ServiceContext& context) {
    const Json body = Body(request);
    const std::string userId = TextMember(body, "userId").value_or("");
    ChatStore store(context.db, context.nowSeconds());
    if (userId.empty() || !store.SignatureMatches(userId, TextMember(body, "userSig").value_or("")))
        return Refuse(E::kBadSignature, "the user signature is not the one of the user's guild login");
    return ServiceAnswer::Ok({{"session", store.OpenSession(userId)}});
}

void AddGroupRoutes(Routes& routes) {
    routes.Add("POST", R"(/im/groups/([^/]+)/join)", Session([](ImCaller& caller) {
                   const std::string group = caller.request.matches[1].str();
                   if (caller.hall.GuildExists(group)) {
                       if (caller.hall.LevelIn(group, caller.userId)) return Refuse(E::kAlreadyMember, "already a member");
                       return Refuse(E::kNotMember, "a guild's group follows the guild's members");
                   }
                   if (caller.store.InChannel(group, caller.userId)) return Refuse(E::kAlreadyMember, "already a member");
                   caller.store.JoinChannel(group, caller.userId);
                   return ServiceAnswer::Ok(Json::object());
               }));
    routes.Add("POST", R"(/im/groups/([^/]+)/quit)", Session([](ImCaller& caller) {
                   const std::string group = caller.request.matches[1].str();
                   if (!caller.store.InChannel(group, caller.userId)) return Refuse(E::kNotMember, "not a member of the group");
                   caller.store.QuitChannel(group, caller.userId);
                   return ServiceAnswer::Ok(Json::object());
               }));
}

} // namespace

void MessagingEndpoints::CreateTables(SqliteDb& db) { ChatStore::CreateTables(db); }

void MessagingEndpoints::AddRoutes(Routes& routes) {
    routes.Add("POST", "/im/login", Login);
    routes.Add("POST", "/im/logout", Session(
                                         [](ImCaller& caller) {
                                             caller.store.CloseSession(caller.token);
                                             return ServiceAnswer::Ok(Json::object());
                                         },
                                         true));
    routes.Add("POST", "/im/messages", Session([](ImCaller& caller) {
                   const Json body = Body(caller.request);
                   const int64_t convType = body.value("convType", int64_t{0});
                   const std::string convId = TextMember(body, "convId").value_or("");
                   if (auto refused = CheckConversation(caller, convType, convId)) return *refused;
                   auto elems = body.find("elems");
                   if (elems == body.end() || !elems->is_array() || elems->empty())
                       return Refuse(E::kBadArgument, "a message needs elements");
                   return ServiceAnswer::Ok(caller.store.Send(caller.userId, static_cast<int32_t>(convType), convId, *elems));
               }));
    routes.Add("GET", "/im/messages", Session([](ImCaller& caller) {
                   const int64_t convType = Param(caller.request, "convType", 0);
                   const std::string convId = caller.request.get_param_value("convId");
                   if (auto refused = CheckConversation(caller, convType, convId)) return *refused;
                   std::optional<int64_t> lastSeq;
                   if (caller.request.has_param("lastSeq")) lastSeq = Param(caller.request, "lastSeq", 0);
                   return ServiceAnswer::Ok(caller.store.History(caller.userId, static_cast<int32_t>(convType), convId,
                                                                 Param(caller.request, "count", 20), lastSeq));
               }));
    routes.Add("POST", "/im/read", Session([](ImCaller& caller) {
                   return ServiceAnswer::Ok({{"conversations", caller.store.MarkAllRead(caller.userId)}});
               }));
    routes.Add("PUT", "/im/profile", Session([](ImCaller& caller) {
                   caller.store.SetProfile(caller.userId, Body(caller.request));
                   return ServiceAnswer::Ok(Json::object());
               }));
    AddGroupRoutes(routes);
    routes.Add("GET", "/im/events", Session(
                                        [](ImCaller& caller) {
                                            return ServiceAnswer::Ok(
                                                caller.store.Events(caller.token, Param(caller.request, "after", 0)));
                                        },
                                        true));
}

} // namespace DevServer
