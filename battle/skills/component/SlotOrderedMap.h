#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace Kestrune {

// A map enumerated in slot order: a new entry takes the slot of the most recently removed entry, or
// goes to the end when no slot is free. Lookups are linear (a role holds a handful of groups).
template <typename K, typename V>
class SlotOrderedMap {
public:
    V* Find(const K& key) {
        for (auto& slot : slots)
            if (slot && slot->first == key) return &slot->second;
        return nullptr;
    }
    const V* Find(const K& key) const { return const_cast<SlotOrderedMap*>(this)->Find(key); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }
    // Adds a key that is not present.
    V& Add(const K& key, V value) {
        if (!freeSlots.empty()) {
            const size_t at = freeSlots.back();
            freeSlots.pop_back();
            slots[at].emplace(key, std::move(value));
            return slots[at]->second;
        }
        slots.emplace_back(std::in_place, key, std::move(value));
        return slots.back()->second;
    }
    // The removed value (none when absent).
    std::optional<V> Remove(const K& key) {
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i] && slots[i]->first == key) {
                std::optional<V> value(std::move(slots[i]->second));
                slots[i].reset();
                freeSlots.push_back(i);
                return value;
            }
        return std::nullopt;
    }
    void Clear() {
        slots.clear();
        freeSlots.clear();
    }
    // Enumeration order.
    template <typename F>
    void ForEach(F&& f) {
        for (auto& slot : slots)
            if (slot) f(slot->first, slot->second);
    }
    std::vector<K> Keys() const {
        std::vector<K> keys;
        for (const auto& slot : slots)
            if (slot) keys.push_back(slot->first);
        return keys;
    }
    size_t Count() const { return slots.size() - freeSlots.size(); }
    // Replaces the contents by `entries` in that order (a new map: no free slots).
    void Rebuild(std::vector<std::pair<K, V>> entries) {
        Clear();
        for (auto& [key, value] : entries) slots.emplace_back(std::in_place, key, std::move(value));
    }
    // Takes every entry out in enumeration order.
    std::vector<std::pair<K, V>> TakeAll() {
        std::vector<std::pair<K, V>> entries;
        for (auto& slot : slots)
            if (slot) entries.emplace_back(slot->first, std::move(slot->second));
        Clear();
        return entries;
    }

private:
    std::vector<std::optional<std::pair<K, V>>> slots;
    std::vector<size_t> freeSlots;
};

} // namespace Kestrune
