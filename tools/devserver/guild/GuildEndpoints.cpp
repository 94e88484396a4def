/*
 * Serves the guild calls by wrapping small handlers in two layers of checks. Guild resolves the
 * bearer token to a user and builds a Caller; Member adds the check of the path's guild and of the
 * caller's level in it. The handlers then work on GuildHall for membership, shop and sign-in data
 * and on ChatStore for notices, history and reports. Only the login is registered without a
 * wrapper, since it hands out the token the others need. The catch-all refusal is added last
 * because its pattern covers the paths of the specific routes as well.
 */
#include "tools/devserver/guild/GuildEndpoints.h"

#include <functional>

#include <httplib.h>

#include "tools/devserver/account/AccountBook.h"
#include "tools/devserver/guild/GuildHall.h"
#include "tools/devserver/messaging/ChatStore.h"

namespace DevServer {

namespace {

using E = GuildEndpoints;

// What a guild call knows about its caller.
struct Caller {
    // A copy of the id found for the token; handlers take the caller's identity from here, never
    // from the path or body.
    std::string userId;
    // The references point at objects of the running request, the hall being a local of Guild's
    // lambda. A Caller must therefore not be kept after the handler returns.
    GuildHall& hall;
    const httplib::Request& request;
    ServiceContext& context;
    // The path's first id (the guild) and further ids.
    std::string Match(size_t index) const { return request.matches.size() > index ? request.matches[index].str() : ""; }
};

using GuildWork = std::function<ServiceAnswer(Caller&)>;

// Takes the header apart without a lookup: "Bearer abc" gives "abc", while "bearer abc", another
// scheme or no header gives an empty string. rfind with position 0 tests only the start of the
// header, which makes it a prefix check.
std::string BearerToken(const httplib::Request& request) {
    const std::string header = request.get_header_value("authorization");
    const std::string prefix = "Bearer ";
    return header.rfind(prefix, 0) == 0 ? header.substr(prefix.size()) : std::string();
}

// For refusals by the guild's rules: it takes no HTTP status, only the envelope code and an empty
// object as data. ServiceAnswer::Refuse is used where the status matters, such as 401 for a bad
// token.
ServiceAnswer Refuse(int code, const std::string& message) { return ServiceAnswer::Envelope(code, message, Json::object()); }

// A call of a user signed in to the guild server.
Handler Guild(GuildWork work) {
    // The work is captured by value because the handler is called long after AddRoutes has
    // returned.
    return [work](const httplib::Request& request, ServiceContext& context) {
        // Each request gets its own hall, built with the time at which the request came in.
        GuildHall hall(context.db, context.nowSeconds());
        std::optional<std::string> user = hall.UserOfToken(BearerToken(request));
        if (!user) return ServiceAnswer::Refuse(401, E::kTokenFail, "the guild token is missing or unknown");
        Caller caller{*user, hall, request, context};
        return work(caller);
    };
}

// A call on the path's guild ({0}) by one of its members of at most `level`.
Handler Member(int32_t level, GuildWork work) {
    // Built on Guild, so the token has been checked before the guild is looked up, and the work
    // can rely on both the guild and the caller's membership.
    return Guild([level, work](Caller& caller) {
        const std::string guild = caller.Match(1);
        if (!caller.hall.GuildExists(guild)) return Refuse(E::kNoSuchGuild, "no such guild");
        std::optional<int32_t> own = caller.hall.LevelIn(guild, caller.userId);
        if (!own) return Refuse(E::kNotAllowed, "not a member of this guild");
        // A smaller number means more rights. With level 2 (officer) a plain member, 3, is
        // refused, since 3 > 2, and an officer passes, since 2 > 2 is false. Passing kMember lets
        // any member in.
        if (*own > level) return Refuse(E::kNotAllowed, "the member's rights do not allow this");
        return work(caller);
    });
}

// A missing or malformed body becomes an empty object, so handlers meet it as absent members and
// need no separate case for it.
Json Body(const Caller& caller) { return BodyObject(caller.request.body).value_or(Json::object()); }

// Exchanges an account token for a guild session. It is registered directly, so it does its own
// checks, and it opens the hall only after they have passed.
ServiceAnswer Login(const httplib::Request& request, ServiceContext& context) {
    std::optional<Json> body = BodyObject(request.body);
    std::optional<std::string> userId = body ? TextMember(*body, "userId") : std::nullopt;
    if (!userId || userId->empty()) return ServiceAnswer::Refuse(400, E::kBadRequest, "userId needed");
    // The account's access token must be the named user's: a user id alone proves nothing.
    if (context.accounts.UserOfBearer(request.get_header_value("authorization")) != *userId)
        return ServiceAnswer::Refuse(401, E::kCheckUserFail, "the account token is missing or not this user's");
    GuildHall hall(context.db, context.nowSeconds());
    const auto desc = body->find("userDesc");
    // The user's description is handed on as JSON text; if it is absent or not an object, "{}"
    // takes its place. Reading body here is sound because userId could only be set from a parsed
    // body.
    const GuildHall::Session session =
        hall.Login(*userId, desc != body->end() && desc->is_object() ? desc->dump() : std::string("{}"));
    // The signature made by the hall is also given to the ChatStore, so the chat side knows the
    // same userSig that the client receives in this answer.
    ChatStore(context.db, context.nowSeconds()).SetSignature(*userId, session.userSig);
    Json data = {{"userSig", session.userSig}, {"token", session.token},
                 {"channels", {{"languageChannels", Json::array()}, {"serviceChannels", Json::array()}}}};
    // guildId is left out, not sent empty, when the user has no guild.
    if (const std::string guild = hall.GuildOf(*userId); !guild.empty()) data["guildId"] = guild;
    return ServiceAnswer::Ok(std::move(data));
}

// Reads a number leniently: a missing, non-numeric or overflowing value gives the fallback. stoll
// stops at the first non-digit, so "12abc" counts as 12, and negative numbers pass through to the
// caller of this function.
int64_t QueryNumber(const httplib::Request& request, const char* key, int64_t fallback) {
    if (!request.has_param(key)) return fallback;
    try {
        return std::stoll(request.get_param_value(key));
    } catch (...) {
        return fallback;
    }
}

// Enters the caller directly, without an application, always as a plain member. The GuildOf check
// keeps a user in at most one guild, which GuildOf's single result and myTeam's count of 0 or 1
// rely on.
ServiceAnswer Join(Caller& caller, const std::string& guild) {
    if (!caller.hall.GuildOf(caller.userId).empty()) return Refuse(E::kAlreadyInGuild, "already in a guild");
    caller.hall.AddMember(guild, caller.userId, GuildHall::kMember);
    return ServiceAnswer::Ok({{"guildId", guild}});
}

// A guild action as the chat carries it: to the user it concerns and to the guild's group.
Json GuildAction(int32_t type, const std::string& guild, const std::string& userId, const Json& payload, int64_t now) {
    // actionData is the payload dumped to text, so a client has to parse it a second time: an
    // empty payload arrives as the string "{}", not as an object.
    return {{"actionType", type}, {"actionStatus", 2}, {"createTime", now}, {"actionId", "0"}, {"guildId", guild},
            {"userId", userId}, {"actionData", payload.dump()}};
}

// Tells the guild's group, and on request the user as well, about a change in membership. Call it
// after the change has been made in the hall, as the payload is read from there. The guild's id
// doubles as the id of its chat group.
void NoticeMembership(ServiceContext& context, GuildHall& hall, int32_t type, const std::string& guild,
                      const std::string& userId, bool toUser) {
    ChatStore chat(context.db, context.nowSeconds());
    Json payload = Json::object();
    // For a user who has joined, the member's data goes along as "info". When the hall has no such
    // member, as can be after a removal, the payload stays an empty object.
    if (Json member = hall.Member(guild, userId); !member.is_null()) payload["info"] = std::move(member);
    const Json action = GuildAction(type, guild, userId, payload, context.nowSeconds());
    if (toUser) chat.Notice(ChatStore::kConvC2C, userId, action);
    chat.Notice(ChatStore::kConvGroup, guild, action);
}

constexpr int32_t kActionJoined = 101;
// Sent for both ways out of a guild: being removed by someone else and quitting.
constexpr int32_t kActionKicked = 102;

// Accepts one applicant of the guild into it.
ServiceAnswer Accept(Caller& caller, const std::string& guild, const std::string& applicant) {
    if (!caller.hall.HasApplication(guild, applicant)) return Refuse(E::kNoSuchMember, "no such application");
    // Dropped before the guild check, so the application is used up even when the next line
    // refuses. An applicant who has meanwhile joined another guild thus does not linger in the
    // list.
    caller.hall.DropApplications(guild, applicant);
    if (!caller.hall.GuildOf(applicant).empty()) return Refuse(E::kAlreadyInGuild, "the applicant is in a guild");
    caller.hall.AddMember(guild, applicant, GuildHall::kMember);
    // Comes after AddMember, so that the notice can carry the new member's data.
    NoticeMembership(caller.context, caller.hall, kActionJoined, guild, applicant, true);
    return ServiceAnswer::Ok(Json::object());
}

void AddMembershipRoutes(Routes& routes) {
    routes.Add("POST", "/guild/team", Guild([](Caller& caller) {
                   Json body = Body(caller);
                   // A missing name, one that is not text and an empty one all end in the same
                   // refusal, before anything is created.
                   if (TextMember(body, "guildName").value_or("").empty()) return Refuse(E::kBadRequest, "guildName needed");
                   if (!caller.hall.GuildOf(caller.userId).empty()) return Refuse(E::kAlreadyInGuild, "already in a guild");
                   return ServiceAnswer::Ok({{"guildId", caller.hall.Create(caller.userId, body)}, {"costItems", Json::array()}});
               }));
    // Asks for up to 1000 guilds with no keyword and joins the first one whose guildOpenType is 0.
    // The type is read from GuildInfo, one lookup per guild, until a match ends the loop. Join
    // makes the check for an existing guild, so that refusal only shows once an open guild is
    // found.
    routes.Add("POST", "/guild/team/quick-join", Guild([](Caller& caller) {
                   Json list = caller.hall.GuildList("", 0, 1000);
                   for (const Json& item : list["itemList"]) {
                       const std::string guild = item["guildId"].get<std::string>();
                       if (caller.hall.GuildInfo(guild)["guildOpenType"] == 0) return Join(caller, guild);
                   }
                   return Refuse(E::kNoSuchGuild, "no open guild");
               }));
    routes.Add("POST", R"(/guild/team/([^/]+)/applyAction)", Guild([](Caller& caller) {
                   const std::string guild = caller.Match(1);
                   if (!caller.hall.GuildExists(guild)) return Refuse(E::kNoSuchGuild, "no such guild");
                   if (!caller.hall.GuildOf(caller.userId).empty()) return Refuse(E::kAlreadyInGuild, "already in a guild");
                   caller.hall.Apply(guild, caller.userId);
                   return ServiceAnswer::Ok(Json::object());  // joined only when a manager accepts
               }));
    // Wrapped in Guild and not Member, because an applicant does not belong to the guild yet. Only
    // the caller's own application can be dropped this way, as the user id comes from the token.
    routes.Add("POST", R"(/guild/team/([^/]+)/cancelApply)", Guild([](Caller& caller) {
                   caller.hall.DropApplications(caller.Match(1), caller.userId);
                   return ServiceAnswer::Ok(Json::object());
               }));
    routes.Add("GET", R"(/guild/team/([^/]+)/applicationList)", Member(GuildHall::kOfficer, [](Caller& caller) {
                   return ServiceAnswer::Ok(caller.hall.Applications(caller.Match(1)));
               }));
    routes.Add("POST", R"(/guild/team/([^/]+)/applyAction/([^/]+))", Member(GuildHall::kOfficer, [](Caller& caller) {
                   return Accept(caller, caller.Match(1), caller.Match(2));
               }));
    routes.Add("DELETE", R"(/guild/team/([^/]+)/applyAction/([^/]+))", Member(GuildHall::kOfficer, [](Caller& caller) {
                   caller.hall.DropApplications(caller.Match(1), caller.Match(2));
                   return ServiceAnswer::Ok(Json::object());
               }));
    routes.Add("POST", R"(/guild/team/([^/]+)/allApplyAction)", Member(GuildHall::kOfficer, [](Caller& caller) {
                   Json accepted = Json::array();
                   // Goes on after a refused applicant. If a, b and c applied and b is already in
                   // a guild, userIds is [a, c], and b's application is gone too. Code 0 in the
                   // envelope marks an accepted one.
                   for (const std::string& user : caller.hall.Applicants(caller.Match(1))) {
                       if (Accept(caller, caller.Match(1), user).body["code"] == 0) accepted.push_back(user);
                   }
                   return ServiceAnswer::Ok({{"userIds", std::move(accepted)}});
               }));
    routes.Add("DELETE", R"(/guild/team/([^/]+)/allApplyAction)", Member(GuildHall::kOfficer, [](Caller& caller) {
                   // nullopt in place of a user id: the call concerns the guild's applications as
                   // a whole, not one applicant.
                   caller.hall.DropApplications(caller.Match(1), std::nullopt);
                   return ServiceAnswer::Ok(Json::object());
               }));
    // POST on a member removes somebody else, while DELETE on the same path is the member's own
    // quitting.
    routes.Add("POST", R"(/guild/team/([^/]+)/member/([^/]+))", Member(GuildHall::kOfficer, [](Caller& caller) {
                   const std::string guild = caller.Match(1), target = caller.Match(2);
                   std::optional<int32_t> level = caller.hall.LevelIn(guild, target);
                   if (!level) return Refuse(E::kNoSuchMember, "no such member");
                   // The target must rank strictly below the caller: an officer (2) can remove a
                   // member (3) but not another officer, since 2 <= 2. Equality also stops callers
                   // from removing themselves here. The caller's level is certain to exist,
                   // because Member has just looked it up.
                   if (*level <= *caller.hall.LevelIn(guild, caller.userId)) return Refuse(E::kNotAllowed, "not below the caller");
                   caller.hall.RemoveMember(guild, target);
                   NoticeMembership(caller.context, caller.hall, kActionKicked, guild, target, true);
                   return ServiceAnswer::Ok(Json::object());
               }));
    routes.Add("DELETE", R"(/guild/team/([^/]+)/member/([^/]+))", Member(GuildHall::kMember, [](Caller& caller) {
                   if (caller.Match(2) != caller.userId) return Refuse(E::kNotAllowed, "only the member itself quits");
                   // A leader may leave only as the last member; otherwise the guild would be left
                   // without one. With a memberCount of 2 or more, the owner route has to be used
                   // first.
                   if (caller.hall.LevelIn(caller.Match(1), caller.userId) == GuildHall::kLeader &&
                       caller.hall.Members(caller.Match(1))["memberCount"] != 1)
                       return Refuse(E::kNotAllowed, "the leader hands the guild over before quitting");
                   caller.hall.RemoveMember(caller.Match(1), caller.userId);
                   // toUser is false: the one who quits knows it already, so only the group hears
                   // of it.
                   NoticeMembership(caller.context, caller.hall, kActionKicked, caller.Match(1), caller.userId, false);
                   return ServiceAnswer::Ok(Json::object());
               }));
    routes.Add("POST", R"(/guild/team/([^/]+)/owner/([^/]+))", Member(GuildHall::kLeader, [](Caller& caller) {
                   const std::string guild = caller.Match(1), target = caller.Match(2);
                   if (!caller.hall.LevelIn(guild, target)) return Refuse(E::kNoSuchMember, "no such member");
                   caller.hall.SetLevel(guild, target, GuildHall::kLeader);
                   caller.hall.SetLevel(guild, caller.userId, GuildHall::kOfficer);
                   return ServiceAnswer::Ok(Json::object());
               }));
    routes.Add("POST", R"(/guild/team/([^/]+)/duty/([^/]+)/(-?[0-9]+))", Member(GuildHall::kLeader, [](Caller& caller) {
                   const std::string guild = caller.Match(1), target = caller.Match(2);
                   const int64_t level = std::stoll(caller.Match(3));
                   // The pattern lets a minus sign through, so "-1" gets this far and is refused
                   // here. The range is tested on the 64-bit value, before the cast below narrows
                   // it. Leadership is not given by this route but by the owner route.
                   if (level < GuildHall::kOfficer || level > GuildHall::kMember) return Refuse(E::kBadRequest, "level 2 or 3");
                   // The caller is the leader, as Member(kLeader) demands, so changing one's own
                   // level would leave the guild without a leader.
                   if (!caller.hall.LevelIn(guild, target) || target == caller.userId) return Refuse(E::kNoSuchMember, "no such member");
                   caller.hall.SetLevel(guild, target, static_cast<int32_t>(level));
                   return ServiceAnswer::Ok(Json::object());
               }));
}

void AddInformationRoutes(Routes& routes) {
    routes.Add("GET", "/guild/myTeam", Guild([](Caller& caller) {
                   const std::string guild = caller.hall.GuildOf(caller.userId);
                   // The answer for a user without a guild: duty -1, count 0 and no guildId. With
                   // a guild, the duty is overwritten by the member's level, for example 3 for a
                   // plain member.
                   Json data = {{"duty", -1}, {"joinedGuildCount", guild.empty() ? 0 : 1}};
                   if (!guild.empty()) {
                       data["guildId"] = guild;
                       data["duty"] = *caller.hall.LevelIn(guild, caller.userId);
                   }
                   return ServiceAnswer::Ok(std::move(data));
               }));
    routes.Add("GET", "/guild/teams", Guild([](Caller& caller) {
                   // Without parameters this lists from index 0 with a count of 20; an absent
                   // keyword is passed on as an empty string.
                   return ServiceAnswer::Ok(caller.hall.GuildList(caller.request.get_param_value("keyword"),
                                                                  QueryNumber(caller.request, "startIndex", 0),
                                                                  QueryNumber(caller.request, "count", 20)));
               }));
    // Open to any signed-in user, so that a guild can be looked at before applying. It therefore
    // tests for null itself, where the Member routes have the guild's existence checked for them.
    routes.Add("GET", R"(/guild/team/([^/]+))", Guild([](Caller& caller) {
                   Json info = caller.hall.GuildInfo(caller.Match(1));
                   if (info.is_null()) return Refuse(E::kNoSuchGuild, "no such guild");
                   return ServiceAnswer::Ok(std::move(info));
               }));
    routes.Add("PUT", R"(/guild/team/([^/]+))", Member(GuildHall::kOfficer, [](Caller& caller) {
                   // The body goes to the hall as it came; an unreadable one arrives there as an
                   // empty object.
                   caller.hall.UpdateGuild(caller.Match(1), Body(caller));
                   return ServiceAnswer::Ok({{"costItems", Json::array()}});
               }));
    routes.Add("GET", R"(/guild/team/([^/]+)/member)", Member(GuildHall::kMember, [](Caller& caller) {
                   return ServiceAnswer::Ok(caller.hall.Members(caller.Match(1)));
               }));
    routes.Add("GET", R"(/guild/team/([^/]+)/member/([^/]+))", Member(GuildHall::kMember, [](Caller& caller) {
                   Json member = caller.hall.Member(caller.Match(1), caller.Match(2));
                   if (member.is_null()) return Refuse(E::kNoSuchMember, "no such member");
                   return ServiceAnswer::Ok(std::move(member));
               }));
    routes.Add("GET", "/guild/mySignInfo", Guild([](Caller& caller) {
                   return ServiceAnswer::Ok(caller.hall.SignInfo(caller.userId));
               }));
}

void AddActionAndShopRoutes(Routes& routes) {
    for (const auto& [path, weekly] : {std::pair{"sign", false}, std::pair{"weekSign", true}}) {
        // A structured binding cannot be captured by a lambda before C++20, hence the plain copy.
        // Each of the two routes keeps its own value.
        const bool isWeekly = weekly;
        routes.Add("POST", std::string(R"(/guild/team/([^/]+)/)") + path, Member(GuildHall::kMember, [isWeekly](Caller& caller) {
                       // The guild in the path serves only for the membership check; the sign-in
                       // itself is recorded by user, separately for the daily and the weekly kind.
                       // The reward is named only after SignIn has accepted.
                       if (!caller.hall.SignIn(caller.userId, isWeekly)) return Refuse(E::kAlreadySigned, "signed in already");
                       return ServiceAnswer::Ok({{"rewards", isWeekly ? "guild-coin:50" : "guild-coin:10"}});
                   }));
    }
    routes.Add("POST", R"(/guild/team/([^/]+)/donate)", Member(GuildHall::kMember, [](Caller& caller) {
                   const Json body = Body(caller);
                   auto it = body.find("caseId");
                   // The type is tested first, so the comparisons only ever see integers: "1" as
                   // text and 1.5 are refused just like -1 and 3. The range also makes the later
                   // conversion to int32_t lossless.
                   if (it == body.end() || !it->is_number_integer() || *it < 0 || *it > 2)
                       return Refuse(E::kBadRequest, "caseId 0 to 2");
                   return ServiceAnswer::Ok(caller.hall.Donate(caller.Match(1), caller.userId, it->get<int32_t>()));
               }));
    routes.Add("GET", R"(/guild/team/([^/]+)/product)", Member(GuildHall::kMember, [](Caller& caller) {
                   return ServiceAnswer::Ok(caller.hall.Shop(caller.Match(1)));
               }));
    routes.Add("POST", R"(/guild/team/([^/]+)/product/([^/]+))", Member(GuildHall::kMember, [](Caller& caller) {
                   const Json body = Body(caller);
                   auto it = body.find("number");
                   if (it == body.end() || !it->is_number_integer() || *it <= 0 || *it > 99)
                       return Refuse(E::kBadRequest, "number 1 to 99");
                   // Checked before Sell, so an unknown id never reaches the shop's records.
                   if (!GuildHall::IsShopItem(caller.Match(2))) return Refuse(E::kNoSuchMember, "no such good");
                   caller.hall.Sell(caller.Match(1), caller.Match(2), it->get<int64_t>());
                   // The reward is the good's id and the amount joined by a colon: buying 3 of a
                   // good "x" gives "x:3".
                   return ServiceAnswer::Ok({{"rewards", caller.Match(2) + ":" + std::to_string(it->get<int64_t>())}});
               }));
}

// The chat channels the server offers: one per language and one service channel.
Json Channels() {
    Json languages = Json::array();
    for (const char* code : {"en", "de", "zh"}) {
        // The language code serves as subType and channelCode too; "en" gives the group "lang-en".
        // isJoined is fixed at false, as the list is built without looking at the caller.
        languages.push_back({{"groupId", std::string("lang-") + code}, {"channelType", "language"}, {"subType", code},
                             {"channelCode", code}, {"isJoined", false}});
    }
    Json services = Json::array({{{"groupId", "service-1"}, {"channelType", "service"}, {"subType", "help"},
                                  {"channelCode", "service"}, {"isJoined", false}}});
    return {{"languageChannels", std::move(languages)}, {"serviceChannels", std::move(services)}};
}

// A group id that names an existing guild is decided by guild membership alone; any other id, such
// as "lang-en", is looked up among the chat's channel members.
bool MayReadGroup(Caller& caller, const std::string& group) {
    if (caller.hall.GuildExists(group)) return caller.hall.LevelIn(group, caller.userId).has_value();
    return ChatStore(caller.context.db, caller.context.nowSeconds()).InChannel(group, caller.userId);
}

void AddChatRoutes(Routes& routes) {
    routes.Add("GET", "/guild/groups", Guild([](Caller&) { return ServiceAnswer::Ok(Channels()); }));
    routes.Add("PUT", R"(/guild/groups/([^/]+))", Guild([](Caller& caller) {
                   if (caller.request.get_param_value("action") != "join") return Refuse(E::kBadRequest, "action=join needed");
                   return ServiceAnswer::Ok(Json::object());  // the client joins the channel's group itself
               }));
    // The id is simply put together from the code, so "en" gives "world-en". Nothing is looked up
    // or created.
    routes.Add("GET", "/guild/world-groups", Guild([](Caller& caller) {
                   const std::string language = caller.request.get_param_value("languageCode");
                   if (language.empty()) return Refuse(E::kBadRequest, "languageCode needed");
                   return ServiceAnswer::Ok({{"groupId", "world-" + language}});
               }));
    routes.Add("GET", R"(/guild/groups/([^/]+)/messages)", Guild([](Caller& caller) {
                   const std::string group = caller.Match(1);
                   // Guild proves only who is calling, so the right to read this group has to be
                   // checked here, before any history is fetched.
                   if (!MayReadGroup(caller, group)) return Refuse(E::kNotAllowed, "not a member of the group");
                   return ServiceAnswer::Ok(ChatStore(caller.context.db, caller.context.nowSeconds())
                                                .ServerHistory(group, QueryNumber(caller.request, "maxMsgId", 0),
                                                               QueryNumber(caller.request, "size", 20)));
               }));
    routes.Add("GET", "/guild/switches", Guild([](Caller&) { return ServiceAnswer::Ok({{"isChatOpened", 1}}); }));
    for (const char* kind : {"appeals", "complaints"}) {
        // Copied into a string that the handler keeps, so that Report can tell the two kinds
        // apart: the routes differ in nothing else.
        const std::string what = kind;
        routes.Add("POST", std::string(R"(/guild/teams/([^/]+)/messages/([^/]+)/)") + kind, Guild([what](Caller& caller) {
                       ChatStore(caller.context.db, caller.context.nowSeconds())
                           .Report(what, caller.userId, caller.Match(1), caller.Match(2), Body(caller));
                       return ServiceAnswer::Ok(Json::object());
                   }));
    }
    // This server has no translation service: the text comes back as it is.
    routes.Add("POST", "/guild/messages/translations", Guild([](Caller& caller) {
                   const Json body = Body(caller);
                   const std::string text = TextMember(body, "originalMsg").value_or("");
                   // originalMsg and translatedMsg carry the same text: "hello" comes back as
                   // "hello" in both. An absent text gives two empty strings, not a refusal.
                   return ServiceAnswer::Ok({{"originalMsg", text}, {"targetLanguage", TextMember(body, "targetLanguage").value_or("")},
                                             {"translatedMsg", text}, {"originalLanguage", ""}, {"isHitCache", false}});
               }));
}

} // namespace

void GuildEndpoints::CreateTables(SqliteDb& db) { GuildHall::CreateTables(db); }

void GuildEndpoints::AddRoutes(Routes& routes) {
    routes.Add("POST", "/guild/login", Login);
    AddMembershipRoutes(routes);
    AddInformationRoutes(routes);
    AddActionAndShopRoutes(routes);
    AddChatRoutes(routes);
    // Every other guild call: a clear refusal (after the token check), so a client sees what is not served.
    for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE"}) {
        // Has to stay behind the routes above: "/guild/.*" also matches "/guild/myTeam", and
        // httplib takes the first registered handler that fits. Being wrapped in Guild, it answers
        // 401 without a valid token and 404 only with one.
        routes.Add(method, "/guild/.*", Guild([](Caller&) {
                       return ServiceAnswer::Refuse(404, kNotServed, "this server does not serve that guild call");
                   }));
    }
}

} // namespace DevServer
