#pragma once

#include <map>
#include <string>

#include "battle/entities/roles/DirectionalSprite.h"
#include "battle/presentation/rendering/Facetrix/DirectionInventory.h"
#include "battle/presentation/rendering/Facetrix/SpriteStates.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/scene/Component.h"

namespace Kestrune {
class PlovySpriteRenderer;
}

namespace Kestrune::Facetrix {

// Animates one directional sprite: sits on the sprite object below a character, keeps the character's
// animation states, and each frame whose frame index or state changed puts the frame of the direction from
// which the main camera sees the character into the PlovySpriteRenderer on the same object, mirrored for the
// mirrored directions.
class SpriteManager final : public Engine::Component, public ISpriteManagerState, public IDirectionalSprite {
public:
    DirectionMode directionMode() const override { return directionMode_; }
    void setDirectionMode(DirectionMode mode) override { directionMode_ = mode; }
    ReflectionMode reflectionMode() const override { return reflectionMode_; }
    void setReflectionMode(ReflectionMode mode) override { reflectionMode_ = mode; }
    const StateMappings& stateMapping() const override { return stateMapping_; }
    void setStateMapping(StateMappings states) override { stateMapping_ = std::move(states); }

    // Names that the states do not hold, and the current state's own name, are ignored.
    void ChangeAnimation(const std::string& stateName);
    // Ignored when negative, out of range or the current state's index.
    void ChangeAnimation(int state) override;
    void ChangeAnimation(std::shared_ptr<CharacterStateMapping> state);
    // DoneAniTime x (frames - 1) of the first state of that name, or of that index; 0 when none or no frames.
    float GetAnimationDuration(const std::string& stateName) const;
    float GetAnimationDuration(int state) const;
    // The renderer's property block, fetched on first request; nullptr without a renderer.
    Engine::Render::MaterialPropertyBlock* materialPropertyBlock();
    // Redraws on the next update, whatever the frame index (a pooled role shown again).
    void OnRelease() { nowFrame_ = -1; }
    // The character faces along a ground direction.
    void LookAlong(Engine::Vector3 direction) override;

    PlovySpriteRenderer* spritePlovyRend() const { return m_spritePlovyRend; }
    const std::shared_ptr<CharacterStateMapping>& currentState() const { return currentState_; }
    CardinalDirection currentStateDirection() const { return currentStateDirection_; }
    int nowFrame() const { return nowFrame_; }

    float currentFrame = 0.0f; // its integer part is the frame index
    Engine::Quaternion currentRotation = Engine::Quaternion::identity(); // the character's facing
    float DoneAniTime = 0.1f;

    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Redraw();

    PlovySpriteRenderer* m_spritePlovyRend = nullptr;
    std::optional<Engine::Render::MaterialPropertyBlock> m_MaterialPropertyBlock;
    DirectionMode directionMode_ = DirectionMode::FourWay;
    ReflectionMode reflectionMode_ = ReflectionMode::None;
    StateMappings stateMapping_ = IdleState::GetNewDefaultIdleStateSet();
    std::shared_ptr<CharacterStateMapping> currentState_;
    std::map<std::string, std::shared_ptr<CharacterStateMapping>, std::less<>> states_;
    // The frame list in use: an entry of a state's directions (the state is kept alive with it).
    std::shared_ptr<CharacterStateMapping> listState_;
    int listIndex_ = -1;
    CardinalDirection currentStateDirection_ = CardinalDirection::NotSet;
    int currentindex_ = -1;
    bool changed_ = false;
    int nowFrame_ = -1;
    Engine::Transform* rootManagerParent_ = nullptr;
};

} // namespace Kestrune::Facetrix
