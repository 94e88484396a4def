/*
 * Pauses the battle when the hero has died, offers one kind of revive or leaves the pass, and
 * resumes the battle on closing. The handlers behind the buttons check the revive counters, while
 * Relive does the actual restoring and neither checks nor spends the free or advertisement
 * revives. Those counters live in IFightStatus::Current(), so they outlast the form. The
 * advertisement path is asynchronous: its answer looks the open form up again before it goes on.
 */
#include "battle/presentation/forms/DeadForm.h"

#include <fmt/format.h>

#include "app/Game.h"
#include "app/ads/AdsManager.h"
#include "app/sound/SoundManager.h"
#include "app/ui/UIExtension.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/presentation/FightStatus.h"
#include "battle/presentation/FormNodes.h"
#include "battle/skills/buffs/RoleStates.h"
#include "common/events/ToastEventArgs.h"
#include "data/tables/DataTables.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/base/BaseComponent.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/debugger/DebuggerComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/ui/UIComponent.h"

namespace Kestrune {

namespace {

constexpr int kNoReviveToast = 4031;

RoleEntity* Hero() { return dynamic_cast<RoleEntity*>(BattleHero::Get()); }

} // namespace

std::string DeadForm::RebornRecord(int stageId, bool bossFight) { return fmt::format("{0}_{1}", stageId, bossFight ? 1 : 2); }

// The total comes from the table row kReviveAdvertisement; a missing table or row gives 0.
int DeadForm::AdvertisementReviveCount() {
    const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_Advertisement>() : nullptr;
    const DataTable_Advertisement* row = table ? table->GetDataRow(kReviveAdvertisement) : nullptr;
    return row ? row->FreeCount() : 0;
}

void DeadForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // The pointer form of any_cast gives null for an empty or different argument instead of
    // throwing. Both callbacks are then empty, and Relive and BackToMenu fall back on the fight
    // itself.
    const auto* args = std::any_cast<DeadFormArgs>(&userData);
    args_ = args ? *args : DeadFormArgs{};
    if (Game::Base) Game::Base->PauseGame();
    IFightStatus& fight = IFightStatus::Current();
    Engine::GameObject* root = gameObject();
    // Left over total: with 1 advertisement revive left and a FreeCount of 2 the label reads
    // "1/2".
    FormNodes::SetText(FormNodes::NodeComponent<Engine::UI::Text>(root, "Adv_Value"),
                       fmt::format("{0}/{1}", fight.adRevives(), AdvertisementReviveCount()));
    // Everything is hidden first, so a button shown by an earlier opening can't linger; of these
    // three only Button_Free or Button_Adv may come back below.
    for (const char* button : {"Button_Adv", "Button_Gem", "Button_Free"}) FormNodes::SetActive(FormNodes::Node(root, button), false);
    FormNodes::SetActive(FormNodes::Node(root, "Button_Debug"), Framework::DebuggerComponent::IsActiveWindow());
    // Has to precede the choice below: BackToMenu closes the form, and OnClose turns the music
    // down again.
    fight.TurnUpFightMusic();
    // Free revives win over advertisements: 1 free and 2 paid show only Button_Free, 0 and 2 show
    // Button_Adv, 0 and 0 leave at once.
    if (fight.freeRelives() > 0) FormNodes::SetActive(FormNodes::Node(root, "Button_Free"), true);
    else if (fight.adRevives() <= 0) BackToMenu();
    else FormNodes::SetActive(FormNodes::Node(root, "Button_Adv"), true);
}

void DeadForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    IFightStatus::Current().TurnDownFightMusic();
    if (Game::Base) Game::Base->ResumeGame();
}

void DeadForm::Relive() {
    IFightStatus& fight = IFightStatus::Current();
    rebornRecord_ = RebornRecord(fight.stageId(), fight.state() == FightState::PlayingBoss);
    RoleEntity* hero = Hero();
    if (!hero) return;
    // The fight's part: the revive count, the knock-back around the hero and its states.
    if (args_.revive) {
        // The callback replaces the three fallback steps entirely, so a caller that supplies it
        // has to do them itself where they are wanted.
        args_.revive();
    } else {
        hero->RefreshStates();
        fight.CountReborn();
        fight.BeatBackHeroAround(5.0f);
    }
    if (Game::Sound) {
        SoundManager::PlaySound(*Game::Sound, 1113);
        SoundManager::PlaySound(*Game::Sound, 1042);
    }
    if (hero->RoleData()) hero->RoleData()->ResetHp();
    // Follows the state refresh of the fallback above, which therefore can't disturb the new
    // invincibility.
    if (auto* states = dynamic_cast<RoleStates*>(hero->RoleStates())) states->BeginInvincible(2.0f);
    if (hero->SkillExtension()) hero->SkillExtension()->AddSkill(kReviveSkill, 0);
    EntityExpand::ShowHeroEffectEntity(kReviveEffect);
}

void DeadForm::BringBackToLifeFree() {
    IFightStatus& fight = IFightStatus::Current();
    if (fight.freeRelives() <= 0) return;
    Relive();
    fight.UseFreeRelive();
    Close();
}

void DeadForm::BringBackToLife() {
    // The same condition shows Button_Debug in OnOpen, so a call from elsewhere has no effect
    // while the debugger window is inactive.
    if (!Framework::DebuggerComponent::IsActiveWindow()) return;
    Close();
    Relive();
}

void DeadForm::BringBackToLifeAds() {
    if (IFightStatus::Current().adRevives() <= 0) {
        if (Game::Event) Game::Event->Fire(this, ToastEventArgs::CreateMessageById(kNoReviveToast));
        return;
    }
    // Without an advertisement component this counts as an unrewarded view: nothing is spent and
    // the form stays open.
    if (!Game::Ads) return BringBackToLifeAdsCallBack(false);
    // The answer comes later: it reaches the death form only while one is still open.
    Game::Ads->UserChoseToWatchAd(
        [](bool rewarded) {
            auto* form = Game::UI ? dynamic_cast<DeadForm*>(UIExtension::GetUIForm(*Game::UI, UIFormId::DeadForm)) : nullptr;
            if (form) form->BringBackToLifeAdsCallBack(rewarded);
        },
        kReviveAdvertisement);
}

void DeadForm::BringBackToLifeAdsCallBack(bool isOk) {
    // The counter is read again because time has passed since the request, and it may have run out
    // meanwhile.
    if (!isOk || IFightStatus::Current().adRevives() <= 0) return;
    Close();
    Relive();
    IFightStatus::Current().UseAdRevive();
}

void DeadForm::BackToMenu() {
    // Copied out first, so the callback stays callable whatever closing does to the form and its
    // args_.
    std::function<void()> leave = args_.leave;
    Close();
    if (leave) leave();
    else IFightStatus::Current().PassFailed(2);
}

} // namespace Kestrune
