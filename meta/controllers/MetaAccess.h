#pragma once

#include <initializer_list>

#include "app/Game.h"
#include "data/save/DateTime.h"
#include "data/save/SaveDataComponent.h"

namespace Framework {
class DataTableComponent;
class EventComponent;
} // namespace Framework

namespace Kestrune {

class InventoryDataModule;
class SaveData;

// The game's services as the controllers reach them, through the Game registry.
namespace Meta {

template <typename T>
T& Record() {
    return *Game::SaveData->GetData<T>();
}
InventoryDataModule& Bag();
const Framework::DataTableComponent& Tables();
Framework::EventComponent& Events();

// The device's local time and UTC, from the calendar clock the game reads.
DateTime LocalNow();
DateTime UtcNow();

// GameParam values: the text `Param` as an integer, or the first float (0 when the row is missing).
int GameParamInt(int paramId);
float GameParamFloat(int paramId);

// Writes the records and the item record, then flushes the store once: a claim and its grant reach the
// disk in one write, or not at all.
void SaveTogether(std::initializer_list<SaveData*> records);

} // namespace Meta
} // namespace Kestrune
