/*
 * Connects the fight controller to the battle UI in both directions. Towards the UI, a static
 * status object answers the forms' queries from the live controller and passes their steps back to
 * it. Towards the fight, callbacks placed in the shared FightForms object open or queue the forms.
 * A card offer uses both: the form reports the pick through the status object, and the offer's
 * close callback hands it to the fight. The wiring must be undone with UnwireBattleFlow, which
 * restores the default status and replaces the callbacks.
 */
#include "battle/presentation/FlowFightStatus.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "app/Game.h"
#include "app/ui/UIExtension.h"
#include "app/ui/UIQueueCtrl.h"
#include "app/utility/LocalizationExtension.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/flow/fight/FightTypes.h"
#include "battle/flow/waves/WaveController.h"
#include "battle/presentation/FightStatus.h"
#include "battle/presentation/forms/DeadForm.h"
#include "battle/presentation/forms/NewStoryForm.h"
#include "battle/presentation/forms/RogueCards.h"
#include "battle/presentation/forms/SelectRogueSkillForm.h"
#include "battle/presentation/forms/StageBanners.h"
#include "battle/presentation/forms/TarotForm.h"
#include "battle/presentation/hud/MainFightForm.h"
#include "battle/progression/RogueCtrl.h"
#include "common/events/WeaponEvents.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/ui/UIComponent.h"

