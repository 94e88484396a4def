#pragma once

namespace Framework {
class EventComponent;
class ResourceComponent;
class UIComponent;
}

namespace Kestrune {

// Registers the game's form classes and widgets for the form templates, and the template actions of
// their buttons. Safe to call again.
void RegisterUIForms();

// The UI groups of the Form table with their depths.
void AddUIGroups(Framework::UIComponent& ui);

// Adds the UI manager (1080x1920 reference, matched by width for portrait phones) with the game's groups and
// the debugger switch (the debug console's setting, off unless `debugConsole`) to the framework, and registers
// the forms. Returns the UI manager.
Framework::UIComponent* SetUpUI(Framework::EventComponent* events, Framework::ResourceComponent* resources, bool debugConsole);

} // namespace Kestrune
