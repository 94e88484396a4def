#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Rect.h"

namespace Engine::UI {

// Where the pixels of a texture id come from; the drawing backend reads this.
enum class TextureKind { White, ImageFile, Placeholder, GlyphAtlas, RenderTarget };
struct TextureInfo {
    TextureKind kind = TextureKind::White;
    std::string path; // image path, placeholder name or render-target name
};

// Texture ids shared by the UI and the drawing backend. Id 0 is a plain white texture.
class Textures {
public:
    static constexpr int kWhite = 0;
    // The same path (or name) always gives the same id.
    static int ForImage(std::string_view path);
    static int ForPlaceholder(std::string_view name);
    static int ForRenderTarget(std::string_view name);
    static int NewGlyphAtlas();
    static TextureInfo Describe(int id);
};

// Borders of a 9-slice sprite in pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

// An image: a texture, or a rectangle of one (a frame of a sprite sheet), and its size in pixels. Missing art
// gets a generated placeholder.
struct Sprite {
    std::string path;
    std::string name; // the frame's name in its sheet; the file's stem for a whole image
    int texture = Textures::kWhite;
    float width = 0;
    float height = 0;
    SpriteBorder border;
    bool placeholder = false;
    int instanceId = 0;   // distinct for every sprite loaded in a run
    Rect rect;            // pixels of the texture, origin bottom left
    Vector2 textureSize;  // pixels
    Vector2 pivot;        // pixels from the rect's bottom-left corner
    SpriteBorder padding; // transparent margin the packer trimmed, pixels
    float pixelsPerUnit = 100.0f;
};

class Sprites {
public:
    // The sprite of an image path under the resource root ("Assets/Res/Image/x.png"), cached. A missing or
    // unreadable file gives a 64x64 placeholder. The size comes from the PNG header; borders from an optional
    // "<path>.json" next to it: {"border": [left, bottom, right, top]}.
    static std::shared_ptr<const Sprite> Load(std::string_view path);
    // The frames of a sprite sheet, in listed order, from "<path>.json":
    // {"pixelsPerUnit": 100, "sprites": [{"name", "rect": [x, y, w, h], "pivot": [0..1, 0..1], "padding": [l, b, r, t]}]}
    // (rect origin bottom left, pivot a fraction of the rect, centre by default). Without a sheet: the whole
    // image as one frame. Malformed frames are skipped with a warning. Cached.
    static const std::vector<std::shared_ptr<const Sprite>>& LoadSheet(std::string_view path);
    static void ClearCache();
};

} // namespace Engine::UI
