#pragma once

#include <vector>

#include "battle/flow/fight/FightTypes.h"
#include "data/random/RandomGroupTypeAndResult.h"
#include "platform/engine/Random.h"

namespace Kestrune {

class DataTable_Pass;

// The shop's draws from the random groups: card offers before stages and on level-ups, the number of offers
// (group 30199), the pass's weapons, with the random states that last for the whole pass.
class ShopOffers {
public:
    static constexpr int randomTimeId = 30199;
    static constexpr int kAttempts = 50;
    static constexpr int kFirstBuffKey = 900600;
    static constexpr int kLastBuffKey = 900699;

    ShopOffers();
    ~ShopOffers();
    ShopOffers(const ShopOffers&) = delete;
    ShopOffers& operator=(const ShopOffers&) = delete;

    // The running game's draws; its offer-count state is the one every history reset empties.
    static ShopOffers& Instance();

    // A fresh pass: its three random groups (weapons, before-stage cards, level-up cards); every state starts
    // again, and the shop's own random stream starts from the run's seed and the pass.
    void StartPass(const DataTable_Pass* pass);
    // Leaving a pass: the offer states start again.
    void CleanRandomSelectSkillHistory();

    // The card ids of one offer: direct buffs first, then one buff per weapon buff group drawn.
    std::vector<int> RandomSelectSkillList(RandomSelectSkillType randomType);
    // An offer key of the group (a direct buff, or weapon group * 10 + level digit); 0 after 50 failed draws.
    int RandomNewSkillKey(int randomId, RandomGroupTypeAndResult& state);
    // A gun group drawn from the group with the weapon state (a weapon entry names a skill group, a weapon key
    // one of the run's weapons); 0 after 50 failed draws.
    int RandomNewSkill(int randomId);
    // The level-1 weapon of a gun group drawn from the pass's weapon group; 0 when none.
    int GetRandomSkill();
    // The level-1 weapon of one of the player's equipped gun groups; 0 when there is none.
    int GetRandomSkillId();
    // A weapon of another of the run's gun groups at the level of `mergeSkillGroupId`; 0 when there is none.
    int GetExtraRandomWeapon(int mergeSkillGroupId);
    void RevertRandomData(int selectIdx);

    RandomGroupTypeAndResult rougeResult, rougeBuffResult, rougeResult_Boss, rougeBuffResult_Boss, rougeTimeResult,
        randomTypeAndResult, mergeResult;
    RandomGroupTypeAndResult* groupTypeAndResult = nullptr;
    RandomGroupTypeAndResult* itemTypeAndResult = nullptr;
    std::vector<int> lastItems;

    int combatShopRandomGroup = 0;
    int combatShopBuffRandomGroup = 0;
    int combatBossBuffRandomGroup = 0;
    // The shop's draws come from a stream of their own, so that the battle's draws do not move them.
    Engine::Random generator;

private:
    static bool IsBuffKey(int key) { return key >= kFirstBuffKey && key <= kLastBuffKey; }
};

} // namespace Kestrune
