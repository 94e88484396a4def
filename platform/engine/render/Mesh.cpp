/*
 * Builds simple meshes from vertex lists and turns a mesh at a pose into triangles in a render
 * queue. Build picks a shape by name and fills a MeshBuilder; Mesh::Primitive keeps the result in
 * a locked cache, so everyone asking for one name shares one read-only mesh. At draw time
 * MeshRenderer::Emit gets its mesh from the virtual drawnMesh, and EmitMesh resolves the look,
 * moves the vertices to world space, drops triangles facing away and queues the rest with one flat
 * colour each.
 */
#include "platform/engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/GameObject.h"

namespace Engine::Render {

namespace {

constexpr float kPi = 3.14159265358979f;

struct MeshBuilder {
    Mesh mesh;

    int Add(Vector3 p, Vector2 uv) {
        mesh.vertices.push_back(p);
        mesh.uv.push_back(uv);
        return static_cast<int>(mesh.vertices.size()) - 1;
    }
    // A rectangle facing `normal` around `centre` with half extents along u and v.
    void Face(Vector3 centre, Vector3 normal, Vector3 u, float hu, float hv) {
        // With u along X and the normal along Y, v comes out along Z. This operand order is what
        // makes a, b, c wind so that Cross(b - a, c - a) points along the normal, which EmitMesh
        // relies on for culling.
        Vector3 v = Vector3::Cross(u, normal);
        int a = Add(centre - u * hu - v * hv, {0, 0});
        int b = Add(centre - u * hu + v * hv, {0, 1});
        int c = Add(centre + u * hu + v * hv, {1, 1});
        int d = Add(centre + u * hu - v * hv, {1, 0});
        mesh.triangles.insert(mesh.triangles.end(), {a, b, c, a, c, d});
    }
    // Turns every triangle of a convex shape around the origin to face outwards.
    void OrientOutwards() {
        auto& t = mesh.triangles;
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            Vector3 a = mesh.vertices[static_cast<size_t>(t[i])], b = mesh.vertices[static_cast<size_t>(t[i + 1])],
                    c = mesh.vertices[static_cast<size_t>(t[i + 2])];
            // a + b + c is three times the triangle's centre, which serves as the outward
            // direction only while the origin lies inside the shape. Swapping two indices reverses
            // the winding.
            if (Vector3::Dot(Vector3::Cross(b - a, c - a), a + b + c) < 0.0f) std::swap(t[i + 1], t[i + 2]);
        }
    }
    // A surface of revolution about Y: rings of (radius, height), `segments` around.
    void Revolve(const std::vector<std::pair<float, float>>& rings, int segments) {
        // Each ring gets segments + 1 vertices: the last repeats the first position but has u = 1,
        // so the texture closes at the seam instead of running backwards. At least two rings are
        // needed, as v divides by rings.size() - 1.
        int first = static_cast<int>(mesh.vertices.size());
        for (size_t r = 0; r < rings.size(); ++r)
            for (int s = 0; s <= segments; ++s) {
                float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
                Add({rings[r].first * std::cos(a), rings[r].second, rings[r].first * std::sin(a)},
                    {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rings.size() - 1)});
            }
        for (int r = 0; r + 1 < static_cast<int>(rings.size()); ++r)
            for (int s = 0; s < segments; ++s) {
                int a = first + r * (segments + 1) + s, b = a + segments + 1;
                // A ring of radius 0 is a pole where a and a + 1 coincide, so the triangle using
                // both has no area and is left out. The test is > 0 because the sine of the float
                // pi comes out slightly negative.
                if (rings[static_cast<size_t>(r)].first > 0.0f) mesh.triangles.insert(mesh.triangles.end(), {a, b, a + 1});
                if (rings[static_cast<size_t>(r) + 1].first > 0.0f) mesh.triangles.insert(mesh.triangles.end(), {a + 1, b, b + 1});
            }
        OrientOutwards();
    }
};

