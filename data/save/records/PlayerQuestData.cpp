/*
 * Announces a changed quest record as a save-data event; a record without an environment announces
 * nothing.
 */
#include "data/save/records/PlayerQuestData.h"

#include "common/events/ItemEvents.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

void PlayerQuestData::SetAllData() {
    if (environment()) environment()->events.Fire(this, OnDataSaveChangedEventArgs::Create(this));
}

} // namespace Kestrune
