/*
 * Picks a sprite for each camera just before that camera renders. While the component is enabled,
 * a hook on the render system runs OnCameraRender, which turns the sprite, derives a direction
 * from the yaw between camera and parent, and looks up the current state's frames for that
 * direction. The ChangeAnimation overloads switch the state through SetCurrent; the frame number
 * is left to whoever sets currentFrame.
 */
#include "battle/presentation/rendering/InstancedSpriteManager.h"

#include <cmath>

#include "battle/presentation/rendering/Facetrix/DirectionInventory.h"
#include "battle/presentation/rendering/PlovySpriteRenderer.h"
#include "platform/engine/Log.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/scene/GameObject.h"

namespace Kestrune {

using namespace Facetrix;

namespace {

// fmod keeps the sign of its input, so a yaw of -90 has to be shifted and comes back as 270.
float PositiveYaw(Engine::Quaternion q) {
    float yaw = std::fmod(q.eulerAngles().y, 360.0f);
    return yaw < 0.0f ? yaw + 360.0f : yaw;
}

} // namespace

// Keeps a state chosen before Awake; otherwise the first mapping becomes current. The name lookup
// is filled here, so changing the animation by name needs this to have run.
void InstancedSpriteManager::Awake() {
    if (!currentState_ && !stateMapping_.empty()) currentState_ = stateMapping_.front();
    currentFrame = 0.0f;
    maxFrameNum_ = currentState_ ? currentState_->frameCount : 0;
    Facetrix::SpriteManagerStateExtensions::IndexStates(stateMapping_, states_);
}

void InstancedSpriteManager::OnEnable() {
    // The callback captures this object, so the hook must not outlive it; OnDisable removes it by
    // the number kept here.
    hook_ = Engine::Render::RenderSystem::AddBeginCameraRendering([this](Engine::Render::Camera& c) { OnCameraRender(c); });
}

void InstancedSpriteManager::OnDisable() {
    Engine::Render::RenderSystem::RemoveBeginCameraRendering(hook_);
    hook_ = 0;
}

PlovySpriteRenderer* InstancedSpriteManager::spriteRend() {
    if (!m_spriteRend) m_spriteRend = gameObject()->GetComponent<PlovySpriteRenderer>();
    return m_spriteRend;
}

// maxFrameNum_ follows the state and is 0 for null. currentFrame is not reset, so a caller that
// switches to a shorter state must set it too.
void InstancedSpriteManager::SetCurrent(std::shared_ptr<CharacterStateMapping> state) {
    currentState_ = std::move(state);
    maxFrameNum_ = currentState_ ? currentState_->frameCount : 0;
}

void InstancedSpriteManager::ChangeAnimation(float state) {
    if (state < 0.0f || state >= static_cast<float>(stateMapping_.size())) return;
    const int index = static_cast<int>(state);
    if (currentState_ && index == currentState_->index()) return;
    SetCurrent(stateMapping_[static_cast<size_t>(index)]);
}

// Makes no comparison with the current state. Null is accepted and makes OnCameraRender return
// early.
void InstancedSpriteManager::ChangeAnimation(std::shared_ptr<CharacterStateMapping> state) { SetCurrent(std::move(state)); }

void InstancedSpriteManager::ChangeAnimation(const std::string& stateName) {
    auto it = states_.find(stateName);
    if (it == states_.end() || (currentState_ && currentState_->stateName == stateName)) return;
    SetCurrent(it->second);
}

// Counts the steps between frames, not the frames: 5 frames at the default 0.1 last 0.4, and a
// single frame gives 0.
float InstancedSpriteManager::GetAnimationDuration(int state) const {
    if (state < 0 || state >= static_cast<int>(stateMapping_.size())) return 0.0f;
    const auto& s = stateMapping_[static_cast<size_t>(state)];
    return s && s->frameCount > 0 ? DoneAniTime * static_cast<float>(s->frameCount - 1) : 0.0f;
}

float InstancedSpriteManager::GetAnimationDuration(const std::string& stateName) const {
    for (size_t i = 0; i < stateMapping_.size(); ++i)
        if (stateMapping_[i] && stateMapping_[i]->stateName == stateName) return GetAnimationDuration(static_cast<int>(i));
    return 0.0f;
}

void InstancedSpriteManager::OnCameraRender(const Engine::Render::Camera& camera) {
    if (!gameObject()->activeInHierarchy() || !currentState_) return;
    Engine::Transform& self = gameObject()->transform();
    Engine::Transform* parent = self.parent();
    if (!parent) {
        const std::string& name = gameObject()->name();
        if (!name.ends_with("(Clone)"))
            Engine::Log::ErrorF("GameObject '{0}' requires a parent object for a SpriteManager to work!", name);
        return;
    }
    const Engine::Transform& eye = camera.gameObject()->transform();
    // Looking along the camera's forward axis, not at its position, keeps the sprite parallel to
    // the view plane.
    if (billboard) self.LookAt(self.position() + eye.forward(), parent->up());

    const float a = PositiveYaw(Engine::Quaternion::LookRotation(parent->position() - eye.position()));
    // The parent's yaw relative to the line from camera to parent. A parent at 30 seen along 300
    // gives -270, which wraps to 90.
    float d = PositiveYaw(parent->rotation()) - a;
    if (d < 0.0f) d += 360.0f;
    CardinalDirection direction = d >= 0.0f && d <= 360.0f
                                      ? DirectionInventory::GetDirection(d, DirectionInventory::GetStateOptions(directionMode_))
                                      : CardinalDirection::NotSet;
    if (direction == CardinalDirection::NotSet && !currentState_->alwayUseFirstDir) return;
    // Runs before the lookup, so the mapping searched for below is that of the direction Reflect
    // returns, while flipX mirrors the sprite.
    if (reflectionMode_ != ReflectionMode::None) {
        bool reflected = false;
        direction = DirectionInventory::Reflect(reflectionMode_, direction, reflected);
        if (PlovySpriteRenderer* r = spriteRend()) r->flipX = reflected;
    }
    const auto& dirs = currentState_->directions;
    const DirectionSpriteMapping* mapping = nullptr;
    if (currentState_->alwayUseFirstDir) {
        if (!dirs.empty()) mapping = &dirs.front();
    } else {
        for (const DirectionSpriteMapping& m : dirs)
            if (m.direction == direction) {
                mapping = &m;
                break;
            }
    }
    if (!mapping) return;
    // Truncates, so 2.9 still shows frame 2.
    const int f = static_cast<int>(currentFrame);
    if (f >= 0 && f < static_cast<int>(mapping->frames.size())) {
        const FrameSprite& frame = mapping->frames[static_cast<size_t>(f)];
        PlovySpriteRenderer* r = spriteRend();
        // An empty frame entry leaves the previous sprite in place.
        if (frame && r && r->sprite != frame) r->sprite = frame;
        return;
    }
    Engine::Log::ErrorF("Playing State '{0}' on '{1}' has '{2}' frames defined, but the animation is on frame index {3}. "
                        "Please make sure its '{0}' animation doesn't set CurrentFrame beyond {4}, or add more frames to "
                        "the '{0}' state.",
                        currentState_->stateName, parent->gameObject()->name() + " : " + gameObject()->name() + " : SpriteManager",
                        currentState_->frameCount, f, f - 1);
}

} // namespace Kestrune
