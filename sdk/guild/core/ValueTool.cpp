#include "sdk/guild/core/ValueTool.h"

#include <charconv>

#include "sdk/guild/core/GuildDLog.h"

namespace Plovy::Guild {

namespace {

template <typename T>
T Parse(const std::optional<std::string>& text) {
    if (!text || text->empty()) return 0;
    T value{};
    const char* first = text->data();
    const char* last = first + text->size();
    auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc() && end == last) return value;
    GuildDLog::LogErrorFormat("Conver str to number! str = {0}", *text);
    return 0;
}

} // namespace

int64_t ValueTool::LongValue(const std::optional<std::string>& text) { return Parse<int64_t>(text); }
int32_t ValueTool::IntValue(const std::optional<std::string>& text) { return Parse<int32_t>(text); }
float ValueTool::FloatValue(const std::optional<std::string>& text) { return Parse<float>(text); }

} // namespace Plovy::Guild
