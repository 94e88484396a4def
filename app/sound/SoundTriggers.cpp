/*
 * Turns button clicks and animation events into sounds. Both components go through
 * PlayInterfaceSound and so share SoundManager's group throttle. ButtonSound adds its click
 * listener in Start and removes it in OnDestroy.
 */
#include "app/sound/SoundTriggers.h"

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/sound/SoundManager.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Selectable.h"

namespace Kestrune {

namespace {

// Silent while Game::Sound is unset. The vector argument picks the positioned overload, the one
// with the id check and the throttle.
void PlayInterfaceSound(int soundId) {
    if (Game::Sound) SoundManager::PlaySound(*Game::Sound, soundId, Engine::Vector3::zero(), nullptr);
}

} // namespace

void ButtonSound::Start() {
    m_button = gameObject()->GetComponent<Engine::UI::Button>();
    if (m_button) listener_ = m_button->onClick.AddListener([this] { PlaySound(); });
}

void ButtonSound::OnDestroy() {
    // The button may be destroyed before this component, and its event must not be touched then.
    if (m_button && !m_button->gameObject()->destroyed()) m_button->onClick.RemoveListener(listener_);
}

void ButtonSound::PlaySound() { PlayInterfaceSound(m_SoundID); }

void ButtonSound::ApplyProperties(const nlohmann::json& properties) {
    // Without a "soundId" property the present value stays.
    m_SoundID = properties.value("soundId", m_SoundID);
}

void AnimationSound::PlaySound() { PlayInterfaceSound(m_SoundID); }

void AnimationSound::ApplyProperties(const nlohmann::json& properties) {
    m_SoundID = properties.value("soundId", m_SoundID);
}

} // namespace Kestrune
