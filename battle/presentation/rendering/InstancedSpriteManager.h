#pragma once

#include <map>
#include <string>

#include "battle/presentation/rendering/Facetrix/SpriteStates.h"
#include "platform/engine/scene/Component.h"

namespace Engine::Render {
class Camera;
}

namespace Kestrune {

class PlovySpriteRenderer;

// Drives a PlovySpriteRenderer from the cameras instead of the frame update: each time a camera is about to
// render, the sprite turns toward it and shows the frame `currentFrame` of the current state for the side
// from which that camera sees the sprite's parent. `currentFrame` is set from outside.
class InstancedSpriteManager final : public Engine::Component, public Facetrix::ISpriteManagerState {
public:
    Facetrix::DirectionMode directionMode() const override { return directionMode_; }
    void setDirectionMode(Facetrix::DirectionMode mode) override { directionMode_ = mode; }
    Facetrix::ReflectionMode reflectionMode() const override { return reflectionMode_; }
    void setReflectionMode(Facetrix::ReflectionMode mode) override { reflectionMode_ = mode; }
    const Facetrix::StateMappings& stateMapping() const override { return stateMapping_; }
    void setStateMapping(Facetrix::StateMappings states) override { stateMapping_ = std::move(states); }

    // Ignored when negative, at or past the number of states, or the current state's index (truncated).
    void ChangeAnimation(float state);
    void ChangeAnimation(std::shared_ptr<Facetrix::CharacterStateMapping> state);
    // Ignored for names the states do not hold and for the current state's name.
    void ChangeAnimation(const std::string& stateName);
    float GetAnimationDuration(int state) const;
    float GetAnimationDuration(const std::string& stateName) const;
    // The step run when a camera begins rendering.
    void OnCameraRender(const Engine::Render::Camera& camera);

    const std::shared_ptr<Facetrix::CharacterStateMapping>& currentState() const { return currentState_; }
    int MaxFrameNum() const { return maxFrameNum_; }

    PlovySpriteRenderer* m_spriteRend = nullptr; // the renderer on the same object when not set
    bool billboard = true;
    float currentFrame = 0.0f;
    float DoneAniTime = 0.1f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    PlovySpriteRenderer* spriteRend();
    void SetCurrent(std::shared_ptr<Facetrix::CharacterStateMapping> state);

    Facetrix::DirectionMode directionMode_ = Facetrix::DirectionMode::FourWay;
    Facetrix::ReflectionMode reflectionMode_ = Facetrix::ReflectionMode::None;
    Facetrix::StateMappings stateMapping_ = Facetrix::IdleState::GetNewDefaultIdleStateSet();
    std::shared_ptr<Facetrix::CharacterStateMapping> currentState_;
    std::map<std::string, std::shared_ptr<Facetrix::CharacterStateMapping>, std::less<>> states_;
    int maxFrameNum_ = 0;
    int hook_ = 0;
};

} // namespace Kestrune
