/*
 * Finds Language rows by id, picks the column of a language and turns written line breaks into
 * real ones. LocalizedText reports an absent text as an empty optional, and GetInfoById replaces
 * that with the "null<id>" placeholder so that a label still has something to show. Game tips and
 * toasts by id go through the same GetInfoById.
 */
#include "app/utility/LocalizationExtension.h"

#include "common/events/ToastEventArgs.h"
#include "common/utility/DataTableRow.h"
#include "data/tables/DataTable_Language.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/localization/LocalizationComponent.h"

namespace Kestrune {

namespace {

// Names are compared exactly, case included: "spanish" would read the English column.
const std::string& Cell(const DataTable_Language& row, std::string_view language) {
    if (language == "ChineseSimplified") return row.ChineseSimplified();
    if (language == "ChineseTraditional") return row.ChineseTraditional();
    if (language == "Spanish") return row.Spanish();
    return row.English();
}

std::string WithLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The length check comes before the look at the next character, so a backslash at the very
        // end is copied as it is. Two backslashes followed by "n" give one backslash and a line
        // break.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

} // namespace

std::string LocalizationExtension::Fallback(int id) { return fmt::format("null<{0}>", id); }

std::string LocalizationExtension::GetInfoById(int id) {
    const auto* localization = Framework::FrameworkEntry::Get<Framework::LocalizationComponent>();
    // The conditional makes a temporary string that lives until the statement ends, long enough
    // for the string_view parameter.
    return LocalizedText(localization ? localization->Language() : "English", id).value_or(Fallback(id));
}

const std::string& LocalizationExtension::LanguageOf(const Framework::LocalizationComponent& localization) {
    return localization.Language();
}

std::optional<std::string> LocalizationExtension::LocalizedText(std::string_view language, int id) {
    if (id <= 0) return std::nullopt;
    const DataTable_Language* row = Tools::GetDataTableRow<DataTable_Language>(id);
    if (!row) {
        Engine::Log::Error("can not get data table: " + std::to_string(id));
        return std::nullopt;
    }
    return WithLineBreaks(Cell(*row, language));
}

namespace AimTools {

// Tip 11 reads text 9000011; if that is missing, the placeholder shows the shifted id,
// "null<9000011>".
std::string GetGameTxt(int tipsId) { return LocalizationExtension::GetInfoById(tipsId + 9000000); }

} // namespace AimTools

ToastEventArgs* ToastEventArgs::CreateMessageById(int id) { return CreateMessage(LocalizationExtension::GetInfoById(id)); }

} // namespace Kestrune
