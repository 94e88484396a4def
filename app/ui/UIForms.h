#pragma once

namespace Framework {
class UIComponent;
}

namespace Kestrune {

// Registers the game's form classes and widgets for the form templates, and the template actions of
// their buttons. Safe to call again.
void RegisterUIForms();

// The UI groups of the Form table with their depths.
void AddUIGroups(Framework::UIComponent& ui);

} // namespace Kestrune