Mesh Build(std::string_view name) {
    MeshBuilder b;
    if (name == "Quad") {
        b.Add({-0.5f, -0.5f, 0}, {0, 0});
        b.Add({0.5f, -0.5f, 0}, {1, 0});
        b.Add({-0.5f, 0.5f, 0}, {0, 1});
        b.Add({0.5f, 0.5f, 0}, {1, 1});
        b.mesh.triangles = {0, 2, 1, 2, 3, 1};
        b.mesh.doubleSided = true;
        b.mesh.shaded = false;
    } else if (name == "Plane") {
        // Tiles of one unit so that a texture repeats and motion over the ground shows.
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j)
                b.Face({static_cast<float>(i) - 4.5f, 0, static_cast<float>(j) - 4.5f}, Vector3::up(), Vector3::right(), 0.5f, 0.5f);
        b.mesh.shaded = false;
    } else if (name == "Disc") {
        // Radius 0.5 on X-Z facing up, in two rings so that a mark laid over uneven ground can bend.
        constexpr int kSegments = 16;
        b.Add({0, 0, 0}, {0.5f, 0.5f});
        for (int ring = 1; ring <= 2; ++ring)
            for (int s = 0; s < kSegments; ++s) {
                const float a = 2.0f * kPi * static_cast<float>(s) / kSegments, r = 0.25f * static_cast<float>(ring);
                b.Add({r * std::cos(a), 0, r * std::sin(a)}, {0.5f + r * std::cos(a), 0.5f + r * std::sin(a)});
            }
        // Vertex 0 is the centre, 1 to 16 the inner ring and 17 to 32 the outer. The modulo closes
        // the circle, at(1, 16) being 1 again; no seam vertex is needed because uv follows x and z
        // rather than the angle.
        auto at = [](int ring, int s) { return ring == 0 ? 0 : 1 + (ring - 1) * kSegments + (s % kSegments); };
        for (int s = 0; s < kSegments; ++s) {
            b.mesh.triangles.insert(b.mesh.triangles.end(), {0, at(1, s + 1), at(1, s)});
            b.mesh.triangles.insert(b.mesh.triangles.end(), {at(1, s), at(1, s + 1), at(2, s + 1), at(1, s), at(2, s + 1), at(2, s)});
        }
        b.mesh.shaded = false;
    } else if (name == "Sphere") {
        std::vector<std::pair<float, float>> rings;
        for (int i = 0; i <= 8; ++i) {
            float a = kPi * static_cast<float>(i) / 8.0f;
            rings.push_back({0.5f * std::sin(a), -0.5f * std::cos(a)});
        }
        b.Revolve(rings, 12);
    } else if (name == "Capsule") {
        // Two quarter arcs, the lower ending at height -0.5 and the upper starting at 0.5, both
        // with radius 0.5. The band Revolve puts between them is the straight side, giving a total
        // height of 2.
        std::vector<std::pair<float, float>> rings;
        for (int i = 0; i <= 4; ++i) {
            float a = 0.5f * kPi * static_cast<float>(i) / 4.0f;
            rings.push_back({0.5f * std::sin(a), -0.5f - 0.5f * std::cos(a)});
        }
        for (int i = 0; i <= 4; ++i) {
            float a = 0.5f * kPi * static_cast<float>(i) / 4.0f;
            rings.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        b.Revolve(rings, 12);
    } else if (name == "Cylinder") {
        // The zero-radius rings at both ends become the caps. With four rings, v is 0, 1/3, 2/3
        // and 1, so the side shows the middle third of the texture.
        b.Revolve({{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}}, 12);
    } else {
        const Vector3 normals[6] = {Vector3::up(), Vector3::down(), Vector3::forward(), Vector3::back(), Vector3::right(), Vector3::left()};
        const Vector3 axes[6] = {Vector3::right(), Vector3::right(), Vector3::right(), Vector3::right(), Vector3::forward(), Vector3::forward()};
        for (int f = 0; f < 6; ++f) b.Face(normals[f] * 0.5f, normals[f], axes[f], 0.5f, 0.5f);
    }
    // The requested name is kept even when it fell through to the cube.
    b.mesh.name = std::string(name);
    return b.mesh;
}

} // namespace

// The lock is held while building, so two threads asking for a new name cannot build it twice.
// Entries are never dropped, and each distinct unknown name adds a cube of its own.
std::shared_ptr<const Mesh> Mesh::Primitive(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> cache;
    std::lock_guard lock(mutex);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto mesh = std::make_shared<const Mesh>(Build(name));
    cache.emplace(std::string(name), mesh);
    return mesh;
}

// Measured from the object's origin, not the middle of the vertices: a Cube gives sqrt(0.75),
// about 0.866. It walks all vertices on every call, and an empty mesh gives 0.
float Mesh::BoundingRadius() const {
    float r = 0.0f;
    for (Vector3 v : vertices) r = std::max(r, v.sqrMagnitude());
    return std::sqrt(r);
}

void MeshFilter::ApplyProperties(const nlohmann::json& p) {
    if (auto it = p.find("mesh"); it != p.end() && it->is_string()) mesh = Mesh::Primitive(it->get<std::string>());
}

void MeshRenderer::Awake() { filter_ = gameObject()->GetComponent<MeshFilter>(); }

BoundingSphere MeshRenderer::bounds() const {
    const Transform& t = gameObject()->transform();
    Vector3 s = t.lossyScale();
    // The largest absolute factor keeps the sphere around the mesh under uneven or mirrored scale:
    // (1, -3, 2) counts as 3.
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    const Mesh* mesh = drawnMesh();
    float radius = mesh ? mesh->BoundingRadius() : 0.87f;
    return {t.position(), radius * scale};
}

