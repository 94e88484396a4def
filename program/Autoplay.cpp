/*
 * Plays the game unattended, one step per Update. Entering a procedure resets the timers; in a
 * battle the hero, the battle forms and the shop are driven until a pass has ended, and then the
 * menu is requested. In the menu, pop-ups are closed first and the next pass is started after a
 * short wait. asked_ records that a change of procedure has been requested, and Update then does
 * nothing until the current procedure differs.
 */
#include "program/Autoplay.h"

#include <vector>

#include "app/Game.h"
#include "app/procedures/ProFight.h"
#include "app/procedures/ProMenu.h"
#include "data/modules/DataModuleManager.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/PlayerItemData.h"
#include "data/save/records/MetaRecords.h"
#include "data/save/records/PassAfkData.h"
#include "data/tables/DataTables.h"
#include "meta/controllers/clock/ClientTime.h"
#include "meta/controllers/clock/EnergyExchangeCtrl.h"
#include "meta/controllers/idle/IdleRewardCtrl.h"
#include "meta/controllers/unlocks/ModuleMgr.h"
#include "meta/screens/home/MainMenuForm.h"
#include "meta/screens/rewards/RewardShowForm.h"
#include "app/ui/UIQueueCtrl.h"
#include "platform/framework/ui/UIComponent.h"
#include "platform/framework/ui/UIForm.h"
#include "app/ui/UIExtension.h"
#include "battle/flow/FlowSetup.h"
#include "platform/engine/Time.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/procedure/ProcedureComponent.h"

