#pragma once

#include <any>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "sdk/core/event/EventData.h"
#include "sdk/core/manager/PlovyMonoManager.h"
#include "sdk/core/util/PlovyDelegate.h"
#include "sdk/core/util/ReentrantList.h"

namespace Plovy {

// A bus handler: a member operation (key, data) bound to its owner.
using PlovyEventHandler = PlovyDelegate<const std::string&, const std::any&>;

// The SDK's text-keyed event bus with named signals. Everything runs on the main thread except Send, which
// any thread may call: sends from other threads are queued and delivered by the next per-frame step.
class PlovyEventDispatch : public PlovyMonoManager<PlovyEventDispatch> {
public:
    using SignalEnd = std::function<void(bool)>;
    // Does its work and calls the end callback once with the outcome.
    using SignalProvider = std::function<void(SignalEnd)>;
    using SignalCallback = std::function<void(bool)>;

    // A cycle that has not ended after this many seconds of real time ends with false.
    static constexpr double SignalTimeoutSeconds = 61.0;

    static void Register(std::string_view key, PlovyEventHandler handler, bool once);
    // Lasting registration for every key, in order.
    static void Register(std::span<const std::string> keys, PlovyEventHandler handler);
    static void UnRegister(std::string_view key, PlovyEventHandler handler);
    static void UnRegister(std::span<const std::string> keys, PlovyEventHandler handler);
    static void Send(std::string_view key, std::any data = {});
    static void SendImmediate(std::string_view key, std::any data = {});
    // Provides or replaces the signal of the key; a running cycle goes on.
    static void SetSignal(std::string_view key, SignalProvider provider);
    // The callback gets the outcome of the signal's cycle; true at once when nobody provides the key, false at
    // once when the provider throws.
    static void WaitingSignal(std::string_view key, SignalCallback callback);
    static bool IsMainThread();

    // The per-frame step: delivers the queued sends, then ends overdue signal cycles.
    void UpdateEvent();
    void UpdateSignal();
    void SendEvent(const EventData& data);

    ~PlovyEventDispatch() override;

protected:
    void Init() override;

private:
    friend class PlovyMonoManager<PlovyEventDispatch>;
    PlovyEventDispatch() = default;

    // The handlers of one key, in registration order, without duplicates.
    struct EventObject {
        ReentrantList<PlovyEventHandler> eventList;
        bool Add(PlovyEventHandler handler);
        bool Remove(PlovyEventHandler handler);
        void Call(const std::string& key, const std::any& data);
    };

    struct SignalObject {
        SignalProvider signalDelgate;
        std::vector<SignalCallback> onComplete;
        bool isStart = false;
        bool Result = false;
        double endTime = 0.0;
    };

    void StartSignal(const std::shared_ptr<SignalObject>& signal);
    static void EndSignal(SignalObject& signal, bool result);
    static void CallPending(SignalObject& signal);

    std::map<std::string, EventObject, std::less<>> receiver_;
    std::map<std::string, std::shared_ptr<EventObject>, std::less<>> receiverOnce_;
    // Once-only lists taken out of receiverOnce_ by a dispatch that is still calling them.
    std::vector<std::pair<std::string, std::shared_ptr<EventObject>>> onceInFlight_;
    std::map<std::string, std::shared_ptr<SignalObject>, std::less<>> signalDelgateMap_;
    std::vector<std::shared_ptr<SignalObject>> signalList_;
    std::optional<uint64_t> updateEntry_;

    static inline std::atomic<std::thread::id> mainThreadId_{};
};

} // namespace Plovy
