/*
 * Defines pooled events for changes to items, the bag and saved records. They differ in how much
 * they tell: the bag event says only that something changed, the item events name the item, and
 * the save event points at the record.
 */
#pragma once

#include "platform/framework/event/GameEventArgs.h"

namespace Kestrune {

// A forward declaration is enough, since only a pointer is stored.
class ISaveData;

using Framework::GameEventArgsOf;

struct ItemAddedEventArgs : GameEventArgsOf<ItemAddedEventArgs> {
    int itemId = 0;
    int itemCount = 0;
    static ItemAddedEventArgs* Create(int id, int count) {
        auto* e = Acquire();
        e->itemId = id;
        e->itemCount = count;
        return e;
    }
    void Clear() override {
        itemId = 0;
        itemCount = 0;
    }
};

struct OnBagDataChangedEventArgs : GameEventArgsOf<OnBagDataChangedEventArgs> {
    static OnBagDataChangedEventArgs* Create() { return Acquire(); }
};

struct OnItemDataChangedEventArgs : GameEventArgsOf<OnItemDataChangedEventArgs> {
    int itemId = 0;
    static OnItemDataChangedEventArgs* Create(int id) {
        auto* e = Acquire();
        e->itemId = id;
        return e;
    }
};

struct OnDataSaveChangedEventArgs : GameEventArgsOf<OnDataSaveChangedEventArgs> {
    // Not owned: the record must stay alive until a queued event has been delivered.
    ISaveData* data = nullptr;
    static OnDataSaveChangedEventArgs* Create(ISaveData* record) {
        auto* e = Acquire();
        e->data = record;
        return e;
    }
};

} // namespace Kestrune
