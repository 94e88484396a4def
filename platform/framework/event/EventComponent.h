#pragma once

#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/framework/core/FrameworkModule.h"
#include "platform/framework/event/EventHandler.h"
#include "platform/framework/event/GameEventArgs.h"

namespace Framework {

// Events by integer id: queued (`Fire`, from any thread, delivered first in the next update until the queue
// is empty) or immediate (`FireNow`). The argument object goes back to the reference pool after its last handler.
class EventComponent final : public FrameworkModule {
public:
    static constexpr int kPriority = 100;
    int Priority() const override { return kPriority; }

    // Number of handlers of the id.
    int Count(int id) const;
    bool Check(int id, const EventHandler& handler) const;
    // Refuses (GameFrameworkException) a null handler or one already subscribed to the id.
    void Subscribe(int id, const EventHandler& handler);
    // Refuses a null handler or one that is not subscribed.
    void Unsubscribe(int id, const EventHandler& handler);
    // Subscribe only when not yet subscribed; unsubscribe only when subscribed.
    void SafeSubscribe(int id, const EventHandler& handler);
    void SafeUnsubscribe(int id, const EventHandler& handler);

    void Fire(const void* sender, GameEventArgs* e);
    void FireNow(const void* sender, GameEventArgs* e);

    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;
    // Events waiting for the next update.
    size_t queuedCount() const;

private:
    struct Entry {
        EventHandler handler;
        bool alive = true;
    };
    struct HandlerList {
        std::vector<Entry> entries;
        int delivering = 0; // nesting depth of deliveries walking this list
        bool dirty = false;  // removed entries wait for the delivery to end
    };
    struct Queued {
        const void* sender;
        GameEventArgs* args;
    };

    void Deliver(const void* sender, GameEventArgs* e);
    static void Validate(const EventHandler& handler);

    std::unordered_map<int, HandlerList> handlers_;
    mutable std::mutex queueMutex_;
    std::vector<Queued> queue_;
    std::vector<Queued> delivering_;
};

} // namespace Framework
