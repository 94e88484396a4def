/*
 * Finds the loading form through the UI manager, and shows it again or opens it; without a manager
 * both calls do nothing.
 */
#include "app/ui/LoadingScreen.h"

#include "app/ui/UGuiForm.h"
#include "app/ui/UIExtension.h"

namespace Kestrune {

LoadingScreen* LoadingScreen::Open() {
    Framework::UIComponent* ui = UIExtension::Manager();
    UGuiForm* form = ui ? UIExtension::GetUIForm(*ui, UIFormId::LoadingForm) : nullptr;
    // Casts across from UGuiForm to this unrelated interface, which works only if the form's class
    // derives from both; otherwise, or without a form, the result is null.
    return dynamic_cast<LoadingScreen*>(form);
}

void LoadingScreen::ShowOrOpen() {
    Framework::UIComponent* ui = UIExtension::Manager();
    if (!ui) return;
    if (UGuiForm* form = UIExtension::GetUIForm(*ui, UIFormId::LoadingForm))
        form->SetVisible(true);
    else
        UIExtension::OpenUIForm(*ui, UIFormId::LoadingForm);
}

} // namespace Kestrune
