#pragma once

#include <functional>
#include <map>
#include <vector>

#include "app/pools/ISingleton.h"
#include "meta/controllers/talents/GamePlayTalentMgr.h"

namespace Kestrune {

// The guarantee counters of the skill shop: skill levels due after a number of offers per pass, offer types
// due after a number of offers per stage, the three offer positions and a free offer.
class SkillRougeController : public ISingleton<SkillRougeController> {
public:
    // The in-fight talent effect value (0 when the talent is unknown).
    using TalentEffect = std::function<float(int talentId, PlayEffect effect)>;

    SkillRougeController();
    explicit SkillRougeController(TalentEffect talents);

    // Pass start: level thresholds from GameParam 1014 (active) and 1015 (passive), first weapon from 1013.
    void InitPassGuaranteed();
    // Stage start: the type needs from the Stage row's SkillShopGuaranteed.
    void InitStageGuaranteed(int stageId);
    void SetTypeNeeds(std::vector<int> needs) { skillTypeGuaranteedNeed = std::move(needs); }

    // The offer type due now (1..3), 0 for none; the winner's counter restarts.
    int typeGuaranteed();
    // Skills whose level guarantee is due now, at most three.
    std::vector<int> GetSkillLvGuaranteed();
    std::vector<int> GetPassiveSkillLvGuaranteed();

    // Fills positions 0..2 from the offer list and rebuilds the list in position order.
    void SetShopData();
    void BuyShopSkill(int skillId);
    void RandomFreeIndex(int maxValue);
    // Offer types the in-fight talents allow: 1, then 2 (talent 12), then 3 (talent 14).
    std::vector<int> CheckCanRandomType() const;

    std::vector<int> skillShopList;
    std::map<int, int> skillShopMap;
    std::vector<int> hasBuyList;
    std::vector<int> skillTypeGuaranteedNeed;
    std::vector<int> skillTypeGuaranteedTimes;
    std::vector<int> skillLvGuaranteedList;
    std::vector<int> passiveSkillLvGuaranteedList;
    std::map<int, int> skillLvGuaranteedDic;
    std::map<int, int> passiveSkillLvGuaranteedDic;
    bool isFirstWeapon = false;

    int ReRougeTime() const { return reRougeTime; }
    void ReRougeTime(int value) { reRougeTime = value; }
    int FreeIndex() const { return freeIndex; }
    void FreeIndex(int value) { freeIndex = value; }
    bool IsFreeze() const { return isFreeze; }
    void IsFreeze(bool value) { isFreeze = value; }
    int RandomTypeId() const { return randomTypeId; }
    void RandomTypeId(int value) { randomTypeId = value; }

private:
    static std::vector<int> LevelGuaranteed(std::map<int, int>& counters, const std::vector<int>& thresholds);

    TalentEffect talents_;
    int reRougeTime = 0;
    int freeIndex = -1;
    bool isFreeze = false;
    int randomTypeId = 0;
};

} // namespace Kestrune
