#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Plovy::Guild {

// A multicast list of handlers. Add and remove replace the whole list with a compare-and-swap loop, so
// concurrent changes are not lost; raising reads the current list once.
template <typename... Args>
class GuildMulticast {
public:
    using Handler = std::function<void(Args...)>;
    using Handle = uint64_t;

    Handle Add(Handler handler) {
        const Handle handle = nextHandle_.fetch_add(1);
        Update([&](List& list) { list.emplace_back(handle, std::move(handler)); });
        return handle;
    }
    void Remove(Handle handle) {
        Update([&](List& list) { std::erase_if(list, [&](const auto& entry) { return entry.first == handle; }); });
    }
    void Clear() { handlers_.store(std::make_shared<const List>()); }
    size_t Count() const { return handlers_.load()->size(); }
    bool Empty() const { return Count() == 0; }

    // Every handler of the list as it is now, in the order added; `call` runs one (and may guard it).
    template <typename Call>
    void ForEach(Call call) const {
        const std::shared_ptr<const List> list = handlers_.load();
        for (const auto& entry : *list) call(entry.second);
    }
    // Raises without a guard: a handler that throws stops the walk.
    void Raise(Args... args) const {
        ForEach([&](const Handler& handler) { handler(args...); });
    }

private:
    using List = std::vector<std::pair<Handle, Handler>>;

    template <typename Change>
    void Update(Change change) {
        std::shared_ptr<const List> current = handlers_.load();
        while (true) {
            auto next = std::make_shared<List>(*current);
            change(*next);
            std::shared_ptr<const List> replacement = std::move(next);
            if (handlers_.compare_exchange_weak(current, replacement)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> handlers_{std::make_shared<const List>()};
    static inline std::atomic<Handle> nextHandle_{1};
};

} // namespace Plovy::Guild
