/*
 * Turns a label's string into glyph rectangles and feeds them to the mesh. Arrange does the work:
 * it expands the text into styled characters, measures them, breaks lines, sums the size and, when
 * asked, places glyphs inside the rect. The preferred sizes stop after measuring, Layout keeps the
 * placed glyphs under a key of their inputs, and Populate maps them to the screen. Fonts are
 * queried at screen pixel size and their metrics divided by the scale, so results stay in the
 * node's own units.
 */
#include "platform/engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/ui/Font.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/UIProperties.h"

namespace Engine::UI {

// The pattern is parsed at run time, so a mismatch such as "{1}" with a single argument surfaces
// as an exception here.
std::string FormatText(std::string_view pattern, const fmt::dynamic_format_arg_store<fmt::format_context>& args) {
    try {
        return fmt::vformat(pattern, args);
    } catch (const fmt::format_error& e) {
        Log::ErrorF("Text format '{}' failed: {}", pattern, e.what());
        return std::string(pattern);
    }
}

namespace {

struct Item {
    char32_t c;
    Color color;
    int size;
};

struct Line {
    size_t begin = 0, end = 0; // items [begin, end)
    float width = 0;
    int maxSize = 0;
};

} // namespace

// A maxWidth of 0 turns wrapping off. With place false the glyph list stays empty and just width
// and height are filled.
Text::LaidOut Text::Arrange(float maxWidth, bool place) const {
    LaidOut out;
    float scale = mapping().scale();
    // The negated test also catches NaN; the scale is a divisor below.
    if (!(scale > 1e-6f)) scale = 1.0f;
    FontProvider& fonts = FontProvider::Current();
    // Size 28 at scale 1.5 asks the font for 42 pixels; the result never drops below 1.
    auto pixels = [&](int size) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale))); };

    std::vector<Item> items;
    if (richText) {
        for (const TextSpan& span : ParseRichText(text_))
            for (char32_t c : span.text) items.push_back({c, span.color.value_or(color()), span.size.value_or(fontSize)});
    } else {
        for (char32_t c : DecodeUtf8(text_)) items.push_back({c, color(), fontSize});
    }
    std::vector<float> advances(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        advances[i] = items[i].c == U'\n' ? 0.0f : fonts.Glyph(font, pixels(items[i].size), items[i].c).advance / scale;

    std::vector<Line> lines;
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap && maxWidth > 0.0f;
    Line line;
    size_t lastSpace = SIZE_MAX;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].c == U'\n') {
            line.end = i;
            lines.push_back(line);
            line = Line{i + 1, i + 1, 0, 0};
            lastSpace = SIZE_MAX;
            continue;
        }
        // Requiring i > line.begin leaves at least one character on a line, even when a single
        // glyph is wider than maxWidth.
        if (wrap && line.width + advances[i] > maxWidth && i > line.begin) {
            // Breaks at the last space, or inside the word if the line has none. With advances of
            // 10 and maxWidth 40, "aa bb" overflows at the last b: "aa" is closed with width 20,
            // the space is dropped, and the new line starts at the first b with width 10 before
            // the current b is added.
            size_t breakAt = (lastSpace != SIZE_MAX && lastSpace > line.begin) ? lastSpace : i;
            Line done{line.begin, breakAt, 0, 0};
            for (size_t k = done.begin; k < done.end; ++k) done.width += advances[k];
            lines.push_back(done);
            size_t next = breakAt < items.size() && items[breakAt].c == U' ' ? breakAt + 1 : breakAt;
            line = Line{next, next, 0, 0};
            for (size_t k = next; k < i; ++k) line.width += advances[k];
            lastSpace = SIZE_MAX;
        }
        if (items[i].c == U' ') lastSpace = i;
        line.width += advances[i];
    }
    // The last line has no newline to close it. Empty text also ends up here and yields one empty
    // line.
    line.end = items.size();
    lines.push_back(line);

    std::vector<float> heights(lines.size()), ascents(lines.size());
    for (size_t l = 0; l < lines.size(); ++l) {
        int size = 0;
        for (size_t k = lines[l].begin; k < lines[l].end; ++k) size = std::max(size, items[k].size);
        // An empty line has no characters to take a size from, so the label's own size gives it
        // height.
        if (size == 0) size = fontSize;
        heights[l] = fonts.LineHeight(font, pixels(size)) / scale * lineSpacing;
        ascents[l] = fonts.Ascent(font, pixels(size)) / scale;
        out.height += heights[l];
        out.width = std::max(out.width, lines[l].width);
    }
    if (!place) return out;

    Rect r = rectTransform().rect();
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, giving column 2 and
    // row 1.
    int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    // y grows upwards and lines are laid from the top down. Middle row, rect y 0 and height 100,
    // text height 40: top is 70.
    float top = row == 0 ? r.yMax() : row == 1 ? r.y + (r.height + out.height) / 2 : r.yMin() + out.height;
    for (size_t l = 0; l < lines.size(); ++l) {
        float x = column == 0 ? r.xMin() : column == 1 ? r.x + (r.width - lines[l].width) / 2 : r.xMax() - lines[l].width;
        float baseline = top - ascents[l];
        for (size_t k = lines[l].begin; k < lines[l].end; ++k) {
            GlyphMetrics g = fonts.Glyph(font, pixels(items[k].size), items[k].c);
            if (g.visible) {
                float w = g.width / scale, h = g.height / scale;
                float gx = x + g.bearingX / scale, gtop = baseline + g.bearingY / scale;
                out.glyphs.push_back({{gx, gtop - h, w, h}, g.uv, g.texture, items[k].color});
            }
            x += advances[k];
        }
        top -= heights[l];
    }
    return out;
}

