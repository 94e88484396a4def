/*
 * Holds the game speed and passes it to the engine through Apply, with the paused flag deciding
 * which calls get through.
 */
#include "platform/framework/base/BaseComponent.h"

#include "platform/engine/Time.h"

namespace Framework {

void BaseComponent::Apply(float speed) {
    gameSpeed_ = speed < 0.0f ? 0.0f : speed;
    Engine::Time::setTimeScale(gameSpeed_);
}

void BaseComponent::SetGameSpeed(float speed) {
    if (paused_) return;
    Apply(speed);
}

void BaseComponent::PauseGame() {
    // A second pause would otherwise save speed 0 as the speed to restore.
    if (paused_) return;
    speedBeforePause_ = gameSpeed_;
    Apply(0.0f);
    paused_ = true;
}

void BaseComponent::ResumeGame() {
    if (!paused_) return;
    paused_ = false;
    Apply(speedBeforePause_);
}

void BaseComponent::ResetNormalGameSpeed() {
    if (paused_) return;
    Apply(1.0f);
}

} // namespace Framework
