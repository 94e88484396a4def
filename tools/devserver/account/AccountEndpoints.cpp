/*
 * Turns the HTTP calls for accounts into calls on context.accounts and its answers into JSON
 * envelopes. A login handler checks the request body, passes the id and secret to the AccountBook
 * and packs the tokens it gets back; a refresh does the same with a refresh token. Malformed input
 * ends in 400 before the book is touched, while a refusal by the book becomes 401 or 404. Account
 * removal is guarded by the admin key instead of a token, and the command line lists the same book
 * through AdminContext.
 */
#include "tools/devserver/account/AccountEndpoints.h"

#include <cstdio>

#include <CLI/CLI.hpp>
#include <httplib.h>

#include "tools/devserver/account/AccountBook.h"

namespace DevServer {

namespace {

// Shared by login and refresh, so a client reads both answers with the same code. The member names
// are part of the protocol.
Json TokensJson(const AccountBook::Tokens& tokens) {
    Json data = Json::object();
    data["userId"] = tokens.userId;
    data["accessToken"] = tokens.accessToken;
    data["accessTokenExpiresAt"] = tokens.accessTokenExpiresAt;
    data["refreshToken"] = tokens.refreshToken;
    data["refreshTokenExpiresAt"] = tokens.refreshTokenExpiresAt;
    return data;
}

ServiceAnswer DeviceLogin(const httplib::Request& request, ServiceContext& context) {
    std::optional<Json> body = BodyObject(request.body);
    if (!body) return ServiceAnswer::Refuse(400, AccountEndpoints::kBadRequest, "body is not a JSON object");
    std::optional<std::string> deviceId = TextMember(*body, "deviceId");
    std::optional<std::string> secret;
    // The secret sits one level down, in the "verification" object. If that is absent or not an
    // object, secret stays unset and the check below answers 400, as for an empty one.
    if (auto proof = body->find("verification"); proof != body->end() && proof->is_object())
        secret = TextMember(*proof, "deviceSecret");
    if (!deviceId || deviceId->empty() || !secret || secret->empty())
        return ServiceAnswer::Refuse(400, AccountEndpoints::kBadRequest, "deviceId and verification.deviceSecret needed");
    AccountBook::Refusal refusal = AccountBook::Refusal::None;
    std::optional<AccountBook::Tokens> tokens = context.accounts.LoginDevice(*deviceId, *secret, refusal);
    // An empty result is enough to refuse; the refusal value itself is not looked at here.
    if (!tokens) return ServiceAnswer::Refuse(401, AccountEndpoints::kWrongSecret, "device secret does not match");
    return ServiceAnswer::Ok(TokensJson(*tokens));
}

ServiceAnswer ChannelLogin(const httplib::Request&, ServiceContext&) {
    return ServiceAnswer::Refuse(401, AccountEndpoints::kUnverifiableChannel,
                                 "this server cannot verify platform sign-ins; use the device account");
}

ServiceAnswer RefreshTokens(const httplib::Request& request, ServiceContext& context) {
    std::optional<Json> body = BodyObject(request.body);
    // A body that is not a JSON object and a missing refreshToken both end as nullopt, so one
    // check covers the two cases.
    std::optional<std::string> refreshToken = body ? TextMember(*body, "refreshToken") : std::nullopt;
    if (!refreshToken) return ServiceAnswer::Refuse(400, AccountEndpoints::kBadRequest, "refreshToken needed");
    std::optional<AccountBook::Tokens> tokens = context.accounts.Refresh(*refreshToken);
    if (!tokens) return ServiceAnswer::Refuse(401, AccountEndpoints::kBadRefreshToken, "refresh token unknown or expired");
    return ServiceAnswer::Ok(TokensJson(*tokens));
}

// Compares text, not pointers, since get_param_value returns a std::string. A missing parameter
// reads as an empty string and so matches neither "login" nor "refresh".
bool ActionIs(const httplib::Request& request, const char* action) {
    return request.get_param_value("action") == action;
}

} // namespace

void AccountEndpoints::AddRoutes(Routes& routes) {
    routes.Add("POST", R"(/v1/identityProviders/([A-Za-z]+))", [](const httplib::Request& request, ServiceContext& context) {
        if (!ActionIs(request, "login")) return ServiceAnswer::Refuse(400, kBadRequest, "action=login expected");
        // The match is case-sensitive: "device" logs in, while "Device" fits the pattern too but
        // goes to ChannelLogin and is refused.
        if (request.matches[1] == "device") return DeviceLogin(request, context);
        return ChannelLogin(request, context);
    });
    routes.Add("POST", "/v1/tokens", [](const httplib::Request& request, ServiceContext& context) {
        if (!ActionIs(request, "refresh")) return ServiceAnswer::Refuse(400, kBadRequest, "action=refresh expected");
        return RefreshTokens(request, context);
    });
    // The operators' removal of an account: their own key, never a player's token.
    routes.Add("DELETE", R"(/v1/admin/users/([^/]+))", [](const httplib::Request& request, ServiceContext& context) {
        // The key is checked before the lookup, so a caller without it gets 403 whether or not the
        // user exists.
        if (!context.isAdminKey(request.get_header_value("x-admin-key")))
            return ServiceAnswer::Refuse(403, kNotAdmin, "the admin key is missing or wrong");
        if (!context.accounts.DeleteUser(request.matches[1].str())) return ServiceAnswer::Refuse(404, kNoSuchUser, "no such user");
        return ServiceAnswer::Ok(Json::object());
    });
}

void AccountEndpoints::AddAdminCommands(CLI::App& app, AdminContext& admin) {
    CLI::App* users = app.add_subcommand("users", "List the accounts: user id, logins, token refreshes, last seen");
    // The callback runs when CLI11 parses the "users" subcommand, so admin, captured by reference,
    // must outlive that parse. open() is called only then.
    users->callback([&admin] {
        for (const AccountBook::User& user : admin.open().accounts.Users()) {
            // int64_t is long on some platforms and long long on others; the casts make the
            // arguments fit %lld on both.
            std::printf("%s logins=%lld refreshes=%lld created=%lld lastSeen=%lld\n", user.userId.c_str(),
                        static_cast<long long>(user.logins), static_cast<long long>(user.refreshes),
                        static_cast<long long>(user.createdAt), static_cast<long long>(user.lastSeenAt));
        }
    });
}

} // namespace DevServer
