#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Plovy::Guild {

// Number parsing that never fails: absent or empty text is 0; bad text is 0 with an error line.
class ValueTool {
public:
    static std::string FixedString(const std::optional<std::string>& text) { return text.value_or(""); }
    static int64_t LongValue(const std::optional<std::string>& text);
    static int32_t IntValue(const std::optional<std::string>& text);
    static float FloatValue(const std::optional<std::string>& text);
};

} // namespace Plovy::Guild