namespace Kestrune {

namespace {

// The first stage's tutorial texts: the boss tip (shown until the first roll) and the weapon tip after it.
constexpr int kTutorialBossTipText = 500148;
constexpr int kTutorialWeaponTipText = 500146;
// Passed to ShowTTWeaponTip as its duration, whereas the boss tip passes 0 and is taken down by a
// later call with shown set to false.
constexpr float kTutorialWeaponTipSeconds = 2.0f;

// Read afresh on each use, because the controller can be absent while the status object stays
// installed. Callers have to test for null.
FightGameController* Fight() { return FightGameController::Instance; }

// Holds no copy of fight data, so a query reflects the controller at the moment of the call.
// Without a controller, queries fall back to neutral values and steps do nothing.
class FlowFightStatus final : public IFightStatus {
public:
    FightState state() const override { return Fight() ? Fight()->state() : FightState::None; }
    int passId() const override { return Fight() ? Fight()->passId() : 0; }
    int stageId() const override { return Fight() ? Fight()->stageId() : 0; }
    int stagePos() const override { return Fight() ? Fight()->GetCurrentStagePos() : 0; }
    int stageCount() const override {
        return Fight() && Fight()->m_CurrentPassData ? static_cast<int>(Fight()->m_CurrentPassData->StageIDs().size()) : 0;
    }
    // Without stage data the answer is 0, the same number as a boss stage, so this value alone
    // does not tell whether a stage is loaded.
    int successType() const override {
        return Fight() && Fight()->m_CurrentStageData ? Fight()->m_CurrentStageData->SuccessType() : 0;
    }
    int stageEndKill() const override { return Fight() ? Fight()->stageEndKill : 0; }
    // Comes from WaveController and not from the fight controller, so it is not forced to 0 when
    // no fight is running. killMonsterNum below is the separate counter of the whole pass.
    int stageKills() const override { return WaveController::Instance().enemyCount_KilledReal; }
    float stageLeftTime() const override { return Fight() ? Fight()->GetStageLeftTime() : 0.0f; }
    int killMonsterNum() const override { return Fight() ? Fight()->killMonsterNum : 0; }
    float currentExp() const override { return Fight() ? Fight()->experience.m_CurrentExp : 0.0f; }
    int expNeeded() const override { return Fight() ? Fight()->experience.m_Exp : 0; }
    int currentLevel() const override { return Fight() ? Fight()->experience.m_CurrentLevel : 0; }
    int coins() const override { return Fight() ? Fight()->m_CurrentCoinCount : 0; }
    // Gives one entry per gun group, in the order of m_CurrentSkillDic. Weapons in groups 3, 3 and
    // 5 give two entries, and the first weapon of group 3 supplies the icon for both. The count
    // field is left at 0 here.
    std::vector<WeaponCountData> weapons() const override {
        std::vector<WeaponCountData> out;
        if (!Fight()) return out;
        std::vector<int> groups;
        for (const auto& [slot, weapon] : Fight()->m_CurrentSkillDic) {
            const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_SkillGroup>() : nullptr;
            const DataTable_SkillGroup* group = table ? table->GetDataRow(weapon.skillGroupId) : nullptr;
            const int gunGroup = group ? group->WeaponType() : 0;
            // A missing table or row gives group 0 and is skipped here, which is also what makes
            // the later uses of group safe from a null pointer.
            if (gunGroup == 0 || std::find(groups.begin(), groups.end(), gunGroup) != groups.end()) continue;
            groups.push_back(gunGroup);
            // The level is the total for the gun group, not that of this one weapon. A mutation
            // gets -1, which tells the strip to show no level.
            out.push_back(WeaponCountData{gunGroup, 0, group->IsMutation() ? -1 : Fight()->GetTotalLevelByGunGroup(gunGroup),
                                          group->SkillGroupIcon()});
        }
        return out;
    }
    std::vector<int> skillBuffIds() const override {
        std::vector<int> ids;
        if (Fight())
            for (const RogueBuffData& buff : Fight()->skillBuffList)
                if (buff.skillBuffData) ids.push_back(buff.skillBuffData->Id());
        return ids;
    }
    // Returns the address of the controller's own list without copying it. The caller does not own
    // it and should fetch it again instead of keeping it.
    const std::vector<int>* chests() const override {
        const auto& list = FightGameController::PickableChestList;
        return list ? &*list : nullptr;
    }
    int freeRelives() const override { return Fight() ? Fight()->currentFreeRelive : 0; }
    int adRevives() const override { return Fight() ? Fight()->currentRevive : 0; }
    // The check keeps the count from going below zero: with one revive left, a second call changes
    // nothing.
    void UseFreeRelive() override {
        if (Fight() && Fight()->currentFreeRelive > 0) --Fight()->currentFreeRelive;
    }
    void UseAdRevive() override {
        if (Fight() && Fight()->currentRevive > 0) --Fight()->currentRevive;
    }
    void CountReborn() override {
        if (Fight()) ++Fight()->mTotalRebornTime;
    }
    void BeatBackHeroAround(float length) override {
        if (Fight()) Fight()->BeatBackHeroAround(length);
    }
    void StartSelectWeapon(const UpgradeWeaponEventArgs& args) override {
        if (Fight()) Fight()->StartSelectWeapon(args);
    }
    // The fight controller starts each stage itself when it announces it.
    void StartStage() override {}
    void StageSuccess() override {
        if (Fight()) Fight()->StageSuccess();
    }
    void PassFailed(int exitType) override {
        if (Fight()) Fight()->PassFailed(exitType);
    }
    // The card itself is applied by the fight when the offer closes with its id.
    void AddSkillRougeBuff(int buffId, int) override { chosenCard = buffId; }
    void AddSelectId(int buffId) override {
        // An exception from the pick counter is logged and goes no further, so the form can finish
        // taking the card even when counting fails.
        try {
            RogueCtrl::Instance().AddSelectId(buffId);
        } catch (const std::exception& error) {
            Engine::Log::ErrorF("the card taken was not counted: {0}", error.what());
        }
    }
    // Uses find on the map, so asking about an unknown card adds no entry. A card that is missing
    // gives -1, which differs from a stored level of 0.
    int rogueLevel(int buffId) const override {
        if (!Game::DataTable) return -1;
        const std::map<int, int>& levels = RogueCtrl::Instance().rogueLevelDic;
        auto found = levels.find(buffId);
        return found != levels.end() ? found->second : -1;
    }

