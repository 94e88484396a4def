#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <type_traits>
#include <unordered_set>

#include "app/timers/ISafeData.h"

namespace Kestrune {

// Entries keyed by id that may be added and removed by their own callbacks while the table is being
// updated: additions wait in a pending table and removals in a marked set until the next update.
// Live entries are visited in ascending key order.
template <typename T>
class SafeDictionary {
    static_assert(std::is_base_of_v<ISafeData, T>, "entries derive from ISafeData");

public:
    using Table = std::map<int32_t, std::unique_ptr<T>>;

    SafeDictionary() { Reset(); }
    SafeDictionary(const SafeDictionary&) = delete;
    SafeDictionary& operator=(const SafeDictionary&) = delete;

    // Pending until the next update; a key that is already present keeps its entry.
    void Add(int32_t guid, std::unique_ptr<T> t) {
        if (!t || ContainsKey(guid)) return;
        m_Add.emplace(guid, std::move(t));
    }
    // Marks the id; the entry is skipped from now on and dropped at the start of the next update.
    void Remove(int32_t guid) { m_Remove.insert(guid); }

    void LogicUpdate(float dt);

    // Drops every live, pending and marked entry. During an update the live entries stay allocated
    // (one of them may be running) until the walk ends, but are no longer found, counted or advanced.
    void Reset() {
        m_Add.clear();
        m_Remove.clear();
        if (m_Walking)
            m_DataDropped = true;
        else
            m_Data.clear();
    }

    T* Get(int32_t key) const {
        if (!m_DataDropped)
            if (auto it = m_Data.find(key); it != m_Data.end()) return it->second.get();
        if (auto it = m_Add.find(key); it != m_Add.end()) return it->second.get();
        return nullptr;
    }
    bool TryGetValue(int32_t key, T*& t) const {
        t = Get(key);
        return t != nullptr;
    }
    bool ContainsKey(int32_t key) const { return Get(key) != nullptr; }
    // Pending plus live entries, marked ones included.
    int32_t Count() const {
        size_t live = m_DataDropped ? 0 : m_Data.size();
        return static_cast<int32_t>(live + m_Add.size());
    }
    const Table& Data() const { return m_Data; }

private:
    bool IsMarked(int32_t key) const { return !m_Remove.empty() && m_Remove.count(key) != 0; }

    Table m_Data;
    Table m_Add;
    std::unordered_set<int32_t> m_Remove;
    bool m_Walking = false;
    bool m_DataDropped = false; // Reset during the walk
};

template <typename T>
void SafeDictionary<T>::LogicUpdate(float dt) {
    if (m_Walking) return; // an update from inside a callback would change the table being walked
    m_Data.merge(m_Add);
    m_Add.clear();
    for (int32_t key : m_Remove) m_Data.erase(key);
    m_Remove.clear();

    struct WalkScope {
        SafeDictionary& table;
        explicit WalkScope(SafeDictionary& t) : table(t) { table.m_Walking = true; }
        ~WalkScope() {
            table.m_Walking = false;
            if (table.m_DataDropped) {
                table.m_Data.clear();
                table.m_DataDropped = false;
            }
        }
    } scope(*this);
    for (auto& [key, entry] : m_Data) {
        if (m_DataDropped) break;
        if (!IsMarked(key)) entry->LogicUpdate(dt);
    }
}

} // namespace Kestrune
