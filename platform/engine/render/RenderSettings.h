#pragma once

#include "platform/engine/math/Color.h"

namespace Engine::Render {

// Scene-wide drawing settings. The drawing backends show no fog; the values are kept for whoever animates them.
struct RenderSettings {
    bool fog = false;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};

    static RenderSettings& Current() {
        static RenderSettings settings;
        return settings;
    }
};

} // namespace Engine::Render
