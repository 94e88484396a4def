/*
 * Drapes a mesh over the ground by moving each of its vertices to the height found by a downward
 * ray. Enabling the component copies the source mesh, stores its resting vertices and attaches the
 * copy to the object's renderer and filter; each Update then rewrites the copy's vertices. A mesh
 * or material set by ApplyProperties takes effect at the next ChangeMaterial, while the distances
 * and the mask apply from the next Drop.
 */
#include "battle/presentation/rendering/TerrainDecal.h"

#include <nlohmann/json.hpp>

#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/ui/UIProperties.h"

namespace Kestrune {

namespace {
int64_t g_groundedDrops = 0;
} // namespace

int64_t TerrainDecal::groundedDrops() { return g_groundedDrops; }
void TerrainDecal::ResetCounts() { g_groundedDrops = 0; }

void TerrainDecal::ApplyProperties(const nlohmann::json& properties) {
    if (const auto mesh = properties.find("mesh"); mesh != properties.end() && mesh->is_string())
        m_Mesh = Engine::Render::Mesh::Primitive(mesh->get<std::string>());
    if (properties.contains("color")) {
        Engine::Color colour = Engine::Color::white();
        Engine::UI::ReadColor(properties, "color", colour);
        RenderMaterial = Engine::Render::Material::Create("Standard");
        RenderMaterial->setColor(colour);
    }
    // An absent key keeps the current value.
    CheckLayerMask = properties.value("checkLayerMask", CheckLayerMask);
    Distance = properties.value("distance", Distance);
    LostPosHeight = properties.value("lostPosHeight", LostPosHeight);
    CheckDistance = properties.value("checkDistance", CheckDistance);
}

void TerrainDecal::OnEnable() { ChangeMaterial(); }

void TerrainDecal::ChangeMaterial() {
    if (m_Mesh) {
        // Drop rewrites vertices, so it works on a private copy and leaves the source mesh
        // unchanged.
        if (!m_RenderMesh) m_RenderMesh = std::make_shared<Engine::Render::Mesh>();
        *m_RenderMesh = *m_Mesh;
        m_RenderMesh->name = m_Mesh->name + "_我是谁呀";
        PositionBuffer = m_Mesh->vertices;
        TempPositionBuffer.assign(PositionBuffer.size(), Engine::Vector3::zero());
    }
    if (!RenderMaterial || !m_RenderMesh) return;
    auto* renderer = gameObject()->GetComponent<Engine::Render::MeshRenderer>();
    if (!renderer) renderer = gameObject()->AddComponent<Engine::Render::MeshRenderer>();
    renderer->setSharedMaterial(RenderMaterial);
    auto* filter = gameObject()->GetComponent<Engine::Render::MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<Engine::Render::MeshFilter>();
    filter->mesh = m_RenderMesh;
}

void TerrainDecal::Update() { Drop(); }

void TerrainDecal::Drop() {
    if (PositionBuffer.empty() || !m_RenderMesh) return;
    const Engine::Transform& t = gameObject()->transform();
    const float h = t.position().y;
    Engine::PhysicsWorld& physics = Engine::PhysicsWorld::Current();
    bool grounded = false;
    for (size_t i = 0; i < PositionBuffer.size(); ++i) {
        // Starts from the resting vertex, not the last result, so heights do not build up over
        // frames.
        Engine::Vector3 w = t.TransformPoint(PositionBuffer[i]);
        Engine::RaycastHit hit;
        const Engine::Vector3 from{w.x, w.y + CheckDistance, w.z};
        // Covers CheckDistance above and below the vertex: at height 5 with 2, the ray runs from 7
        // to 3.
        if (physics.Raycast(from, Engine::Vector3::down(), 2.0f * CheckDistance, CheckLayerMask, &hit)) {
            w.y = hit.point.y + Distance;
            grounded = true;
        } else {
            // A miss uses the object's height, not the vertex's.
            w.y = h - LostPosHeight;
        }
        // Back to local space, because the transform is applied again when drawing.
        TempPositionBuffer[i] = t.InverseTransformPoint(w);
    }
    m_RenderMesh->vertices = TempPositionBuffer;
    // Counts drops with at least one hit, not vertices.
    if (grounded) ++g_groundedDrops;
}

} // namespace Kestrune
