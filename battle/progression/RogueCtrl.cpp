/*
 * Draws the card offers of a run and records which cards were picked. The constructor indexes the
 * SkillBuff table once; InitPreRogue or ReadProcess then sets the run's state and has BuildPools
 * fill four pools from the preset, the equipped weapons and the player's unlocks. GetInGameRogues
 * needs those pools: it works out an offer key from the level or stage, hands over to the draw for
 * that key and counts the offered cards in the player record. AddSelectId feeds a pick back into
 * the levels and lists that steer later draws. Broken table data throws, and so does a draw before
 * the pools exist.
 */
#include "battle/progression/RogueCtrl.h"

#include <algorithm>
#include <stdexcept>

#include "app/Game.h"
#include "app/text/TextParsing.h"
#include "battle/progression/CombatSkillController.h"
#include "battle/progression/RogueFight.h"
#include "battle/progression/shop/ShopRecords.h"
#include "common/random/RandomUtil.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/FightSaveData.h"
#include "data/save/records/PlayerData.h"
#include "data/tables/DataTable_GameParam.h"
#include "data/tables/DataTable_RogueClown.h"
#include "data/tables/DataTable_RoguePlay.h"
#include "data/tables/DataTable_RoguePre.h"
#include "data/tables/DataTable_SkillBuff.h"
#include "data/tables/DataTable_SkillGroup.h"
#include "platform/engine/Log.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune {

namespace {

// The BuffType values that make a card a weapon card. CheckIsWeaponRogue tests for exactly these
// three, and they are kept out of the prop lists.
constexpr int kBuffGunDrop = 3;
constexpr int kBuffMutation = 15;
constexpr int kBuffNamedWeapon = 24;

std::vector<std::string> Split(std::string_view text, char separator) { return TextParsing::SplitCopies(text, separator); }

// Empty parts are skipped, so "7||9" gives 7 and 9; a part that does not start with a number makes
// std::stoi throw.
std::vector<int> Ids(const std::string& text, char separator) {
    std::vector<int> ids;
    for (const std::string& part : Split(text, separator)) {
        if (!part.empty()) ids.push_back(std::stoi(part));
    }
    return ids;
}

// For rows the draws cannot do without: a missing table and a missing row both throw, and the
// message names the table and the id.
template <typename T>
const T& Require(const Framework::DataTableComponent& tables, int id, const char* what) {
    const auto* table = tables.GetDataTable<T>();
    const T* row = table != nullptr ? table->GetDataRow(id) : nullptr;
    if (row == nullptr) throw std::runtime_error(std::string(what) + " row " + std::to_string(id) + " is missing");
    return *row;
}

int PickAndRemove(std::vector<int>& list) {
    const int index = RandomUtil::RandomIndex(list);  // throws on an empty list
    const int picked = list[static_cast<size_t>(index)];
    list.erase(list.begin() + index);
    return picked;
}

// Erases the first match only, and does nothing when the id is absent, so callers need not check
// which lists hold a card.
void Remove(std::vector<int>& list, int id) {
    auto found = std::find(list.begin(), list.end(), id);
    if (found != list.end()) list.erase(found);
}

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

PlayerData* GamePlayer() { return Game::SaveData != nullptr ? Game::SaveData->GetData<PlayerData>() : nullptr; }

std::unique_ptr<RogueCtrl>& Slot() {
    static std::unique_ptr<RogueCtrl> instance;
    return instance;
}
// The tables the current instance was built from. Instance compares this pointer with the game's
// to notice that they were replaced.
const Framework::DataTableComponent*& SlotTables() {
    static const Framework::DataTableComponent* tables = nullptr;
    return tables;
}

} // namespace

RogueCtrl& RogueCtrl::Instance() {
    // The controller holds a reference to its tables, so it is rebuilt when the game switches to
    // another table component. The rebuilt one starts without run state, and InitPreRogue or
    // ReadProcess has to run before it can draw.
    if (!Slot() || SlotTables() != Game::DataTable) {
        if (Game::DataTable == nullptr) throw std::logic_error("the card draws need the game's tables");
        Slot() = std::make_unique<RogueCtrl>(*Game::DataTable, &GamePlayer);
        SlotTables() = Game::DataTable;
    }
    return *Slot();
}

