#pragma once

#include "data/random/InsertionMap.h"
#include "data/save/SaveJson.h"

namespace Kestrune {

// Result kind -> item id -> count, walked in first-entry order.
using ItemCounts = InsertionMap<int, int>;
using TypeItems = InsertionMap<int, ItemCounts>;

// Adds `count` of `itemId` under `itemType`; ids of 0 or less are ignored.
inline void AddTypeItem(TypeItems& items, int itemType, int itemId, int count) {
    if (itemId <= 0) return;
    items[itemType][itemId] += count;
}

inline void MergeTypeItems(TypeItems& sum, const TypeItems& add) {
    for (const auto& [type, counts] : add)
        for (const auto& [id, count] : counts) AddTypeItem(sum, type, id, count);
}

// Takes `count` away; the id goes when nothing would remain, the kind when it has no id left.
inline void RemoveTypeItem(TypeItems& items, int itemType, int itemId, int count) {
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
} // namespace SaveJson

} // namespace Kestrune
