/*
 * Connects the away, idle and player save records to the running meta-game. The constructor binds
 * the records to this object and the destructor unbinds them; in between, the records call back
 * here for table values, random rewards, badges, quest progress and level-up reports. Random
 * rewards go through the nested Grants object, which adds the items to the bag when there is no
 * hero and fires the group in the fight otherwise. Table lookups fall back to 0 when a row or
 * table is missing.
 */
#include "meta/controllers/MetaRecordRules.h"

#include "app/Game.h"
#include "app/ui/UIFormId.h"
#include "app/ui/UIQueueCtrl.h"
#include "common/utility/DataTableRow.h"
#include "data/items/DataUtils.h"
#include "data/modules/InventoryDataModule.h"
#include "data/random/groups/RandomGroupFiring.h"
#include "data/random/groups/RandomGroupUtility.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/PassSaveData.h"
#include "data/save/records/PlayerItemData.h"
#include "data/tables/DataTable_GameParam.h"
#include "data/tables/DataTable_PlayerLevel.h"
#include "data/tables/DataTable_RandomGroup.h"
#include "meta/controllers/MetaAnalyticsReads.h"
#include "meta/controllers/quests/MissionQuestCtrl.h"
#include "meta/controllers/reddot/RedDotManger.h"
#include "meta/controllers/talents/TaiTanTalentCtrl.h"
#include "meta/controllers/unlocks/ModuleMgr.h"
#include "platform/engine/Clock.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

namespace {

using Plovy::Analytics::VyxUtils;

// The experience-source codes of the level-up event.
int ExpSourceCode(ItemGetSource source) {
    if (source == ItemGetSource::IdleReward) return 2;
    if (source == ItemGetSource::PassFinish) return 1;
    // Every source other than these two is reported as 0.
    return 0;
}

} // namespace

// Keeps references to the context, quests and titan talents, so all three must outlive this
// object. Grants receives a reference to this object before the remaining members are built, which
// works because its constructor only stores it.
MetaRecordRules::MetaRecordRules(const MetaContext& context, MissionQuestCtrl& quests, const TaiTanTalentCtrl& titan)
    : context_(context), quests_(quests), grants_(titan, *this), passes_(context.tables) {
    SaveDataComponent& saves = context_.saves;
    // The away record also needs the pass save record and the table passes. It receives a pointer
    // to the member passes_, so that pointer is valid only as long as this object.
    if (auto* afk = saves.GetData<PassAfkData>()) afk->Bind(saves.GetData<PassSaveData>(), &passes_, this);
    if (auto* idle = saves.GetData<PassIdleRwdData>()) idle->Bind(this);
    if (auto* player = saves.GetData<PlayerData>()) player->SetRules(this);
}

// The records belong to the save component and hold raw pointers to this object, so each one bound
// above is released here. Without this they would call into a destroyed object. The save component
// must therefore still exist at this point.
MetaRecordRules::~MetaRecordRules() {
    SaveDataComponent& saves = context_.saves;
    if (auto* afk = saves.GetData<PassAfkData>()) afk->Bind(nullptr, nullptr, nullptr);
    if (auto* idle = saves.GetData<PassIdleRwdData>()) idle->Bind(nullptr);
    if (auto* player = saves.GetData<PlayerData>()) player->SetRules(nullptr);
}

int MetaRecordRules::RandomItemCount(int randomGroupId) const {
    const auto* row = Tools::GetDataTableRow<DataTable_RandomGroup>(&context_.tables, randomGroupId);
    return row ? row->RandomItemCount() : 0;
}

void MetaRecordRules::FireRandomGroup(int randomGroupId, float fixedRatio, float randomRatio,
                                      RandomGroupTypeAndResult* state) {
    // No role is named and the position is left at its default, so Grants decides between the bag
    // and the current hero.
    grants_.FireRandomGroup(randomGroupId, nullptr, {}, fixedRatio, randomRatio, nullptr, state);
}

void MetaRecordRules::ReportItemGain(int itemId, int count) {
    // Gains reported through here always carry the idle reward as their source, whichever record
    // calls.
    VyxUtils::TraceItemAdd(itemId, count, Plovy::Analytics::ItemGetSource::IdleReward, 0);
}

float MetaRecordRules::GameParamFloat(int paramId) const {
    const auto* row = Tools::GetDataTableRow<DataTable_GameParam>(&context_.tables, paramId);
    // Both a missing row and an empty float list give 0; only the first float is used.
    return row && !row->FloatParam().empty() ? row->FloatParam()[0] : 0.0f;
}

