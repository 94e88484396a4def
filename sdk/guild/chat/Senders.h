#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/guild/core/GuildMulticast.h"
#include "sdk/guild/messaging/MessagingSdk.h"

namespace Plovy::Guild {

using SenderValueCallback = std::function<void(int32_t code, const std::string& errorMsg, const std::string& data_string,
                                               const std::string& user_data)>;
using MsgReciveCallback = std::function<void(const std::vector<Messaging::MessagingMessage>& message_list,
                                             const std::string& user_data)>;

// A hand-over object: carries what the messaging service answered on its own thread to the main thread.
class ISender {
public:
    virtual ~ISender() = default;
    virtual int32_t Index() const = 0;
    virtual bool IsDone() const = 0;
    virtual bool IsCalled() const = 0;
    virtual void CallBack() = 0;
    virtual void Dispose() = 0;
    virtual void Update() = 0;
    virtual void Start() = 0;
};

class SenderObject : public ISender {
public:
    enum class State : int32_t { none = 0, waiting = 1, done = 2, timeOut = 3, waitDispose = 4 };

    SenderObject() : index_(sIndexMax.fetch_add(1)) {}
    ~SenderObject() override { mDisposed = true; }

    int32_t Index() const override { return index_; }
    bool IsDone() const override { return isDone_.load(std::memory_order_acquire); }
    bool IsCalled() const override { return isCalled_; }
    // Runs the delivery once.
    void CallBack() override;
    void Start() override;
    void Dispose() override;
    // Times a waiting call out: at once after an immediate failure, or when its deadline passed.
    void Update() override;
    void OnResponse();
    State SenderState() const;

    // The service's immediate result of the call.
    std::atomic<int32_t> callMethodResult{0};
    float maxTime = 10.0f;

protected:
    virtual void DisposeGC() = 0;
    virtual void CallBackObject() = 0;
    // Moves waiting to done, running `store` in the same guarded step; false when the call was over already.
    bool Finish(const std::function<void()>& store);

    mutable std::mutex mutex_;
    State state_ = State::none;
    double waitTime_ = 0.0;

private:
    static inline std::atomic<int32_t> sIndexMax{1};
    const int32_t index_;
    std::atomic<bool> isDone_{false};
    bool isCalled_ = false;
    bool mDisposed = false;
};

// The answer of one call.
class SenderZul4PAM final : public SenderObject, public std::enable_shared_from_this<SenderZul4PAM> {
public:
    explicit SenderZul4PAM(SenderValueCallback callback) : callBack(std::move(callback)) {}

    // The service side: stores the answer while the call waits; later answers are dropped.
    void ObjectValueCallback(int32_t code, const std::string& desc, const std::string& data, const std::string& userData);
    Messaging::ValueCallback GetValueCallback();

    int32_t code = -4;
    std::string errorMsg;
    std::string data_string;
    std::string user_data;

private:
    void DisposeGC() override { callBack = nullptr; }
    void CallBackObject() override;

    SenderValueCallback callBack;
};

// The lists of a new-message or message-update notification, queued until the main thread takes them.
class SenderRecMessage final : public SenderObject, public std::enable_shared_from_this<SenderRecMessage> {
public:
    void ObjectValueCallback(const std::vector<Messaging::MessagingMessage>& list, const std::string& userData);
    Messaging::MessageListCallback GetRecvNewMsgCallback();
    Messaging::MessageListCallback GetMsgUpdateCallback() { return GetRecvNewMsgCallback(); }
    // Delivers every queued list; a handler that throws ends this frame's delivery.
    void Update() override;

    GuildMulticast<const std::vector<Messaging::MessagingMessage>&, const std::string&> callBack;

private:
    void DisposeGC() override { callBack.Clear(); }
    void CallBackObject() override {}

    std::mutex queueMutex_;
    std::deque<std::vector<Messaging::MessagingMessage>> msgQue;
};

// The kick-off notice; several between two frames are delivered once, with the last text.
class SenderZulRecKickoffline final : public SenderObject, public std::enable_shared_from_this<SenderZulRecKickoffline> {
public:
    void ObjectValueCallback(const std::string& text);
    Messaging::KickedOfflineCallback GetValueCallback();
    void Update() override;

    GuildMulticast<const std::string&> callBack;

private:
    void DisposeGC() override { callBack.Clear(); }
    void CallBackObject() override {}

    std::mutex textMutex_;
    std::string stringData;
    std::atomic<bool> noticed_{false};
};

} // namespace Plovy::Guild
