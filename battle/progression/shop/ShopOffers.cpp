/*
 * Draws the shop's random content: the cards of an offer, weapons for sale and the extra weapon of
 * a merge. StartPass picks the pass's random groups and seeds the shop's own generator; until then
 * the group ids are 0. The drawing methods put that generator in use for their scope and call Draw
 * with a state that lasts across calls. RandomSelectSkillList also leaves groupTypeAndResult on
 * the state it used, and RevertRandomData later works on that one, so the two calls belong
 * together.
 */
#include "battle/progression/shop/ShopOffers.h"

#include <algorithm>
#include <string>

#include "app/Game.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/progression/RogueFight.h"
#include "battle/progression/shop/ShopRows.h"
#include "common/random/RandomUtil.h"
#include "data/random/groups/RandomGroupUtility.h"
#include "data/tables/DataTable_Pass.h"
#include "data/tables/DataTable_RandomGroup.h"
#include "platform/engine/Log.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune {

namespace {

using Record = RandomGroupResultRecordType;

// The states share the same limit and source settings and differ only in what they record.
RandomGroupTypeAndResult State(Record record) {
    return RandomGroupTypeAndResult(record, RandomGroupTreeResultType::None, RandomGroupExecuteLimitType::ByGroupHistory,
                                    RandomGroupItemsFromType::Table);
}

// Without the tables the result is empty, which callers treat as a failed draw: FirstOf gives 0
// and the retry loops move on.
TypeItems Draw(int groupId, RandomGroupTypeAndResult& state) {
    if (!Game::DataTable) return {};
    return RandomGroupUtility(*Game::DataTable).GetRandomItems(groupId, 1.0f, 1.0f, &state);
}

// The first id of the first entry of that type, 0 when none.
int FirstOf(const TypeItems& result, int type) {
    const ItemCounts* items = result.Find(type);
    if (!items || items->empty()) return 0;
    return items->begin()->first;
}

// Maps a weapon key to its gun group. Outside a fight it is an empty map, so callers can search it
// without a null check.
const std::map<int, int>& RunWeapons() {
    static const std::map<int, int> none;
    return FightGameController::Instance ? FightGameController::Instance->randomGroupSkillDic : none;
}

} // namespace

ShopOffers::ShopOffers()
    : rougeResult(State(Record::GroupAndItems)), rougeBuffResult(State(Record::Items)),
      rougeResult_Boss(State(Record::GroupAndItems)), rougeBuffResult_Boss(State(Record::Items)),
      rougeTimeResult(State(Record::GroupAndItems)), randomTypeAndResult(State(Record::Items)),
      mergeResult(State(Record::Items)) {}

// The shared pointer is cleared only when it still names this object's state, so destroying a
// separately made ShopOffers leaves the registered one alone.
ShopOffers::~ShopOffers() {
    if (RandomGroupTypeAndResult::shopTimedOfferState == &rougeTimeResult)
        RandomGroupTypeAndResult::shopTimedOfferState = nullptr;
}

ShopOffers& ShopOffers::Instance() {
    // The lambda runs once, on the first call, so the state is registered exactly when the shared
    // object comes to life.
    static ShopOffers& offers = []() -> ShopOffers& {
        static ShopOffers shop;
        RandomGroupTypeAndResult::shopTimedOfferState = &shop.rougeTimeResult;
        return shop;
    }();
    return offers;
}

void ShopOffers::StartPass(const DataTable_Pass* pass) {
    // The run's seed fills the high 32 bits and the pass id the low 32: seed 7 and pass 3 give
    // 30064771075. Casting through uint32_t first keeps a negative id from spreading its sign bits
    // over the seed half.
    generator = Engine::Random((static_cast<uint64_t>(static_cast<uint32_t>(RandomUtil::Seed())) << 32) |
                               static_cast<uint32_t>(pass ? pass->Id() : 0));
    combatShopRandomGroup = pass ? pass->ShopGroup() : 0;
    combatShopBuffRandomGroup = pass ? pass->ShopBuffGroup() : 0;
    combatBossBuffRandomGroup = pass ? pass->BossBuffGroup() : 0;
    // The weapon state is reset here and not in CleanRandomSelectSkillHistory, so its history
    // survives a clean of the offer states.
    randomTypeAndResult.ResetAll();
    CleanRandomSelectSkillHistory();
}

