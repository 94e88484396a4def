/*
 * Turns UI images into textured quads and fans in a MeshBuilder. Image::Populate takes the node's
 * rectangle and picks a path by image type; each path pairs positions in that rectangle with
 * fractions of the texture measured from the bottom left. Positions then pass through the
 * ScreenMapping and v is flipped by UV. The ApplyProperties methods fill the state that the
 * Populate methods read, after the base class has taken its own properties.
 */
#include "platform/engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIProperties.h"

namespace Engine::UI {

namespace {

// Texture coordinates have their origin at the top left; rect fractions at the bottom left.
Vector2 UV(float fx, float fy) { return {fx, 1.0f - fy}; }

// Both arrays run bottom-left, top-left, top-right, bottom-right; pos[i] and uv[i] must describe
// the same corner or the picture twists.
void AddRectQuad(MeshBuilder& mesh, int texture, const ScreenMapping& m, Rect r, Rect fractions, Color color) {
    Vector2 pos[4] = {m(r.xMin(), r.yMin()), m(r.xMin(), r.yMax()), m(r.xMax(), r.yMax()), m(r.xMax(), r.yMin())};
    Vector2 uv[4] = {UV(fractions.xMin(), fractions.yMin()), UV(fractions.xMin(), fractions.yMax()),
                     UV(fractions.xMax(), fractions.yMax()), UV(fractions.xMax(), fractions.yMin())};
    mesh.AddQuad(texture, pos, uv, color);
}

// Where a ray from `c` along angle `degrees` leaves the unit square.
Vector2 SquareExit(Vector2 c, float degrees) {
    float rad = degrees * Mathf::Deg2Rad;
    Vector2 d{std::cos(rad), std::sin(rad)};
    float t = 1e9f;
    // The nearer of the two edges ahead decides t. A direction component close to zero is skipped:
    // at 180 degrees from (0.5, 0), rounding leaves d.y a tiny negative number, and dividing the
    // zero distance to the bottom edge by it would give t = 0 instead of 0.5.
    if (std::fabs(d.x) > 1e-6f) t = std::min(t, ((d.x > 0 ? 1.0f : 0.0f) - c.x) / d.x);
    if (std::fabs(d.y) > 1e-6f) t = std::min(t, ((d.y > 0 ? 1.0f : 0.0f) - c.y) / d.y);
    return {std::clamp(c.x + d.x * t, 0.0f, 1.0f), std::clamp(c.y + d.y * t, 0.0f, 1.0f)};
}

} // namespace

void Image::setSpritePath(const std::string& path) { sprite_ = path.empty() ? nullptr : Sprites::Load(path); }

void Image::setFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

void Image::SetNativeSize() {
    if (!sprite_) return;
    rectTransform().setSizeDelta({sprite_->width, sprite_->height});
}

void Image::Populate(MeshBuilder& mesh) {
    Rect r = rectTransform().rect();
    // PopulateSimple divides by the height and by a ratio of the sides, so empty rectangles must
    // stop here.
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    ScreenMapping m = mapping();
    // PopulateSliced dereferences sprite_, so a sliced image without a sprite or borders is drawn
    // as a simple one.
    if (type == ImageType::Sliced && sprite_ && sprite_->border.any())
        PopulateSliced(mesh, m, r);
    else if (type == ImageType::Filled)
        PopulateFilled(mesh, m, r);
    else
        PopulateSimple(mesh, m, r);
}

void Image::PopulateSimple(MeshBuilder& mesh, const ScreenMapping& m, Rect r) {
    if (preserveAspect && sprite_ && sprite_->width > 0 && sprite_->height > 0) {
        float aspect = sprite_->width / sprite_->height;
        // A 200x100 sprite (aspect 2) in a 300x100 rectangle gives 3 > 2, so the width drops to
        // 200 and x moves in by 50.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r = {r.x + (r.width - w) / 2, r.y, w, r.height};
        } else {
            float h = r.width / aspect;
            r = {r.x, r.y + (r.height - h) / 2, r.width, h};
        }
    }
    int texture = sprite_ ? sprite_->texture : Textures::kWhite;
    AddRectQuad(mesh, texture, m, r, {0, 0, 1, 1}, color());
}

