/*
 * Fills the nodes of one card from the data tables. ShowCard resolves the card item to a weapon,
 * sets name, level and rarity and stores the quality, which ResetCardBg and the chest screen's
 * reveal use afterwards, so ShowCard has to come first.
 */
#include "meta/screens/chest/EquipItemView.h"

#include "app/Game.h"
#include "app/utility/LocalizationExtension.h"
#include "common/utility/DataTableRow.h"
#include "data/items/DataUtils.h"
#include "data/tables/DataTable_Equip.h"
#include "data/tables/DataTable_Item.h"
#include "data/tables/DataTable_SkillGroup.h"
#include "meta/controllers/weapons/WeaponCtrl.h"
#include "meta/screens/ScreenNodes.h"
#include "meta/screens/ScreenServices.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace Kestrune {

void EquipItemView::ShowCard(int cardItemId) {
    using Engine::UI::Text;
    Engine::GameObject* root = gameObject();
    WeaponCtrl* weapons = Screens::Weapons();
    const int equipId = weapons ? weapons->EquipOfCard(cardItemId) : 0;
    // A nonzero id can only come from an existing controller, so weapons is not null here.
    const WeaponItemData* weapon = equipId ? weapons->GetWeaponDataById(equipId) : nullptr;
    const auto* row = Tools::GetDataTableRow<DataTable_Equip>(Game::DataTable, equipId);
    const auto* group = row ? Tools::GetDataTableRow<DataTable_SkillGroup>(Game::DataTable, row->SkillGroup()) : nullptr;
    const auto* item = Tools::GetDataTableRow<DataTable_Item>(Game::DataTable, cardItemId);
    // The name falls back in steps: the weapon's skill group, then the item, then the bare id, so
    // card 4711 without any rows reads "4711".
    std::string name = group ? LocalizationExtension::GetInfoById(group->SkillGroupName())
                             : item ? LocalizationExtension::GetInfoById(item->ItemName()) : std::to_string(cardItemId);
    quality_ = row ? row->Quality() : item ? item->ItemQuality() : 0;
    Screens::SetText(Screens::NodeComponent<Text>(root, "Text_Name"), name);
    Screens::SetText(Screens::NodeComponent<Text>(root, "Icon/Letter"), name.substr(0, 1));
    // Without data for the weapon the level stays blank instead of showing a level 0.
    Screens::SetText(Screens::NodeComponent<Text>(root, "Text_Level"), weapon ? "Lv." + std::to_string(weapon->level) : std::string());
    Screens::SetText(Screens::NodeComponent<Text>(root, "Text_Rarity"), LocalizationExtension::GetInfoById(DataUtils::GetEquipQualityName(quality_)));
    ResetCardBg();
}

void EquipItemView::SetCardCount(int count) {
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(gameObject(), "Text_Count"), "x" + std::to_string(count));
}

// Uses the stored quality, which is 0 until ShowCard has run.
void EquipItemView::ResetCardBg() {
    if (auto* frame = Screens::NodeComponent<Engine::UI::Image>(gameObject(), "bgIcon"))
        frame->setColor(DataUtils::GetBgColorByEquipQulity(quality_));
}

} // namespace Kestrune
