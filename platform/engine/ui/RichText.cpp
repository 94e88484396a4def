/*
 * Turns marked-up text into runs of equal color and size. ParseRichText scans for angle brackets,
 * lets ParseTag judge what lies between them, and keeps a stack of styles whose top applies to the
 * text being read. Bold and italic tags are recognized and removed but leave no mark in the spans.
 * StripRichText uses the same parser, so both agree on what counts as a tag.
 */
#include "platform/engine/ui/RichText.h"

#include <charconv>

#include "platform/engine/ui/Font.h"

namespace Engine::UI {

namespace {

// An empty field means that no surrounding tag sets it.
struct Style {
    std::optional<Color> color;
    std::optional<int> size;
};

enum class TagKind { Color, Size, Bold, Italic };

struct Tag {
    TagKind kind;
    bool closing;
    std::optional<Color> color;
    int size = 0;
};

// Takes the text between the brackets and returns nothing unless all of it is valid. Names are
// case-sensitive, and a value may be wrapped in a matching pair of quotes.
std::optional<Tag> ParseTag(std::string_view body) {
    bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    std::string_view name = body.substr(0, body.find('='));
    std::string_view value = body.find('=') == std::string_view::npos ? std::string_view{} : body.substr(body.find('=') + 1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (name == "b" || name == "i") {
        if (!value.empty()) return std::nullopt;
        return Tag{name == "b" ? TagKind::Bold : TagKind::Italic, closing, {}, 0};
    }
    if (name == "color") {
        if (closing) return value.empty() ? std::optional<Tag>(Tag{TagKind::Color, true, {}, 0}) : std::nullopt;
        auto c = Color::ParseHtml(value);
        if (!c) return std::nullopt;
        return Tag{TagKind::Color, false, c, 0};
    }
    if (name == "size") {
        if (closing) return value.empty() ? std::optional<Tag>(Tag{TagKind::Size, true, {}, 0}) : std::nullopt;
        int n = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // The whole value must be a positive number that fits an int: "12px", "0" and "-3" are
        // refused.
        if (ec != std::errc() || end != value.data() + value.size() || n <= 0) return std::nullopt;
        return Tag{TagKind::Size, false, {}, n};
    }
    return std::nullopt;
}

} // namespace

std::vector<TextSpan> ParseRichText(std::string_view utf8) {
    std::u32string text = DecodeUtf8(utf8);
    std::vector<TextSpan> spans;
    // The bottom entry is the unstyled default and is never popped: stack holds one more entry
    // than open, and both grow and shrink together.
    std::vector<Style> stack{Style{}};
    std::vector<TagKind> open;
    auto append = [&](std::u32string_view piece) {
        if (piece.empty()) return;
        const Style& s = stack.back();
        // Joins pieces of equal style, so "a<b>b</b>c" yields the single span "abc".
        if (!spans.empty() && spans.back().color == s.color && spans.back().size == s.size)
            spans.back().text += piece;
        else
            spans.push_back({std::u32string(piece), s.color, s.size});
    };
    size_t i = 0;
    while (i < text.size()) {
        size_t lt = text.find(U'<', i);
        if (lt == std::u32string::npos) {
            append(std::u32string_view(text).substr(i));
            break;
        }
        append(std::u32string_view(text).substr(i, lt - i));
        size_t gt = text.find(U'>', lt + 1);
        std::optional<Tag> tag;
        if (gt != std::u32string::npos) tag = ParseTag(EncodeUtf8(std::u32string_view(text).substr(lt + 1, gt - lt - 1)));
        bool applied = false;
        if (tag) {
            if (!tag->closing) {
                // Copying the current style lets tags nest: in
                // "<size=20>a<size=30>b</size>c</size>" the c is back at 20. The tag takes effect
                // at once, without a search for its closing tag.
                Style next = stack.back();
                if (tag->kind == TagKind::Color) next.color = tag->color;
                if (tag->kind == TagKind::Size) next.size = tag->size;
                stack.push_back(next);
                open.push_back(tag->kind);
                applied = true;
            } else if (!open.empty() && open.back() == tag->kind) {
                stack.pop_back();
                open.pop_back();
                applied = true;
            }
        }
        if (applied) {
            i = gt + 1;
        } else {
            // Only the bracket becomes text and scanning resumes right after it, so a real tag
            // later in the refused stretch is still found, as in "a < <b>b</b>".
            append(U"<");
            i = lt + 1;
        }
    }
    return spans;
}

std::string StripRichText(std::string_view utf8) {
    std::u32string out;
    for (const TextSpan& s : ParseRichText(utf8)) out += s.text;
    return EncodeUtf8(out);
}

} // namespace Engine::UI