void ShopOffers::CleanRandomSelectSkillHistory() {
    for (RandomGroupTypeAndResult* state :
         {&rougeResult, &rougeBuffResult, &rougeResult_Boss, &rougeBuffResult_Boss, &rougeTimeResult})
        state->ResetAll();
}

// Works in two steps: it draws all keys from the offer group, then turns each weapon key into a
// buff group and draws one buff from that. Keys that fail on the way add nothing, so the list can
// be shorter than the count, or empty.
std::vector<int> ShopOffers::RandomSelectSkillList(RandomSelectSkillType randomType) {
    const RandomUtil::UseGenerator shopStream(generator);
    int offerGroup = 0;
    int count = 3;
    if (randomType == RandomSelectSkillType::LevelUp) {
        offerGroup = combatBossBuffRandomGroup;
        groupTypeAndResult = &rougeResult_Boss;
        itemTypeAndResult = &rougeBuffResult_Boss;
    } else {
        offerGroup = combatShopBuffRandomGroup;
        groupTypeAndResult = &rougeResult;
        itemTypeAndResult = &rougeBuffResult;
        // The id of the type 6 entry is itself the number of offers: id 4 means four keys. A
        // failed draw keeps 3, and level-ups skip this draw and always use 3.
        if (const int drawn = FirstOf(Draw(randomTimeId, rougeTimeResult), 6); drawn != 0) count = drawn;
    }
    std::vector<int> keys;
    // All keys are drawn before any buff. Mixing the two loops would change the order of draws
    // from the stream, and with it the offers a given seed produces.
    for (int i = 0; i < count; ++i) keys.push_back(RandomNewSkillKey(offerGroup, *groupTypeAndResult));

    std::vector<int> buffs;
    std::vector<int> weaponBuffGroups;
    const std::map<int, int>& weapons = RunWeapons();
    for (int key : keys) {
        if (IsBuffKey(key)) {
            buffs.push_back(key);
            continue;
        }
        // A failed draw (0) offers nothing.
        auto weapon = weapons.find(key / 10);
        // A weapon key is the weapon number times 10 plus a digit, so 12013 looks up weapon 1201.
        if (key == 0 || weapon == weapons.end()) continue;
        const int group = IRogueFight::Current().CheckSkillChangeAoyi(ShopRows::GroupAt(weapon->second, 1, false));
        if (group == 0) continue;
        // The key's last digit is appended to the skill group to name the buff group: group 5001
        // with key 12013 gives 50013.
        weaponBuffGroups.push_back(std::stoi(std::to_string(group) + std::to_string(key % 10)));
    }
    std::string line = "随机到武器Buff入口";
    for (int group : weaponBuffGroups) line += " " + std::to_string(group);
    Engine::Log::Warning(line);

    const auto* groups = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_RandomGroup>() : nullptr;
    for (int group : weaponBuffGroups) {
        // A composed id may have no row in the table; such a group is passed over without drawing.
        if (!groups || !groups->GetDataRow(group)) continue;
        if (const int buff = FirstOf(Draw(group, *itemTypeAndResult), 5); buff != 0) buffs.push_back(buff);
    }
    return buffs;
}

int ShopOffers::RandomNewSkillKey(int randomId, RandomGroupTypeAndResult& state) {
    const RandomUtil::UseGenerator shopStream(generator);
    const std::map<int, int>& weapons = RunWeapons();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const TypeItems result = Draw(randomId, state);
        // Only the first entry of type 4 or 5 counts. Each break below gives up this draw and goes
        // on to the next attempt.
        for (const auto& [type, items] : result) {
            if (type != 4 && type != 5) continue;
            if (items.empty()) break;
            const int key = items.begin()->first;
            // A direct buff key such as 900612 is accepted at once, while a weapon key needs its
            // weapon to be in the run.
            if (IsBuffKey(key) || weapons.contains(key / 10)) return key;
            break;
        }
    }
    return 0;
}

