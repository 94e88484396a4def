/*
 * Carries answers and notifications from the messaging service's thread to handlers run by a
 * per-frame update. A single call's sender leaves the waiting state once: either its answer is
 * stored or Update ends it, and whichever takes mutex_ first wins. Start must run before an answer
 * can arrive, since Finish refuses a sender that is not waiting. The two notification receivers
 * override Update and bypass these states: one queues lists, the other keeps the latest text
 * behind a flag.
 */
#include "sdk/guild/chat/Senders.h"

#include "sdk/core/log/ExceptionText.h"
#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/guild/core/GuildDLog.h"

namespace Plovy::Guild {

namespace {

double Now() { return Platform::SdkPlatform::Frames().RealtimeSinceStartup(); }

void LogSenderFailure() { GuildDLog::LogException("sender", DescribeCurrentException()); }

} // namespace

void SenderObject::Start() {
    std::lock_guard lock(mutex_);
    state_ = State::waiting;
    waitTime_ = Now() + maxTime;
}

void SenderObject::Update() {
    std::lock_guard lock(mutex_);
    if (state_ != State::waiting) return;
    // waitTime_ is a point in time, not a length: started at 5.0 with maxTime 10.0 it is 15.0, and
    // the first update after that ends the call.
    if (callMethodResult.load() != 0 || (waitTime_ > 1.0 && waitTime_ < Now())) {
        state_ = State::timeOut;
        isDone_.store(true, std::memory_order_release);
    }
}

bool SenderObject::Finish(const std::function<void()>& store) {
    std::lock_guard lock(mutex_);
    if (state_ != State::waiting) return false;
    // Runs with mutex_ held, so store must not call SenderState or anything else that locks it.
    // isDone_ is set last, so a thread that sees IsDone() true also sees the stored answer.
    if (store) store();
    state_ = State::done;
    isDone_.store(true, std::memory_order_release);
    return true;
}

void SenderObject::OnResponse() { Finish({}); }

SenderObject::State SenderObject::SenderState() const {
    std::lock_guard lock(mutex_);
    return state_;
}

void SenderObject::CallBack() {
    if (isCalled_) return;
    isCalled_ = true;
    CallBackObject();
}

void SenderObject::Dispose() {
    if (mDisposed) return;
    mDisposed = true;
    DisposeGC();
}

void SenderZul4PAM::ObjectValueCallback(int32_t answerCode, const std::string& desc, const std::string& data,
                                        const std::string& userData) {
    Finish([&] {
        code = answerCode;
        errorMsg = desc;
        data_string = data;
        user_data = userData;
    });
}

Messaging::ValueCallback SenderZul4PAM::GetValueCallback() {
    // The sender stays alive for a late answer, which it then drops.
    std::shared_ptr<SenderZul4PAM> self = shared_from_this();
    return [self](int32_t answerCode, const std::string& desc, const std::string& data, const std::string& userData) {
        self->ObjectValueCallback(answerCode, desc, data, userData);
    };
}

void SenderZul4PAM::CallBackObject() {
    std::string message;
    {
        std::lock_guard lock(mutex_);
        message = errorMsg;
        // A nonzero immediate result outranks the other texts. When no answer was stored, code
        // still holds its initial -4, and the text alone tells a refused call from a timeout.
        if (callMethodResult.load() != 0) {
            message = std::string("request faild. msg = ") + Messaging::MessagingCodeName(callMethodResult.load());
        } else if (state_ == State::timeOut) {
            message = "request faild.msg = TimeOut.";
        }
        errorMsg = message;
    }
    try {
        // Called without mutex_ held; the fields no longer change, because Finish accepts no
        // answer after waiting has ended.
        if (callBack) callBack(code, errorMsg, data_string, user_data);
    } catch (...) {
        LogSenderFailure();
    }
}

void SenderRecMessage::ObjectValueCallback(const std::vector<Messaging::MessagingMessage>& list, const std::string&) {
    if (list.empty()) return;
    std::lock_guard lock(queueMutex_);
    msgQue.push_back(list);
}

Messaging::MessageListCallback SenderRecMessage::GetRecvNewMsgCallback() {
    std::weak_ptr<SenderRecMessage> self = weak_from_this();
    return [self](const std::vector<Messaging::MessagingMessage>& list, const std::string& userData) {
        if (auto receiver = self.lock()) receiver->ObjectValueCallback(list, userData);
    };
}

void SenderRecMessage::Update() {
    while (true) {
        std::vector<Messaging::MessagingMessage> list;
        {
            std::lock_guard lock(queueMutex_);
            if (msgQue.empty()) return;
            // Taken off the queue before delivery and raised without queueMutex_, so the service
            // can go on adding lists meanwhile, and a list whose handler threw is not delivered
            // again.
            list = std::move(msgQue.front());
            msgQue.pop_front();
        }
        try {
            callBack.Raise(list, "");
        } catch (...) {
            LogSenderFailure();
            return;  // the lists behind it wait for the next frame
        }
    }
}

void SenderZulRecKickoffline::ObjectValueCallback(const std::string& text) {
    {
        std::lock_guard lock(textMutex_);
        stringData = text;
    }
    noticed_.store(true, std::memory_order_release);
}

Messaging::KickedOfflineCallback SenderZulRecKickoffline::GetValueCallback() {
    std::weak_ptr<SenderZulRecKickoffline> self = weak_from_this();
    return [self](const std::string& text) {
        if (auto receiver = self.lock()) receiver->ObjectValueCallback(text);
    };
}

void SenderZulRecKickoffline::Update() {
    // The flag is cleared before the text is read, so a notice arriving in between sets it again
    // and is picked up in the next frame instead of being lost.
    if (!noticed_.exchange(false, std::memory_order_acquire)) return;
    std::string text;
    {
        std::lock_guard lock(textMutex_);
        text = stringData;
    }
    try {
        callBack.Raise(text);
    } catch (...) {
        LogSenderFailure();
    }
}

} // namespace Plovy::Guild
