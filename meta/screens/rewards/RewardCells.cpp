/*
 * Builds and removes the reward cells that the reward screens show. Each cell is instantiated from
 * a JSON template and then labelled through its named child nodes. A screen that fills the same
 * parent again clears it first, or the new cells would join the old ones.
 */
#include "meta/screens/rewards/RewardCells.h"

#include <string>

#include "app/Game.h"
#include "app/utility/LocalizationExtension.h"
#include "data/tables/DataTable_Item.h"
#include "meta/screens/ScreenNodes.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/Text.h"

namespace Kestrune::Screens {

namespace {

// The item's name, or its id when it has no name.
std::string ItemLabel(int itemId) {
    // A missing table, a missing row and a name id of 0 or less all fall back to the number, so
    // item 12 without a name reads "12".
    const auto* items = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_Item>() : nullptr;
    const DataTable_Item* row = items ? items->GetDataRow(itemId) : nullptr;
    return row && row->ItemName() > 0 ? LocalizationExtension::GetInfoById(row->ItemName()) : std::to_string(itemId);
}

} // namespace

Engine::GameObject* AddRewardCell(const nlohmann::json& cellTemplate, Engine::GameObject* parent, int itemId, int count) {
    // A missing parent or a template that was never set yields nullptr without a log entry; only a
    // template that fails to build is logged. Callers must check the result before using the cell.
    if (!parent || !cellTemplate.is_object()) return nullptr;
    std::string error;
    Engine::GameObject* cell = Engine::ObjectTemplate::Instantiate(cellTemplate, &parent->transform(), &error);
    if (!cell) {
        Engine::Log::ErrorF("The reward cell template builds nothing: {}", error);
        return nullptr;
    }
    cell->setName("Reward_" + std::to_string(itemId));
    SetText(NodeComponent<Engine::UI::Text>(cell, "iconText"), ItemLabel(itemId));
    SetText(NodeComponent<Engine::UI::Text>(cell, "number"), std::to_string(count));
    return cell;
}

void ClearChildren(Engine::GameObject* parent) {
    if (!parent) return;
    Engine::Transform& t = parent->transform();
    // Counts down because detaching a child shortens the list: with three children the indices 2,
    // 1, 0 stay valid, while counting up would skip some.
    for (int i = t.childCount() - 1; i >= 0; --i) {
        Engine::GameObject* old = t.GetChild(i)->gameObject();
        old->transform().SetParent(nullptr, false);  // out of the layout at once; destroyed at the frame's end
        Engine::GameObject::Destroy(old);
    }
}

} // namespace Kestrune::Screens
