/*
 * Counts what each presented frame would have drawn, adding the render system's frame counts to
 * running totals.
 */
#include "platform/backend/null/NullBackend.h"

#include "platform/engine/render/RenderSystem.h"

namespace Backend {

void NullBackend::Present() {
    ++framesPresented_;
    lastFrame_ = Engine::Render::RenderSystem::frame().counts;
    total_ += lastFrame_;
    if (lastFrame_.items > 0 || lastFrame_.instances > 0) ++framesWithDraws_;
}

} // namespace Backend
