#pragma once

#include <memory>
#include <string>
#include <string_view>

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

// An image of the UI: a texture and its size in pixels. Missing art gets a generated placeholder.
struct Sprite {
    std::string path;
    int texture = Textures::kWhite;
    float width = 0;
    float height = 0;
    SpriteBorder border;
    bool placeholder = false;
};

class Sprites {
public:
    // The sprite of an image path under the resource root ("Assets/Res/Image/x.png"), cached. A missing or
    // unreadable file gives a 64x64 placeholder. The size comes from the PNG header; borders from an optional
    // "<path>.json" next to it: {"border": [left, bottom, right, top]}.
    static std::shared_ptr<const Sprite> Load(std::string_view path);
    static void ClearCache();
};

} // namespace Engine::UI
