/*
 * Turns table ids into toast events and closes forms when a scene changes. The two tip functions
 * build their text first and hand it to one helper, which passes a new event to the framework's
 * event component. The form sweep joins the rows of the Form table with the forms known to the UI
 * manager. Framework components are fetched anew on each call, so no pointer to one is kept.
 */
#include "app/utility/GameTips.h"

#include <string>

#include <fmt/format.h>

#include "common/events/ToastEventArgs.h"
#include "app/ui/UGuiForm.h"
#include "app/ui/UIExtension.h"
#include "common/utility/DataTableRow.h"
#include "app/utility/LocalizationExtension.h"
#include "data/tables/DataTable_Form.h"
#include "data/tables/DataTable_Item.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune::AimTools {

namespace {

void FireToast(const std::string& text, const void* sender) {
    // The event is created only after the component is found, so no ToastEventArgs is made without
    // a receiver.
    if (auto* events = Framework::FrameworkEntry::Get<Framework::EventComponent>())
        events->Fire(sender, ToastEventArgs::CreateMessage(text));
}

} // namespace

void ShowFightTips(int tipsId) { FireToast(LocalizationExtension::GetInfoById(tipsId), nullptr); }

void ShowGetItemTips(int id, int count, const void* sender) {
    const DataTable_Item* item = Tools::GetDataTableRow<DataTable_Item>(id);
    if (!item) return;
    // Tip 11 is white, the item name and the count are red; a count of 3 ends the toast with "+3".
    FireToast(fmt::format("<color=white>{0}</color><color=red>{1}</color> <color=red>+{2}</color>", GetGameTxt(11),
                          LocalizationExtension::GetInfoById(item->ItemName()), count),
              sender);
}

void CloseLastSceneForm() {
    Framework::UIComponent* ui = UIExtension::Manager();
    const auto* tables = Framework::FrameworkEntry::Get<Framework::DataTableComponent>();
    const auto* forms = tables ? tables->GetDataTable<DataTable_Form>() : nullptr;
    if (!ui || !forms) return;
    // The walk runs over table rows, not over the open forms, so closing a form does not disturb
    // the sequence being walked.
    for (const DataTable_Form& row : forms->GetAllDataRows()) {
        if (!row.CloseChangeScene()) continue;
        if (UGuiForm* form = UIExtension::GetUIForm(*ui, row.Id())) UIExtension::CloseUIForm(*ui, *form);
    }
}

void SafeUnsubscribe(int id, const Framework::EventHandler& handler) {
    if (auto* events = Framework::FrameworkEntry::Get<Framework::EventComponent>()) events->SafeUnsubscribe(id, handler);
}

} // namespace Kestrune::AimTools
