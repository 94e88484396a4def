/*
 * Fixes the activity windows in the save on the first start, then opens those that hold the
 * current time. Initialize fills an empty record from the Activity table, tests each saved window
 * against the local clock and has InitActivity build the object for its key. Those objects keep
 * pointers into the saved lists, so the lists must not grow or shrink while activities are open.
 */
#include "meta/controllers/quests/ActivityManager.h"

#include <algorithm>

#include "data/save/records/MetaRecords.h"
#include "data/tables/DataTable_Activity.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/clock/CalendarDay.h"
#include "meta/controllers/quests/LoginSevenDayActivity.h"
#include "meta/controllers/quests/SevenDayTaskActivity.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune {

namespace {

// Both ends count as inside the window.
bool Contains(const ActivityData& data, const DateTime& now) {
    return data.startTime.ticks <= now.ticks && now.ticks <= data.endTime.ticks;
}

// A window's date text ("2027-01-01 00:00:00" or ISO 8601) on the local clock; the earliest date when it
// does not read, so that the window never opens.
DateTime ReadDate(std::string text) {
    std::replace(text.begin(), text.end(), ' ', 'T');
    try {
        return DateTime::Parse(text);
    } catch (const std::invalid_argument&) {
        return DateTime::MinValue();
    }
}

} // namespace

std::unique_ptr<BaseActivity> ActivityManager::InitActivity(std::string_view activityKey, ActivityData& activityData) {
    std::unique_ptr<BaseActivity> activity;
    // A key without an activity class yields null, and Initialize then adds no entry for it.
    if (activityKey == CreatRoleLogin) activity = std::make_unique<LoginSevenDayActivity>();
    if (activityKey == CreatRoleTask) activity = std::make_unique<SevenDayTaskActivity>();
    if (activity) activity->Initialize(activityData);
    return activity;
}

void ActivityManager::Initialize() {
    activityOpenDic.clear();
    auto& saved = Meta::Record<ActivitySaveData>();
    const DateTime now = Meta::LocalNow();
    if (saved.ActivityData.empty()) {
        // The first start fixes every window.
        if (const auto* table = Meta::Tables().GetDataTable<DataTable_Activity>())
            for (const DataTable_Activity& row : table->GetAllDataRows()) {
                ActivityData data;
                data.id = row.Id();
                // A StartTimeC of -1 selects the fixed dates; other values count days from today's
                // midnight. EndTimeC counts from the window's start, not from today: 1 and 7 open
                // at the next midnight and close seven days after that.
                if (row.StartTimeC() == -1) {
                    data.startTime = ReadDate(row.StartTimeN());
                    data.endTime = ReadDate(row.EndTimeN());
                } else {
                    data.startTime = Calendar::StartOfDay(now).AddSeconds(row.StartTimeC() * 86400.0);
                    data.endTime = data.startTime.AddSeconds(row.EndTimeC() * 86400.0);
                }
                saved.ActivityData[row.Actuvity()].push_back(data);
            }
    }
    // Every start opens the windows that hold the time (the objects point into the saved lists, which no
    // longer change).
    for (auto& [key, windows] : saved.ActivityData)
        for (ActivityData& data : windows) {
            data.isOpen = Contains(data, now);
            if (!data.isOpen) continue;
            // When two windows of one key are open, the later one in the list replaces the earlier
            // object.
            if (auto activity = InitActivity(key, data)) activityOpenDic[key] = std::move(activity);
        }
    saved.Save();
}

void ActivityManager::EndActivity(ActivityData& activityData, const std::string& activityKey) {
    activityData.isOpen = false;
    // The ended object stays in the dictionary; End stops its work but does not remove the entry.
    if (auto it = activityOpenDic.find(activityKey); it != activityOpenDic.end()) it->second->End();
    Meta::Record<ActivitySaveData>().Save();
}

} // namespace Kestrune
