#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"

namespace Engine::Render {
class Material;
struct Mesh;
} // namespace Engine::Render

namespace Kestrune {

// Lays a flat mesh (a ground mark, a shadow, a ring) onto uneven ground: each frame every vertex of the source
// mesh is dropped by a downward ray onto the colliders of `CheckLayerMask` below it, and the bent copy is drawn.
class TerrainDecal final : public Engine::Component {
public:
    std::shared_ptr<const Engine::Render::Mesh> m_Mesh; // in the object's local space
    std::shared_ptr<Engine::Render::Material> RenderMaterial;
    uint32_t CheckLayerMask = 512;
    float Distance = 0.2f;      // height above the ground point found
    float LostPosHeight = 0.2f; // how far below the object a vertex without ground sits
    float CheckDistance = 2.2f; // the ray starts this far above the vertex and is twice as long

    // Rebuilds the drawn copy and puts RenderMaterial on it again.
    void ChangeMaterial();
    const std::shared_ptr<Engine::Render::Mesh>& renderMesh() const { return m_RenderMesh; }
    // One frame's drop of the vertices.
    void Drop();
    // Drops of the run in which some vertex found ground (the run summary's ground marks).
    static int64_t groundedDrops();
    static void ResetCounts();

    // "mesh" (a primitive's name), "color" of a standard material, and the settings by their names.
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::vector<Engine::Vector3> PositionBuffer;
    std::vector<Engine::Vector3> TempPositionBuffer;
    std::shared_ptr<Engine::Render::Mesh> m_RenderMesh;
};

} // namespace Kestrune
