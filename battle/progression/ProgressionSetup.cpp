#include "battle/progression/ProgressionSetup.h"

#include <exception>
#include <functional>

#include "app/Game.h"
#include "app/ui/UIExtension.h"
#include "battle/entities/pickups/PickableEntity.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/flow/fight/FightTypes.h"
#include "battle/progression/BossWeaponDrops.h"
#include "battle/progression/CombatSkillController.h"
#include "battle/progression/RogueCtrl.h"
#include "battle/progression/RogueFight.h"
#include "battle/progression/SkillRougeController.h"
#include "battle/progression/chest/CombatChest.h"
#include "battle/progression/preview/SkillShowController.h"
#include "battle/progression/shop/CombatShop.h"
#include "battle/progression/shop/CombatShopFormNew.h"
#include "battle/progression/shop/ShopOffers.h"
#include "battle/progression/shop/WeaponRoleShowCtrl.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/FightSaveData.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"

namespace Kestrune {

namespace {

// A chest picked up in a stage waits for the shop that follows it: the next stage's set-up clears the fight's
// own flag before that shop opens.
bool g_chestPicked = false;

// The run's skill previews.
SkillShowController g_previews;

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
    void AddSkill(int skillGroupId, int pos, bool isUpDateSkill, bool isFirst) override {
        CombatShop::Instance().AddSkill(skillGroupId, pos, isUpDateSkill, isFirst);
    }
    void RemoveSkill(int gunGroup, int number) override { CombatShop::Instance().RemoveSkill(gunGroup, number); }
    void ReplacePosSkill(int pos, int skillGroupId) override { CombatShop::Instance().ReplacePosSkill(pos, skillGroupId); }
    // A dropped weapon falls near the hero as a pickup, which adds the weapon when picked.
    void DropWeapon(int skillGroupId, float distance) override {
        if (fight()) fight()->DropWeapon(skillGroupId, distance);
    }
    void RefreshAoyiChanged() override {
        if (fight()) fight()->RefreshAoyiChanged();
    }
    void ShowMergeAni(int skillId, int mergeResultId) override {
        if (CombatShop::Instance().showMergeAni) CombatShop::Instance().showMergeAni(skillId, mergeResultId);
    }

private:
    static FightGameController* fight() { return FightGameController::Instance; }
};

// The snapshot of a resumed pass that holds equipped weapons, or null.
const FightData_Main* ResumedShop(const FightGameController* fight) {
    if (!fight || !fight->isEnterBySave || !Game::SaveData) return nullptr;
    const auto* snapshot = dynamic_cast<const FightData_Main*>(Game::SaveData->GetData<FightSaveData>()->savedData.get());
    return snapshot && !snapshot->currentUpWeaponDic.empty() ? snapshot : nullptr;
}

// The shop's 3D weapon display of the battle scene, anchored on the pass's hero (a display left from another
// hero is made again).
void PlaceWeaponDisplay(FightGameController* fight) {
    RoleEntity* hero = fight ? fight->Hero() : nullptr;
    WeaponRoleShowCtrl* display = WeaponRoleShowCtrl::Instance();
    if (display && display->isInit && !display->showPos) {
        Engine::GameObject::Destroy(display->gameObject());
        display = nullptr;
    }
    if (!display) display = WeaponRoleShowCtrl::Ensure();
    if (display && hero) display->InitRoleRoot(hero->gameObject());
}

// A fresh pass has chosen the run's weapons: the card pools and the shop counters start again (a resumed pass
// takes the shop's state from its snapshot).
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
    FightGameController* fight = FightGameController::Instance;
    ShopOffers::Instance().StartPass(fight ? fight->m_CurrentPassData : nullptr);
    g_chestPicked = false;
    g_previews.Init();
    g_previews.CreateScenes();
    CombatShop& shop = CombatShop::Instance();
    if (const FightData_Main* snapshot = ResumedShop(fight)) {
        shop.ReadProcess(*snapshot);
    } else {
        shop.StartPass();
        shop.InitData(false);
        shop.Open();
    }
    PlaceWeaponDisplay(fight);
    // The form stays open for the pass (it closes with the fight scene).
    if (Game::UI && !UIExtension::HasUIForm(*Game::UI, static_cast<int>(UIFormId::CombatShopFormNew)))
        UIExtension::OpenUIForm(*Game::UI, UIFormId::CombatShopFormNew);
}

