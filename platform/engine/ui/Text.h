#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <fmt/args.h>
#include <fmt/format.h>

#include "platform/engine/ui/Graphic.h"

namespace Engine::UI {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };

// Fills a "{0} of {1}" pattern with positional arguments; a broken pattern is logged and returned as it is.
std::string FormatText(std::string_view pattern, const fmt::dynamic_format_arg_store<fmt::format_context>& args);
template <typename... Args>
std::string FormatText(std::string_view pattern, const Args&... args) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    (store.push_back(args), ...);
    return FormatText(pattern, store);
}

// A glyph placed in the text's own space.
struct PlacedGlyph {
    Rect rect; // own space
    Rect uv;
    int texture = 0;
    Color color;
};

// A label: font, size, colour, alignment, wrapping and simple rich text.
class Text : public Graphic {
public:
    std::string font = "DejaVuSans";
    int fontSize = 28;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    bool richText = true;
    float lineSpacing = 1.0f;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    template <typename... Args>
    void SetTextFormat(std::string_view pattern, const Args&... args) {
        text_ = FormatText(pattern, args...);
    }

    // Size the whole text needs without wrapping (width) and with wrapping at the current width (height).
    float preferredWidth() const;
    float preferredHeight() const;
    // The laid-out glyphs in the node's own space, at the pixel size of the current screen mapping.
    std::vector<PlacedGlyph> Layout() const;

    void Populate(MeshBuilder& mesh) override;
    void ApplyProperties(const nlohmann::json& properties) override;

private:
    struct LaidOut {
        std::vector<PlacedGlyph> glyphs;
        float width = 0;
        float height = 0;
    };
    LaidOut Arrange(float maxWidth, bool place) const;

    // The last placed layout and what it was made from; reused while nothing changed.
    struct LayoutKey {
        std::string text, font;
        int fontSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode overflow = HorizontalWrapMode::Wrap;
        bool richText = true;
        float lineSpacing = 1.0f;
        Color color;
        Rect rect;
        float scale = 0.0f;
        const void* provider = nullptr;
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey Key() const;
    mutable LayoutKey cachedKey_;
    mutable std::vector<PlacedGlyph> cachedGlyphs_;
    mutable bool cached_ = false;

    std::string text_;
};

} // namespace Engine::UI
