#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "sdk/guild/GuildSDKManager.h"
#include "sdk/guild/modules/GuildInteractive.h"
#include "sdk/samples/cli/GuildSampleSession.h"

namespace Plovy::Samples {

namespace {

using namespace Plovy::Guild;

struct ChatOptions {
    GuildSampleOptions session;
    std::string action;
    std::vector<std::string> arguments;
};

const std::string& Argument(const ChatOptions& options, size_t index) {
    static const std::string none;
    return index < options.arguments.size() ? options.arguments[index] : none;
}

// One line per message: its number in the conversation, the sender and the text (or the action's kind).
void PrintMessage(const std::string& prefix, const GuildMessageEntity& message) {
    const std::string nick = message.userProfile ? message.userProfile->nickName : std::string();
    std::string body;
    if (message.textElem) {
        body = message.textElem->text;
    } else if (message.actionElem && message.actionElem->actionData) {
        body = fmt::format("[action {}]", static_cast<int32_t>(message.actionElem->actionData->actionType));
    }
    fmt::print("{}[{}] #{} {} ({}): {}\n", prefix, message.channelType.value_or(message.groupID.value_or("c2c")),
               message.msgSeq, nick, message.sender.value_or(""), body);
    std::fflush(stdout);
}

std::string CountOf(const MessageListData& list) { return fmt::format("{} messages", list.messageList.size()); }

void PrintList(const MessageListData* list) {
    if (!list) return;
    for (const GuildMessageEntity& message : list->messageList) PrintMessage("  ", message);
}

void RunAction(GuildSampleSession& session, const ChatOptions& options) {
    GuildInteractive& chat = *GuildSDKManager::InteractiveModule();
    const std::string& action = options.action;
    const std::string& first = Argument(options, 0);
    auto sendAnswer = [&](const std::string& what, const std::function<void(MessageDelgate<>)>& start) {
        std::optional<MesssageEventBase> sent = session.RunPlain(what, start);
        if (sent && sent->code == 0 && sent->data.has_value()) PrintMessage("  ", std::any_cast<const GuildMessageEntity&>(sent->data));
    };
    if (action == "send") {
        sendAnswer("send", [&](MessageDelgate<> done) { chat.SendGuildText(first, done); });
    } else if (action == "whisper") {
        const std::string text = Argument(options, 1);
        sendAnswer("whisper", [&](MessageDelgate<> done) { chat.SendC2CText(text, first, done); });
    } else if (action == "history") {
        const int count = first.empty() ? 20 : std::atoi(first.c_str());
        auto list = session.Run<MessageListData>(
            "history", [&](auto done) { chat.GetGuildHistoryMessageList(count, "", done); }, CountOf);
        if (list && list->code == 0) PrintList(list->typeData());
    } else if (action == "channel-history") {
        auto list = session.Run<MessageListData>(
            "channel history",
            [&](auto done) { chat.GetChannelMessageList(GuildSDKManager::Setting().Guild(), 0, 20, done); }, CountOf);
        if (list && list->code == 0) PrintList(list->typeData());
    } else if (action == "read") {
        chat.MsgMarkAllMessageAsRead();
        session.Pump([] { return false; }, 0.3);
        fmt::print("read: asked\n");
    } else if (action == "join") {
        session.RunPlain("join", [&](MessageDelgate<> done) { chat.JoinGroup(first, done); });
    } else if (action == "listen") {
        const double seconds = first.empty() ? 5.0 : std::atof(first.c_str());
        bool kicked = false;
        GuildSDKManager::OnReciveAllMessage.Add([](const GuildMessageEntity& message) { PrintMessage("received ", message); });
        GuildSDKManager::OnJoinedGuild.Add([](const ActionData& joined) {
            fmt::print("joined guild {}\n", joined.guildId);
            std::fflush(stdout);
        });
        GuildSDKManager::OnKickedGuild.Add([](const ActionData& kicked) {
            fmt::print("removed from guild {}\n", kicked.guildId);
            std::fflush(stdout);
        });
        GuildSDKManager::OnKickOffline.Add([&] {
            kicked = true;
            fmt::print("kicked offline: the account logged in elsewhere\n");
            std::fflush(stdout);
        });
        fmt::print("listening for {} s\n", seconds);
        std::fflush(stdout);
        session.Pump([&] { return kicked; }, seconds);
    }
}

} // namespace

void AddChatCommand(CLI::App& app, SampleHost& host) {
    auto options = std::make_shared<ChatOptions>();
    CLI::App* command =
        app.add_subcommand("chat", "log a device account in to the guild server and the messaging service and chat");
    AddGuildSampleOptions(*command, options->session);
    command->add_option("action", options->action, "the chat call")
        ->required()
        ->check(CLI::IsMember({"send", "whisper", "history", "channel-history", "read", "join", "listen"}));
    command->add_option("arguments", options->arguments,
                        "send TEXT | whisper USER TEXT | history [COUNT] | join GROUP | listen [SECONDS]");
    command->callback([&host, options] {
        GuildSampleSession session(host, options->session);
        if (session.LogIn() && session.LogInChat()) RunAction(session, *options);
    });
}

} // namespace Plovy::Samples
