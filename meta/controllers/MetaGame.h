#pragma once

#include <memory>

#include "meta/controllers/MetaContext.h"
#include "meta/controllers/MetaHooks.h"
#include "meta/controllers/MetaRecordRules.h"
#include "meta/controllers/quests/MissionQuestCtrl.h"
#include "meta/controllers/reddot/RedDotManger.h"
#include "meta/controllers/talents/GamePlayTalentMgr.h"
#include "meta/controllers/talents/TaiTanTalentCtrl.h"
#include "meta/controllers/talents/TalentCtrl.h"
#include "meta/controllers/weapons/EquipCtrl.h"
#include "meta/controllers/weapons/WeaponCtrl.h"

namespace Kestrune {

// The badge tree, quest, talent, equipment and weapon controllers of the running game, the rules of the save
// records that need them, and what the other controllers, the bag and the debug console reach of them.
class MetaGame final : public MetaHooks {
public:
    // The services the controllers work with; the badge registry is the game's own.
    struct Services {
        const Framework::DataTableComponent& tables;
        Framework::EventComponent& events;
        SaveDataComponent& saves;
        InventoryDataModule& bag;
        std::function<bool(ModuleName)> featureConditionsMet;
    };

    MetaGame(const Services& services, bool isDebug);
    ~MetaGame() override;

    // The running game's controllers, made from the Game registry by the first start-up step; null before.
    static MetaGame* Current();
    static MetaGame& Create(const Services& services, bool isDebug);
    // Drops the controllers (before the game's services go).
    static void Shutdown();

    RedDotManger& redDots() { return redDots_; }
    MissionQuestCtrl& quests() { return quests_; }
    TaiTanTalentCtrl& titanTalents() { return titan_; }
    WeaponCtrl& weapons() { return weapons_; }
    GamePlayTalentMgr& fightTalents() { return fightTalents_; }
    EquipCtrl& equipment() { return equipment_; }
    TalentCtrl& talentPages() { return talentPages_; }

    // The idle-reward badge: its record's show test, gated by the unlocked feature.
    void InitIdleRewardRedDot();

    void AddQuestProgress(int type, int amount, const std::vector<int>& params) override;
    void ClearDayQuestData() override { quests_.ClearDayQuestData(); }
    void ClearWeekQuestData() override { quests_.ClearWeekQuestData(); }
    bool HasFinishedSevenDayQuest(int day) const override;
    int TiliLimit() const override { return titan_.GetTiliLimit(); }
    void RegisterRedDot(std::string_view node, std::function<bool()> show, std::function<bool()> gate) override;
    void RefreshRedDot(std::string_view node) override;

private:
    RedDotManger redDots_;
    MetaContext context_;
    MissionQuestCtrl quests_;
    TaiTanTalentCtrl titan_;
    WeaponCtrl weapons_;
    GamePlayTalentMgr fightTalents_;
    EquipCtrl equipment_;
    TalentCtrl talentPages_;
    MetaRecordRules recordRules_;
};

} // namespace Kestrune
