/*
 * Delivers keyed messages to registered handlers and runs named signals, which are asynchronous
 * questions with a yes or no answer. A send on the main thread calls the handlers before it
 * returns; one from another thread waits in a locked queue that UpdateEvent empties each frame.
 * Waiters on one signal share a running cycle, which ends through the provider's result, its
 * exception or the deadline checked in UpdateSignal. The maps and lists have no lock, so they
 * belong to the main thread.
 */
#include "sdk/core/event/PlovyEventDispatch.h"

#include <deque>
#include <mutex>

#include "sdk/core/log/PlovyLog.h"
#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/core/update/PlovyUpdateManager.h"
#include "sdk/core/util/TypeName.h"

namespace Plovy {

namespace {

constexpr std::string_view kTag = "Event";

// Sends from other threads, waiting for the main thread's next step. Open while the bus exists.
class SendQueue {
public:
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
    }
    void Close() {
        std::lock_guard lock(mutex_);
        open_ = false;
        items_.clear();
    }
    void Push(EventData data) {
        std::lock_guard lock(mutex_);
        if (open_) items_.push_back(std::move(data));
    }
    std::optional<EventData> Pop() {
        std::lock_guard lock(mutex_);
        if (items_.empty()) return std::nullopt;
        EventData data = std::move(items_.front());
        items_.pop_front();
        return data;
    }

private:
    std::mutex mutex_;
    std::deque<EventData> items_;
    bool open_ = false;
};

SendQueue& Queue() {
    static SendQueue queue;
    return queue;
}

void LogCurrentError() {
    PlovyLog::LogError(kTag, DescribeCurrentException());
}

} // namespace

// The thread that runs Init becomes the main thread. Until then the stored id matches no running
// thread, so Send goes to the queue, which drops the item while it is not open.
void PlovyEventDispatch::Init() {
    Queue().Open();
    updateEntry_ = PlovyUpdateManager::AddUpdate([this] { UpdateEvent(); });
    mainThreadId_.store(std::this_thread::get_id());
}

PlovyEventDispatch::~PlovyEventDispatch() {
    Queue().Close();
    // The update entry captures this, so it has to go before the object does.
    if (updateEntry_ && PlovyUpdateManager::IsHaveInstance()) PlovyUpdateManager::RemoveUpdate(*updateEntry_);
}

bool PlovyEventDispatch::IsMainThread() {
    return std::this_thread::get_id() == mainThreadId_.load();
}

bool PlovyEventDispatch::EventObject::Add(PlovyEventHandler handler) {
    if (eventList.Contains([&](const PlovyEventHandler& h) { return h == handler; })) return false;
    eventList.Add(handler);
    return true;
}

bool PlovyEventDispatch::EventObject::Remove(PlovyEventHandler handler) {
    return eventList.RemoveFirst([&](const PlovyEventHandler& h) { return h == handler; });
}

// Empty or unbound handlers are weeded out during a call, so they stay in the list until their key
// is sent. Exceptions are caught per handler, so the ones after it still run.
void PlovyEventDispatch::EventObject::Call(const std::string& key, const std::any& data) {
    eventList.ForEach([&](const PlovyEventHandler& handler, ReentrantList<PlovyEventHandler>::Handle entry) {
        if (!handler || !handler.IsBound()) {
            eventList.Remove(entry);
            return;
        }
        try {
            handler(key, data);
        } catch (...) {
            LogCurrentError();
        }
    });
}

// Adding a handler twice to one list has no effect, but the lasting and once-only lists are
// separate: a handler in both is called twice by the next send, first as a lasting one.
void PlovyEventDispatch::Register(std::string_view key, PlovyEventHandler handler, bool once) {
    if (key.empty() || !handler) return;
    PlovyEventDispatch& bus = Instance();
    if (once) {
        auto it = bus.receiverOnce_.find(key);
        if (it == bus.receiverOnce_.end()) {
            it = bus.receiverOnce_.emplace(std::string(key), std::make_shared<EventObject>()).first;
        }
        it->second->Add(handler);
    } else {
        auto it = bus.receiver_.find(key);
        if (it == bus.receiver_.end()) it = bus.receiver_.try_emplace(std::string(key)).first;
        it->second.Add(handler);
    }
}

void PlovyEventDispatch::Register(std::span<const std::string> keys, PlovyEventHandler handler) {
    if (!handler) return;
    for (const std::string& key : keys) Register(key, handler, false);
}

void PlovyEventDispatch::UnRegister(std::string_view key, PlovyEventHandler handler) {
    if (key.empty() || !handler) return;
    PlovyEventDispatch& bus = Instance();
    if (auto it = bus.receiver_.find(key); it != bus.receiver_.end()) it->second.Remove(handler);
    if (auto it = bus.receiverOnce_.find(key); it != bus.receiverOnce_.end()) it->second->Remove(handler);
    // A once-only list being called is no longer in receiverOnce_, so a handler unregistered by an
    // earlier one of the same send has to be looked up here.
    for (auto& [onceKey, list] : bus.onceInFlight_) {
        if (onceKey == key) list->Remove(handler);
    }
}

void PlovyEventDispatch::UnRegister(std::span<const std::string> keys, PlovyEventHandler handler) {
    if (!handler) return;
    for (const std::string& key : keys) UnRegister(key, handler);
}

void PlovyEventDispatch::Send(std::string_view key, std::any data) {
    if (key.empty()) return;
    if (IsMainThread()) {
        SendImmediate(key, std::move(data));
    } else {
        Queue().Push(EventData{std::string(key), std::move(data)});
    }
}

void PlovyEventDispatch::SendImmediate(std::string_view key, std::any data) {
    if (key.empty()) return;
    Instance().SendEvent(EventData{std::string(key), std::move(data)});
}

