#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "platform/engine/Log.h"

namespace Framework {
class LocalizationComponent;
}

namespace Kestrune {

// Texts of the Language table (in the framework's data-table manager) in the current language. The Chinese
// languages and Spanish read their own columns, every other language the English one; the two characters
// backslash and "n" become a line break.
class LocalizationExtension {
public:
    // The text of `id`, with the format arguments substituted as {0}, {1}, ... when any are given (without
    // arguments the text comes back unchanged, braces and all). "null<id>" for an id of 0 or less (nothing
    // logged) and for an id without a row (after two error lines, the row lookup's first).
    template <typename... Args>
    static std::string GetInfoById(const Framework::LocalizationComponent& localization, int id,
                                   const Args&... formatArgs) {
        return Format(LocalizedText(LanguageOf(localization), id), id, formatArgs...);
    }

    // The text of `id` in the framework localization's language (English without one), no format arguments.
    static std::string GetInfoById(int id);

    // "null<id>".
    static std::string Fallback(int id);
    // The cell of `id` in the column of `language`, line breaks in place; none (after the error lines of a
    // missing row) for an id without a row or of 0 or less.
    static std::optional<std::string> LocalizedText(std::string_view language, int id);

private:
    template <typename... Args>
    static std::string Format(const std::optional<std::string>& text, int id, const Args&... formatArgs) {
        if (!text) return Fallback(id);
        if constexpr (sizeof...(Args) == 0) {
            return *text;
        } else {
            try {
                return fmt::format(fmt::runtime(*text), formatArgs...);
            } catch (const fmt::format_error& e) {
                // The text does not fit its arguments: it is shown as written.
                Engine::Log::ErrorF("text {} does not fit its format arguments: {}", id, e.what());
                return *text;
            }
        }
    }

    static const std::string& LanguageOf(const Framework::LocalizationComponent& localization);
};

namespace AimTools {

// Game tip n: the Language text 9000000 + n in the framework localization's language (English without one).
std::string GetGameTxt(int tipsId);

} // namespace AimTools

} // namespace Kestrune
