#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine::UI {

// A list of listeners invoked in the order they were added. Listeners may add or remove listeners while
// the event runs; those changes apply from the next invocation.
template <typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    uint64_t AddListener(Listener listener) {
        uint64_t id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(uint64_t id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) e.listener(args...);
    }

private:
    struct Entry {
        uint64_t id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    uint64_t nextId_ = 1;
};

} // namespace Engine::UI