RogueCtrl::RogueCtrl(const Framework::DataTableComponent& tables, std::function<PlayerData*()> player)
    : tables_(tables), player_(std::move(player)) {
    const auto* table = tables_.GetDataTable<DataTable_SkillBuff>();
    if (table != nullptr) {
        for (const DataTable_SkillBuff& row : table->GetAllDataRows()) {
            rowOrder_.push_back(row.Id());
            roguesByTypeID[row.RogueType()].push_back(row.Id());
            // try_emplace keeps the first row of a weapon type, so when several cards share one,
            // table order decides which card stands for it.
            if (row.BuffType() == kBuffGunDrop) gunDropDic.try_emplace(row.WeaponType(), row.Id());
            // The order list grows only when the map accepted the row, which keeps each weapon
            // type in it once and in table order.
            if (row.BuffType() == kBuffMutation && gunGroupAoyiDic.try_emplace(row.WeaponType(), row.Id()).second) {
                gunGroupAoyiOrder.push_back(row.WeaponType());
            }
            if (row.BuffType() == kBuffNamedWeapon) gunPosList.push_back(row.Id());
            // Maps each variant back to its base card, so that AddSelectId can credit the base
            // when a variant is picked.
            for (int variant : row.RelevanceList()) revalanceDic.try_emplace(variant, row.Id());
        }
    }
    const auto* params = tables_.GetDataTable<DataTable_GameParam>();
    const DataTable_GameParam* counts = params != nullptr ? params->GetDataRow(1038) : nullptr;
    if (counts != nullptr) {
        // The text holds pairs such as "1|3,2|2", which becomes {1: 3, 2: 2}. Entries without
        // exactly two numbers are ignored. GetInGameRogues refuses offer keys that are not listed
        // here.
        for (const std::string& pair : Split(counts->Param(), ',')) {
            const std::vector<int> parts = Ids(pair, '|');
            if (parts.size() == 2) typeCountDic[parts[0]] = parts[1];
        }
    }
}

const DataTable_SkillBuff* RogueCtrl::FindRow(int id) const {
    const auto* table = tables_.GetDataTable<DataTable_SkillBuff>();
    return table != nullptr ? table->GetDataRow(id) : nullptr;
}

const DataTable_SkillBuff& RogueCtrl::Row(int id) const { return Require<DataTable_SkillBuff>(tables_, id, "SkillBuff"); }

PlayerData& RogueCtrl::Player() const {
    PlayerData* player = player_();
    if (player == nullptr) throw std::logic_error("the card draws need the player record");
    return *player;
}

bool RogueCtrl::CheckIsWeaponRogue(const DataTable_SkillBuff& row) {
    return row.BuffType() == kBuffGunDrop || row.BuffType() == kBuffMutation || row.BuffType() == kBuffNamedWeapon;
}

bool RogueCtrl::CheckIsUnLock(const DataTable_SkillBuff& row) const { return Player().playTimes >= row.UnlockRule(); }

// Levels are stored under base card ids, so ask with the base id; a card not yet picked is at
// level 0.
int RogueCtrl::Level(int id) const {
    auto found = rogueLevelDic.find(id);
    return found != rogueLevelDic.end() ? found->second : 0;
}

// Everything a previous run left must be cleared before BuildPools, which reads roguePreId and
// ends by making the pools the draws use.
void RogueCtrl::InitPreRogue() {
    rogueLevelDic.clear();
    hasGunList.clear();
    type3RogueList.clear();
    choosePropList.clear();
    type1RoguePlayTime = 0;
    type3RoguePlayId = 0;
    rougeTime = 0;
    roguePreId = 1;
    BuildPools();
}

