/*
 * Decides which features are open, from table conditions and a stored flag per feature. Opening
 * takes two steps: ReadyUnLockModule finds locked features whose conditions now hold, marks them
 * pending and announces them, and DoUnLockModule later sets the flag and grants the resources. The
 * pending list lives in the saved record, which lets Init repeat announcements that were never
 * answered. Init has to run first, since it binds the pass table that some conditions need and
 * fills in the flags that the other methods walk.
 */
#include "meta/controllers/unlocks/ModuleMgr.h"

#include <algorithm>
#include <charconv>

#include "common/events/MetaEvents.h"
#include "common/events/ToastEventArgs.h"
#include "app/ui/UIExtension.h"
#include "app/ui/UIFormId.h"
#include "data/modules/InventoryDataModule.h"
#include "data/modules/TablePasses.h"
#include "data/save/records/GuideData.h"
#include "data/save/records/MetaRecords.h"
#include "data/save/records/PassAfkData.h"
#include "data/save/records/PassSaveData.h"
#include "data/save/records/PlayerData.h"
#include "data/save/records/PlayerSkillData.h"
#include "data/tables/DataTable_ModuleUnLock.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/shop/ShopCtrl.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

constexpr int kLockedText = 34001;

// Reads two integers around a colon and demands that both sides are used up: "3:20" gives 3 and
// 20, while "3:", "3:20x" and "3: 20" fail. The outputs may already be partly written on failure,
// so use them only after a true result.
bool ParsePair(std::string_view text, int& first, int& second) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    auto a = std::from_chars(text.data(), text.data() + colon, first);
    auto b = std::from_chars(text.data() + colon + 1, text.data() + text.size(), second);
    return a.ec == std::errc{} && a.ptr == text.data() + colon && b.ec == std::errc{} &&
           b.ptr == text.data() + text.size();
}

} // namespace

ModuleMgr::ModuleMgr() = default;
ModuleMgr::~ModuleMgr() = default;

const DataTable_ModuleUnLock* ModuleMgr::Row(int moduleId) {
    const auto* table = Meta::Tables().GetDataTable<DataTable_ModuleUnLock>();
    return table ? table->GetDataRow(moduleId) : nullptr;
}

ModuleUnLockData& ModuleMgr::Data() { return Meta::Record<ModuleUnLockData>(); }

void ModuleMgr::Init() {
    ModuleUnLockData& data = Data();
    // The pass conditions read the pass progress against the Pass table.
    passes_ = std::make_unique<TablePasses>(Meta::Tables());
    // Must come before the loop below, whose CheckIsUnLock calls can reach the pass conditions.
    // The table object stays owned by passes_ and the record gets a bare pointer, so this manager
    // has to keep it alive.
    Meta::Record<PassSaveData>().Bind(passes_.get(), &Meta::Record<PassAfkData>());
    if (const auto* table = Meta::Tables().GetDataTable<DataTable_ModuleUnLock>())
        for (const DataTable_ModuleUnLock& row : table->GetAllDataRows())
            if (!data.UnLockDic.contains(row.Id())) data.UnLockDic[row.Id()] = CheckIsUnLock(row.Id());
    // An announcement the last run did not finish is made again.
    for (int id : data.UnLocking)
        Meta::Events().Fire(this, OnModuleUnLockEventArgs::Create(static_cast<ModuleName>(id)));
}

// Answers from the flag alone and does not evaluate conditions: a feature that is announced but
// not yet unlocked is still false here, as is an unknown id or a missing record.
bool ModuleMgr::IsUnLock(int moduleId) const {
    // The live record: the shop asks before Init has bound this run's record.
    const ModuleUnLockData* data = Game::SaveData ? Game::SaveData->GetData<ModuleUnLockData>() : nullptr;
    if (!data) return false;
    auto it = data->UnLockDic.find(moduleId);
    return it != data->UnLockDic.end() && it->second;
}

// An entry is "type:value", so "6:10" asks for player level 10 or higher. Text that does not parse
// and types not listed here count as not met.
bool ModuleMgr::ConditionPasses(const std::string& entry) {
    int type = 0, value = 0;
    if (!ParsePair(entry, type, value)) return false;
    switch (type) {
    case 1: return Meta::Record<PlayerData>().playTimes >= value;
    // Strictly greater, unlike the other comparisons: "2:5" holds from current pass id 6 on, not
    // at 5.
    case 2: return Meta::Record<PassSaveData>().GetCurrentPassId() > value;
    case 3: return static_cast<int>(Meta::Record<PlayerSkillData>().activedSkill.size()) >= value;
    case 4: return Meta::Record<PlayerEquipData>().count >= value;
    case 5: return Meta::Record<PassSaveData>().IsUnLockStage(value);
    case 6: return Meta::Record<PlayerData>().level >= value;
    default: return false;
    }
}