void EmitMesh(RenderQueue& queue, const CameraView& camera, const Mesh& mesh, const Pose& pose, const Material* material,
              const MaterialPropertyBlock* block, SortKey key) {
    static const int uvOffsetId = ShaderProperty::ToID("_UVOffset");
    static const int vertexOffsetId = ShaderProperty::ToID("_VertexOffset");
    const ResolvedLook l = Resolve(material, block);
    // The block wins over the material. A value of another kind under the same id is passed over,
    // so the material's can still apply. The pointer leads into the set itself and holds only
    // while that set is unchanged.
    auto vector = [&](int id) -> const Vector4* {
        for (const PropertySet* set : {block ? &block->values() : nullptr, material ? &material->values() : nullptr})
            if (set)
                if (const PropertyValue* v = set->Find(id))
                    if (const Vector4* v4 = std::get_if<Vector4>(v)) return v4;
        return nullptr;
    };
    const Vector4* uvOffset = vector(uvOffsetId);
    const Vector4* vertexOffset = vector(vertexOffsetId);
    const Vector3 light = Vector3(0.3f, 0.9f, -0.4f).normalized();

    queue.BeginItem(DrawKind::Mesh, key, l.texture, pose.position, l.hitColor);
    // Kept per thread so that its memory is reused between calls; every element up to the new size
    // is overwritten below.
    thread_local std::vector<Vector3> world;
    world.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vector3 v = mesh.vertices[i];
        // x and y scale, z and w shift, all in object space before the pose. With (2, 1, 0.25, 0)
        // a corner at x = 0.5 moves to 1.25.
        if (vertexOffset) v = {v.x * vertexOffset->x + vertexOffset->z, v.y * vertexOffset->y + vertexOffset->w, v.z};
        world[i] = pose.Apply(v);
    }
    // Counts the vertices added since BeginItem. Culled triangles add none, so the index cannot be
    // worked out from i.
    int emitted = 0;
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const int idx[3] = {mesh.triangles[i], mesh.triangles[i + 1], mesh.triangles[i + 2]};
        Vector3 a = world[static_cast<size_t>(idx[0])], b = world[static_cast<size_t>(idx[1])], c = world[static_cast<size_t>(idx[2])];
        Vector3 normal = Vector3::Cross(b - a, c - a).normalized();
        // Under an orthographic camera all sight lines are parallel, so one direction serves.
        // Otherwise any point of the triangle's plane gives the same sign, and corner a will do.
        Vector3 toEye = camera.orthographic ? camera.forward * -1.0f : camera.position - a;
        if (!mesh.doubleSided && Vector3::Dot(normal, toEye) <= 0.0f) continue;
        Color c0 = l.tint;
        if (mesh.shaded) {
            // Ranges from 0.55 facing away from the light to 1 facing it; a normal straight up
            // gives about 0.94. Alpha is left alone so that shading does not change transparency.
            float shade = 0.55f + 0.45f * std::max(0.0f, Vector3::Dot(normal, light));
            c0 = {c0.r * shade, c0.g * shade, c0.b * shade, c0.a};
        }
        for (int k = 0; k < 3; ++k) {
            Vector2 uv = mesh.uv[static_cast<size_t>(idx[k])];
            // x and y are the rectangle's size, z and w its bottom left corner: with (0.25, 0.5,
            // 0.5, 0), uv (1, 1) becomes (0.75, 0.5). This comes before the flip because the
            // rectangle is given with v upwards.
            if (uvOffset) uv = {uvOffset->z + uv.x * uvOffset->x, uvOffset->w + uv.y * uvOffset->y};
            // The draw list's v grows downwards.
            queue.AddVertex({world[static_cast<size_t>(idx[k])], {uv.x, 1.0f - uv.y}, c0});
        }
        queue.AddTriangle(emitted, emitted + 1, emitted + 2);
        emitted += 3;
    }
    queue.EndItem();
}

const Mesh* MeshRenderer::drawnMesh() const {
    // Looks again while nothing is found, so a MeshFilter added after Awake is still picked up.
    // The mesh is read through the filter each time, so replacing it there takes effect at the
    // next draw.
    if (!filter_) filter_ = gameObject()->GetComponent<MeshFilter>();
    return filter_ ? filter_->mesh.get() : nullptr;
}

void MeshRenderer::Emit(RenderQueue& queue, const CameraView& camera) {
    const Mesh* mesh = drawnMesh();
    if (!mesh) return;
    const Transform& t = gameObject()->transform();
    EmitMesh(queue, camera, *mesh, Pose{t.position(), t.rotation(), t.lossyScale()}, sharedMaterial().get(),
             propertyBlock(), sortKey(look()));
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    // Replaces whatever `out` held; without a mesh it becomes empty.
    out = sharedMesh ? *sharedMesh : Mesh{};
}

void SkinnedMeshRenderer::ApplyProperties(const nlohmann::json& p) {
    MeshRenderer::ApplyProperties(p);
    // Goes to sharedMesh, not to a MeshFilter, because drawnMesh of this class reads only that.
    if (auto it = p.find("mesh"); it != p.end() && it->is_string()) sharedMesh = Mesh::Primitive(it->get<std::string>());
}

} // namespace Engine::Render
