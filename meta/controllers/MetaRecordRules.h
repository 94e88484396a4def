#pragma once

#include <functional>

#include "data/items/ItemGrantServices.h"
#include "data/modules/BagServices.h"
#include "data/modules/TablePasses.h"
#include "data/save/records/PassAfkData.h"
#include "data/save/records/PlayerData.h"
#include "meta/controllers/MetaContext.h"

namespace Kestrune {

class MissionQuestCtrl;
class TaiTanTalentCtrl;

// What the away and idle reward records and the player record ask of the running meta-game. Made with the
// controllers, it binds those records to itself and lets them go when it goes.
class MetaRecordRules final : public IRewardClockRules, public IPlayerRecordRules {
public:
    MetaRecordRules(const MetaContext& context, MissionQuestCtrl& quests, const TaiTanTalentCtrl& titan);
    ~MetaRecordRules() override;
    MetaRecordRules(const MetaRecordRules&) = delete;
    MetaRecordRules& operator=(const MetaRecordRules&) = delete;

    int RandomItemCount(int randomGroupId) const override;
    // Outside battle there is no hero to fire at, so nothing is given then.
    void FireRandomGroup(int randomGroupId, float fixedRatio, float randomRatio,
                         RandomGroupTypeAndResult* state) override;
    void ReportItemGain(int itemId, int count) override;
    float GameParamFloat(int paramId) const override;
    bool IsIdleRewardUnlocked() const override;
    void RegisterIdleRewardRedDot(std::function<bool()> show, std::function<bool()> unlock) override;
    void RefreshIdleRewardRedDot() override;
    void ReportIdleRewardClaim() override;

    int PlayerLevelCount() const override;
    int PlayerLevelExp(int level) const override;
    int HeldExperience() const override;
    // The level-up event with the new level's rewards (granted by the level-up form), and that form queued.
    void OnLevelGained(int newLevel, ItemGetSource source) override;
    void ReportStagePlayTime(int stage, int time) override;

private:
    // The item grant outside battle: the titan talents' bonuses, no pass running, no hero.
    class Grants final : public ItemGrantServices {
    public:
        Grants(const TaiTanTalentCtrl& titan, MetaRecordRules& rules) : titan_(titan), rules_(rules) {}
        int ItemGetMore(int itemTypeId) const override;
        int GetMaxGoldOver() const override;
        TypeItems FireRandomGroup(int groupId, const BaseRoleEntity* role, const Engine::Vector3& pos,
                                  float fixedRatio, float randomRatio, const RandomGroupItemArgs* args,
                                  RandomGroupTypeAndResult* state) override;

    private:
        const TaiTanTalentCtrl& titan_;
        MetaRecordRules& rules_;
    };

    const MetaContext& context_;
    MissionQuestCtrl& quests_;
    Grants grants_;
    BagServices texts_;
    TablePasses passes_;
};

} // namespace Kestrune
