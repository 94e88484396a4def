#pragma once

#include <memory>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/RenderQueue.h"
#include "platform/engine/scene/Component.h"

namespace Engine::Render {

struct CameraView;
class SphereCuller;

// Components that want to hear when a renderer on their object comes into or leaves every camera's view.
class VisibilityListener {
public:
    virtual ~VisibilityListener() = default;
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
};

// A sphere that holds what a renderer draws, in world space.
struct BoundingSphere {
    Vector3 centre;
    float radius = 0.0f;
};

// Something the cameras draw. Shares its material until `material()` makes it its own copy; per-renderer
// values go in a property block.
class Renderer : public Component {
public:
    int sortingLayerID = 0;
    int sortingOrder = 0;

    const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
    void setSharedMaterial(std::shared_ptr<Material> material);
    // The renderer's own material: a copy of the shared one made on first use (and used from then on).
    Material* material();
    bool hasInstanceMaterial() const { return ownsMaterial_; }

    void SetPropertyBlock(const MaterialPropertyBlock& block) {
        block_ = block;
        hasBlock_ = true;
    }
    // Copies the renderer's block into `out` (empty when none was set).
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = hasBlock_ ? block_ : MaterialPropertyBlock{}; }
    // The renderer's block to change in place: as Get, change and Set, without the two copies.
    MaterialPropertyBlock& EditPropertyBlock() {
        hasBlock_ = true;
        return block_;
    }
    bool HasPropertyBlock() const { return hasBlock_ && !block_.isEmpty(); }
    const MaterialPropertyBlock* propertyBlock() const { return hasBlock_ ? &block_ : nullptr; }

    // Seen by a camera in the last built frame.
    bool isVisible() const { return visible_; }

    virtual BoundingSphere bounds() const;
    // Whether the camera of `culler` may see it: by its bounds(), unless a kind tests its own way.
    virtual bool VisibleTo(const SphereCuller& culler) const;
    // Adds what it draws for one camera.
    virtual void Emit(RenderQueue& queue, const CameraView& camera) = 0;
    // Emits when VisibleTo(culler) holds, and tells whether it did: a kind may cull and emit from one read of its
    // pose.
    virtual bool Draw(const SphereCuller& culler, RenderQueue& queue, const CameraView& camera);
    // Advances state that lives between frames (particles, trail points); runs once per frame.
    virtual void Simulate(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}

    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    // Renderers that override Simulate pass true: only those are advanced each frame.
    explicit Renderer(bool simulates = false) : simulates_(simulates) {}
    void OnEnable() override;
    void OnDisable() override;
    // The look of this renderer's material and block, with its sort key. Kept until the material's values or
    // queue or the block's values change.
    const ResolvedLook& look() const {
        const Material* material = sharedMaterial_.get();
        // The same stamps hold the same values: what the look is made of is unchanged. A block never set is empty
        // and stamps 0.
        const LookKey key{material ? material->values().stamp() : 0, block_.values().stamp()};
        // The look's queue is the material's, as it was resolved.
        if (!lookValid_ || !(key == lookKey_) || look_.queue != (material ? material->renderQueue() : 2000)) Relook(key);
        return look_;
    }
    SortKey sortKey(const ResolvedLook& look) const {
        return {sortingLayerID, sortingOrder, look.queue, sharedMaterial_ && sharedMaterial_->enableInstancing};
    }

private:
    friend class RenderSystem;
    void SetVisible(bool visible);

    struct LookKey {
        uint64_t materialStamp = 0;
        uint64_t blockStamp = 0;
        bool operator==(const LookKey&) const = default;
    };
    // Resolves the look again, for what `key` stamps.
    void Relook(const LookKey& key) const;

    // Laid out by cache line, as a draw reads it: the flags and the material fill the component's first line; the
    // block's values take the next ones and its stamp ends them, on the line of whether it was set and of the look,
    // which a kind's first fields follow.
    bool simulates_;
    bool ownsMaterial_ = false;
    mutable bool lookValid_ = false;
    bool visible_ = false;
    bool seenThisFrame_ = false;
    std::shared_ptr<Material> sharedMaterial_;
    MaterialPropertyBlock block_;
    bool hasBlock_ = false; // block_ was set or edited: it holds the renderer's values, else it stays empty
    mutable ResolvedLook look_;
    mutable LookKey lookKey_;
};

} // namespace Engine::Render
