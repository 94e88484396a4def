#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/Renderer.h"

namespace Engine::Render {

// Triangles in object space. Front faces wind clockwise seen from outside (the engine's convention); a
// double-sided mesh (a quad) is drawn from both sides. uv origin is the bottom left, as in the engine.
struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    bool doubleSided = false;
    bool shaded = true; // lit by the fixed light of the placeholder look

    // "Quad" (1 x 1 facing -Z), "Plane" (10 x 10 on X-Z in tiles), "Disc" (diameter 1 on X-Z), "Cube", "Sphere",
    // "Capsule", "Cylinder";
    // any other name gives a cube (placeholder geometry for art this build does not have). Shared, built once.
    static std::shared_ptr<const Mesh> Primitive(std::string_view name);
    float BoundingRadius() const;
};

// Where a mesh is drawn: world position, rotation and scale.
struct Pose {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    Vector3 scale = Vector3::one();
    Vector3 Apply(Vector3 local) const { return position + rotation * Vector3::Scale(scale, local); }
};

// Adds the triangles of `mesh` at `pose` that face the camera, flat-lit unless the mesh says otherwise. A quad
// whose material or block has "_UVOffset" and "_VertexOffset" shows that rectangle of its texture at that
// size and offset (the instanced sprite quads).
void EmitMesh(RenderQueue& queue, const CameraView& camera, const Mesh& mesh, const Pose& pose, const Material* material,
              const MaterialPropertyBlock* block, SortKey key);

// Holds the mesh of its object.
class MeshFilter final : public Component {
public:
    std::shared_ptr<const Mesh> mesh;
    void ApplyProperties(const nlohmann::json& properties) override;
};

// Draws the mesh of the object's MeshFilter with its material (see EmitMesh).
class MeshRenderer : public Renderer {
public:
    BoundingSphere bounds() const override;
    void Emit(RenderQueue& queue, const CameraView& camera) override;

protected:
    void Awake() override;

protected:
    virtual const Mesh* drawnMesh() const;

private:
    mutable MeshFilter* filter_ = nullptr; // found on first need
};

// A character's mesh. This engine does not skin: it draws `sharedMesh` as it is, and a bake copies it.
class SkinnedMeshRenderer final : public MeshRenderer {
public:
    std::shared_ptr<const Mesh> sharedMesh;
    // The mesh as posed now, in object space (after-images).
    void BakeMesh(Mesh& out) const;
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    const Mesh* drawnMesh() const override { return sharedMesh.get(); }
};

} // namespace Engine::Render
