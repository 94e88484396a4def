/*
 * Keeps handler lists by event id and delivers events to them, at once or from a queue that Update
 * drains. Both routes end in Deliver, which also returns the argument object to the pool. Handlers
 * may subscribe, unsubscribe or fire during a delivery, so removals are only marked while a list
 * is being walked. The mutex guards queue_ alone; the handler lists are used without it.
 */
#include "platform/framework/event/EventComponent.h"

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"
#include "platform/framework/core/GameFrameworkException.h"

namespace Framework {

void EventComponent::Validate(const EventHandler& handler) {
    if (!handler) throw GameFrameworkException("Event handler is invalid.");
}

int EventComponent::Count(int id) const {
    auto it = handlers_.find(id);
    if (it == handlers_.end()) return 0;
    // Entries removed during a delivery may still be in the list, so only live ones count.
    return static_cast<int>(std::count_if(it->second.entries.begin(), it->second.entries.end(),
                                          [](const Entry& e) { return e.alive; }));
}

bool EventComponent::Check(int id, const EventHandler& handler) const {
    Validate(handler);
    auto it = handlers_.find(id);
    if (it == handlers_.end()) return false;
    return std::any_of(it->second.entries.begin(), it->second.entries.end(),
                       [&](const Entry& e) { return e.alive && e.handler == handler; });
}

void EventComponent::Subscribe(int id, const EventHandler& handler) {
    if (Check(id, handler))
        throw GameFrameworkException("Event '" + std::to_string(id) + "' does not allow a duplicate handler.");
    handlers_[id].entries.push_back({handler, true});
}

void EventComponent::Unsubscribe(int id, const EventHandler& handler) {
    Validate(handler);
    auto it = handlers_.find(id);
    if (it == handlers_.end())
        throw GameFrameworkException("Event '" + std::to_string(id) + "' has no such handler.");
    HandlerList& list = it->second;
    auto entry = std::find_if(list.entries.begin(), list.entries.end(),
                              [&](const Entry& e) { return e.alive && e.handler == handler; });
    if (entry == list.entries.end())
        throw GameFrameworkException("Event '" + std::to_string(id) + "' has no such handler.");
    // Erasing now would shift later entries under the index Deliver is using, and a handler would
    // be skipped. A dead entry keeps its place until the outermost delivery ends.
    if (list.delivering > 0) {
        entry->alive = false;
        list.dirty = true;
    } else {
        list.entries.erase(entry);
    }
}

void EventComponent::SafeSubscribe(int id, const EventHandler& handler) {
    if (!Check(id, handler)) Subscribe(id, handler);
}

void EventComponent::SafeUnsubscribe(int id, const EventHandler& handler) {
    if (Check(id, handler)) Unsubscribe(id, handler);
}

void EventComponent::Fire(const void* sender, GameEventArgs* e) {
    if (!e) throw GameFrameworkException("Event is invalid.");
    std::lock_guard lock(queueMutex_);
    queue_.push_back({sender, e});
}

void EventComponent::FireNow(const void* sender, GameEventArgs* e) {
    if (!e) throw GameFrameworkException("Event is invalid.");
    Deliver(sender, e);
}

void EventComponent::Deliver(const void* sender, GameEventArgs* e) {
    auto it = handlers_.find(e->Id());
    if (it != handlers_.end()) {
        // This reference survives handlers subscribing to new ids, since unordered_map keeps its
        // elements in place when it rehashes.
        HandlerList& list = it->second;
        ++list.delivering;
        // Handlers added during the delivery wait for the next event.
        size_t count = list.entries.size();
        for (size_t i = 0; i < count; ++i) {
            if (!list.entries[i].alive) continue;
            // Copied because a handler that subscribes to this id can make the vector reallocate
            // while it runs.
            EventHandler handler = list.entries[i].handler;
            try {
                handler(sender, *e);
            } catch (const std::exception& ex) {
                // One handler's exception is logged and the remaining handlers still run.
                Engine::Log::ErrorF("Event {} handler failed: {}", e->Id(), ex.what());
            }
        }
        // Only the outermost delivery compacts: if a handler fires the same id again, the depth
        // goes from 2 to 1 and the dead entries stay.
        if (--list.delivering == 0 && list.dirty) {
            std::erase_if(list.entries, [](const Entry& en) { return !en.alive; });
            list.dirty = false;
        }
    }
    // Runs even when the id has no handlers, so the caller must not use the event after handing it
    // over.
    ReferencePool::Release(e);
}

void EventComponent::Update(float, float) {
    for (;;) {
        {
            std::lock_guard lock(queueMutex_);
            if (queue_.empty()) return;
            // Swapping under the lock lets the handlers run without it, so they can call Fire
            // without deadlocking. What they queue is picked up by the next pass of this same
            // Update.
            delivering_.swap(queue_);
        }
        for (const Queued& q : delivering_) Deliver(q.sender, q.args);
        delivering_.clear();
    }
}

void EventComponent::Shutdown() {
    std::vector<Queued> pending;
    {
        std::lock_guard lock(queueMutex_);
        pending.swap(queue_);
    }
    // Events still queued are released without being delivered.
    for (const Queued& q : pending) ReferencePool::Release(q.args);
    handlers_.clear();
}

size_t EventComponent::queuedCount() const {
    std::lock_guard lock(queueMutex_);
    return queue_.size();
}

} // namespace Framework
