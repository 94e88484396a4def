/*
 * Turns a sub-attribute id into the texts shown for it by following table rows: the sub-attribute
 * names a buff, and the buff's first int names a property. A missing row ends the chain with an
 * empty result.
 */
#include "meta/screens/talents/TalentTexts.h"

#include <fmt/format.h>

#include "app/Game.h"
#include "app/utility/LocalizationExtension.h"
#include "common/utility/DataTableRow.h"
#include "data/tables/DataTable_Buff.h"
#include "data/tables/DataTable_EquipSubAttr.h"
#include "data/tables/DataTable_Property.h"

namespace Kestrune::Screens {

std::optional<BuffValue> ValueBuffOfAttr(int equipSubAttrId) {
    const auto* attr = Tools::GetDataTableRow<DataTable_EquipSubAttr>(Game::DataTable, equipSubAttrId);
    const auto* buff = attr ? Tools::GetDataTableRow<DataTable_Buff>(Game::DataTable, attr->BuffId()) : nullptr;
    // Both lists must be filled, because their first elements are read below without another
    // check.
    if (!buff || buff->BuffType() != 1 || buff->BuffIntParam().empty() || buff->BuffFloatParam().empty())
        return std::nullopt;
    const auto* property = Tools::GetDataTableRow<DataTable_Property>(Game::DataTable, buff->BuffIntParam()[0]);
    // Without a property row the value is still returned, just not as a percentage.
    return BuffValue{buff->BuffFloatParam()[0], property && property->Percentage() == 2};
}

std::string SignedValueText(float value, bool percent) { return fmt::format("+{}{}", value, percent ? "%" : ""); }

std::string AttrDesc(int equipSubAttrId) {
    const auto* attr = Tools::GetDataTableRow<DataTable_EquipSubAttr>(Game::DataTable, equipSubAttrId);
    return attr ? LocalizationExtension::GetInfoById(attr->Desc()) : std::string();
}

} // namespace Kestrune::Screens
