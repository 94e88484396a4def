#pragma once

#include <memory>
#include <string>

#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Sprite.h"

namespace Engine::UI {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite (or a plain colour without one): simple, 9-sliced by the sprite's borders, or filled.
class Image final : public Graphic {
public:
    // Origins: Horizontal 0 left 1 right; Vertical 0 bottom 1 top; Radial90 0 bottom-left .. 3 bottom-right
    // (clockwise); Radial180 0 bottom 1 left 2 top 3 right; Radial360 0 bottom 1 right 2 top 3 left.
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    // Loads the sprite of an image path; an empty path clears it.
    void setSpritePath(const std::string& path);
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    void Populate(MeshBuilder& mesh) override;
    void ApplyProperties(const nlohmann::json& properties) override;

private:
    void PopulateSimple(MeshBuilder& mesh, const ScreenMapping& m, Rect r);
    void PopulateSliced(MeshBuilder& mesh, const ScreenMapping& m, Rect r);
    void PopulateFilled(MeshBuilder& mesh, const ScreenMapping& m, Rect r);
    void PopulateRadial(MeshBuilder& mesh, const ScreenMapping& m, Rect r);

    std::shared_ptr<const Sprite> sprite_;
    float fillAmount_ = 1.0f;
};

// Shows a whole texture, such as a render target, with a uv rectangle.
class RawImage final : public Graphic {
public:
    int texture = Textures::kWhite;
    Rect uvRect{0, 0, 1, 1};

    void setRenderTarget(const std::string& name) { texture = Textures::ForRenderTarget(name); }
    void Populate(MeshBuilder& mesh) override;
    void ApplyProperties(const nlohmann::json& properties) override;
};

} // namespace Engine::UI
