#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "sdk/core/http/BlockingHttpClient.h"
#include "sdk/guild/messaging/MessagingSdk.h"

namespace Plovy::Messaging {

// The messaging service of the local devserver ("/im"), reached over HTTP. Calls run in order on a worker
// thread of its own, which also answers them; while logged in a second thread asks the service for pushes
// (new messages, updates, the kick-off) every `syncPause` and hands them to the receive callbacks.
class LoopbackMessagingSdk final : public MessagingSdk {
public:
    explicit LoopbackMessagingSdk(std::string serviceUrl,
                                  std::chrono::milliseconds syncPause = std::chrono::milliseconds(40));
    ~LoopbackMessagingSdk() override;

    int32_t Init(int64_t appId, const std::string& configFolder, const std::string& logFolder) override;
    void Uninit() override;
    std::string Version() const override { return "loopback-1"; }
    void SetLogCallback(int32_t level, LogCallback callback) override;
    int32_t LoginStatus() const override { return status_.load(); }
    int32_t Login(const std::string& userId, const std::string& userSig, ValueCallback callback) override;
    int32_t Logout(ValueCallback callback) override;
    int32_t SendMessage(const std::string& convId, ConvType convType, const MessagingMessage& message,
                        std::string& messageId, ValueCallback callback) override;
    int32_t MarkAllMessageAsRead(ValueCallback callback) override;
    int32_t GetMsgList(const std::string& convId, ConvType convType, const MessagingListParam& param,
                       ValueCallback callback) override;
    int32_t ModifySelfProfile(const MessagingProfile& profile, ValueCallback callback) override;
    int32_t GroupJoin(const std::string& groupId, const std::string& requestText, ValueCallback callback) override;
    int32_t GroupQuit(const std::string& groupId, ValueCallback callback) override;
    void SetRecvNewMsgCallback(MessageListCallback callback) override;
    void SetMsgUpdateCallback(MessageListCallback callback) override;
    void SetKickedOfflineCallback(KickedOfflineCallback callback) override;

    static constexpr int32_t kLoggedIn = 1;
    static constexpr int32_t kLoggingIn = 2;
    static constexpr int32_t kLoggedOut = 3;

private:
    struct Answer {
        int32_t code = 0;
        std::string desc;
        std::string data;
    };

    // Queues one call to the service; the answer goes to `callback` on the worker thread.
    int32_t Queue(std::string method, std::string path, std::string body, ValueCallback callback,
                  std::function<void(const Answer&)> onAnswer = {});
    Answer Call(const std::string& method, const std::string& path, const std::string& body);
    void RunCalls();
    void RunSync();
    void StartSync();
    void StopSync();
    void Log(const std::string& text);

    const std::string serviceUrl_;
    const std::chrono::milliseconds syncPause_;
    Http::BlockingHttpClient http_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> calls_;
    bool started_ = false;
    bool stopping_ = false;
    std::thread worker_;

    std::mutex sessionMutex_;
    std::string session_;
    std::atomic<int32_t> status_{kLoggedOut};

    std::mutex syncMutex_;
    std::condition_variable syncWake_;
    bool syncStop_ = false;
    std::thread sync_;

    std::mutex callbackMutex_;
    MessageListCallback onNewMessages_;
    MessageListCallback onUpdates_;
    KickedOfflineCallback onKicked_;
    LogCallback onLog_;
    int32_t logLevel_ = 0;
};

} // namespace Plovy::Messaging
