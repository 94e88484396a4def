/*
 * Makes several save changes land in one flush, or makes a change and its payment stand or fall
 * together. Both functions write records first and leave the flush to the last step.
 */
#include "meta/controllers/SaveAtOnce.h"

#include "data/modules/InventoryDataModule.h"
#include "data/save/SaveData.h"
#include "data/save/records/PlayerItemData.h"
#include "platform/engine/storage/StoredPreferences.h"

namespace Kestrune {

void SaveAtOnce(std::initializer_list<SaveData*> records) {
    const SaveEnvironment* environment = nullptr;
    for (SaveData* record : records) {
        if (!record) continue;
        record->Write();
        // The first non-null record supplies the store for the single flush, so the records passed
        // together must share one. A list without records flushes nothing.
        if (!environment) environment = record->environment();
    }
    if (environment) environment->preferences.Save();
}

bool PayForChange(InventoryDataModule& bag, const std::vector<ItemData>& costs, SaveData& record,
                  const std::function<void(bool)>& apply) {
    apply(true);
    record.Write();
    std::vector<ItemData> paid;
    for (const ItemData& cost : costs) {
        if (cost.Count <= 0) continue;
        if (bag.ConsumeBagItem(cost.ItemID, cost.Count) != cost.Count) {
            for (const ItemData& back : paid) bag.AddBagItem(back.ItemID, back.Count);
            apply(false);
            record.Write();
            return false;
        }
        paid.push_back(cost);
    }
    return true;
}

} // namespace Kestrune
