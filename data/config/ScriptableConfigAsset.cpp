/*
 * Implements the root collection, which passes registration on to its items in list order and
 * skips empty slots. AddItem relies on each item's own IsSameOrHave to refuse duplicates, and
 * compares by address, not by content.
 */
#include "data/config/ScriptableConfigAsset.h"

#include <algorithm>

namespace Kestrune {

bool ScriptableConfigAssetCollection::IsSameOrHave(const IScriptableConfigeAsset* asset) const {
    if (!asset) return false;
    return std::ranges::any_of(items, [asset](const auto& item) { return item && item.get() == asset; });
}

void ScriptableConfigAssetCollection::OnLoadByManager(ScriptableAssetManager& manager) {
    for (const auto& item : items)
        if (item) item->OnLoadByManager(manager);
}

bool ScriptableConfigAssetCollection::AddItem(std::shared_ptr<ScriptableConfigAsset> asset) {
    if (!asset) return false;
    if (std::ranges::any_of(items, [&](const auto& item) { return item && item->IsSameOrHave(asset.get()); }))
        return false;
    items.push_back(std::move(asset));
    return true;
}

bool ScriptableConfigAssetCollection::RemoveItem(const ScriptableConfigAsset* asset) {
    // Needed because the search below compares raw pointers: a null argument would otherwise match
    // the first empty slot and erase it.
    if (!asset) return false;
    auto it = std::ranges::find_if(items, [asset](const auto& item) { return item.get() == asset; });
    if (it == items.end()) return false;
    items.erase(it);
    return true;
}

} // namespace Kestrune
