/*
 * Presents queued features one at a time through a static queue shared by all instances of the
 * form. The front entry stays queued while it is on screen; OnClose removes it, reports it and
 * opens the form again for the next one. Only the first entry goes through the pop-up queue, so
 * with A and B added in a row, A is handed over there and B is opened when A closes.
 */
#include "meta/screens/rewards/NewSystemShowForm.h"

#include "app/Game.h"
#include "app/ui/UIExtension.h"
#include "app/ui/UIQueueCtrl.h"
#include "app/utility/LocalizationExtension.h"
#include "data/tables/DataTable_ModuleUnLock.h"
#include "meta/screens/ScreenNodes.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

void NewSystemShowForm::AddNewSystem(ModuleName moduleId, std::function<void(ModuleName)> finishShow) {
    // Read before the push: an entry that finds others waiting must not be handed over here,
    // because OnClose of the one before it opens it.
    const bool wasEmpty = newSystemsQueue.empty();
    newSystemsQueue.push_back({moduleId, std::move(finishShow)});
    if (wasEmpty) UIQueueCtrl::Instance().AddUIEnQueue(static_cast<int>(UIFormId::NewSystemShowForm), newSystemsQueue.front());
}

void NewSystemShowForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    const auto* item = std::any_cast<ShowItem>(&userData);
    // Records whether this opening carries a queue entry; OnClose removes nothing from the queue
    // for an opening that did not.
    showing_ = item != nullptr;
    if (!item) return;
    const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_ModuleUnLock>() : nullptr;
    const DataTable_ModuleUnLock* row = table ? table->GetDataRow(static_cast<int>(item->moduleId)) : nullptr;
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(gameObject(), "systemName"),
                     row ? LocalizationExtension::GetInfoById(row->LauguageID()) : std::string());
}

void NewSystemShowForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    if (isShutdown) {
        // The game is closing: the features stay announced and are presented at the next start.
        newSystemsQueue.clear();
        // At shutdown neither the callbacks nor the event run.
        return;
    }
    if (!showing_ || newSystemsQueue.empty()) return;
    showing_ = false;
    // A copy, because pop_front destroys the entry while its callback and module are still needed.
    const ShowItem shown = newSystemsQueue.front();
    newSystemsQueue.pop_front();
    shown.FinishedShow();
    if (Game::Event) Game::Event->Fire(this, UnlockSystemOverEventArgs::Create(shown.moduleId));
    if (newSystemsQueue.empty()) return;
    if (Framework::UIComponent* ui = UIExtension::Manager())
        UIExtension::OpenUIForm(*ui, UIFormId::NewSystemShowForm, newSystemsQueue.front());
}

// User data of another type leaves the text as it is.
void LoadingLockForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    if (const auto* tips = std::any_cast<std::string>(&userData))
        Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(gameObject(), "Tips"), *tips);
}

} // namespace Kestrune
