#pragma once

namespace Engine::UI {

// Registers every UI component type under its class name for object templates. Safe to call again.
void RegisterUIComponents();

} // namespace Engine::UI