void Image::PopulateSliced(MeshBuilder& mesh, const ScreenMapping& m, Rect r) {
    const Sprite& s = *sprite_;
    SpriteBorder b = s.border;
    // Borders shrink together when the rectangle is smaller than they are.
    float sx = std::min(1.0f, r.width / std::max(b.left + b.right, 1e-3f));
    // Borders of 30 and 30 in a height of 40 scale by 40/60 to 20 each, so they meet instead of
    // crossing. The 1e-3 floor avoids a division by zero when both are 0.
    float sy = std::min(1.0f, r.height / std::max(b.bottom + b.top, 1e-3f));
    float xs[4] = {r.xMin(), r.xMin() + b.left * sx, r.xMax() - b.right * sx, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b.bottom * sy, r.yMax() - b.top * sy, r.yMax()};
    // Texture cuts use the unscaled borders, so a squeezed corner still shows its whole border
    // area.
    float us[4] = {0, b.left / s.width, 1 - b.right / s.width, 1};
    float vs[4] = {0, b.bottom / s.height, 1 - b.top / s.height, 1};
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            // Drops cells without area, such as the column of a zero border.
            if (xs[ix + 1] <= xs[ix] || ys[iy + 1] <= ys[iy]) continue;
            AddRectQuad(mesh, s.texture, m, {xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]},
                        {us[ix], vs[iy], us[ix + 1] - us[ix], vs[iy + 1] - vs[iy]}, color());
        }
}

void Image::PopulateFilled(MeshBuilder& mesh, const ScreenMapping& m, Rect r) {
    if (fillAmount_ <= 0.0f) return;
    int texture = sprite_ ? sprite_->texture : Textures::kWhite;
    float f = fillAmount_;
    if (fillMethod == FillMethod::Horizontal) {
        // With f = 0.25 and origin 1 the fraction is {0.75, 0, 0.25, 1}: the right quarter of the
        // rectangle shows the right quarter of the texture, cropped rather than squeezed. An
        // origin other than 1 counts as 0.
        Rect frac = fillOrigin == 1 ? Rect{1 - f, 0, f, 1} : Rect{0, 0, f, 1};
        AddRectQuad(mesh, texture, m, {r.x + frac.x * r.width, r.y, f * r.width, r.height}, frac, color());
    } else if (fillMethod == FillMethod::Vertical) {
        Rect frac = fillOrigin == 1 ? Rect{0, 1 - f, 1, f} : Rect{0, 0, 1, f};
        AddRectQuad(mesh, texture, m, {r.x, r.y + frac.y * r.height, r.width, f * r.height}, frac, color());
    } else if (f >= 1.0f) {
        // A full radial fill is the plain rectangle, so PopulateRadial only has to deal with
        // amounts between 0 and 1.
        AddRectQuad(mesh, texture, m, r, {0, 0, 1, 1}, color());
    } else {
        PopulateRadial(mesh, m, r);
    }
}