float Text::preferredWidth() const { return Arrange(0.0f, false).width; }

float Text::preferredHeight() const { return Arrange(rectTransform().rect().width, false).height; }

// Must cover whatever Arrange reads, in the field order of LayoutKey; an input left out would let
// Layout return stale glyphs after it changes.
Text::LayoutKey Text::Key() const {
    return {text_, font, fontSize, alignment, horizontalOverflow, richText, lineSpacing, color(), rectTransform().rect(),
            mapping().scale(), &FontProvider::Current()};
}

std::vector<PlacedGlyph> Text::Layout() const {
    LayoutKey key = Key();
    if (!cached_ || !(key == cachedKey_)) {
        cachedGlyphs_ = Arrange(key.rect.width, true).glyphs;
        cachedKey_ = std::move(key);
        cached_ = true;
    }
    return cachedGlyphs_;
}

void Text::Populate(MeshBuilder& mesh) {
    if (text_.empty()) return;
    ScreenMapping m = mapping();
    // Called to refresh cachedGlyphs_, which the loop then reads directly.
    Layout();
    for (const PlacedGlyph& g : cachedGlyphs_) {
        Rect q = g.rect;
        Vector2 pos[4] = {m(q.xMin(), q.yMin()), m(q.xMin(), q.yMax()), m(q.xMax(), q.yMax()), m(q.xMax(), q.yMin())};
        // Corners run bottom left, top left, top right, bottom right. The bottom ones take the
        // larger v because v grows downwards in the glyph texture.
        Vector2 uv[4] = {{g.uv.xMin(), g.uv.yMax()}, {g.uv.xMin(), g.uv.yMin()}, {g.uv.xMax(), g.uv.yMin()},
                         {g.uv.xMax(), g.uv.yMax()}};
        mesh.AddQuad(g.texture, pos, uv, g.color);
    }
}

void Text::ApplyProperties(const nlohmann::json& p) {
    Graphic::ApplyProperties(p);
    Read(p, "text", text_);
    Read(p, "font", font);
    Read(p, "fontSize", fontSize);
    Read(p, "richText", richText);
    Read(p, "lineSpacing", lineSpacing);
    ReadEnum(p, "alignment", alignment,
             {std::pair{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
              {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
              {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
              {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
              {"LowerRight", TextAnchor::LowerRight}});
    ReadEnum(p, "horizontalOverflow", horizontalOverflow,
             {std::pair{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
    // Tested after reading, so it covers the size in effect even when the key is absent.
    if (fontSize <= 0) throw std::runtime_error("property 'fontSize' must be positive");
}

} // namespace Engine::UI
