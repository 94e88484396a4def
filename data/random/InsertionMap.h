/*
 * Keeps key and value pairs in a flat vector and finds keys by linear scan, so lookup time grows
 * with the size. Erase closes the gap and leaves the others in order; a key erased and added again
 * goes to the end.
 */
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace Kestrune {

// A small map that walks its entries in the order they were first inserted.
template <typename K, typename V>
class InsertionMap {
public:
    using value_type = std::pair<K, V>;

    V& operator[](const K& key) {
        if (auto* v = Find(key)) return *v;
        // Adding a key can reallocate the vector, which invalidates references, pointers and
        // iterators taken earlier.
        return entries_.emplace_back(key, V{}).second;
    }
    V* Find(const K& key) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const value_type& e) { return e.first == key; });
        return it == entries_.end() ? nullptr : &it->second;
    }
    const V* Find(const K& key) const { return const_cast<InsertionMap*>(this)->Find(key); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }
    bool Erase(const K& key) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const value_type& e) { return e.first == key; });
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    // Order counts here: entries 1, 2 and entries 2, 1 compare unequal even with the same values.
    bool operator==(const InsertionMap&) const = default;

private:
    std::vector<value_type> entries_;
};

} // namespace Kestrune
