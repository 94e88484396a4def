/*
 * Leaves fading copies of a skinned model behind it, gives a UI effect's particles their canvas's
 * sorting order, and forwards a speed to an animator. The three components work independently, and
 * each looks up what it needs in Start. For the trail, LateUpdate passes the frame time to Step,
 * which makes, ages, fades and draws the copies held in ghostList_.
 */
#include "battle/presentation/rendering/looks/EffectComponents.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/Time.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UIProperties.h"

namespace Kestrune {

namespace {
int64_t g_afterImagesMade = 0;
} // namespace

int64_t AboutVFXGhostTrail::madeInRun() { return g_afterImagesMade; }
void AboutVFXGhostTrail::ResetCounts() { g_afterImagesMade = 0; }

void AboutVFXGhostTrail::ApplyProperties(const nlohmann::json& properties) {
    // Absent keys keep their current values. A new colour builds a new material, so copies already
    // made keep the look they were given.
    if (properties.contains("color")) {
        Engine::Color colour = Engine::Color::white();
        Engine::UI::ReadColor(properties, "color", colour);
        auto material = Engine::Render::Material::Create("Sprites/Default");
        material->setColor(colour);
        ghostMaterial = material;
    }
    intervalTime = properties.value("intervalTime", intervalTime);
    lifeTime = properties.value("lifeTime", lifeTime);
    fadeTime = properties.value("fadeTime", fadeTime);
}

void AboutVFXGhostTrail::Start() { skinnedMesh = gameObject()->GetComponent<Engine::Render::SkinnedMeshRenderer>(); }

void AboutVFXGhostTrail::LateUpdate() { Step(Engine::Time::deltaTime()); }

void AboutVFXGhostTrail::Step(float deltaTime) {
    if (openGhostTrail) {
        updateTime += deltaTime;
        if (updateTime >= intervalTime) {
            // Resetting to zero drops the overshoot and allows at most one copy per step. With an
            // interval of 0.2 and steps of 0.15, a copy appears every 0.3 s.
            updateTime = 0.0f;
            Item item;
            item.Mesh = std::make_shared<Engine::Render::Mesh>();
            if (skinnedMesh) skinnedMesh->BakeMesh(*item.Mesh);
            const Engine::Transform& t = gameObject()->transform();
            // The pose is stored at bake time, so the image stays where it was made while the
            // object moves on.
            item.position = t.position();
            item.rotation = t.rotation();
            item.scale = t.lossyScale();
            // Each image gets its own material because _Opacity is written per image; a shared one
            // would fade them all together.
            if (ghostMaterial) item.Mat = std::make_shared<Engine::Render::Material>(*ghostMaterial);
            ghostList_.push_back(std::move(item));
            ++g_afterImagesMade;
        }
    }
    // This runs even with the trail switched off, so existing images finish fading. Going
    // backwards keeps the indices still to be visited valid after an erase.
    for (size_t i = ghostList_.size(); i-- > 0;) {
        Item& item = ghostList_[i];
        if (item.Age <= lifeTime) continue;
        // FadeLerp grows by the share of fadeTime that has passed: a step of 0.03 with fadeTime
        // 0.3 adds 0.1.
        item.FadeLerp += deltaTime / fadeTime;
        item.Alpha = std::clamp(1.0f - item.FadeLerp, 0.0f, 1.0f);
        if (item.FadeLerp > 1.0f) {
            ghostList_.erase(ghostList_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (item.Mat) item.Mat->SetFloat("_Opacity", item.Alpha);
    }
    for (Item& item : ghostList_) {
        item.Age += deltaTime;
        Engine::Render::RenderSystem::DrawMesh(item.Mesh, item.position, item.rotation, item.scale, item.Mat,
                                               gameObject()->layer());
    }
}

void ChangeEffectRender::Start() {
    const Engine::UI::Canvas* canvas = nullptr;
    // The search starts at the object itself and climbs, so the nearest canvas wins; without one
    // the particle orders stay untouched.
    for (Engine::Transform* t = &gameObject()->transform(); t && !canvas; t = t->parent())
        canvas = t->gameObject()->GetComponent<Engine::UI::Canvas>();
    if (!canvas) return;
    std::vector<Engine::Render::ParticleSystem*> systems;
    gameObject()->GetComponentsInChildren(systems, true);
    for (Engine::Render::ParticleSystem* p : systems) p->sortingOrder = canvas->sortingOrder();
}

void AnimationSpeed::Start() { m_Animator = gameObject()->GetComponent<Engine::Animator>(); }

void AnimationSpeed::ChangeSpeed(float speed) {
    if (m_Animator) m_Animator->speed = speed;
}

} // namespace Kestrune
