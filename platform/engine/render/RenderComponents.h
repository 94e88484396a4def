#pragma once

namespace Engine::Render {

// Makes cameras, renderers, effects and the animator available to object templates and scenes by type name.
void RegisterRenderComponents();

} // namespace Engine::Render
