/*
 * Turns a weapon effect entry into display text. SplitEffectTip cuts an entry at its bars, and
 * ShowUpgradeItem takes such a list of parts, reads a text id from the second and fills that
 * localized text with property names and values from the buff table. Bad input gives an empty
 * string rather than an exception.
 */
#include "meta/screens/weapons/WeaponEffectText.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "app/Game.h"
#include "app/utility/LocalizationExtension.h"
#include "common/utility/DataTableRow.h"
#include "data/tables/DataTable_Buff.h"
#include "data/tables/DataTable_Property.h"

namespace Kestrune {

namespace {

constexpr int kPropertyBuff = 1;
constexpr int kSwitchBuff = 3;
// Added to a switch buff's first integer to get its property row, so 3 looks up 103.
constexpr int kSwitchPropertyOffset = 100;
constexpr const char* kSwitch = "dynamic.switch";
constexpr const char* kBattleStart = "battle.start.time";

std::string PropertyName(int propertyId) {
    const auto* row = Tools::GetDataTableRow<DataTable_Property>(Game::DataTable, propertyId);
    return row ? LocalizationExtension::GetInfoById(row->Text()) : std::string();
}

int FirstInt(const std::vector<int>& values) { return values.empty() ? 0 : values[0]; }
float FirstFloat(const std::vector<float>& values) { return values.empty() ? 0.0f : values[0]; }
bool FirstIs(const std::vector<std::string>& values, const char* text) { return !values.empty() && values[0] == text; }

// The arguments are strings, so a numeric placeholder such as {:.2f} throws, as does one without
// an argument. The text is then returned unfilled.
std::string Fill(const std::string& format, const std::vector<std::string>& values) {
    fmt::dynamic_format_arg_store<fmt::format_context> args;
    for (const std::string& value : values) args.push_back(value);
    try {
        return fmt::vformat(format, args);
    } catch (const fmt::format_error&) {
        return format;
    }
}

} // namespace

// Empty parts are kept: "7|" gives "7" and "", and an entry without a bar gives itself as the
// single part.
std::vector<std::string> SplitEffectTip(const std::string& entry) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t bar = entry.find('|'); bar != std::string::npos; bar = entry.find('|', start)) {
        parts.push_back(entry.substr(start, bar - start));
        start = bar + 1;
    }
    parts.push_back(entry.substr(start));
    return parts;
}

std::string ShowUpgradeItem(int buffId, const std::vector<std::string>& paramsData) {
    const auto* buff = Tools::GetDataTableRow<DataTable_Buff>(Game::DataTable, buffId);
    if (!buff || paramsData.size() < 2) return {};
    int textId = 0;
    try {
        textId = std::stoi(paramsData[1]);
    } catch (const std::exception&) {
        return {};
    }
    const std::string format = LocalizationExtension::GetInfoById(textId);
    // Seven significant digits print the float 0.1 as 0.1, without its binary rounding tail.
    auto value = [](float v) { return fmt::format("{:.7g}", v); };
    if (buff->BuffType() == kPropertyBuff)
        return Fill(format, {PropertyName(FirstInt(buff->BuffIntParam())), value(FirstFloat(buff->BuffFloatParam()))});
    if (buff->BuffType() != kSwitchBuff) return {};
    if (FirstIs(buff->BuffConditon(), kBattleStart)) {
        std::vector<std::string> values;
        // The buff that starts with the battle holds no values of its own here; they come from the
        // switch buffs it triggers, and other triggers are skipped.
        for (int trigger : buff->BuffTrigger()) {
            const auto* row = Tools::GetDataTableRow<DataTable_Buff>(Game::DataTable, trigger);
            if (!row || !FirstIs(row->BuffConditon(), kSwitch)) continue;
            values.push_back(PropertyName(FirstInt(row->BuffIntParam()) + kSwitchPropertyOffset));
            values.push_back(value(FirstFloat(row->BuffFloatParam())));
        }
        // Exactly two name and value pairs: one trigger leaves the second pair blank instead of
        // failing the format, and a third is cut.
        values.resize(4);
        return Fill(format, values);
    }
    if (FirstIs(buff->BuffConditon(), kSwitch))
        return Fill(format, {PropertyName(FirstInt(buff->BuffIntParam()) + kSwitchPropertyOffset),
                             value(FirstFloat(buff->BuffFloatParam()))});
    return {};
}

} // namespace Kestrune
