/*
 * Opens, finds, closes and fades forms by their id in the Form table. The row gives the asset
 * name, group and instance rule; the asset path built from that name is the key by which the UI
 * manager knows the form, so opening and finding must build it the same way. The UIFormId
 * overloads only convert the id and pass it on. Expected failures come back as nullopt or null.
 */
#include "app/ui/UIExtension.h"

#include "app/ui/UGuiForm.h"
#include "app/utility/AssetUtility.h"
#include "common/utility/DataTableRow.h"
#include "data/tables/DataTable_Form.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/ui/UIComponent.h"

namespace Kestrune {

Framework::UIComponent* UIExtension::Manager() { return Framework::FrameworkEntry::Get<Framework::UIComponent>(); }

const DataTable_Form* UIExtension::FormRow(int id) {
    return Tools::GetDataTableRow<DataTable_Form>(id);
}

std::optional<int> UIExtension::OpenUIForm(Framework::UIComponent& ui, UIFormId id, std::any userData) {
    return OpenUIForm(ui, static_cast<int>(id), std::move(userData));
}

std::optional<int> UIExtension::OpenUIForm(Framework::UIComponent& ui, int id, std::any userData) {
    const DataTable_Form* row = FormRow(id);
    if (!row) return std::nullopt;
    std::string assetName = AssetUtility::FormPath(row->AssetName());
    // A single-instance form is refused while it is still loading as well as once it exists;
    // otherwise two quick requests could both pass. The caller gets nullopt, not the serial of the
    // existing form.
    if (!row->AllowMultiInstance() && (ui.IsLoadingUIForm(assetName) || ui.HasUIForm(assetName))) return std::nullopt;
    int serial = ui.OpenUIForm(assetName, row->UIGroupName(), kOpenPriority, row->PauseCoveredUIForm(), std::move(userData));
    // Serial 0 means that nothing was opened, and is turned into nullopt so callers need only one
    // test.
    if (serial == 0) return std::nullopt;
    return serial;
}

UGuiForm* UIExtension::GetUIForm(Framework::UIComponent& ui, UIFormId id, std::string_view uiGroupName) {
    return GetUIForm(ui, static_cast<int>(id), uiGroupName);
}

UGuiForm* UIExtension::GetUIForm(Framework::UIComponent& ui, int id, std::string_view uiGroupName) {
    const DataTable_Form* row = FormRow(id);
    if (!row) return nullptr;
    std::string assetName = AssetUtility::FormPath(row->AssetName());
    Framework::UIForm* form = nullptr;
    // Without a group name the whole manager is searched; with one, only that group, and an
    // unknown group gives null.
    if (uiGroupName.empty()) {
        form = ui.GetUIForm(assetName);
    } else {
        Framework::UIGroup* group = ui.GetUIGroup(uiGroupName);
        if (!group) return nullptr;
        for (Framework::UIForm* f : group->UIForms())
            if (f->UIFormAssetName() == assetName && f->Handle()) {
                // Takes the first match, so with several instances of one form the group's order
                // decides.
                form = f;
                break;
            }
    }
    // Null also for a form whose logic is not a UGuiForm, and HasUIForm then reports false for it.
    return form ? dynamic_cast<UGuiForm*>(form->Logic()) : nullptr;
}

bool UIExtension::HasUIForm(Framework::UIComponent& ui, UIFormId id, std::string_view uiGroupName) {
    return GetUIForm(ui, id, uiGroupName) != nullptr;
}

bool UIExtension::HasUIForm(Framework::UIComponent& ui, int id, std::string_view uiGroupName) {
    return GetUIForm(ui, id, uiGroupName) != nullptr;
}

void UIExtension::CloseUIForm(Framework::UIComponent& ui, UGuiForm& form) { ui.CloseUIForm(form.uiForm()); }

// The group is held as a plain pointer and used again after each wait, so it must outlive the
// fade.
Engine::Routine UIExtension::FadeToAlpha(Engine::UI::CanvasGroup* canvasGroup, float alpha, float duration) {
    if (!canvasGroup) co_return;
    float start = canvasGroup->alpha;
    float elapsed = 0.0f;
    // A duration of zero or less skips the loop and sets the final alpha at once, without waiting
    // a frame.
    while (elapsed < duration) {
        // Time is added before the first wait, so the fade already moves in the frame it starts.
        elapsed += Engine::Time::deltaTime();
        float ratio = duration > 0.0f ? std::min(elapsed / duration, 1.0f) : 1.0f;
        // Fading from 1 to 0 over 0.3 s, an elapsed time of 0.15 s gives ratio 0.5 and alpha 0.5.
        // Starting from the current alpha avoids a jump when a half-faded group is faded again.
        canvasGroup->alpha = start + (alpha - start) * std::max(ratio, 0.0f);
        co_await Engine::WaitForEndOfFrame{};
    }
    // Sets the exact target, free of rounding from the steps above.
    canvasGroup->alpha = alpha;
}

} // namespace Kestrune