void Image::PopulateRadial(MeshBuilder& mesh, const ScreenMapping& m, Rect r) {
    Vector2 centre{0.5f, 0.5f};
    float start = 0.0f, sweep = 360.0f;
    // Wraps the origin into 0..3 for the table lookups, negative values included: -1 becomes 3.
    int origin = ((fillOrigin % 4) + 4) % 4;
    if (fillMethod == FillMethod::Radial360) {
        // Angles are degrees counter-clockwise from the right with y up, so -90 points to the
        // bottom.
        static const float starts[4] = {-90, 0, 90, 180};
        start = starts[origin];
    } else if (fillMethod == FillMethod::Radial180) {
        static const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float starts[4] = {180, 90, 0, -90};
        centre = centres[origin];
        start = starts[origin];
        sweep = 180.0f;
    } else {
        static const Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float starts[4] = {90, 0, -90, 180};
        centre = centres[origin];
        start = starts[origin];
        sweep = 90.0f;
    }
    // Clockwise runs down from `start`; counter-clockwise runs up from the other end of the range
    // (from `start` itself for a full turn).
    float from = start, dir = -1.0f;
    if (!fillClockwise) {
        from = sweep >= 360.0f ? start : start - sweep;
        dir = 1.0f;
    }
    float amount = sweep * fillAmount_;
    std::vector<float> angles{0.0f};
    static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Corners inside the sweep need their own fan points, or the outline would cut straight across
    // them. For Radial360 from the bottom, clockwise at half fill, from is -90 and amount 180: the
    // left corners lie 45 and 135 along and are kept, the right ones lie 225 and 315 along and are
    // dropped.
    for (Vector2 corner : corners) {
        Vector2 d = corner - centre;
        // A Radial90 centre is itself a corner and has no direction from there.
        if (d.sqrMagnitude() < 1e-8f) continue;
        float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        float along = Mathf::Repeat((a - from) * dir, 360.0f);
        if (along > 0.0f && along < amount) angles.push_back(along);
    }
    angles.push_back(amount);
    // The corners were found in table order, but the fan joins neighbouring points, so they must
    // follow the sweep.
    std::sort(angles.begin(), angles.end());
    std::vector<Vector2> pos{m(r.x + centre.x * r.width, r.y + centre.y * r.height)};
    std::vector<Vector2> uv{UV(centre.x, centre.y)};
    for (float along : angles) {
        Vector2 p = SquareExit(centre, from + dir * along);
        pos.push_back(m(r.x + p.x * r.width, r.y + p.y * r.height));
        uv.push_back(UV(p.x, p.y));
    }
    mesh.AddFan(sprite_ ? sprite_->texture : Textures::kWhite, pos, uv, color());
}

void Image::ApplyProperties(const nlohmann::json& p) {
    Graphic::ApplyProperties(p);
    if (auto it = p.find("sprite"); it != p.end()) {
        if (!it->is_string()) throw std::runtime_error("property 'sprite' needs an image path");
        setSpritePath(it->get<std::string>());
    }
    ReadEnum(p, "imageType", type, {std::pair{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced},
                               {"Filled", ImageType::Filled}});
    ReadEnum(p, "fillMethod", fillMethod,
             {std::pair{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
              {"Radial90", FillMethod::Radial90}, {"Radial180", FillMethod::Radial180},
              {"Radial360", FillMethod::Radial360}});
    Read(p, "fillOrigin", fillOrigin);
    Read(p, "fillClockwise", fillClockwise);
    Read(p, "preserveAspect", preserveAspect);
    // Starts from the current amount so that a missing key changes nothing, and a given one still
    // passes through the clamp.
    float amount = fillAmount_;
    Read(p, "fillAmount", amount);
    setFillAmount(amount);
    // Must come after the sprite is loaded, since it reads the sprite's size.
    if (p.value("nativeSize", false)) SetNativeSize();
}

void RawImage::Populate(MeshBuilder& mesh) {
    Rect r = rectTransform().rect();
    AddRectQuad(mesh, texture, mapping(), r, {uvRect.x, uvRect.y, uvRect.width, uvRect.height}, color());
}

void RawImage::ApplyProperties(const nlohmann::json& p) {
    Graphic::ApplyProperties(p);
    if (auto it = p.find("renderTarget"); it != p.end() && it->is_string()) setRenderTarget(it->get<std::string>());
    // Read after 'renderTarget', so 'texture' wins when both are given. Values of the wrong type
    // are skipped here, whereas Image throws for a bad 'sprite'.
    if (auto it = p.find("texture"); it != p.end() && it->is_string()) texture = Textures::ForImage(it->get<std::string>());
    if (auto it = p.find("uvRect"); it != p.end() && it->is_array() && it->size() == 4)
        uvRect = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
}

} // namespace Engine::UI
