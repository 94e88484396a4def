/*
 * Gives renderers their common behaviour: material ownership, a default bounding sphere, the
 * cull-then-emit step and the cached look. Enabling and disabling enter and leave the
 * RenderSystem's list, and SetVisible tells listeners on the same object when visibility flips.
 * Draw rests on the virtual VisibleTo and Emit, so a kind can change either without replacing it.
 */
#include "platform/engine/render/Renderer.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/UIProperties.h"

namespace Engine::Render {

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterial_ = std::move(material);
    // With the flag cleared, the next material() call copies the new material instead of handing
    // out the shared one for editing.
    ownsMaterial_ = false;
}

Material* Renderer::material() {
    if (!ownsMaterial_) {
        sharedMaterial_ = sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_) : Material::Create("Standard");
        ownsMaterial_ = true;
    }
    return sharedMaterial_.get();
}

// Half the diagonal of a unit cube at the object's scale: (2, 2, 2) gives 0.5 * sqrt(12), about
// 1.73.
BoundingSphere Renderer::bounds() const {
    const Transform& t = gameObject()->transform();
    Vector3 s = t.lossyScale();
    return {t.position(), 0.5f * Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)).magnitude()};
}

bool Renderer::VisibleTo(const SphereCuller& culler) const {
    const BoundingSphere b = bounds();
    return culler.Visible(b.centre, b.radius);
}

bool Renderer::Draw(const SphereCuller& culler, RenderQueue& queue, const CameraView& camera) {
    if (!VisibleTo(culler)) return false;
    Emit(queue, camera);
    return true;
}

// Const because look() calls it, so it writes only the mutable cache. The key stored here is what
// look() compares next time.
void Renderer::Relook(const LookKey& key) const {
    look_ = Resolve(sharedMaterial_.get(), propertyBlock());
    lookKey_ = key;
    lookValid_ = true;
}

void Renderer::ApplyProperties(const nlohmann::json& p) {
    UI::Read(p, "sortingLayerID", sortingLayerID);
    UI::Read(p, "sortingOrder", sortingOrder);
    auto shader = p.find("shader");
    auto color = p.find("color");
    auto texture = p.find("texture");
    // Any one of these keys replaces the whole material: "color" alone gives a "Standard" one in
    // that colour, and without "color" it is white.
    if (shader == p.end() && color == p.end() && texture == p.end()) return;
    auto m = Material::Create(shader != p.end() && shader->is_string() ? shader->get<std::string>() : "Standard");
    Color c = Color::white();
    UI::ReadColor(p, "color", c);
    m->setColor(c);
    if (texture != p.end() && texture->is_string()) {
        const std::string name = texture->get<std::string>();
        // An image path, or the name of generated placeholder art.
        bool isPath = name.find('/') != std::string::npos;
        m->setMainTexture({isPath ? UI::Sprites::Load(name)->texture : UI::Textures::ForPlaceholder(name)});
    }
    setSharedMaterial(std::move(m));
}

void Renderer::OnEnable() { RenderSystem::AddRenderer(this); }

void Renderer::OnDisable() {
    RenderSystem::RemoveRenderer(this);
    // A disabled renderer counts as unseen at once, and listeners hear of it if it was visible.
    SetVisible(false);
}

void Renderer::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    for (const auto& c : gameObject()->components())
        if (auto* listener = dynamic_cast<VisibilityListener*>(c.get())) {
            if (visible)
                listener->OnBecameVisible();
            else
                listener->OnBecameInvisible();
        }
}

} // namespace Engine::Render
