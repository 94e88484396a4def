/*
 * Counts calls until an offer type or a levelled skill falls due, and keeps the three shop
 * positions in step with the offer list. InitPassGuaranteed loads the level thresholds and sizes
 * the type counters, so it comes before the guarantee calls; InitStageGuaranteed then replaces
 * only the type needs. Each guarantee call advances its counters, so asking counts as one offer
 * and is no mere query.
 */
#include "battle/progression/SkillRougeController.h"

#include <algorithm>

#include "battle/entities/data/Rows.h"
#include "common/random/RandomUtil.h"
#include "data/tables/DataTable_GameParam.h"
#include "data/tables/DataTable_Skill.h"
#include "data/tables/DataTable_Stage.h"
#include "meta/controllers/MetaGame.h"
#include "platform/engine/Log.h"

namespace Kestrune {

namespace {

constexpr int kFreeOfferTalent = 3;
constexpr int kSecondOfferTypeTalent = 12;
constexpr int kThirdOfferTypeTalent = 14;
constexpr int kOfferPositions = 3;

std::vector<int> GameParamInts(int id) {
    std::vector<int> values;
    if (const auto* row = BattleRow<DataTable_GameParam>(id)) {
        for (float value : row->FloatParam()) values.push_back(static_cast<int>(value));
    }
    return values;
}

float GameTalentEffect(int talentId, PlayEffect effect) {
    MetaGame* meta = MetaGame::Current();
    return meta != nullptr ? meta->fightTalents().GetPlayTalentEffect(talentId, effect) : 0.0f;
}

} // namespace

SkillRougeController::SkillRougeController() : SkillRougeController(&GameTalentEffect) {}

SkillRougeController::SkillRougeController(TalentEffect talents) : talents_(std::move(talents)) {}

void SkillRougeController::InitPassGuaranteed() {
    const std::vector<int> first = GameParamInts(1013);
    isFirstWeapon = !first.empty() && first[0] == 1;
    skillLvGuaranteedDic.clear();
    passiveSkillLvGuaranteedDic.clear();
    skillLvGuaranteedList = GameParamInts(1014);
    passiveSkillLvGuaranteedList = GameParamInts(1015);
    skillTypeGuaranteedTimes.assign(kOfferPositions, 0);
}

// Leaves skillTypeGuaranteedTimes alone, so counts from one stage carry into the next. A missing
// row empties the needs and no type falls due.
void SkillRougeController::InitStageGuaranteed(int stageId) {
    const auto* stage = BattleRow<DataTable_Stage>(stageId);
    skillTypeGuaranteedNeed = stage != nullptr ? stage->SkillShopGuaranteed() : std::vector<int>{};
}

int SkillRougeController::typeGuaranteed() {
    int due = 0;
    for (size_t i = 0; i < skillTypeGuaranteedTimes.size(); ++i) {
        ++skillTypeGuaranteedTimes[i];
        // A type with no need listed, or a negative one, never falls due. The test is strict: a
        // need of 2 is passed on the third call.
        const int need = i < skillTypeGuaranteedNeed.size() ? skillTypeGuaranteedNeed[i] : -1;
        if (need >= 0 && skillTypeGuaranteedTimes[i] > need) due = static_cast<int>(i) + 1;
    }
    // When several types are due at once the highest wins; the others keep their counts and stay
    // due for the next call.
    if (due != 0) skillTypeGuaranteedTimes[static_cast<size_t>(due - 1)] = 0;
    return due;
}

std::vector<int> SkillRougeController::LevelGuaranteed(std::map<int, int>& counters,
                                                       const std::vector<int>& thresholds) {
    std::vector<int> due;
    for (auto& [skillId, counter] : counters) {
        ++counter;
        const auto* skill = BattleRow<DataTable_Skill>(skillId);
        if (skill == nullptr || thresholds.empty()) continue;
        // Level 2 reads the first threshold and levels past the end read the last: with three
        // thresholds, level 7 gives index 5, clamped to 2.
        const int index = std::clamp(skill->SkillLevel() - 2, 0, static_cast<int>(thresholds.size()) - 1);
        // The size test stops at three skills per call. A skill shut out keeps its count, so it is
        // still due next time.
        if (thresholds[static_cast<size_t>(index)] < counter && due.size() <= 2) {
            due.push_back(skillId);
            counter = 0;
        }
    }
    return due;
}

std::vector<int> SkillRougeController::GetSkillLvGuaranteed() {
    return LevelGuaranteed(skillLvGuaranteedDic, skillLvGuaranteedList);
}

std::vector<int> SkillRougeController::GetPassiveSkillLvGuaranteed() {
    return LevelGuaranteed(passiveSkillLvGuaranteedDic, passiveSkillLvGuaranteedList);
}

void SkillRougeController::SetShopData() {
    // Ids already on a position are dropped first so they cannot take a second one. With position
    // 1 holding 20 and the list 20, 30, 40, the positions and then the list become 30, 20, 40.
    std::erase_if(skillShopList, [&](int id) {
        return std::any_of(skillShopMap.begin(), skillShopMap.end(), [id](const auto& slot) { return slot.second == id; });
    });
    size_t next = 0;
    for (int pos = 0; pos < kOfferPositions; ++pos) {
        if (skillShopMap.contains(pos)) continue;
        if (next < skillShopList.size()) {
            skillShopMap[pos] = skillShopList[next++];
        } else {
            Engine::Log::ErrorF("下标超出上限{0}", next);
        }
    }
    skillShopList.clear();
    for (int pos = 0; pos < kOfferPositions; ++pos) {
        auto found = skillShopMap.find(pos);
        if (found != skillShopMap.end()) skillShopList.push_back(found->second);
    }
}

// Frees the highest position holding the id for SetShopData to refill; skillShopList is not
// touched.
void SkillRougeController::BuyShopSkill(int skillId) {
    auto last = skillShopMap.end();
    for (auto slot = skillShopMap.begin(); slot != skillShopMap.end(); ++slot) {
        if (slot->second == skillId) last = slot;
    }
    if (last != skillShopMap.end()) skillShopMap.erase(last);
}

void SkillRougeController::RandomFreeIndex(int maxValue) {
    const float chance = talents_(kFreeOfferTalent, PlayEffect::Default);
    // A chance of 0.25 is compared with the roll as 25; a failed roll leaves freeIndex as it was.
    if (static_cast<int>(chance * 100.0f) >= RandomUtil::Random(0, 100)) freeIndex = RandomUtil::Random(0, maxValue);
}

std::vector<int> SkillRougeController::CheckCanRandomType() const {
    std::vector<int> types{1};
    if (talents_(kSecondOfferTypeTalent, PlayEffect::UnLock) == 1.0f) types.push_back(2);
    if (talents_(kThirdOfferTypeTalent, PlayEffect::UnLock) == 1.0f) types.push_back(3);
    return types;
}

} // namespace Kestrune
