#pragma once

#include <functional>

#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Component.h"

namespace Kestrune {

// Reports, while enabled, when a renderer of its object comes into or leaves every camera's view.
class CameraVisibility final : public Engine::Component, public Engine::Render::VisibilityListener {
public:
    std::function<void()> onVisible;
    std::function<void()> onInvisible;

    void OnBecameVisible() override {
        if (enabled() && onVisible) onVisible();
    }
    void OnBecameInvisible() override {
        if (enabled() && onInvisible) onInvisible();
    }
};

} // namespace Kestrune