// Fills pool 1 with weapon drops, mutations and props, pool 3 from the preset's list, and pools 2
// and 4 from the cards of the same RogueType. It reads the equipped weapons and the player's play
// count at this moment, so later changes to either do not show until the next build. It also saves
// the preset id to the player record.
void RogueCtrl::BuildPools() {
    preData_ = &Require<DataTable_RoguePre>(tables_, roguePreId, "RoguePre");
    rogueGamePools.clear();
    // Creates all four entries even if they stay empty, because the draws use at(), which throws
    // on a missing key.
    for (int key = 1; key <= 4; ++key) rogueGamePools[key];
    IRogueFight& fight = IRogueFight::Current();
    const std::vector<int> equipped = fight.EquippedGunGroups();
    const auto* groups = tables_.GetDataTable<DataTable_SkillGroup>();
    for (int skillGroup : fight.HasSkillList()) {
        const DataTable_SkillGroup* group = groups != nullptr ? groups->GetDataRow(skillGroup) : nullptr;
        if (group == nullptr) continue;
        auto drop = gunDropDic.find(group->WeaponType());
        if (drop != gunDropDic.end()) rogueGamePools[1].push_back(drop->second);
    }
    for (int gunGroup : gunGroupAoyiOrder) {
        if (Contains(equipped, gunGroup)) rogueGamePools[1].push_back(gunGroupAoyiDic.at(gunGroup));
    }
    // A card enters only with a non-zero BaseRadioPre, enough games played, and a weapon type that
    // is either equipped or exempt from that check (99, or 0 and below).
    auto admits = [&](const DataTable_SkillBuff& row) {
        const int weapon = row.WeaponType();
        return row.BaseRadioPre() != 0.0f && (weapon == 99 || weapon <= 0 || Contains(equipped, weapon)) &&
               CheckIsUnLock(row);
    };
    // A preset with its own prop list replaces the general type 1 cards entirely; the two are not
    // merged.
    const std::vector<int> props = !preData_->PropList().empty() ? preData_->PropList() : roguesByTypeID[1];
    for (int id : props) {
        const DataTable_SkillBuff& row = Row(id);
        // Weapon cards are skipped here because the loops above add drops and mutations by their
        // own rules.
        if (!CheckIsWeaponRogue(row) && admits(row)) rogueGamePools[1].push_back(id);
    }
    for (int id : preData_->ClownList()) rogueGamePools[3].push_back(id);
    PlayerData& player = Player();
    player.lastRoguePreId = roguePreId;
    player.Save();
    for (int key : {2, 4}) {
        for (int id : roguesByTypeID[key]) {
            if (admits(Row(id))) rogueGamePools[key].push_back(id);
        }
    }
    std::string log = "本次游戏总池子为{";
    for (const auto& [key, pool] : rogueGamePools) {
        log += "type:" + std::to_string(key) + ":[";
        for (int id : pool) log += std::to_string(id) + "_";
        log += "\n";
    }
    Engine::Log::Error(log + "]}\n");
}

int RogueCtrl::CurrentWeaponGroup(int gunGroup) const {
    return IRogueFight::Current().CheckSkillChangeAoyi(
        ISingleton<CombatSkillController>::Instance().GetSkillGroupIdByGunGroupAndLevel(gunGroup, 1));
}

bool RogueCtrl::CheckCanInPool(const DataTable_SkillBuff& row, std::string& log) const {
    IRogueFight& fight = IRogueFight::Current();
    if (row.BuffType() == kBuffNamedWeapon) {
        const int gunGroup = row.Param1().empty() ? 0 : fight.GunGroupOfWeaponItem(row.Param1()[0]).value_or(0);
        const auto& group = Require<DataTable_SkillGroup>(tables_, CurrentWeaponGroup(gunGroup), "SkillGroup");
        if (fight.GetTotalLevelByGunGroup(gunGroup) >= group.MaxLevel()) {
            log += "gunGrop" + std::to_string(gunGroup) + "已满级，不再掉落,排除" + std::to_string(row.Id()) + "\n";
            return false;
        }
        return true;
    }
    // A card bound to a weapon waits until the run holds at least one level of that weapon.
    if (row.WeaponType() >= 1 && fight.GetTotalLevelByGunGroup(row.WeaponType()) <= 0) {
        log += "gunGrop" + std::to_string(row.WeaponType()) + "尚未获得，排除" + std::to_string(row.Id()) + "\n";
        return false;
    }
    // MaxLevel is the number of times a card can be taken: with a maximum of 3, a card at level 2
    // is still offered and one at level 3 is not.
    return Level(row.Id()) < row.MaxLevel();
}

