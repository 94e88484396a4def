#pragma once

#include <optional>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/Material.h"

namespace Engine::Render {
class SpriteRenderer;
}

namespace Kestrune {

class SAConfig_Die;
class SAConfig_Hitted;

// The clips of authored look timelines bound to a sprite renderer: each processed frame writes shader values
// into the renderer's property block from the clip's progress, and stopping puts the material's own values back.

// The death dissolve: "_State" 2 and "_DissloveFade" falling from 1 to 0.
class DieBehaviour {
public:
    int m_State = 2;
    void SetConfig(const SAConfig_Die* config) { m_Config = config; }
    void Bind(Engine::Render::SpriteRenderer* renderer) { m_TrackBinding = renderer; }
    // One frame at `progress` (clip time / duration).
    void ProcessFrame(float progress);
    // The timeline stopped or the clip instance went away.
    void OnStop();

private:
    Engine::Render::MaterialPropertyBlock& Block();

    const SAConfig_Die* m_Config = nullptr;
    Engine::Render::SpriteRenderer* m_TrackBinding = nullptr;
    std::optional<Engine::Render::MaterialPropertyBlock> m_MaterialPropertyBlock;
    bool m_FirstFrameHappened = false;
    int m_DefualtState = 0;
    float m_DefaultDissloveFade = 0.0f;
    float m_Progress = 0.0f;
};

// The hit flash: "_State" 1, "_HitColor" from the tuning gradient, and the sprite scaled and moved by its curves.
class HittedBehaviour {
public:
    int m_State = 1;
    void SetConfig(const SAConfig_Hitted* config) { m_Config = config; }
    void Bind(Engine::Render::SpriteRenderer* renderer) { m_TrackBinding = renderer; }
    void ProcessFrame(float progress);
    void OnStop();
    Engine::Color color() const { return m_Color; }

private:
    Engine::Render::MaterialPropertyBlock& Block();

    const SAConfig_Hitted* m_Config = nullptr;
    Engine::Render::SpriteRenderer* m_TrackBinding = nullptr;
    std::optional<Engine::Render::MaterialPropertyBlock> m_MaterialPropertyBlock;
    bool m_FirstFrameHappened = false;
    int m_DefualtState = 0;
    Engine::Color m_DefualColor = Engine::Color::white();
    Engine::Vector3 m_DefualtScale = Engine::Vector3::one();
    Engine::Vector3 m_DefualtPos;
    Engine::Color m_Color = Engine::Color::white();
    float m_Progress = 0.0f;
};

} // namespace Kestrune
