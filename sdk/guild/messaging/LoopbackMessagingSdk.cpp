#include "sdk/guild/messaging/LoopbackMessagingSdk.h"

#include "sdk/core/json/DataConvert.h"
#include "sdk/core/rest/HttpManagerBase.h"

namespace Plovy::Messaging {

namespace {

std::string Escape(const std::string& text) { return Http::HttpManagerBase::EscapeURL(text); }

} // namespace

LoopbackMessagingSdk::LoopbackMessagingSdk(std::string serviceUrl, std::chrono::milliseconds syncPause)
    : serviceUrl_(std::move(serviceUrl)), syncPause_(syncPause) {}

LoopbackMessagingSdk::~LoopbackMessagingSdk() { Uninit(); }

int32_t LoopbackMessagingSdk::Init(int64_t, const std::string&, const std::string&) {
    std::lock_guard lock(mutex_);
    if (started_) return MessagingCode::ok;
    started_ = true;
    stopping_ = false;
    worker_ = std::thread([this] { RunCalls(); });
    return MessagingCode::ok;
}

void LoopbackMessagingSdk::Uninit() {
    {
        std::lock_guard lock(mutex_);
        if (!started_) return;
        started_ = false;
        stopping_ = true;  // calls still queued are dropped unanswered
    }
    wake_.notify_all();
    http_.CancelAll();
    if (worker_.joinable()) worker_.join();
    StopSync();
    calls_.clear();
    status_ = kLoggedOut;
}

void LoopbackMessagingSdk::SetLogCallback(int32_t level, LogCallback callback) {
    std::lock_guard lock(callbackMutex_);
    logLevel_ = level;
    onLog_ = std::move(callback);
}

void LoopbackMessagingSdk::Log(const std::string& text) {
    LogCallback log;
    {
        std::lock_guard lock(callbackMutex_);
        if (logLevel_ <= 0) return;  // level 0 is off
        log = onLog_;
    }
    if (log) log(4, text, "");
}

int32_t LoopbackMessagingSdk::Login(const std::string& userId, const std::string& userSig, ValueCallback callback) {
    if (userId.empty() || userSig.empty()) return MessagingCode::badArgument;
    Json body = {{"userId", userId}, {"userSig", userSig}};
    status_ = kLoggingIn;
    Log("login " + userId);
    return Queue("POST", "/login", DataConvert::Dump(body), std::move(callback), [this](const Answer& answer) {
        if (answer.code != MessagingCode::ok) {
            status_ = kLoggedOut;
            return;
        }
        std::optional<Json> data = DataConvert::FromJsonNoLog<Json>(answer.data);
        {
            std::lock_guard lock(sessionMutex_);
            session_ = data && data->contains("session") ? (*data)["session"].get<std::string>() : std::string();
        }
        status_ = kLoggedIn;
        StartSync();
    });
}

int32_t LoopbackMessagingSdk::Logout(ValueCallback callback) {
    return Queue("POST", "/logout", "{}", std::move(callback), [this](const Answer&) {
        StopSync();
        status_ = kLoggedOut;
        std::lock_guard lock(sessionMutex_);
        session_.clear();
    });
}

int32_t LoopbackMessagingSdk::SendMessage(const std::string& convId, ConvType convType, const MessagingMessage& message,
                                          std::string& messageId, ValueCallback callback) {
    if (convId.empty()) return MessagingCode::badArgument;
    if (status_ != kLoggedIn) return MessagingCode::notLoggedIn;
    messageId.clear();  // the service names the message when it stores it
    Json body = {{"convId", convId}, {"convType", static_cast<int32_t>(convType)}, {"elems", Json(message.elems)}};
    return Queue("POST", "/messages", DataConvert::Dump(body), std::move(callback));
}

int32_t LoopbackMessagingSdk::MarkAllMessageAsRead(ValueCallback callback) {
    if (status_ != kLoggedIn) return MessagingCode::notLoggedIn;
    return Queue("POST", "/read", "{}", std::move(callback));
}

int32_t LoopbackMessagingSdk::GetMsgList(const std::string& convId, ConvType convType, const MessagingListParam& param,
                                         ValueCallback callback) {
    if (convId.empty()) return MessagingCode::badArgument;
    if (status_ != kLoggedIn) return MessagingCode::notLoggedIn;
    std::string path = "/messages?convId=" + Escape(convId) + "&convType=" + std::to_string(static_cast<int32_t>(convType)) +
                       "&count=" + std::to_string(param.count);
    if (param.lastSeq) path += "&lastSeq=" + std::to_string(*param.lastSeq);
    return Queue("GET", path, "", std::move(callback));
}

int32_t LoopbackMessagingSdk::ModifySelfProfile(const MessagingProfile& profile, ValueCallback callback) {
    if (status_ != kLoggedIn) return MessagingCode::notLoggedIn;
    return Queue("PUT", "/profile", DataConvert::Dump(Json(profile)), std::move(callback));
}

int32_t LoopbackMessagingSdk::GroupJoin(const std::string& groupId, const std::string& requestText, ValueCallback callback) {
    if (groupId.empty()) return MessagingCode::badArgument;
    if (status_ != kLoggedIn) return MessagingCode::notLoggedIn;
    return Queue("POST", "/groups/" + Escape(groupId) + "/join", DataConvert::Dump(Json{{"requestText", requestText}}),
                 std::move(callback));
}

int32_t LoopbackMessagingSdk::GroupQuit(const std::string& groupId, ValueCallback callback) {
    if (groupId.empty()) return MessagingCode::badArgument;
    if (status_ != kLoggedIn) return MessagingCode::notLoggedIn;
    return Queue("POST", "/groups/" + Escape(groupId) + "/quit", "{}", std::move(callback));
}

void LoopbackMessagingSdk::SetRecvNewMsgCallback(MessageListCallback callback) {
    std::lock_guard lock(callbackMutex_);
    onNewMessages_ = std::move(callback);
}

void LoopbackMessagingSdk::SetMsgUpdateCallback(MessageListCallback callback) {
    std::lock_guard lock(callbackMutex_);
    onUpdates_ = std::move(callback);
}

void LoopbackMessagingSdk::SetKickedOfflineCallback(KickedOfflineCallback callback) {
    std::lock_guard lock(callbackMutex_);
    onKicked_ = std::move(callback);
}

int32_t LoopbackMessagingSdk::Queue(std::string method, std::string path, std::string body, ValueCallback callback,
                                    std::function<void(const Answer&)> onAnswer) {
    {
        std::lock_guard lock(mutex_);
        if (!started_) return MessagingCode::notStarted;
        calls_.push_back([this, method = std::move(method), path = std::move(path), body = std::move(body),
                          callback = std::move(callback), onAnswer = std::move(onAnswer)] {
            const Answer answer = Call(method, path, body);
            if (onAnswer) onAnswer(answer);
            if (callback) callback(answer.code, answer.desc, answer.data, "");
        });
    }
    wake_.notify_one();
    return MessagingCode::ok;
}

LoopbackMessagingSdk::Answer LoopbackMessagingSdk::Call(const std::string& method, const std::string& path,
                                                        const std::string& body) {
    Http::HttpClientRequest request;
    request.method = method;
    request.url = serviceUrl_ + path;
    request.body = body;
    request.timeoutSeconds = 30;
    request.connectTimeoutSeconds = 10;
    request.repeatable = method == "GET";
    request.headers.push_back({"Content-Type", "application/json"});
    {
        std::lock_guard lock(sessionMutex_);
        if (!session_.empty()) request.headers.push_back({"authorization", "Bearer " + session_});
    }
    const Http::HttpClientResponse response = http_.Perform(request);
    if (response.outcome != Http::HttpRequestOutcome::Finished)
        return {MessagingCode::network, "network: " + response.errorMessage, ""};
    std::optional<Json> envelope = DataConvert::FromJsonNoLog<Json>(response.body);
    if (!envelope || !envelope->is_object() || !envelope->contains("code"))
        return {MessagingCode::network, "the service answered HTTP " + std::to_string(response.status), ""};
    Answer answer;
    answer.code = (*envelope)["code"].get<int32_t>();
    if (auto message = envelope->find("message"); message != envelope->end() && message->is_string())
        answer.desc = message->get<std::string>();
    if (auto data = envelope->find("data"); data != envelope->end()) answer.data = DataConvert::Dump(*data);
    return answer;
}

void LoopbackMessagingSdk::RunCalls() {
    while (true) {
        std::function<void()> call;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !calls_.empty(); });
            if (stopping_) return;
            call = std::move(calls_.front());
            calls_.pop_front();
        }
        call();
    }
}

