#include "tools/devserver/mail/MailEndpoints.h"

#include <cstdio>

#include <CLI/CLI.hpp>
#include <httplib.h>

#include "tools/devserver/account/AccountBook.h"
#include "tools/devserver/mail/MailBox.h"

namespace DevServer {

namespace {

std::vector<std::string> TextArray(const Json& body, const char* key) {
    std::vector<std::string> texts;
    auto it = body.find(key);
    if (it == body.end() || !it->is_array()) return texts;
    for (const Json& item : *it) {
        if (item.is_string()) texts.push_back(item.get<std::string>());
    }
    return texts;
}

// Whether the request carries a valid access token of `userId`.
bool SignedInAs(const httplib::Request& request, ServiceContext& context, const std::string& userId) {
    return context.accounts.UserOfBearer(request.get_header_value("Authorization")) == userId;
}

ServiceAnswer NotThisUser() {
    return ServiceAnswer::Refuse(401, MailEndpoints::kNotThisUser, "the access token is missing or not this user's");
}

// A handler over the body's user: a JSON object whose "userId" names a known user, asked for with its token.
template <typename Work>
Handler ForBodyUser(Work work) {
    return [work](const httplib::Request& request, ServiceContext& context) {
        std::optional<Json> body = BodyObject(request.body);
        if (!body) return ServiceAnswer::Refuse(400, MailEndpoints::kBadRequest, "body is not a JSON object");
        std::optional<std::string> userId = TextMember(*body, "userId");
        if (!userId || !context.accounts.HasUser(*userId))
            return ServiceAnswer::Refuse(404, MailEndpoints::kUnknownUser, "unknown user");
        if (!SignedInAs(request, context, *userId)) return NotThisUser();
        MailBox box(context.db, context.nowSeconds());
        return work(*body, *userId, box);
    };
}

bool ParseReward(const std::string& text, MailBox::Reward& reward) {
    size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    try {
        size_t used = 0;
        reward.count = std::stoull(text.substr(colon + 1), &used);
        if (used != text.size() - colon - 1) return false;
    } catch (...) {
        return false;
    }
    reward.id = text.substr(0, colon);
    return true;
}

} // namespace

void MailEndpoints::CreateTables(SqliteDb& db) { MailBox::CreateTables(db); }

void MailEndpoints::AddRoutes(Routes& routes) {
    routes.Add("POST", "/api/v1/mails/list", ForBodyUser([](const Json&, const std::string& user, MailBox& box) {
                   return ServiceAnswer::Ok({{"mails", box.List(user)}});
               }));
    routes.Add("POST", "/api/v1/mails/reward/receive", ForBodyUser([](const Json& body, const std::string& user, MailBox& box) {
                   return ServiceAnswer::Ok({{"rewards", box.Claim(user, TextArray(body, "mailIds"))}});
               }));
    routes.Add("PATCH", "/api/v1/mails/read", ForBodyUser([](const Json& body, const std::string& user, MailBox& box) {
                   box.MarkRead(user, TextMember(body, "mailId").value_or(""));
                   return ServiceAnswer::Ok(Json::object());
               }));
    routes.Add("DELETE", "/api/v1/mails", ForBodyUser([](const Json& body, const std::string& user, MailBox& box) {
                   box.Delete(user, TextArray(body, "mails"));
                   return ServiceAnswer::Ok(Json::object());
               }));
    routes.Add("POST", "/api/v1/config", [](const httplib::Request&, ServiceContext& context) {
        MailBox box(context.db, context.nowSeconds());
        return ServiceAnswer::Ok({{"jsonStr", box.ConfigText()}});
    });
    routes.Add("GET", R"(/users/([^/]+)/announcements)", [](const httplib::Request& request, ServiceContext& context) {
        const std::string user = request.matches[1];
        if (!SignedInAs(request, context, user)) return NotThisUser();
        int status = 0;
        try {
            if (request.has_param("status")) status = std::stoi(request.get_param_value("status"));
        } catch (...) {
            return ServiceAnswer::Refuse(400, kBadRequest, "status is not a number");
        }
        MailBox box(context.db, context.nowSeconds());
        return ServiceAnswer::Ok({{"list", box.Announcements(user, status)}});
    });
    routes.Add("PATCH", R"(/users/([^/]+)/announcements/([^/]+))", [](const httplib::Request& request, ServiceContext& context) {
        if (request.get_param_value("action") != "read") return ServiceAnswer::Refuse(400, kBadRequest, "action=read expected");
        if (!SignedInAs(request, context, request.matches[1])) return NotThisUser();
        MailBox box(context.db, context.nowSeconds());
        if (!box.MarkAnnouncementRead(request.matches[1], request.matches[2]))
            return ServiceAnswer::Envelope(40403, "no such announcement", Json::object());
        return ServiceAnswer::Ok(Json::object());
    });
}

void MailEndpoints::AddAdminCommands(CLI::App& app, AdminContext& admin) {
    struct Arguments {
        std::string user;
        bool allUsers = false;
        std::string title = "Message";
        std::string content;
        std::vector<std::string> rewards;
        int64_t validDays = 30;
    };
    auto arguments = std::make_shared<Arguments>();
    CLI::App* mail = app.add_subcommand("mail", "Put a mail into a user's box (or every user's)");
    mail->add_option("--user", arguments->user, "The user id (see 'users')");
    mail->add_flag("--all-users", arguments->allUsers, "Every user");
    mail->add_option("--title", arguments->title, "Title");
    mail->add_option("--content", arguments->content, "Body text");
    mail->add_option("--reward", arguments->rewards, "ITEM_ID:COUNT, repeatable");
    mail->add_option("--valid-days", arguments->validDays, "Days until it expires")->check(CLI::PositiveNumber);
    mail->callback([arguments, &admin] {
        if (arguments->user.empty() == !arguments->allUsers) throw CLI::ValidationError("mail", "give --user ID or --all-users");
        MailBox::NewMail newMail;
        newMail.title = arguments->title;
        newMail.content = arguments->content;
        newMail.validSeconds = arguments->validDays * 24 * 3600;
        for (const std::string& text : arguments->rewards) {
            MailBox::Reward reward;
            if (!ParseReward(text, reward)) throw CLI::ValidationError("--reward", "expected ITEM_ID:COUNT, got " + text);
            newMail.rewards.push_back(reward);
        }
        ServiceContext& context = admin.open();
        std::vector<std::string> users;
        if (arguments->allUsers) {
            for (const AccountBook::User& user : context.accounts.Users()) users.push_back(user.userId);
        } else if (context.accounts.HasUser(arguments->user)) {
            users.push_back(arguments->user);
        } else {
            throw CLI::ValidationError("--user", "no user " + arguments->user + " (see 'users')");
        }
        MailBox box(context.db, context.nowSeconds());
        for (const std::string& user : users) {
            newMail.userId = user;
            std::printf("%s -> %s\n", box.Put(newMail).c_str(), user.c_str());
        }
    });
}

} // namespace DevServer
