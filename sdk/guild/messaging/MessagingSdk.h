#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/json/JsonRecord.h"

namespace Plovy::Messaging {

// Conversation types: one-to-one, group, system.
enum class ConvType : int32_t { c2c = 1, group = 2, system = 3 };

// Element kinds as the service numbers them.
struct ElemKind {
    static constexpr int32_t text = 0;
    static constexpr int32_t image = 1;
    static constexpr int32_t sound = 2;
    static constexpr int32_t custom = 3;
    static constexpr int32_t file = 4;
    static constexpr int32_t face = 6;
    static constexpr int32_t location = 7;
    static constexpr int32_t groupReport = 8;
    static constexpr int32_t video = 9;
};

// Group report kinds; 16 is a report defined by the application.
struct ReportKind {
    static constexpr int32_t userDefined = 16;
};

// Result codes of the service; 0 is success.
struct MessagingCode {
    static constexpr int32_t ok = 0;
    static constexpr int32_t notStarted = 6013;
    static constexpr int32_t notLoggedIn = 6014;
    static constexpr int32_t badArgument = 6017;
    static constexpr int32_t network = 6022;
    static constexpr int32_t notMember = 10007;
    static constexpr int32_t alreadyMember = 10013;
    static constexpr int32_t badSignature = 70001;
};

const char* MessagingCodeName(int32_t code);

struct MessagingProfile {
    std::optional<std::string> nickName;
    std::optional<std::string> faceUrl;
};
PLOVY_JSON_RECORD(MessagingProfile, nickName, faceUrl)

struct MessagingReport {
    int32_t kind = 0;
    std::string groupId;
    std::string userData;
};
PLOVY_JSON_RECORD(MessagingReport, kind, groupId, userData)

// One element: a text (kind 0), custom data (kind 3) or a group report (kind 8).
struct MessagingElem {
    int32_t kind = ElemKind::text;
    std::optional<std::string> text;
    std::optional<std::string> customData;
    std::optional<MessagingReport> report;
};
PLOVY_JSON_RECORD(MessagingElem, kind, text, customData, report)

// One message record, as the service sends and lists it. `seq` counts up within its conversation;
// `serverTime` is in seconds since 1970 UTC.
struct MessagingMessage {
    std::string msgId;
    std::string convId;
    int32_t convType = 0;
    std::string sender;
    std::optional<MessagingProfile> senderProfile;
    int64_t serverTime = 0;
    uint64_t seq = 0;
    int32_t status = 0;
    std::vector<std::optional<MessagingElem>> elems;
};
PLOVY_JSON_RECORD(MessagingMessage, msgId, convId, convType, sender, senderProfile, serverTime, seq, status, elems)

// A history request: `count` messages before the one numbered `lastSeq` (the newest ones when unset).
struct MessagingListParam {
    int32_t count = 20;
    std::optional<uint64_t> lastSeq;
};

// The answer of one call: code, error text, data (JSON of the call's result) and the user data.
using ValueCallback = std::function<void(int32_t code, const std::string& desc, const std::string& data,
                                         const std::string& userData)>;
using MessageListCallback = std::function<void(const std::vector<MessagingMessage>& list, const std::string& userData)>;
using KickedOfflineCallback = std::function<void(const std::string& userData)>;
using LogCallback = std::function<void(int32_t level, const std::string& text, const std::string& userData)>;

// The instant-messaging service as the chat sees it. Every call returns its immediate result (0: accepted)
// and, when accepted, answers once through its callback on a thread of the service's own; the receive
// callbacks run on such threads too.
class MessagingSdk {
public:
    virtual ~MessagingSdk() = default;

    virtual int32_t Init(int64_t appId, const std::string& configFolder, const std::string& logFolder) = 0;
    virtual void Uninit() = 0;
    virtual std::string Version() const = 0;
    virtual void SetLogCallback(int32_t level, LogCallback callback) = 0;
    // 1 when logged in.
    virtual int32_t LoginStatus() const = 0;
    virtual int32_t Login(const std::string& userId, const std::string& userSig, ValueCallback callback) = 0;
    virtual int32_t Logout(ValueCallback callback) = 0;
    // The answer's data is the sent message record; `messageId` receives the message's id.
    virtual int32_t SendMessage(const std::string& convId, ConvType convType, const MessagingMessage& message,
                                std::string& messageId, ValueCallback callback) = 0;
    virtual int32_t MarkAllMessageAsRead(ValueCallback callback) = 0;
    // The answer's data is a JSON array of message records, oldest first.
    virtual int32_t GetMsgList(const std::string& convId, ConvType convType, const MessagingListParam& param,
                               ValueCallback callback) = 0;
    virtual int32_t ModifySelfProfile(const MessagingProfile& profile, ValueCallback callback) = 0;
    virtual int32_t GroupJoin(const std::string& groupId, const std::string& requestText, ValueCallback callback) = 0;
    virtual int32_t GroupQuit(const std::string& groupId, ValueCallback callback) = 0;
    virtual void SetRecvNewMsgCallback(MessageListCallback callback) = 0;
    virtual void SetMsgUpdateCallback(MessageListCallback callback) = 0;
    virtual void SetKickedOfflineCallback(KickedOfflineCallback callback) = 0;
};

// The service the chat uses: the host installs one before the chat starts; until then every call fails at
// once with `notStarted`.
class MessagingSdkHost {
public:
    static std::shared_ptr<MessagingSdk> Get();
    static void Set(std::shared_ptr<MessagingSdk> sdk);
};

} // namespace Plovy::Messaging