// Builds the kind 1 offer in steps: split the limit list into weapons and props, gather the props
// and drop cards still allowed, sort the drops into weapons and mutations, then pick. Without a
// condition it makes free picks; with one, each token fills one place. The function is const and
// works on local lists, so removing a card here only prevents repeats within this offer.
std::vector<int> RogueCtrl::NormalList(const std::optional<std::string>& condition, const std::string& pooLimit,
                                       std::string& log) const {
    std::vector<int> limitWeapons;
    std::vector<int> limitProps;
    if (!pooLimit.empty()) {
        Engine::Log::Error("pooLimit===" + pooLimit);
        for (int id : Ids(pooLimit, '|')) (CheckIsWeaponRogue(Row(id)) ? limitWeapons : limitProps).push_back(id);
    }
    std::vector<int> props;
    // Once five different props have been picked, only those five come up again, and only while
    // they can still gain levels. Below five, the whole pool is open.
    if (choosePropList.size() >= 5) {
        for (int id : choosePropList) {
            if (CheckCanInPool(Row(id), log)) props.push_back(id);
        }
    } else {
        for (int id : rogueGamePools.at(1)) {
            const DataTable_SkillBuff& row = Row(id);
            if (!CheckIsWeaponRogue(row) && CheckCanInPool(row, log)) props.push_back(id);
        }
    }
    std::vector<int> gunDrops;
    // The same limit of five applies to weapons: after that, only drop cards of gun groups already
    // taken are considered.
    if (hasGunList.size() >= 5) {
        for (int gunGroup : hasGunList) {
            auto drop = gunDropDic.find(gunGroup);
            if (drop == gunDropDic.end()) throw std::runtime_error("gun group " + std::to_string(gunGroup) + " has no drop card");
            gunDrops.push_back(drop->second);
        }
    } else {
        for (int id : rogueGamePools.at(1)) {
            if (Row(id).BuffType() == kBuffGunDrop) gunDrops.push_back(id);
        }
    }
    const auto* unlockTimes = tables_.GetDataTable<DataTable_GameParam>()->GetDataRow(1040);
    std::vector<int> weapons;
    std::vector<int> mutations;
    IRogueFight& fight = IRogueFight::Current();
    for (int id : gunDrops) {
        const DataTable_SkillBuff& row = Row(id);
        const int gunGroup = row.WeaponType();
        // A weapon that has already mutated needs neither more drops nor its mutation card.
        if (Require<DataTable_SkillGroup>(tables_, CurrentWeaponGroup(gunGroup), "SkillGroup").IsMutation()) continue;
        // A drop card below its maximum stays a weapon candidate; one at its maximum gives way to
        // the mutation card of the same gun group.
        if (Level(gunDropDic.at(gunGroup)) < row.MaxLevel()) {
            const int total = fight.GetTotalLevelByGunGroup(gunGroup);
            if (unlockTimes == nullptr || total < 0 || static_cast<size_t>(total) >= unlockTimes->FloatParam().size()) {
                throw std::runtime_error("GameParam 1040 has no entry " + std::to_string(total));
            }
            // The weapon's total level indexes a list of draw counts that must be reached first.
            // If the entry for total 3 is 4, a weapon at total 3 is held back until four kind 1
            // draws are done, so it can first appear in the fifth.
            if (unlockTimes->FloatParam()[static_cast<size_t>(total)] <= static_cast<float>(type1RoguePlayTime)) {
                weapons.push_back(id);
            }
        } else {
            auto mutation = gunGroupAoyiDic.find(gunGroup);
            if (mutation == gunGroupAoyiDic.end()) {
                throw std::runtime_error("gun group " + std::to_string(gunGroup) + " has no mutation card");
            }
            mutations.push_back(mutation->second);
        }
    }
    std::vector<int> combined = weapons;
    combined.insert(combined.end(), props.begin(), props.end());
    std::vector<int> offer;
    if (!condition) {
        // Up to three different cards, fewer if the candidates run out. Mutation cards are not in
        // this list; they come up only through a "1" token.
        for (int pick = 0; pick < 3 && !combined.empty(); ++pick) offer.push_back(PickAndRemove(combined));
    } else {
        // A condition such as "1|2_3" asks for one weapon card, then one prop of quality 3. Tokens
        // are served from left to right, each seeing the lists without the cards already taken.
        for (const std::string& token : Split(*condition, '|')) {
            const std::vector<std::string> parts = Split(token, '_');
            if (parts.size() == 1 && parts[0] == "1") {
                int picked = 0;
                // The order is a priority: a mutation that is ready goes first, then the fixed
                // weapons, then any open weapon, then a prop. With all of them empty the token is
                // skipped and the offer is one card shorter.
                if (!mutations.empty()) {
                    picked = PickAndRemove(mutations);
                } else if (!limitWeapons.empty()) {
                    picked = PickAndRemove(limitWeapons);
                    Remove(weapons, picked);
                    Remove(combined, picked);
                } else if (!weapons.empty()) {
                    picked = PickAndRemove(weapons);
                    Remove(combined, picked);
                } else if (!props.empty()) {
                    picked = PickAndRemove(props);
                    Remove(combined, picked);
                } else {
                    continue;
                }
                offer.push_back(picked);
            } else if (parts[0] == "2") {
                // The fixed props are used up before the open ones. Unlike the weapon token, this
                // one throws when both lists are empty.
                const int picked = !limitProps.empty() || props.empty() ? PickAndRemove(limitProps) : PickAndRemove(props);
                Remove(props, picked);
                Remove(combined, picked);
                const DataTable_SkillBuff& row = Row(picked);
                if (row.RelevanceList().empty()) {
                    offer.push_back(picked);
                    continue;
                }
                if (parts.size() < 2) throw std::runtime_error("a prop token without a quality met card " + token);
                const int quality = std::stoi(parts[1]);
                std::vector<int> variants;
                // A prop with variants is offered as a random variant of the token's quality. If
                // none has that quality, the base card itself is offered.
                for (int variant : row.RelevanceList()) {
                    if (Row(variant).Quality() == quality) variants.push_back(variant);
                }
                offer.push_back(variants.empty() ? picked : RandomUtil::RandomValue(variants));
            }
        }
    }
    // An offer is never returned empty; the fallback card stands in when nothing could be drawn.
    if (offer.empty()) offer.push_back(kFallbackCard);
    return offer;
}

