#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Color.h"

namespace Engine::UI {

// A piece of text with the style of the tags around it.
struct TextSpan {
    std::u32string text;
    std::optional<Color> color; // <color=#RRGGBB[AA]> or <color=name>
    std::optional<int> size;    // <size=N>
};

// Splits text at the tags <color=...>, </color>, <size=N>, </size>, <b>, </b>, <i>, </i>. A tag that is
// malformed or not closed properly is kept as plain text.
std::vector<TextSpan> ParseRichText(std::string_view utf8);

// The text without its tags.
std::string StripRichText(std::string_view utf8);

} // namespace Engine::UI