// One passing entry is enough within a list, and an empty list sets no condition. CheckIsUnLock
// then requires both lists: with {"6:10", "2:5"} and an empty second list, a feature opens at
// level 10 or once the current pass id exceeds 5.
bool ModuleMgr::ListPasses(const std::vector<std::string>& conditions) {
    return conditions.empty() || std::any_of(conditions.begin(), conditions.end(), ConditionPasses);
}

bool ModuleMgr::CheckIsUnLock(ModuleName moduleName) const {
    const DataTable_ModuleUnLock* row = Row(static_cast<int>(moduleName));
    return row && ListPasses(row->Contidion1()) && ListPasses(row->Contidion2());
}

// Marks features as pending but leaves their flags false and saves nothing itself.
bool ModuleMgr::ReadyUnLockModule() {
    ModuleUnLockData& data = Data();
    std::vector<int> announced;
    for (const auto& [id, unlocked] : data.UnLockDic) {
        // Ids already pending are skipped, so repeated calls do not announce the same feature
        // again while it waits for its unlock.
        if (unlocked || std::find(data.UnLocking.begin(), data.UnLocking.end(), id) != data.UnLocking.end())
            continue;
        if (!CheckIsUnLock(id)) continue;
        data.UnLocking.push_back(id);
        announced.push_back(id);
    }
    // Fired after the walk has ended, so no listener can touch the flags or the pending list while
    // they are being iterated.
    for (int id : announced) Meta::Events().Fire(this, OnModuleUnLockEventArgs::Create(static_cast<ModuleName>(id)));
    return !announced.empty();
}

bool ModuleMgr::DoUnLockModule(int moduleId, bool saveNow) {
    ModuleUnLockData& data = Data();
    auto it = data.UnLockDic.find(moduleId);
    // Once only: a second unlock (the home screen and another caller both answering one announcement)
    // would grant the resources again and restart the idle reward's clock.
    if (it == data.UnLockDic.end() || it->second) return false;
    // The flag is set before any side effect, so code reached from the calls below that asks
    // IsUnLock sees the feature open, and a nested unlock of the same id stops at the check above.
    it->second = true;
    std::erase(data.UnLocking, moduleId);
    if (moduleId == static_cast<int>(ModuleName::Shop)) {
        ShopCtrl::Instance().RefreshRedDot();
        ShopCtrl::Instance().UnLockSystem();
    }
    if (moduleId == static_cast<int>(ModuleName::IdleReward)) {
        Meta::Record<PassIdleRwdData>().UnLockSystem();
        auto& online = Meta::Record<OnlineRwdData>();
        // The online reward counts from the moment of unlocking, not from an earlier time left in
        // the record.
        online.lastGetOnlineRwdTime = online.GetCurrentSecond();
        online.Save();
        Meta::Events().Fire(this, OnRefreshIdleRewardsArgs::Create());
    }
    // Straight to the bag: an unlock happens on the home screen, where no hero stands to receive it.
    if (const DataTable_ModuleUnLock* row = Row(moduleId))
        for (const std::string& entry : row->Resource()) {
            int itemId = 0, count = 0;
            // Resource entries are "itemId:count"; one that does not parse is skipped and the rest
            // are still granted.
            if (ParsePair(entry, itemId, count)) Meta::Bag().AddBagItem(itemId, count, ItemGetSource::None);
        }
    // With saveNow false, saving the changed flag and pending list is left to the caller.
    if (saveNow) Meta::SaveTogether({&data});
    return true;
}

// Tests the conditions as they stand now rather than the stored flag that IsUnLock reads.
void ModuleMgr::JumpTo(ModuleName module) {
    if (!CheckIsUnLock(module)) {
        Meta::Events().Fire(this, ToastEventArgs::CreateMessageById(kLockedText));
        return;
    }
    if (module == ModuleName::BuyEnergy)
        if (auto* ui = UIExtension::Manager()) UIExtension::OpenUIForm(*ui, UIFormId::EnergyExchangeForm);
}

// Pending features are left out, since their flag stays false until DoUnLockModule runs.
std::vector<int> ModuleMgr::UnlockedIds() const {
    std::vector<int> ids;
    for (const auto& [id, unlocked] : Data().UnLockDic)
            if (unlocked) ids.push_back(id);
    return ids;
}

} // namespace Kestrune