std::vector<int> RogueCtrl::WeaponList() const {
    std::vector<int> offer;
    IRogueFight& fight = IRogueFight::Current();
    for (int id : rogueGamePools.at(1)) {
        const DataTable_SkillBuff& row = Row(id);
        if (row.BuffType() != kBuffNamedWeapon || row.Param1().empty()) continue;
        const int gunGroup = fight.GunGroupOfWeaponItem(row.Param1()[0]).value_or(0);
        const auto& group = Require<DataTable_SkillGroup>(tables_, CurrentWeaponGroup(gunGroup), "SkillGroup");
        auto drop = gunDropDic.find(gunGroup);
        const int level = drop != gunDropDic.end() ? Level(drop->second) : 0;
        if (!group.IsMutation() && level < row.MaxLevel()) offer.push_back(id);
    }
    if (offer.empty()) offer.push_back(kFallbackCard);
    return offer;
}

// Offers two type 3 cards. The first time, both come from pool 3; after a type 3 card was picked,
// the offer follows from the latest picks and from the RogueClown row of the first one.
std::vector<int> RogueCtrl::ClownList(int position) {
    std::vector<int> offer;
    if (position != 0 && type3RoguePlayId != 0) {
        if (type3RogueList.size() == 1) {
            offer.push_back(type3RogueList[0]);
        } else if (type3RogueList.size() >= 2) {
            const int last = type3RogueList.back();
            const int before = type3RogueList[type3RogueList.size() - 2];
            offer.push_back(last);
            // Two different latest picks make up the whole offer: after 12 then 15, it is 15 and
            // 12. After 12 twice, only 12 is kept and the second place is drawn from the list
            // below.
            if (before != last) {
                offer.push_back(before);
                return offer;
            }
        }
        const auto& clown = Require<DataTable_RogueClown>(tables_, type3RoguePlayId, "RogueClown");
        // A copy, so drawing from it leaves the table row intact. Position 1 reads Id2List, and
        // positions from 4 upward share Id5List.
        std::vector<int> list = position == 1   ? clown.Id2List()
                                : position == 2 ? clown.Id3List()
                                : position == 3 ? clown.Id4List()
                                                : clown.Id5List();
        while (offer.size() < 2) offer.push_back(PickAndRemove(list));
        return offer;
    }
    // A reference on purpose: cards drawn here leave the run's pool, so a later first-time draw
    // does not show them again.
    std::vector<int>& pool = rogueGamePools.at(3);
    for (int pick = 0; pick < 2; ++pick) offer.push_back(PickAndRemove(pool));
    return offer;
}

