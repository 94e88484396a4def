/*
 * Stands in for the messaging service and leaves its timing to the test. Calls with a callback go
 * through Record, which stores them in `calls` and returns `immediateResult`; the callback then
 * waits until Answer is called, or runs at once if `answerAtOnce` is set. Pushes work the other
 * way round: the client registers its receive callbacks, and the test invokes them through the
 * public fields.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/guild/messaging/MessagingSdk.h"

namespace Plovy::Testing {

// A messaging service the test answers by hand: every call is recorded with its callback; pushes are
// handed to the receive callbacks when the test says so.
class ScriptedMessagingSdk final : public Messaging::MessagingSdk {
public:
    // One shape for every kind of call, so fields a call doesn't use stay empty. `target` holds a
    // user, conversation or group id, depending on `name`.
    struct Call {
        std::string name;
        std::string target;
        Messaging::MessagingMessage message;
        Messaging::MessagingListParam param;
        Messaging::ValueCallback answer;
    };

    // Counted but not listed in `calls`, since there is no callback to answer; the same goes for
    // Uninit.
    int32_t Init(int64_t, const std::string&, const std::string&) override {
        ++inits;
        return 0;
    }
    void Uninit() override { ++uninits; }
    std::string Version() const override { return "scripted"; }
    void SetLogCallback(int32_t, Messaging::LogCallback) override {}
    // Follows the flag set by the test. Login and Logout do not change it, so a test that answers
    // a login has to set `loggedIn` itself.
    int32_t LoginStatus() const override { return loggedIn ? 1 : 3; }
    int32_t Login(const std::string& userId, const std::string&, Messaging::ValueCallback callback) override {
        return Record({"login", userId, {}, {}, std::move(callback)});
    }
    int32_t Logout(Messaging::ValueCallback callback) override { return Record({"logout", "", {}, {}, std::move(callback)}); }
    // The string reference is left untouched, so the caller gets no message id from here.
    int32_t SendMessage(const std::string& convId, Messaging::ConvType, const Messaging::MessagingMessage& message,
                        std::string&, Messaging::ValueCallback callback) override {
        return Record({"send", convId, message, {}, std::move(callback)});
    }
    int32_t MarkAllMessageAsRead(Messaging::ValueCallback callback) override {
        return Record({"read", "", {}, {}, std::move(callback)});
    }
    int32_t GetMsgList(const std::string& convId, Messaging::ConvType type, const Messaging::MessagingListParam& param,
                       Messaging::ValueCallback callback) override {
        // Call has no field for the conversation type, so it travels in the message; tests read it
        // from `message.convType`.
        Messaging::MessagingMessage conv;
        conv.convType = static_cast<int32_t>(type);
        return Record({"list", convId, conv, param, std::move(callback)});
    }
    int32_t ModifySelfProfile(const Messaging::MessagingProfile& profile, Messaging::ValueCallback callback) override {
        // The profile is likewise carried in the message, as its sender profile.
        Messaging::MessagingMessage carrier;
        carrier.senderProfile = profile;
        return Record({"profile", "", carrier, {}, std::move(callback)});
    }
    int32_t GroupJoin(const std::string& groupId, const std::string&, Messaging::ValueCallback callback) override {
        return Record({"join", groupId, {}, {}, std::move(callback)});
    }
    int32_t GroupQuit(const std::string& groupId, Messaging::ValueCallback callback) override {
        return Record({"quit", groupId, {}, {}, std::move(callback)});
    }
    void SetRecvNewMsgCallback(Messaging::MessageListCallback callback) override { onNew = std::move(callback); }
    void SetMsgUpdateCallback(Messaging::MessageListCallback callback) override { onUpdate = std::move(callback); }
    void SetKickedOfflineCallback(Messaging::KickedOfflineCallback callback) override { onKicked = std::move(callback); }

    // Answers the last call of that name.
    void Answer(const std::string& name, int32_t code, const std::string& desc = "", const std::string& data = "") {
        // Goes from the newest call to the oldest and passes over those without a callback. The
        // call stays in the list, so a second Answer with the same name reaches the same callback
        // again. If no call matches, nothing happens.
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (it->name == name && it->answer) {
                it->answer(code, desc, data, "");
                return;
            }
        }
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Call& call : calls) names.push_back(call.name);
        return names;
    }

    std::vector<Call> calls;
    // Returned by every recorded call whatever its callback reports, so a test can make the call
    // itself fail.
    int32_t immediateResult = 0;
    // Answers each call inside it with this code (unset: the test answers).
    std::optional<int32_t> answerAtOnce;
    bool loggedIn = false;
    int inits = 0;
    int uninits = 0;
    Messaging::MessageListCallback onNew;
    Messaging::MessageListCallback onUpdate;
    Messaging::KickedOfflineCallback onKicked;

private:
    // Stores the call before answering it, so the callback already finds it in `calls`. With
    // `answerAtOnce` set, the callback runs before the call returns to the client, which exercises
    // code that expects its answer later.
    int32_t Record(Call call) {
        calls.push_back(std::move(call));
        if (answerAtOnce && calls.back().answer) calls.back().answer(*answerAtOnce, "at once", "", "");
        return immediateResult;
    }
};

} // namespace Plovy::Testing
