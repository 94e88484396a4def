#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"

namespace Engine::Render {
class Material;
struct Mesh;
class SkinnedMeshRenderer;
}
namespace Engine {
class Animator;
}

namespace Kestrune {

// Fading after-images of a moving skinned model: one baked copy every `intervalTime` seconds while switched
// on; each starts fading `lifeTime` seconds after it was made and is gone `fadeTime` seconds later.
class AboutVFXGhostTrail final : public Engine::Component {
public:
    struct Item {
        std::shared_ptr<Engine::Render::Mesh> Mesh;
        Engine::Vector3 position;
        Engine::Quaternion rotation;
        Engine::Vector3 scale;
        std::shared_ptr<Engine::Render::Material> Mat;
        float Age = 0.0f;
        float FadeLerp = 0.0f;
        float Alpha = 1.0f;
    };

    bool openGhostTrail = false;
    std::shared_ptr<const Engine::Render::Material> ghostMaterial;
    float intervalTime = 0.2f;
    float lifeTime = 0.5f;
    float fadeTime = 0.3f;

    const std::vector<Item>& ghostList() const { return ghostList_; }
    // One frame's step after all updates (the component's own late update).
    void Step(float deltaTime);
    // After-images made in the run (the run summary's figure).
    static int64_t madeInRun();
    static void ResetCounts();

    // "color" of a transparent ghost material, and "intervalTime", "lifeTime", "fadeTime".
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    float updateTime = 0.0f;
    std::vector<Item> ghostList_;
    Engine::Render::SkinnedMeshRenderer* skinnedMesh = nullptr;
};

// Sorts the particle systems of a UI effect with the canvas the effect sits on.
class ChangeEffectRender final : public Engine::Component {
protected:
    void Start() override;
};

// Lets an animation event or a control change the speed of the object's animator.
class AnimationSpeed final : public Engine::Component {
public:
    void ChangeSpeed(float speed);

protected:
    void Start() override;

private:
    Engine::Animator* m_Animator = nullptr;
};

} // namespace Kestrune
