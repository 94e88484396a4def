#include "battle/progression/ProgressionSetup.h"

#include <exception>

#include "battle/flow/fight/FightGameController.h"
#include "battle/flow/fight/FightTypes.h"
#include "battle/progression/CombatSkillController.h"
#include "battle/progression/RogueCtrl.h"
#include "battle/progression/RogueFight.h"
#include "battle/progression/SkillRougeController.h"
#include "platform/engine/Log.h"

namespace Kestrune {

namespace {

// The running fight controller's weapons.
class FightWeapons final : public IRogueFight {
public:
    std::vector<int> HasSkillList() const override { return fight() ? fight()->hasSkillList : std::vector<int>{}; }
    int CheckSkillChangeAoyi(int skillGroupId) const override {
        return fight() ? fight()->CheckSkillChangeAoyi(skillGroupId) : skillGroupId;
    }
    int GetTotalLevelByGunGroup(int gunGroup) const override {
        return fight() ? fight()->GetTotalLevelByGunGroup(gunGroup) : 0;
    }
    std::optional<int> GunGroupOfWeaponItem(int itemId) const override {
        if (!fight()) return std::nullopt;
        auto found = fight()->randomGroupSkillDic.find(itemId);
        if (found == fight()->randomGroupSkillDic.end()) return std::nullopt;
        return found->second;
    }
    std::vector<int> EquippedGunGroups() const override {
        return FightGameController::equippedGunGroups ? FightGameController::equippedGunGroups() : std::vector<int>{};
    }
    std::vector<int> RunGunGroups() const override {
        std::vector<int> groups;
        if (fight()) {
            for (const auto& [item, gunGroup] : fight()->randomGroupSkillDic) groups.push_back(gunGroup);
        }
        return groups;
    }
    std::map<int, SkillShopData> EquippedSlots() const override {
        return fight() ? fight()->m_CurrentSkillDic : std::map<int, SkillShopData>{};
    }
    void AddAoyiGunGroup(int gunGroup) override {
        if (fight()) fight()->AddAoyiGunGroup(gunGroup);
    }

private:
    static FightGameController* fight() { return FightGameController::Instance; }
};

// A fresh pass has chosen the run's weapons: the card pools and the shop counters start again.
void StartRunCards() {
    try {
        RogueCtrl::Instance().InitPreRogue();
    } catch (const std::exception& error) {
        Engine::Log::ErrorF("the card pools could not be built: {0}", error.what());
    }
    CombatSkillController& combat = ISingleton<CombatSkillController>::Instance();
    combat.rougeBuffCount = 0;
    combat.InitUnLockReadyAreaList();
    ISingleton<SkillRougeController>::Instance().InitPassGuaranteed();
}

FightWeapons g_weapons;

std::vector<int> DrawOffer(RandomSelectSkillType type, int index) {
    try {
        return RogueCtrl::Instance().GetInGameRogues({type, index});
    } catch (const std::exception& error) {
        // A failed draw offers nothing; play goes on.
        Engine::Log::ErrorF("no card offer: {0}", error.what());
        return {};
    }
}

} // namespace

void InstallBattleProgression() {
    IRogueFight::Install(&g_weapons);
    FightGameController::runWeaponsChosen = StartRunCards;
    FightForms::installed().drawOffer = DrawOffer;
}

void UninstallBattleProgression() {
    FightGameController::runWeaponsChosen = nullptr;
    FightForms::installed().drawOffer = nullptr;
    IRogueFight::Install(nullptr);
}

} // namespace Kestrune
