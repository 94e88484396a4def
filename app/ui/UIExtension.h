#pragma once

#include <any>
#include <optional>
#include <string_view>

#include "app/ui/UIFormId.h"
#include "platform/engine/scene/Coroutine.h"

namespace Engine::UI {
class CanvasGroup;
}
namespace Framework {
class UIComponent;
}

namespace Kestrune {

class DataTable_Form;
class UGuiForm;

// Forms by id through the Form table.
class UIExtension {
public:
    static constexpr int kOpenPriority = 50;

    // The registry's UI manager, or nullptr before it exists.
    static Framework::UIComponent* Manager();

    // Opens the form of the row at priority 50 and returns its serial id; none for a missing row, or when a
    // single-instance form of that asset is already open or loading (the open one stays as it was).
    static std::optional<int> OpenUIForm(Framework::UIComponent& ui, UIFormId id, std::any userData = {});
    static std::optional<int> OpenUIForm(Framework::UIComponent& ui, int id, std::any userData = {});
    // The open form of that id (in that group when one is named), or nullptr.
    static UGuiForm* GetUIForm(Framework::UIComponent& ui, UIFormId id, std::string_view uiGroupName = {});
    static UGuiForm* GetUIForm(Framework::UIComponent& ui, int id, std::string_view uiGroupName = {});
    static bool HasUIForm(Framework::UIComponent& ui, UIFormId id, std::string_view uiGroupName = {});
    static bool HasUIForm(Framework::UIComponent& ui, int id, std::string_view uiGroupName = {});
    static void CloseUIForm(Framework::UIComponent& ui, UGuiForm& form);
    // Moves the group's alpha to `alpha` over `duration` seconds of game time.
    static Engine::Routine FadeToAlpha(Engine::UI::CanvasGroup* canvasGroup, float alpha, float duration);

    // The Form row of an id (logs a missing row).
    static const DataTable_Form* FormRow(int id);
};

} // namespace Kestrune