void LoopbackMessagingSdk::StartSync() {
    StopSync();
    {
        std::lock_guard lock(syncMutex_);
        syncStop_ = false;
    }
    sync_ = std::thread([this] { RunSync(); });
}

void LoopbackMessagingSdk::StopSync() {
    {
        std::lock_guard lock(syncMutex_);
        syncStop_ = true;
    }
    syncWake_.notify_all();
    if (sync_.joinable() && sync_.get_id() != std::this_thread::get_id()) sync_.join();
}

void LoopbackMessagingSdk::RunSync() {
    uint64_t cursor = 0;
    while (true) {
        {
            std::unique_lock lock(syncMutex_);
            if (syncWake_.wait_for(lock, syncPause_, [this] { return syncStop_; })) return;
        }
        const Answer answer = Call("GET", "/events?after=" + std::to_string(cursor), "");
        if (answer.code != MessagingCode::ok) continue;  // the service is away: ask again later
        std::optional<Json> events = DataConvert::FromJsonNoLog<Json>(answer.data);
        if (!events || !events->is_array()) continue;
        for (const Json& event : *events) {
            cursor = std::max(cursor, event.value("id", uint64_t{0}));
            const std::string kind = event.value("kind", std::string());
            if (kind == "kicked") {
                status_ = kLoggedOut;
                KickedOfflineCallback kicked;
                {
                    std::lock_guard lock(callbackMutex_);
                    kicked = onKicked_;
                }
                Log("kicked offline");
                if (kicked) kicked(event.value("userData", std::string()));
                return;  // this session has ended
            }
            std::vector<MessagingMessage> list;
            if (auto messages = event.find("messages"); messages != event.end()) {
                for (const Json& message : *messages) {
                    if (auto record = DataConvert::FromJsonNoLog<MessagingMessage>(DataConvert::Dump(message)))
                        list.push_back(std::move(*record));
                }
            }
            MessageListCallback receiver;
            {
                std::lock_guard lock(callbackMutex_);
                receiver = kind == "updates" ? onUpdates_ : onNewMessages_;
            }
            if (receiver) receiver(list, "");
        }
    }
}

} // namespace Plovy::Messaging
