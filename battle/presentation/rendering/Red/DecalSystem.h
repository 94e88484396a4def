#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"

namespace Engine::Render {
class Material;
class Renderer;
class RenderTexture;
}

namespace Kestrune::Red {

class DecalableItemInfo;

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
// Paints one decal into the texture of the renderer's object (an object without DecalableItemInfo is skipped).
void RenderDecal(Engine::Render::Renderer* renderer, const Engine::Render::Material* projector, const std::string& textureName);
} // namespace DecalSystem

// A decal-receiving object: its materials sample its own decal texture, made at its first decal with a size
// that follows the object's size (512 texels per metre, 16 to 4096 square).
class DecalableItemInfo final : public Engine::Component {
public:
    // The smallest power of two >= v.
    static int CeilPowerOfTwo(int v);
    // The texture side for bounds of this half-size length.
    static int TextureSize(float halfSizeLength);

    void Render(const Engine::Render::Material* projector, const std::string& textureName);
    float memorySizeMB() const;
    float lastUse() const { return lastUse_; }
    int decalsDrawn() const { return decalsDrawn_; }
    const std::shared_ptr<Engine::Render::RenderTexture>& texture() const { return texture_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Render::Renderer* renderer_ = nullptr;
    std::vector<Engine::Render::Material*> decalableMaterials_; // the renderer's own material when it samples decals
    std::vector<int> drawIndices_;
    std::shared_ptr<Engine::Render::RenderTexture> texture_;
    float lastUse_ = 0.0f;
    int decalsDrawn_ = 0;
};

} // namespace Kestrune::Red