bool MetaRecordRules::IsIdleRewardUnlocked() const {
    return ModuleMgr::Instance().IsUnLock(static_cast<int>(ModuleName::IdleReward));
}

void MetaRecordRules::RegisterIdleRewardRedDot(std::function<bool()> show, std::function<bool()> unlock) {
    // The badge node is created on first use, so registration does not depend on the badge tree
    // having been set up earlier.
    context_.redDots.GetOrNew(RedDotType::IdleReward).Register(std::move(show), std::move(unlock));
}

void MetaRecordRules::RefreshIdleRewardRedDot() { context_.redDots.Refresh(RedDotType::IdleReward); }

// Each call adds 1 to the quest progress, so it should be made once per claim.
void MetaRecordRules::ReportIdleRewardClaim() { quests_.AddProcess(QuestType::IdleRewardTimes, 1, false, {}, true); }

int MetaRecordRules::PlayerLevelCount() const {
    const auto* table = context_.tables.GetDataTable<DataTable_PlayerLevel>();
    return table ? table->Count() : 0;
}

int MetaRecordRules::PlayerLevelExp(int level) const {
    const auto* row = Tools::GetDataTableRow<DataTable_PlayerLevel>(&context_.tables, level);
    return row ? row->Exp() : 0;
}

int MetaRecordRules::HeldExperience() const { return context_.bag.GetItemCount(ItemIds::Experience); }

// Only reports the rewards and queues the form; nothing is added to the bag here. A level without
// a table row sends the event with no item list, which differs from an empty one, and the form is
// queued all the same.
void MetaRecordRules::OnLevelGained(int newLevel, ItemGetSource source) {
    const auto* row = Tools::GetDataTableRow<DataTable_PlayerLevel>(&context_.tables, newLevel);
    VyxUtils::TracePlayerLevelUp(ExpSourceCode(source),
                                 row ? std::optional(AnalyticsItems(DataUtils::GetItemDatasByConfigStr(row->Reward())))
                                     : std::nullopt);
    UIQueueCtrl::Instance().AddUIEnQueue(static_cast<int>(UIFormId::PlayerLevelUpForm), newLevel);
}

void MetaRecordRules::ReportStagePlayTime(int stage, int time) {
    // The stage is the quest parameter and the time is the amount: 90 for stage 3 is passed as
    // amount 90 with the parameters {3}.
    quests_.AddProcess(QuestType::PassPlayTime, time, true, {stage}, true);
}

int MetaRecordRules::Grants::ItemGetMore(int itemTypeId) const { return titan_.ItemGetMore(itemTypeId); }

int MetaRecordRules::Grants::GetMaxGoldOver() const { return titan_.GetMaxGoldOver(); }

// Draws a random group and gives its results. There are three paths: a given role is fired at with
// the position; without a role the current hero is used and the position is ignored; with neither,
// only the drawn items are given, to the bag.
TypeItems MetaRecordRules::Grants::FireRandomGroup(int groupId, const BaseRoleEntity* role,
                                                   const Engine::Vector3& pos, float fixedRatio, float randomRatio,
                                                   const RandomGroupItemArgs* args, RandomGroupTypeAndResult* state) {
    const MetaContext& context = rules_.context_;
    if (!Game::DataTable) return {};
    // Built anew for each call so that it carries the current wall-clock time. This object is
    // passed in as its grant services, so the titan talents' bonuses are within reach of the
    // grant.
    DataUtils items({context.tables, context.bag, context.events, rules_.texts_, *this, Engine::WallClock::Current()});
    RandomGroupUtility groups(*Game::DataTable);
    if (!role && !Hero()) {
        // No hero outside a fight: the items drawn go to the bag (recorded in the state); what only a fight
        // can take (pickups, skills, weapons) is not given.
        TypeItems drawn = groups.GetRandomItems(groupId, fixedRatio, randomRatio, state, true);
        // Find gives null when the draw held no items; the full draw is still returned, including
        // the kinds that were not given.
        if (const ItemCounts* drawnItems = drawn.Find(RandomResultType::Item))
            for (const auto& [itemId, count] : *drawnItems) items.AddItem(itemId, count, nullptr, pos, args, state);
        return drawn;
    }
    RandomGroupFiring firing(groups, items, *this);
    return role ? firing.FireCommonGroup(groupId, role, pos, fixedRatio, randomRatio, args, state)
                : firing.FireCommonGroup(groupId, nullptr, fixedRatio, randomRatio, args, state);
}

} // namespace Kestrune
