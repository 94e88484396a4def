#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"

namespace Engine {
class Collider;
namespace Render {
class Material;
class Renderer;
class RenderTexture;
} // namespace Render
} // namespace Engine

namespace Kestrune::Red {

class DecalableItemInfo;

// The projection box of one decal: an orthographic projector at `position` looking along its forward axis,
// `size` half width and half height, from 0 to `depth` deep.
struct DecalBox {
    Engine::Vector3 position;
    Engine::Quaternion rotation = Engine::Quaternion::identity();
    Engine::Vector2 size{0.5f, 0.5f};
    float depth = 1.0f;
};

// The registry of decal-receiving objects and their decal textures, under a memory budget: a new texture
// that takes the total past the budget evicts the least recently painted object.
namespace DecalSystem {
inline constexpr const char* defaultTextureName = "_DecalColorMap";
inline constexpr int texelsPerMeter = 512;
inline constexpr float memoryBudget = 512.0f; // megabytes (10^6 bytes)

void AddDecalableItem(DecalableItemInfo* item);
void RemoveDecalableItem(DecalableItemInfo* item);
const std::vector<DecalableItemInfo*>& items();
// Megabytes of the registered items' decal textures.
float memoryInUsage();
// Evicts one item when the textures exceed the budget.
void OnMemoryChanged();
void RemoveOldest();
// Paints one decal at a collider hit: the projector stands `halfDepth` out along the normal, looks into the
// surface turned by `rotationAboutNormal` degrees, and reaches as deep again behind the hit.
void RenderDecalForCollision(Engine::Collider* collider, const Engine::Render::Material* projector, Engine::Vector3 position,
                             Engine::Vector3 normal, float rotationAboutNormal, Engine::Vector2 size, float halfDepth,
                             const std::string& textureName);
// Paints the box into the renderer on the collider's object or its nearest ancestor and into every renderer
// of the collider's subtree, each once.
void RenderDecalForCollider(Engine::Collider* collider, const Engine::Render::Material* projector, const DecalBox& box,
                            const std::string& textureName);
// Paints the box into the texture of the renderer's object: mesh and skinned mesh renderers of objects with
// DecalableItemInfo only, others are skipped.
void RenderDecal(Engine::Render::Renderer* renderer, const Engine::Render::Material* projector, const DecalBox& box,
                 const std::string& textureName);
// Appends the components of type T of the object and then of its whole subtree, depth first.
template <typename T>
void GetComponentsInChildrenNoAlloc(Engine::GameObject* root, std::vector<T*>& result);
} // namespace DecalSystem

// A decal-receiving object: its materials sample its own decal texture, made at its first decal with a size
// that follows the object's size (512 texels per metre, 16 to 4096 square). With a starting image its
// materials show that image until then, and the texture starts as a copy of it.
class DecalableItemInfo final : public Engine::Component {
public:
    // Template property: "decalMap", the starting image's path under the resource root.
    void ApplyProperties(const nlohmann::json& properties) override;
    // Sets the starting image and puts it into "_DecalColorMap" of the renderer's material, which then samples
    // decals and shows the image until the first decal.
    void SetDecalMap(std::string path);
    // The smallest power of two >= v.
    static int CeilPowerOfTwo(int v);
    // The texture side for bounds of this half-size length.
    static int TextureSize(float halfSizeLength);

    // Makes the decal texture at the first decal; with a box, paints the projector's colour into the texels
    // whose surface point on the object's mesh lies inside the box (alpha blended, unpainted texels white).
    void Render(const Engine::Render::Material* projector, const std::string& textureName, const DecalBox* box = nullptr);
    float memorySizeMB() const;
    // The decal texture's texels, RGBA rows from v = 0 up; empty until something was painted.
    const std::vector<uint8_t>& pixels() const;
    Engine::Color TexelAt(int x, int y) const;
    float lastUse() const { return lastUse_; }
    int decalsDrawn() const { return decalsDrawn_; }
    // Whether the decal texture began as a copy of the starting image.
    bool startedFromImage() const { return startedFromImage_; }
    const std::shared_ptr<Engine::Render::RenderTexture>& texture() const { return texture_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Render::Renderer* renderer_ = nullptr;
    std::vector<Engine::Render::Material*> decalableMaterials_; // the renderer's own material when it samples decals
    std::vector<int> drawIndices_;
    void Paint(const Engine::Render::Material& projector, const DecalBox& box);
    void CopyStartingImage();

    std::string decalMap_;

    std::shared_ptr<Engine::Render::RenderTexture> texture_;
    float lastUse_ = 0.0f;
    int decalsDrawn_ = 0;
    bool startedFromImage_ = false;
};

template <typename T>
void DecalSystem::GetComponentsInChildrenNoAlloc(Engine::GameObject* root, std::vector<T*>& result) {
    if (!root) return;
    if (T* own = root->GetComponent<T>()) result.push_back(own);
    for (int i = 0; i < root->transform().childCount(); ++i)
        GetComponentsInChildrenNoAlloc(root->transform().GetChild(i)->gameObject(), result);
}

} // namespace Kestrune::Red
