#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <utility>

namespace Plovy {

// An insertion-ordered list that may change while it is walked: entries appended during a walk are visited
// by that walk, entries removed during a walk are skipped and unlinked once no walk is running.
template <typename T>
class ReentrantList {
public:
    using Handle = uint64_t;

    Handle Add(T value) {
        const Handle handle = nextHandle_.fetch_add(1, std::memory_order_relaxed);
        entries_.push_back(Entry{handle, std::move(value), false});
        ++liveCount_;
        return handle;
    }

    bool Remove(Handle handle) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->handle == handle && !it->removed) {
                Unlink(it);
                return true;
            }
        }
        return false;
    }

    // Removes the first live entry whose value satisfies `match`.
    template <typename Match>
    bool RemoveFirst(Match match) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (!it->removed && match(it->value)) {
                Unlink(it);
                return true;
            }
        }
        return false;
    }

    template <typename Match>
    bool Contains(Match match) const {
        for (const Entry& entry : entries_) {
            if (!entry.removed && match(entry.value)) return true;
        }
        return false;
    }

    // Calls visit(value, handle) for every live entry in order.
    template <typename Visit>
    void ForEach(Visit visit) {
        WalkGuard guard(*this);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (!it->removed) visit(it->value, it->handle);
        }
    }

    void Clear() {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (!it->removed) Unlink(it);
        }
    }

    size_t Count() const { return liveCount_; }
    bool Empty() const { return liveCount_ == 0; }

private:
    struct Entry {
        Handle handle;
        T value;
        bool removed;
    };

    struct WalkGuard {
        explicit WalkGuard(ReentrantList& list) : list(list) { ++list.walking_; }
        ~WalkGuard() {
            if (--list.walking_ == 0) list.entries_.remove_if([](const Entry& e) { return e.removed; });
        }
        ReentrantList& list;
    };

    void Unlink(typename std::list<Entry>::iterator it) {
        --liveCount_;
        if (walking_ > 0) {
            it->removed = true; // the value may be running: it is released once the walk ends
        } else {
            entries_.erase(it);
        }
    }

    std::list<Entry> entries_;
    size_t liveCount_ = 0;
    int walking_ = 0;
    // Handles are unique across every list of the same kind, so a stale handle never names another entry.
    static inline std::atomic<Handle> nextHandle_{1};
};

} // namespace Plovy