// A picked chest opens its form before the shop; closing the form shows the shop's panel.
bool OpenPickedChest() {
    if (!g_chestPicked || !FightGameController::Instance || !Game::UI) return false;
    g_chestPicked = false;
    UIExtension::OpenUIForm(*Game::UI, UIFormId::CombatChest);
    return true;
}

// Between stages: the panel shows while someone plays the shop; going on hides it and starts the stage.
void OpenShop(std::function<void()> closed) {
    CombatShop& shop = CombatShop::Instance();
    if (!CombatShop::attended) {
        if (closed) closed();
        return;
    }
    shop.nextStage = [closed = std::move(closed)] {
        CombatShop::Instance().HideAni();
        if (closed) closed();
    };
    shop.OnRefreshView();
    if (!OpenPickedChest()) shop.ShowAni();
}

// A card offer the shop drew goes to the card pick form; the pick is applied to the run.
void ShowShopCards(RandomSelectSkillType, const std::vector<int>& cards) {
    FightForms& forms = FightForms::installed();
    if (!forms.showOffer) return;
    // The camera takes the rogue-buff framing while the cards show, then the shop's framing again.
    CombatShop::Instance().SetRougeCamera();
    forms.showOffer(RandomSelectSkillType::PickUpHero, cards, [](int chosen) {
        if (chosen > 0 && FightGameController::Instance) FightGameController::Instance->AddSkillRougeBuff(chosen, -1);
        CombatShop& shop = CombatShop::Instance();
        if (shop.isShow) shop.ShowFraming();
        else shop.ResetCamera();
    });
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
    RegisterCombatShopForm();
    RegisterCombatChest();
    IRogueFight::Install(&g_weapons);
    InstallSkillShowCameras();
    FightGameController::runWeaponsChosen = StartRunCards;
    FightGameController::dropWeaponCount = [](int count) {
        if (FightGameController::Instance)
            DropWeaponCountBySkillBuff(*FightGameController::Instance, RogueCtrl::Instance(), count);
    };
    FightGameController::dropWeaponByCard = [](int skillGroupId) {
        if (FightGameController::Instance)
            DropWeaponBySkillBuff(*FightGameController::Instance, RogueCtrl::Instance(), skillGroupId);
    };
    FightGameController::saveShopSnapshot = [](FightData_Main& snapshot) {
        CombatShop::Instance().SaveProcess(snapshot);
    };
    FightForms::installed().drawOffer = DrawOffer;
    FightForms::installed().openShop = OpenShop;
    PickableEntity::hooks.showChestRouge = [] {
        FightGameController* fight = FightGameController::Instance;
        if (!fight) return;
        fight->isShowChestRouge = true;
        g_chestPicked = true;
    };
    CombatShop::Instance().showCardOffer = ShowShopCards;
}

void UninstallBattleProgression() {
    FightGameController::runWeaponsChosen = nullptr;
    FightGameController::dropWeaponCount = nullptr;
    FightGameController::dropWeaponByCard = nullptr;
    FightGameController::saveShopSnapshot = nullptr;
    FightForms::installed().drawOffer = nullptr;
    FightForms::installed().openShop = nullptr;
    PickableEntity::hooks.showChestRouge = nullptr;
    CombatShop::Instance().showCardOffer = nullptr;
    IRogueFight::Install(nullptr);
    UninstallSkillShowCameras();
    g_previews.Shutdown();
}

} // namespace Kestrune