// Draws one card, preferring the limit list. Ids in that list are split on '_', whereas NormalList
// splits its own on '|'. Limited cards at their maximum level are always dropped, but pool
// candidates only when levelledCandidates is set; if no limited card is left, the draw falls back
// to the pool.
std::vector<int> RogueCtrl::PickWithLimit(int pool, const std::string& pooLimit, bool levelledCandidates) const {
    std::vector<int> candidates;
    for (int id : rogueGamePools.at(pool)) {
        if (!levelledCandidates || Level(id) < Row(id).MaxLevel()) candidates.push_back(id);
    }
    if (pooLimit.empty()) return {RandomUtil::RandomValue(candidates)};
    std::vector<int> limited;
    for (int id : Ids(pooLimit, '_')) {
        if (Level(id) < Row(id).MaxLevel()) limited.push_back(id);
    }
    return {RandomUtil::RandomValue(limited.empty() ? candidates : limited)};
}

std::vector<int> RogueCtrl::GetInGameRogues(const RogueData& mRogueData) {
    if (preData_ == nullptr) throw std::logic_error("no pass started its card pools");
    ++rougeTime;
    std::string log = "开始第" + std::to_string(rougeTime) + "次Rogue\n";
    const auto* plays = tables_.GetDataTable<DataTable_RoguePlay>();
    const int playRows = plays != nullptr ? static_cast<int>(plays->GetAllDataRows().size()) : 0;
    if (playRows == 0) throw std::runtime_error("the RoguePlay table is empty");
    // Play counts start at 1 and rows at 0. With five rows, a count of 0 or 1 uses the first row,
    // and a count of 7 stays on the last.
    const auto& play = plays->GetAllDataRows()[static_cast<size_t>(std::clamp(Player().playTimes, 1, playRows) - 1)];
    std::vector<int> offer;
    if (mRogueData.type == RandomSelectSkillType::PickUpHero) {
        offer = WeaponList();
    } else {
        int key = 0;
        int position = 0;
        const std::vector<std::string>* limits = nullptr;
        if (mRogueData.type == RandomSelectSkillType::LevelUp) {
            log += "1.等级第" + std::to_string(mRogueData.index) + "级Rogue\n";
            const auto& keys = preData_->LevelTypeList();
            if (keys.empty()) throw std::runtime_error("the run preset has no level-up offers");
            // A level past the end of the preset's list keeps using its last key.
            key = keys[static_cast<size_t>(std::clamp(mRogueData.index, 0, static_cast<int>(keys.size()) - 1))];
            limits = &play.FixedPoolInByLevel();
            // The unclamped level is kept for the limit lookup, so a level beyond the fixed pools
            // gets an empty limit instead of repeating the last one.
            position = mRogueData.index;
        } else {
            log += "1.关卡第" + std::to_string(mRogueData.index) + "次Rogue\n";
            const auto& keys = preData_->StageTypeList();
            if (keys.empty()) throw std::runtime_error("the run preset has no stage offers");
            // Stages clamp the position itself, so later stages repeat both the last key and its
            // limit.
            position = std::clamp(mRogueData.index, 0, static_cast<int>(keys.size()) - 1);
            key = keys[static_cast<size_t>(position)];
            log += "2.类型为" + std::to_string(key) + "\n";
            limits = &play.FixedPoolIn();
        }
        if (!typeCountDic.contains(key)) throw std::runtime_error("offer key " + std::to_string(key) + " is not listed");
        const std::string pooLimit = limits != nullptr && position >= 0 && static_cast<size_t>(position) < limits->size()
                                         ? (*limits)[static_cast<size_t>(position)]
                                         : std::string();
        switch (key) {
        case 1: {
            const auto& fixed = preData_->FixedInGameList();
            std::optional<std::string> condition;
            // Each kind 1 draw uses the next entry of the fixed list; once the list is used up,
            // the condition stays empty and NormalList picks freely.
            if (static_cast<size_t>(type1RoguePlayTime) < fixed.size()) condition = fixed[static_cast<size_t>(type1RoguePlayTime)];
            offer = NormalList(condition, pooLimit, log);
            // Counted only after the draw succeeded, so a draw that throws does not use up its
            // fixed entry.
            ++type1RoguePlayTime;
            break;
        }
        case 2: {
            offer = PickWithLimit(2, pooLimit, true);
            // The second card is not drawn: it is the partner named by the first card's row.
            offer.push_back(Row(offer[0]).MatchSkillBuffId());
            break;
        }
        case 3: offer = ClownList(position); break;
        case 4: offer = PickWithLimit(4, pooLimit, false); break;
        default: break;
        }
    }
    for (int id : offer) log += std::to_string(id) + "_";
    Engine::Log::Warning(log);
    RecordOffer(offer);
    return offer;
}

