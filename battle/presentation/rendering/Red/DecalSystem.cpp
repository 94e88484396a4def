#include "battle/presentation/rendering/Red/DecalSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/GameObject.h"

namespace Kestrune::Red {

namespace {

std::vector<DecalableItemInfo*>& Registry() {
    static std::vector<DecalableItemInfo*> items;
    return items;
}

float Now() { return static_cast<float>(Engine::Time::time()); }

} // namespace

void DecalSystem::AddDecalableItem(DecalableItemInfo* item) {
    if (std::find(Registry().begin(), Registry().end(), item) == Registry().end()) Registry().push_back(item);
}

void DecalSystem::RemoveDecalableItem(DecalableItemInfo* item) { std::erase(Registry(), item); }

const std::vector<DecalableItemInfo*>& DecalSystem::items() { return Registry(); }

float DecalSystem::memoryInUsage() {
    float total = 0.0f;
    for (const DecalableItemInfo* item : Registry()) total += item->memorySizeMB();
    return total;
}

void DecalSystem::OnMemoryChanged() {
    if (memoryInUsage() > memoryBudget) RemoveOldest();
}

void DecalSystem::RemoveOldest() {
    DecalableItemInfo* oldest = nullptr;
    for (DecalableItemInfo* item : Registry())
        if (!oldest || item->lastUse() < oldest->lastUse()) oldest = item;
    if (!oldest) return;
    RemoveDecalableItem(oldest);
    Engine::GameObject::Destroy(oldest);
}

void DecalSystem::RenderDecal(Engine::Render::Renderer* renderer, const Engine::Render::Material* projector,
                              const std::string& textureName) {
    if (!renderer) return;
    if (auto* item = renderer->gameObject()->GetComponent<DecalableItemInfo>()) item->Render(projector, textureName);
}

int DecalableItemInfo::CeilPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

int DecalableItemInfo::TextureSize(float halfSizeLength) {
    const int r = static_cast<int>(std::nearbyint(halfSizeLength * static_cast<float>(DecalSystem::texelsPerMeter)));
    return std::clamp(CeilPowerOfTwo(r), 16, 4096);
}

void DecalableItemInfo::Awake() {
    renderer_ = gameObject()->GetComponent<Engine::Render::Renderer>();
    lastUse_ = Now();
    DecalSystem::AddDecalableItem(this);
}

void DecalableItemInfo::OnDestroy() {
    DecalSystem::RemoveDecalableItem(this);
    for (Engine::Render::Material* m : decalableMaterials_) m->SetTexture(DecalSystem::defaultTextureName, {});
    decalableMaterials_.clear();
    texture_.reset();
}

float DecalableItemInfo::memorySizeMB() const {
    return texture_ ? static_cast<float>(texture_->width()) * static_cast<float>(texture_->height()) * 4.0f / 1e6f : 0.0f;
}

void DecalableItemInfo::Render(const Engine::Render::Material* projector, const std::string& textureName) {
    if (!renderer_) return;
    if (!texture_) {
        const int size = TextureSize(renderer_->bounds().radius);
        texture_ = Engine::Render::RenderTexture::Create(size, size, 0);
        Engine::Render::Material* own = renderer_->sharedMaterial() ? renderer_->material() : nullptr;
        if (own && own->HasProperty(textureName)) {
            own->SetTexture(textureName, {texture_->textureId()});
            drawIndices_.push_back(0);
            decalableMaterials_.push_back(own);
        }
        // The object being painted counts as just used, so the budget check never evicts it for its first decal.
        lastUse_ = Now();
        DecalSystem::OnMemoryChanged();
    }
    if (projector) decalsDrawn_ += static_cast<int>(drawIndices_.size());
    lastUse_ = Now();
}

} // namespace Kestrune::Red
