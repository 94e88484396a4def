/*
 * Drives three stage banners, two of which hold the fight until they close. The boss and clear
 * banners take a BannerClosed on opening, count down in game time in OnUpdate and close
 * themselves. OnClose then runs the given action, or calls the fight's own next step if there is
 * none. The open_ flag makes sure that one opening leads to at most one such step.
 */
#include "battle/presentation/forms/StageBanners.h"

#include <string>

#include "app/Game.h"
#include "app/utility/LocalizationExtension.h"
#include "battle/presentation/FightStatus.h"
#include "battle/presentation/FormNodes.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune {

using Engine::UI::Text;

void TitleTips_Spawn_UI::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    if (const auto* text = std::any_cast<std::string>(&userData))
        FormNodes::SetText(FormNodes::NodeComponent<Text>(gameObject(), "Tips"), *text);
    // Lets taps through to whatever lies under the banner.
    if (m_CanvasGroup) m_CanvasGroup->blocksRaycasts = false;
}

void TitleTips_Boss_UI::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    const int stageId = IFightStatus::Current().stageId();
    const auto* stages = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_Stage>() : nullptr;
    const DataTable_Stage* stage = stages ? stages->GetDataRow(stageId) : nullptr;
    // A missing stage row or a boss name of 0 is only logged; the banner still opens and closes on
    // time, so the boss phase is not held up.
    if (stage && stage->BossName() != 0)
        FormNodes::SetText(FormNodes::NodeComponent<Text>(gameObject(), "BossName"),
                           LocalizationExtension::GetInfoById(stage->BossName()));
    else
        Engine::Log::ErrorF("错误的 ID stage boss 的名字不对 ！！  {0}", stageId);
    openState = true;
    open_ = true;
    left_ = kShowSeconds;
    const auto* args = std::any_cast<BannerClosed>(&userData);
    // Left empty when no BannerClosed was passed, which makes OnClose start the boss phase itself.
    closed_ = args ? args->closed : nullptr;
}

void TitleTips_Boss_UI::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // Once left_ has crossed zero the middle test fails, so Close is asked for once per opening.
    if (open_ && left_ > 0.0f && (left_ -= Engine::Time::deltaTime()) <= 0.0f) Close();
}

void TitleTips_Boss_UI::OnClose(bool isShutdown, const std::any& userData) {
    // Cleared before the open_ test, so each close resets the shared flag, even one that is not
    // answered.
    openState = false;
    UGuiForm::OnClose(isShutdown, userData);
    if (!open_) return;
    open_ = false;
    // Taken out of the member before it runs, so an action that opens this banner again can store
    // a new one without it being wiped here. The member is set to null because a moved-from
    // function has no guaranteed content.
    std::function<void()> closed = std::move(closed_);
    closed_ = nullptr;
    // When the fight is already over, neither the action nor the boss phase may start.
    if (isShutdown || IFightStatus::Current().state() == FightState::None) return;
    if (closed) closed();
    else IFightStatus::Current().StartBossPhase();
}

void TitleTips_Clear::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    open_ = true;
    m_currentTime = kShowSeconds;
    const auto* args = std::any_cast<BannerClosed>(&userData);
    closed_ = args ? args->closed : nullptr;
}

void TitleTips_Clear::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!open_) return;
    // Game time, so the banner waits while the game is paused by time scale.
    m_currentTime -= Engine::Time::deltaTime();
    if (m_currentTime < 0.0f) Close();
}

void TitleTips_Clear::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    // A second close for the same opening stops here, so the stage cannot be ended twice.
    if (!open_) return;
    open_ = false;
    std::function<void()> closed = std::move(closed_);
    closed_ = nullptr;
    // At shutdown the stage is not ended: no keys, no saved progress.
    if (isShutdown) return;
    if (closed) closed();
    else IFightStatus::Current().StageSuccess();
}

} // namespace Kestrune
