#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

namespace Kestrune {

class InventoryDataModule;
class SaveData;
struct ItemData;

// Writes the records and then flushes their store once, so a claim and what it grants reach the disk in one
// atomic file write (a crash leaves both or neither).
void SaveAtOnce(std::initializer_list<SaveData*> records);

// Pays `costs` for a change of `record`. The change is made (`apply(true)`) and written before the payment,
// whose flush then carries it: a crash never keeps a payment without what it bought. When the bag refuses a
// cost, what was paid goes back, the change is undone (`apply(false)`) and the result is false.
bool PayForChange(InventoryDataModule& bag, const std::vector<ItemData>& costs, SaveData& record,
                  const std::function<void(bool)>& apply);

} // namespace Kestrune
