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

namespace Kestrune {

namespace {

constexpr const char* kBadge = "SevenDayLogin";

Framework::EventHandler Handler(LoginSevenDayActivity* self) {
    return Framework::EventHandler::Bind<&LoginSevenDayActivity::OnRefreshRedDot>(self);
}

} // namespace

LoginSevenDayActivity::~LoginSevenDayActivity() {
    if (subscribed_ && Game::Event) Game::Event->SafeUnsubscribe(OnLoginSevenDayChangedEventArgs::EventId(), Handler(this));
}

void LoginSevenDayActivity::Initialize(ActivityData& activityData) {
    BaseActivity::Initialize(activityData);
    Meta::Events().SafeSubscribe(OnLoginSevenDayChangedEventArgs::EventId(), Handler(this));
    subscribed_ = true;
    MetaHooks::Current().RegisterRedDot(kBadge, [this] { return CanReward(); }, {});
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
        return row.StartTimeC() <= days && std::find(taken.begin(), taken.end(), row.Id()) == taken.end();
    });
}

bool LoginSevenDayActivity::ClaimReward(int rowId) {
    const auto* table = Meta::Tables().GetDataTable<DataTable_CreatRoleLogin>();
    const DataTable_CreatRoleLogin* row = table ? table->GetDataRow(rowId) : nullptr;
    const auto& taken = activityData_->hasReward;
    if (!row || row->StartTimeC() > DayIndex() || std::find(taken.begin(), taken.end(), rowId) != taken.end())
        return false;
    activityData_->hasReward.push_back(rowId);
    std::vector<RewardItem> panel = DataUtils::GetRewardByConfigStr(row->Reward());
    for (const RewardItem& reward : panel) Meta::Bag().AddBagItem(reward.Id, reward.Count, ItemGetSource::None);
    Meta::SaveTogether({&Meta::Record<ActivitySaveData>()});
    RewardCtrl::Instance().OpenReward(std::move(panel));
    Meta::Events().Fire(this, OnLoginSevenDayChangedEventArgs::Create());
    return true;
}

} // namespace Kestrune