namespace Program {

using Kestrune::DriveScriptedHero;
using Kestrune::FightPassesEnded;

bool Autoplay::PayForRun(int energyCost) {
    using namespace Kestrune;
    ClientTime& clock = *ClientTime::Instance();
    // Evaluation order matters: pay first, exchange gems only if that fails, then try to pay once
    // more. At most one exchange is made per call.
    return clock.PayRunEnergy(energyCost) ||
           (EnergyExchangeCtrl::Instance().ExchangeByGem() && clock.PayRunEnergy(energyCost));
}

bool Autoplay::HasRunEnergy(int energyCost) {
    using namespace Kestrune;
    auto* bag = Game::DataModule ? Game::DataModule->GetDataModule<InventoryDataModule>() : nullptr;
    return bag && bag->GetCanConsume(ItemIds::Energy, energyCost);
}

void Autoplay::UnlockAnnouncedFeatures() {
    using namespace Kestrune;
    // As the home screen does once each announcement has been shown.
    ModuleMgr& modules = ModuleMgr::Instance();
    if (!modules.ReadyUnLockModule()) return;
    // Copied, so the loop does not depend on UnLocking staying unchanged while modules are
    // unlocked.
    const std::vector<int> announced = Game::SaveData->GetData<ModuleUnLockData>()->UnLocking;
    for (int id : announced) modules.DoUnLockModule(id, true);
}

void Autoplay::ClaimIdleReward() {
    using namespace Kestrune;
    const auto& idle = *Game::SaveData->GetData<PassIdleRwdData>();
    if (idle.CheckIsUnLock() && idle.IsMoreThanTimeSpan()) IdleRewardCtrl::Claim();
}

bool Autoplay::CloseQueuedPopup(bool anyForm) {
    using namespace Kestrune;
    const UIQueueCtrl& queue = UIQueueCtrl::Instance();
    Framework::UIComponent* ui = UIExtension::Manager();
    Framework::UIForm* form = ui && queue.isShowing() ? ui->GetUIForm(queue.openSerialId()) : nullptr;
    auto* logic = form ? form->Logic() : nullptr;
    // With anyForm false, a form of another kind counts as no pop-up and restarts the delay.
    if (!logic || !(anyForm || dynamic_cast<RewardShowForm*>(logic) || dynamic_cast<PlayerLevelUpForm*>(logic))) {
        secondsOnPopup_ = 0.0f;
        return false;
    }
    secondsOnPopup_ += Engine::Time::unscaledDeltaTime();
    // At 0.2 s a frame the third frame closes the form (0.6 >= 0.5). That frame still returns
    // true, so the menu waits at least one more.
    if (secondsOnPopup_ >= kSecondsOnPopup) {
        secondsOnPopup_ = 0.0f;
        ui->CloseUIForm(form);
    }
    return true;
}

void Autoplay::Update() {
    using namespace Kestrune;
    if (!Game::Procedure) return;
    auto* current = Game::Procedure->CurrentProcedure();
    // The pointer is only compared, never followed. The frame that notices a new procedure just
    // sets up its state; playing begins with the next one.
    if (current != procedure_) {
        procedure_ = current;
        secondsInProcedure_ = 0.0f;
        asked_ = false;
        passesEndedAtEntry_ = FightPassesEnded();
        secondsAfterPass_ = 0.0f;
        if (dynamic_cast<ProMenu*>(current)) {
            ++menusReached_;
            UnlockAnnouncedFeatures();
            ClaimIdleReward();
        }
        return;
    }
    secondsInProcedure_ += Engine::Time::unscaledDeltaTime();
    if (asked_) return;

    if (auto* fight = dynamic_cast<ProFight*>(current)) {
        DriveScriptedHero(Engine::Time::deltaTime());
        battleForms_.Step(Engine::Time::unscaledDeltaTime());
        CloseQueuedPopup(false);
        shop_.Step(Engine::Time::unscaledDeltaTime());
        // The count is compared with its value at entry, so passes that ended in earlier battles
        // do not end this one.
        if (FightPassesEnded() <= passesEndedAtEntry_) return;
        secondsAfterPass_ += Engine::Time::unscaledDeltaTime();
        if (secondsAfterPass_ < kSecondsAfterPass) return;
        asked_ = true;
        fight->GotoMenuProcedure();
    } else if (auto* menu = dynamic_cast<ProMenu*>(current); menu && !CloseQueuedPopup(true) &&
                                                                 secondsInProcedure_ >= kSecondsInMenu) {
        // The passes in table order, one after another.
        const auto& passes = Game::DataTable->GetDataTable<DataTable_Pass>()->GetAllDataRows();
        if (passes.empty()) return;
        // nextPass_ keeps growing and the remainder wraps it: with 3 passes, 3 picks the first row
        // again.
        const DataTable_Pass& pass = passes[static_cast<size_t>(nextPass_) % passes.size()];
        // A main pass starts from the home screen's start button, which pays its energy; when the energy is
        // short the player buys some with gems first, or waits for it.
        Framework::UIComponent* ui = UIExtension::Manager();
        auto* home = ui ? dynamic_cast<MainMenuForm*>(UIExtension::GetUIForm(*ui, UIFormId::MainMenuForm)) : nullptr;
        if (home && !pass.StageIDs().empty() && pass.PassType() == kMainPass) {
            // Returning before nextPass_ advances keeps the same pass, which is tried again on the
            // next frame. After an exchange the energy is checked anew, as one purchase may not
            // cover the cost.
            if (!HasRunEnergy(pass.EnergyCost()) && !(EnergyExchangeCtrl::Instance().ExchangeByGem() && HasRunEnergy(pass.EnergyCost())))
                return;
            ++nextPass_;
            // StartGame takes no pass id, so the selection must be made first.
            home->SetCurrentSelect(pass.Id());
            home->StartGame();
            asked_ = true;
            ++runsStarted_;
            return;
        }
        // Without the home form no start button takes the payment, so a main pass is paid for
        // here. A failed payment leaves nextPass_ alone for another try.
        if (!pass.StageIDs().empty() && pass.PassType() == kMainPass && !PayForRun(pass.EnergyCost())) return;
        ++nextPass_;
        // A pass without stages is skipped: nextPass_ has moved on and asked_ is still false, so
        // the next frame looks at the following row.
        if (pass.StageIDs().empty()) return;
        asked_ = true;
        ++runsStarted_;
        menu->GotoFightRunProcedure(pass.Id(), pass.StageIDs()[0], false, false);
    }
}

} // namespace Program
