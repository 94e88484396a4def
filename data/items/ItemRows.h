/*
 * Resolves item ids to their table rows and reads from the type row what an item is: its tags, its
 * save-record kind and its place in a stack order. An item id leads to its Item row, and that
 * row's ItemTypeId to the ItemType row whose tags and SortInfo the other helpers use. A missing
 * row gives null, which those helpers accept, so the calls can be chained without checks in
 * between.
 */
#pragma once

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "common/utility/DataTableRow.h"
#include "data/save/records/PlayerItemData.h"
#include "data/tables/DataTable_GameParam.h"
#include "data/tables/DataTable_Item.h"
#include "data/tables/DataTable_ItemType.h"
#include "platform/engine/Log.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune {

// Tags of ItemType.ItemTags.
namespace ItemTag {
inline constexpr int Exp = 1;
inline constexpr int Gold = 2;
inline constexpr int Gem = 3;
inline constexpr int Energy = 4;
inline constexpr int ChestKey = 5;
inline constexpr int Spar = 6;
inline constexpr int Weapon = 7;
inline constexpr int BossChest = 800;
inline constexpr int DropItem = 900;
inline constexpr int HeroCar = 1000;
inline constexpr int SkillChest = 1100;
inline constexpr int SuckAfterDrop = 2000;
inline constexpr int ShowIcon = 3000;
inline constexpr int SuckAfterStage = 4000;
inline constexpr int PlayerLevelExp = 5000;
} // namespace ItemTag

inline const DataTable_Item* FindItemRow(const Framework::DataTableComponent& tables, int itemId) {
    return Tools::GetDataTableRow<DataTable_Item>(&tables, itemId);
}

inline const DataTable_ItemType* FindItemTypeRow(const Framework::DataTableComponent& tables, int itemId) {
    const DataTable_Item* item = FindItemRow(tables, itemId);
    return item ? Tools::GetDataTableRow<DataTable_ItemType>(&tables, item->ItemTypeId()) : nullptr;
}

inline bool HasItemTag(const DataTable_ItemType* type, int tag) {
    return type && std::find(type->ItemTags().begin(), type->ItemTags().end(), tag) != type->ItemTags().end();
}

// Tests HeroCar first, so a type carrying both 1000 and 5000 counts as EquipCard. A null type has
// no tags and gives None.
inline ItemRecordKind ItemKindOf(const DataTable_ItemType* type) {
    if (HasItemTag(type, ItemTag::HeroCar)) return ItemRecordKind::EquipCard;
    if (HasItemTag(type, ItemTag::PlayerLevelExp)) return ItemRecordKind::Exp;
    return ItemRecordKind::None;
}

// Stack order: no stack first, then by the type's SortInfo ascending, then by count descending.
inline bool ItemStackPrecedes(const Framework::DataTableComponent& tables, const ItemData* a, const ItemData* b) {
    // Two nulls compare as false both ways, which keeps this a strict ordering as std::sort
    // requires.
    if (!a || !b) return !a && b;
    const DataTable_ItemType* ta = FindItemTypeRow(tables, a->ItemID);
    const DataTable_ItemType* tb = FindItemTypeRow(tables, b->ItemID);
    // A stack without a type row sorts as SortInfo 0. With equal SortInfo, a stack of 9 precedes a
    // stack of 5.
    const int sa = ta ? ta->SortInfo() : 0;
    const int sb = tb ? tb->SortInfo() : 0;
    if (sa != sb) return sa < sb;
    return a->Count > b->Count;
}

// The integer value of a GameParam row's Param text; 0 (with a log line) when absent or not a number.
inline int GameParamInt(const Framework::DataTableComponent& tables, int paramId) {
    const auto* row = Tools::GetDataTableRow<DataTable_GameParam>(&tables, paramId);
    if (!row) return 0;
    const std::string& text = row->Param();
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12a" gives 12 without an error;
    // only the end check rejects it.
    if (ec != std::errc{} || end != text.data() + text.size()) {
        Engine::Log::ErrorF("GameParam {} is not an integer: {}", paramId, text);
        return 0;
    }
    return value;
}

} // namespace Kestrune
