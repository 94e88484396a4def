/*
 * Runs the login calendar on top of the saved window: it decides which rows are due, pays a
 * claimed row and keeps the badge current. A claim records the row, fills the bag, saves, shows
 * the panel and fires the change event, whose handler has the badge test CanReward again.
 * Initialize subscribes that handler, and End or the destructor removes it.
 */
#include "meta/controllers/quests/LoginSevenDayActivity.h"

#include <algorithm>

#include "data/items/DataUtils.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/records/MetaRecords.h"
#include "data/tables/DataTable_CreatRoleLogin.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/MetaHooks.h"
#include "meta/controllers/quests/ActivityEvents.h"
#include "meta/controllers/shop/RewardCtrl.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

namespace {

constexpr const char* kBadge = "SevenDayLogin";

// Built the same way for subscribing and unsubscribing, so that both name the same object and
// method.
Framework::EventHandler Handler(LoginSevenDayActivity* self) {
    return Framework::EventHandler::Bind<&LoginSevenDayActivity::OnRefreshRedDot>(self);
}

} // namespace

LoginSevenDayActivity::~LoginSevenDayActivity() {
    // After End there is nothing left to remove, and at shutdown the event component may already
    // be gone.
    if (subscribed_ && Game::Event) Game::Event->SafeUnsubscribe(OnLoginSevenDayChangedEventArgs::EventId(), Handler(this));
}

void LoginSevenDayActivity::Initialize(ActivityData& activityData) {
    BaseActivity::Initialize(activityData);
    Meta::Events().SafeSubscribe(OnLoginSevenDayChangedEventArgs::EventId(), Handler(this));
    subscribed_ = true;
    MetaHooks::Current().RegisterRedDot(kBadge, [this] { return CanReward(); }, {});
    // Refreshed at once, so that a reward already due shows before any event arrives.
    MetaHooks::Current().RefreshRedDot(kBadge);
}

void LoginSevenDayActivity::End() {
    BaseActivity::End();
    Meta::Events().SafeUnsubscribe(OnLoginSevenDayChangedEventArgs::EventId(), Handler(this));
    subscribed_ = false;
}

void LoginSevenDayActivity::OnRefreshRedDot(const void*, Framework::GameEventArgs&) {
    MetaHooks::Current().RefreshRedDot(kBadge);
}

bool LoginSevenDayActivity::CanReward() const {
    const auto* table = Meta::Tables().GetDataTable<DataTable_CreatRoleLogin>();
    if (!table || !activityData_) return false;
    const int days = DayIndex();
    const auto& taken = activityData_->hasReward;
    return std::any_of(table->GetAllDataRows().begin(), table->GetAllDataRows().end(), [&](const auto& row) {
        // StartTimeC counts from 0: on the third day days is 2, so rows with 0, 1 and 2 are due.
        return row.StartTimeC() <= days && std::find(taken.begin(), taken.end(), row.Id()) == taken.end();
    });
}

bool LoginSevenDayActivity::ClaimReward(int rowId) {
    const auto* table = Meta::Tables().GetDataTable<DataTable_CreatRoleLogin>();
    const DataTable_CreatRoleLogin* row = table ? table->GetDataRow(rowId) : nullptr;
    const auto& taken = activityData_->hasReward;
    if (!row || row->StartTimeC() > DayIndex() || std::find(taken.begin(), taken.end(), rowId) != taken.end())
        return false;
    // Pushed here and not through RewardId, which would save at once, before the items are in the
    // bag.
    activityData_->hasReward.push_back(rowId);
    std::vector<RewardItem> panel;
    // An item listed twice gives its first count only.
    for (const RewardItem& reward : DataUtils::GetRewardByConfigStr(row->Reward()))
        if (std::none_of(panel.begin(), panel.end(), [&](const RewardItem& r) { return r.Id == reward.Id; }))
            panel.push_back(reward);
    for (const RewardItem& reward : panel) {
        Meta::Bag().AddBagItem(reward.Id, reward.Count, ItemGetSource::None);
        Plovy::Analytics::VyxUtils::TraceItemAdd(reward.Id, reward.Count,
                                                 Plovy::Analytics::ItemGetSource::LoginSevenDayActivity, 0);
    }
    Meta::SaveTogether({&Meta::Record<ActivitySaveData>()});
    // The panel is moved away here, so this has to follow the loop that grants its items.
    RewardCtrl::Instance().OpenReward(std::move(panel));
    Meta::Events().Fire(this, OnLoginSevenDayChangedEventArgs::Create());
    // With seven rows the seventh claim makes the sizes equal and redraws the home screen's
    // entries.
    if (activityData_->hasReward.size() >= static_cast<size_t>(table->Count()))
        Meta::Events().Fire(this, OnRefreshActivityEnter::Create());
    return true;
}

} // namespace Kestrune
