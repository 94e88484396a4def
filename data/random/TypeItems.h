#pragma once

#include <memory>
#include <utility>

#include "data/random/InsertionMap.h"
#include "data/save/SaveJson.h"

namespace Kestrune {

// Result kind -> item id -> count, walked in first-entry order.
using ItemCounts = InsertionMap<int, int>;
using TypeItems = InsertionMap<int, ItemCounts>;

// The counts of one kind held by reference: a new one is empty, a copy shares the counts of the original.
class SharedItemCounts {
public:
    int& operator[](int itemId) { return (*counts_)[itemId]; }
    int* Find(int itemId) { return counts_->Find(itemId); }
    const int* Find(int itemId) const { return counts_->Find(itemId); }
    bool Erase(int itemId) { return counts_->Erase(itemId); }
    bool empty() const { return counts_->empty(); }
    size_t size() const { return counts_->size(); }
    auto begin() const { return std::as_const(*counts_).begin(); }
    auto end() const { return std::as_const(*counts_).end(); }
    bool operator==(const SharedItemCounts& other) const { return *counts_ == *other.counts_; }

private:
    std::shared_ptr<ItemCounts> counts_ = std::make_shared<ItemCounts>();
};

// The item history of a random-group state. Copying it makes a new map of kinds that shares each kind's
// counts, as a cloned state does.
using TypeItemsHistory = InsertionMap<int, SharedItemCounts>;

// Adds `count` of `itemId` under `itemType`; ids of 0 or less are ignored.
template <typename Items>
void AddTypeItem(Items& items, int itemType, int itemId, int count) {
    if (itemId <= 0) return;
    items[itemType][itemId] += count;
}

inline void MergeTypeItems(TypeItems& sum, const TypeItems& add) {
    for (const auto& [type, counts] : add)
        for (const auto& [id, count] : counts) AddTypeItem(sum, type, id, count);
}

// Takes `count` away; the id goes when nothing would remain, the kind when it has no id left.
template <typename Items>
void RemoveTypeItem(Items& items, int itemType, int itemId, int count) {
    if (itemId <= 0) return;
    auto* counts = items.Find(itemType);
    if (!counts) return;
    auto* held = counts->Find(itemId);
    if (!held) return;
    if (count < *held) {
        *held -= count;
        return;
    }
    counts->Erase(itemId);
    if (counts->empty()) items.Erase(itemType);
}

namespace SaveJson {
template <typename K, typename V>
struct Codec<InsertionMap<K, V>> {
    static void Write(Json& out, const InsertionMap<K, V>& v) {
        out = Json::object();
        for (const auto& [key, value] : v) SaveJson::Write(out[KeyText(key)], value);
    }
    static void Read(const Json& in, InsertionMap<K, V>& v) {
        if (in.is_null()) return;
        if (!in.is_object()) throw std::invalid_argument("object expected");
        for (const auto& [key, value] : in.items()) SaveJson::Read(value, v[KeyFromText<K>(key)]);
    }
};
template <>
struct Codec<SharedItemCounts> {
    static void Write(Json& out, const SharedItemCounts& v) {
        out = Json::object();
        for (const auto& [id, count] : v) SaveJson::Write(out[KeyText(id)], count);
    }
    static void Read(const Json& in, SharedItemCounts& v) {
        if (in.is_null()) return;
        if (!in.is_object()) throw std::invalid_argument("object expected");
        for (const auto& [key, value] : in.items()) SaveJson::Read(value, v[KeyFromText<int>(key)]);
    }
};
} // namespace SaveJson

} // namespace Kestrune
