#pragma once

#include <cstdint>

#include "platform/engine/scene/Component.h"

namespace Engine::UI {
class Button;
}

namespace Kestrune {

// Plays a sound when the button on the same object is clicked.
class ButtonSound final : public Engine::Component {
public:
    int m_SoundID = 1001;
    void PlaySound();
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::UI::Button* m_button = nullptr;
    uint64_t listener_ = 0;
};

// Plays a sound when an animation of the object reaches its sound event.
class AnimationSound final : public Engine::Component {
public:
    int m_SoundID = 1001;
    void PlaySound();
    void ApplyProperties(const nlohmann::json& properties) override;
};

} // namespace Kestrune