    // The card picked in the current offer, or 0 for none. AddSkillRougeBuff writes it and the
    // close callback in ShowOffer reads and clears it.
    int chosenCard = 0;
};

// Has static lifetime, so the pointer handed to IFightStatus::Install stays valid for as long as
// it is installed.
FlowFightStatus g_status;

// std::any keeps the exact type it is given, so a form can read its data only by asking for that
// same type, for example BannerClosed or DeadFormArgs. Without a UI component the request is
// dropped, along with any callbacks inside it.
void OpenForm(UIFormId id, std::any data) {
    if (Game::UI) UIExtension::OpenUIForm(*Game::UI, id, std::move(data));
}

// Queues the form for an offer and arranges for chosen to run when it closes. The argument is the
// picked card id, or 0 if the form closed without a pick.
void ShowOffer(RandomSelectSkillType type, const std::vector<int>& offered, std::function<void(int)> chosen) {
    g_status.chosenCard = 0;
    auto closed = [chosen = std::move(chosen)] {
        // The pick is copied and cleared before chosen runs, because chosen may lead to another
        // offer, which must not find the old card or have its own pick wiped afterwards.
        const int card = g_status.chosenCard;
        g_status.chosenCard = 0;
        if (chosen) chosen(card);
    };
    // Offers before a stage go to the tarot form, and the other types to the rogue card form. Both
    // get the same close callback.
    if (type == RandomSelectSkillType::BeforeStage) {
        UIQueueCtrl::Instance().AddUIEnQueue(static_cast<int>(UIFormId::TarotForm), TarotFormArgs{offered, closed});
        return;
    }
    SelectRougeSkillData offer;
    offer.buffList = offered;
    // The first card decides the type for the whole offer, so the list is expected to hold cards
    // of one type. An empty list or an unknown id falls back to type 1.
    const DataTable_SkillBuff* first = offered.empty() ? nullptr : RogueCards::Row(offered.front());
    offer.type = first ? first->RogueType() : 1;
    offer.selectRougeEnum = static_cast<int>(type);
    offer.closeAction = closed;
    UIQueueCtrl::Instance().AddUIEnQueue(static_cast<int>(UIFormId::SelectRogueSkill_New), offer);
}

} // namespace

// Sets up the status object and the result form alone. This part is usable without
// WireBattleFlowForms, which adds the callbacks that affect the timing of a pass.
void WireBattleFlow() {
    IFightStatus::Install(&g_status);
    FightForms& forms = FightForms::installed();
    forms.queueResult = [](const MissionData& result) {
        UIQueueCtrl::Instance().AddUIEnQueue(static_cast<int>(UIFormId::MissionComplete), result);
    };
}

void WireBattleFlowForms() {
    FightForms& forms = FightForms::installed();
    forms.openClearTip = [](std::function<void()> closed) { OpenForm(UIFormId::TitleTips_Clear, BannerClosed{std::move(closed)}); };
    forms.playBossTip = [](std::function<void()> closed) {
        // While the flag is set, a further request opens no second banner and its callback is not
        // kept. This code sets the flag but does not clear it.
        if (TitleTips_Boss_UI::openState) return;
        TitleTips_Boss_UI::openState = true;
        OpenForm(UIFormId::TitleTips_Boss_UI, BannerClosed{std::move(closed)});
    };
    forms.tutorialBossTip = [](bool shown) {
        MainFightForm* hud = MainFightForm::Open();
        if (!hud) return;
        hud->ShowTTBossTip(shown, shown ? LocalizationExtension::GetInfoById(kTutorialBossTipText) : std::string(), 0.0f);
        hud->ShowTTBossHand(shown);
        // Hiding the tip also lifts the tutorial's pause, so the call with shown set to false is
        // needed even when the text is already gone.
        if (!shown) hud->UnpauseTTBoss();
    };
    forms.tutorialWeaponTip = [] {
        if (MainFightForm* hud = MainFightForm::Open())
            hud->ShowTTWeaponTip(true, LocalizationExtension::GetInfoById(kTutorialWeaponTipText), kTutorialWeaponTipSeconds);
    };
    forms.showOffer = ShowOffer;
    // Returns true when an open story form took over both callbacks. False means neither was kept,
    // so the caller has to carry on by itself.
    forms.holdForStory = [](std::function<void()> tutorial, std::function<void()> closed) {
        NewStoryForm* story = NewStoryForm::Open();
        if (!story) return false;
        story->SetArgs(NewStoryArgs{std::move(tutorial), std::move(closed)});
        return true;
    };
    forms.openDeadForm = [](std::function<void()> revive, std::function<void()> leave) {
        OpenForm(UIFormId::DeadForm, DeadFormArgs{std::move(revive), std::move(leave)});
    };
}

// Replacing the whole FightForms object removes the callbacks of both wiring functions at once,
// together with whatever they captured.
void UnwireBattleFlow() {
    IFightStatus::Install(nullptr);
    FightForms::installed() = FightForms();
}

} // namespace Kestrune
