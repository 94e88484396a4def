/*
 * Picks the text of a Language row for the current language, unless an installed lookup answers
 * first.
 */
#include "app/ui/UIText.h"

#include <fmt/format.h>

#include "data/items/ItemRows.h"
#include "data/tables/DataTable_Language.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune {

std::string UIText::Localized(int id) {
    if (lookup_()) return lookup_()(id);
    std::string fallback = fmt::format("null<{}>", id);
    // Ids of 0 or below give the fallback without a log, for example "null<0>".
    if (id <= 0) return fallback;
    auto* tables = Framework::FrameworkEntry::Get<Framework::DataTableComponent>();
    // A missing table component ends up the same way as a missing row.
    const DataTable_Language* row = tables ? FindRow<DataTable_Language>(*tables, id, "DataTable_Language") : nullptr;
    if (!row) {
        Engine::Log::ErrorF("can not get data table: {}", id);
        return fallback;
    }
    // Names are compared exactly, so "spanish" reads English.
    const std::string& language = language_();
    if (language == "ChineseSimplified") return row->ChineseSimplified();
    if (language == "ChineseTraditional") return row->ChineseTraditional();
    if (language == "Spanish") return row->Spanish();
    return row->English();
}

} // namespace Kestrune