void PlovyEventDispatch::SendEvent(const EventData& data) {
    try {
        if (auto it = receiver_.find(data.Key); it != receiver_.end()) it->second.Call(data.Key, data.Data);
        // Looked up after the lasting handlers ran, so a once-only handler that one of them
        // registers for this key is already called by this send.
        auto once = receiverOnce_.find(data.Key);
        if (once == receiverOnce_.end()) return;
        // The list leaves the map before its handlers run: each is called once, and a handler may register
        // anew for a later send.
        std::shared_ptr<EventObject> list = std::move(once->second);
        receiverOnce_.erase(once);
        onceInFlight_.emplace_back(data.Key, list);
        // Takes the entry out even when the call throws. It compares the list and not the key,
        // because a nested send of the same key can have its own entry at the same time.
        struct InFlightGuard {
            std::vector<std::pair<std::string, std::shared_ptr<EventObject>>>& inFlight;
            const std::shared_ptr<EventObject>& list;
            ~InFlightGuard() {
                std::erase_if(inFlight, [&](const auto& entry) { return entry.second == list; });
            }
        } guard{onceInFlight_, list};
        list->Call(data.Key, data.Data);
    } catch (...) {
        Platform::SdkPlatform::Log()->Write(Platform::LogLevel::Error, DescribeCurrentException());
    }
}

// Runs until the queue is empty, so items pushed meanwhile are delivered in the same step. A
// queued send that ends a cycle thus counts before the deadlines are checked.
void PlovyEventDispatch::UpdateEvent() {
    while (std::optional<EventData> data = Queue().Pop()) SendEvent(*data);
    UpdateSignal();
}

void PlovyEventDispatch::SetSignal(std::string_view key, SignalProvider provider) {
    PlovyLog::Log(kTag, "SetSignal: key = " + std::string(key));
    PlovyEventDispatch& bus = Instance();
    if (auto it = bus.signalDelgateMap_.find(key); it != bus.signalDelgateMap_.end()) {
        it->second->signalDelgate = std::move(provider);
        return;
    }
    auto signal = std::make_shared<SignalObject>();
    signal->signalDelgate = std::move(provider);
    bus.signalDelgateMap_.emplace(std::string(key), signal);
    bus.signalList_.push_back(std::move(signal));
}

void PlovyEventDispatch::WaitingSignal(std::string_view key, SignalCallback callback) {
    PlovyEventDispatch& bus = Instance();
    try {
        auto it = bus.signalDelgateMap_.find(key);
        if (it == bus.signalDelgateMap_.end()) {
            if (callback) callback(true);
            return;
        }
        const std::shared_ptr<SignalObject> signal = it->second;
        PlovyLog::LogFormat(kTag, "WaitingSignal: key = {0}, delgate = {1}", key,
                            callback ? DemangledName(callback.target_type()) : std::string("Null"));
        if (!callback) return;
        // The waiter is added before the start, because the provider may report its result inside
        // StartSignal. If a cycle is already running, the waiter joins it and shares its deadline.
        signal->onComplete.push_back(std::move(callback));
        bus.StartSignal(signal);
    } catch (...) {
        LogCurrentError();
    }
}

void PlovyEventDispatch::StartSignal(const std::shared_ptr<SignalObject>& signal) {
    if (signal->isStart) return;
    signal->isStart = true;
    // A cycle begun at 100.0 has its deadline at 161.0, and a waiter that joins at 150.0 does not
    // move it.
    signal->endTime = Platform::SdkPlatform::Frames().RealtimeSinceStartup() + SignalTimeoutSeconds;
    if (!signal->signalDelgate) {
        EndSignal(*signal, true);
        return;
    }
    // A copy, because the provider may call SetSignal for its own key and replace the stored
    // function while it is running.
    const SignalProvider provider = signal->signalDelgate;
    const std::weak_ptr<SignalObject> weak = signal;
    try {
        provider([weak](bool result) {
            if (std::shared_ptr<SignalObject> target = weak.lock()) EndSignal(*target, result);
        });
    } catch (...) {
        // A provider that throws has not pushed: its waiters learn so now rather than at the deadline.
        LogCurrentError();
        EndSignal(*signal, false);
    }
}

void PlovyEventDispatch::EndSignal(SignalObject& signal, bool result) {
    // A result that comes when no cycle is running is ignored, for instance when a provider
    // reports its result and then throws.
    if (!signal.isStart) return;
    signal.isStart = false;
    signal.Result = result;
    CallPending(signal);
}

void PlovyEventDispatch::CallPending(SignalObject& signal) {
    // isStart is already false and the list is taken out, so a callback that waits on this signal
    // again starts a new cycle with its own list. The result is copied because that cycle may
    // overwrite signal.Result.
    std::vector<SignalCallback> pending;
    pending.swap(signal.onComplete);
    const bool result = signal.Result;
    // A callback that throws is logged; the callers after it still get their answer.
    for (SignalCallback& callback : pending) {
        try {
            callback(result);
        } catch (...) {
            LogCurrentError();
        }
    }
}

void PlovyEventDispatch::UpdateSignal() {
    const double now = Platform::SdkPlatform::Frames().RealtimeSinceStartup();
    // Callbacks may add signals through SetSignal, which can move the vector's storage; hence the
    // index, the shared_ptr copy and the fixed count, which leaves new signals to the next frame.
    const size_t count = signalList_.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<SignalObject> signal = signalList_[i];
        if (!signal->isStart || !(now > signal->endTime)) continue;
        signal->Result = false;
        signal->isStart = false;
        CallPending(*signal);
    }
}

} // namespace Plovy