// Counts the ids exactly as shown, variants included. It does not save, so the counts reach
// storage with the next Save of the player record.
void RogueCtrl::RecordOffer(const std::vector<int>& ids) {
    PlayerData& player = Player();
    for (int id : ids) ++player.rougeRandomHistory[id];
}

// Applies a pick to the run. The shop record and the player's history keep the id as chosen, while
// levels and lists use the base card: if card 200 lists 205 as a variant, picking 205 counts 205
// in the history but raises the level of 200.
void RogueCtrl::AddSelectId(int chooseRogueId, bool) {
    ShopRecords::Instance().cards.push_back(chooseRogueId);
    PlayerData& player = Player();
    ++player.rougeChooseHistory[chooseRogueId];
    auto base = revalanceDic.find(chooseRogueId);
    const int id = base != revalanceDic.end() ? base->second : chooseRogueId;
    ++rogueLevelDic[id];
    if (const DataTable_SkillBuff* row = FindRow(id)) {
        if (row->RogueType() == 3) {
            // The first type 3 pick fixes the RogueClown row for the rest of the run. Later picks
            // only extend the list, repeats included, because ClownList compares the last two.
            if (type3RoguePlayId == 0) type3RoguePlayId = id;
            type3RogueList.push_back(id);
        } else {
            // Props and gun groups are listed once each, since NormalList compares the list sizes
            // with its limit of five.
            if (row->RogueType() == 1 && row->WeaponType() == 0 && row->BuffType() != kBuffNamedWeapon &&
                !Contains(choosePropList, id)) {
                choosePropList.push_back(id);
            }
            if (row->BuffType() == kBuffGunDrop && !Contains(hasGunList, row->WeaponType())) {
                hasGunList.push_back(row->WeaponType());
            }
        }
    }
    player.Save();
}

// The pools are not stored; ReadProcess builds them again from the saved preset id.
void RogueCtrl::SaveProcess(FightData_Main& mainData) const {
    mainData.rogueLevelDic = rogueLevelDic;
    mainData.rougeTime = rougeTime;
    mainData.roguePreId = roguePreId;
    mainData.type1RogueTime = type1RoguePlayTime;
    mainData.type3RogueId = type3RoguePlayId;
    mainData.type3RogueList = type3RogueList;
    mainData.choosePropList = choosePropList;
}

void RogueCtrl::ReadProcess(FightData_Main& mainData) {
    rogueLevelDic = mainData.rogueLevelDic;
    rougeTime = mainData.rougeTime;
    roguePreId = mainData.roguePreId;
    type1RoguePlayTime = mainData.type1RogueTime;
    type3RoguePlayId = mainData.type3RogueId;
    type3RogueList = mainData.type3RogueList;
    choosePropList = mainData.choosePropList;
    // Must come last: BuildPools looks up the preset by the roguePreId restored above.
    BuildPools();
}

} // namespace Kestrune