int ShopOffers::RandomNewSkill(int randomId) {
    const RandomUtil::UseGenerator shopStream(generator);
    const std::map<int, int>& weapons = RunWeapons();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const TypeItems result = Draw(randomId, randomTypeAndResult);
        if (result.empty()) continue;
        // Only the first entry of the result is read here, whatever its type; types other than 2
        // and 4 cost an attempt.
        const auto& [type, items] = *result.begin();
        if (items.empty()) continue;
        const int id = items.begin()->first;
        // A weapon entry names a skill group: its gun group is drawn.
        if (type == 2) {
            if (const int gunGroup = ShopRows::GunGroupOf(id); gunGroup != 0) return gunGroup;
            continue;
        }
        if (type == 4) {
            // In this group the id is the weapon key itself, with no level digit to divide away as
            // in RandomNewSkillKey.
            auto weapon = weapons.find(id);
            if (weapon != weapons.end()) return weapon->second;
        }
    }
    return 0;
}

int ShopOffers::GetRandomSkill() {
    // RandomNewSkill puts the shop's stream in use itself.
    const int gunGroup = RandomNewSkill(combatShopRandomGroup);
    return gunGroup != 0 ? ShopRows::GroupAt(gunGroup, 1, false) : 0;
}

int ShopOffers::GetRandomSkillId() {
    const RandomUtil::UseGenerator shopStream(generator);
    const std::vector<int> gunGroups = IRogueFight::Current().EquippedGunGroups();
    if (gunGroups.empty()) return 0;
    return ShopRows::GroupAt(RandomUtil::RandomValue(gunGroups), 1, false);
}

int ShopOffers::GetExtraRandomWeapon(int mergeSkillGroupId) {
    const RandomUtil::UseGenerator shopStream(generator);
    // An unknown skill group gives gun group 0 and level 0.
    const int own = ShopRows::GunGroupOf(mergeSkillGroupId);
    std::vector<int> candidates;
    for (const auto& [key, gunGroup] : RunWeapons())
        if (gunGroup != own) candidates.push_back(gunGroup);
    if (candidates.empty()) return 0;
    const int picked = RandomUtil::RandomValue(candidates);
    const int level = ShopRows::LevelOf(mergeSkillGroupId);
    const auto* fight = FightGameController::Instance;
    // A gun group in aoyiGunGroupList yields its mutation row instead of the ordinary one. If that
    // row does not exist at the level, the result is 0.
    const bool turned = fight && std::find(fight->aoyiGunGroupList.begin(), fight->aoyiGunGroupList.end(), picked) !=
                                     fight->aoyiGunGroupList.end();
    return ShopRows::GroupAt(picked, level, turned);
}

// Takes the index of a tree result in the state last used by RandomSelectSkillList. Before the
// first offer, or with an index out of range, nothing changes and the state is not reset.
void ShopOffers::RevertRandomData(int selectIdx) {
    if (!groupTypeAndResult) return;
    RandomGroupTypeAndResult& state = *groupTypeAndResult;
    if (selectIdx < 0 || selectIdx >= static_cast<int>(state.treeResults.size())) return;
    RandomGroupTreeResult& tree = *state.treeResults[static_cast<size_t>(selectIdx)];
    if (!tree.itemResults.empty()) {
        const int selected = tree.SelectIndex(0);
        Engine::Log::Warning(selected == -1 ? "Selected : Null" : "Selected : " + std::to_string(selected));
        // The first value is kept even when it is -1; the second only when it is neither -1 nor
        // 9006.
        lastItems.push_back(selected);
        const int again = tree.SelectIndex(0);
        if (again != -1 && again != 9006) lastItems.push_back(again);
    }
    // The resets come last because `tree` refers into the results being dropped.
    state.ResetTreeResults();
    state.ResetExcludeItemsInput();
}

} // namespace Kestrune
