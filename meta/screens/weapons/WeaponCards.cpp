/*
 * Fills the weapon cards, the list rows, the header and the top row from the weapon controller,
 * the data tables and the inventory. WeaponShowRowItem and ShowEquippedWeapons both pass weapon
 * records to WeaponCardItem::SetData, which binds its nodes on first use and takes its piece
 * counts from ProgressOf. The slot number given there is kept and later sent in the event of
 * OnUpWeapon.
 */
#include "meta/screens/weapons/WeaponCards.h"

#include <fmt/format.h>

#include "app/Game.h"
#include "app/ui/UIExtension.h"
#include "app/utility/LocalizationExtension.h"
#include "common/utility/DataTableRow.h"
#include "data/modules/DataModuleManager.h"
#include "data/modules/InventoryDataModule.h"
#include "data/tables/DataTable_Equip.h"
#include "data/tables/DataTable_SkillGroup.h"
#include "meta/controllers/weapons/WeaponCtrl.h"
#include "meta/controllers/weapons/WeaponEvents.h"
#include "meta/screens/ScreenServices.h"
#include "meta/screens/ScreenNodes.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

// An item id, not an amount: SetData passes it to Held and compares the count with the price.
constexpr int kCoins = 2000;

// A missing data module or inventory counts as holding none.
int Held(int itemId) {
    auto* bag = Game::DataModule ? Game::DataModule->GetDataModule<InventoryDataModule>() : nullptr;
    return bag ? bag->GetBag1ItemCount(itemId) : 0;
}

// The bar gets held divided by needed, so 7 of 10 gives 0.7. A need of zero gives an empty bar
// instead of a division by zero.
void ShowPiecesOn(Engine::UI::Slider* slider, Engine::UI::Text* text, const WeaponProgress& progress) {
    if (slider) slider->setValue(progress.needed > 0 ? static_cast<float>(progress.held) / static_cast<float>(progress.needed) : 0.0f);
    Screens::SetText(text, std::to_string(progress.held) + "/" + std::to_string(progress.needed));
}

void ShowSlider(Engine::UI::Slider* slider, bool shown) {
    if (slider) slider->gameObject()->SetActive(shown);
}

} // namespace

// A missing controller, a missing equipment row and a refused cost all report the maximum level,
// so test atMax before using the counts. NextLevelCost writes needed and coins straight into the
// result; held is counted only after it succeeds.
WeaponProgress ProgressOf(const WeaponItemData& weapon) {
    WeaponProgress progress;
    WeaponCtrl* weapons = Screens::Weapons();
    const auto* row = Tools::GetDataTableRow<DataTable_Equip>(Game::DataTable, weapon.Id);
    if (!weapons || !row || !weapons->NextLevelCost(weapon, progress.needed, progress.coins)) {
        progress.atMax = true;
        return progress;
    }
    progress.held = Held(row->CardItem());
    return progress;
}

void WeaponCardItem::Bind() {
    if (bound_) return;
    // Both SetData and SetShake bind, so whichever comes first does the lookups and later calls
    // return at once.
    bound_ = true;
    Engine::GameObject* root = gameObject();
    mLight = Screens::Node(root, "Light");
    mText_Name = Screens::NodeComponent<Engine::UI::Text>(root, "Text_Name");
    mLevel_BG = Screens::Node(root, "Level_BG");
    mText_Level = Screens::NodeComponent<Engine::UI::Text>(root, "Text_Level");
    HasEquip = Screens::Node(root, "HasEquip");
    maxSlider = Screens::Node(root, "maxSlider");
    upgradeSlider = Screens::NodeComponent<Engine::UI::Slider>(root, "upgradeSlider");
    upgradeText = Screens::NodeComponent<Engine::UI::Text>(root, "upgradeSlider/Text_Slider");
    canUpgradeSlider = Screens::NodeComponent<Engine::UI::Slider>(root, "canUpgradeSlider");
    canUpgradeText = Screens::NodeComponent<Engine::UI::Text>(root, "Text_CanUpdateSlider");
    mGreenArrow = Screens::Node(root, "canUpgradeSlider/GreenArrow");
    shadowImage = gameObject()->GetComponent<Engine::UI::Image>();
}

void WeaponCardItem::SetData(int pos, const WeaponItemData& data, bool isTop) {
    Bind();
    mPos = pos;
    mData = data;
    const auto* row = Tools::GetDataTableRow<DataTable_Equip>(Game::DataTable, data.Id);
    if (!row) return;
    const auto* group = Tools::GetDataTableRow<DataTable_SkillGroup>(Game::DataTable, row->SkillGroup());
    Screens::SetText(mText_Name, group ? LocalizationExtension::GetInfoById(group->SkillGroupName()) : std::string());
    Screens::SetActive(mLevel_BG, data.isUnLock);
    Screens::SetText(mText_Level, std::to_string(data.level));
    // All start off, so a locked weapon clears the progress that an earlier one left on a reused
    // card.
    bool showMax = false, showPlain = false, showFull = false, arrow = false;
    if (data.isUnLock) {
        if (shadowImage) shadowImage->setColor({1, 1, 1, 1});
        const WeaponProgress progress = ProgressOf(data);
        showMax = progress.atMax;
        if (!progress.atMax) {
            // Both bars get the same numbers and the flags pick one: 7 of 10 shows the plain bar,
            // 10 of 10 the full one. The arrow also needs the coins, so a full bar can appear
            // without it.
            ShowPiecesOn(upgradeSlider, upgradeText, progress);
            ShowPiecesOn(canUpgradeSlider, canUpgradeText, progress);
            showPlain = !progress.canUpgrade();
            showFull = progress.canUpgrade();
            arrow = progress.canUpgrade() && Held(kCoins) >= progress.coins;
        }
    } else if (shadowImage) {
        shadowImage->setColor({1, 1, 1, 0});
    }
    // The arrow flag can stay set, since its node lies under canUpgradeSlider and is hidden with
    // it.
    if (isTop) showMax = showPlain = showFull = false;
    Screens::SetActive(maxSlider, showMax);
    ShowSlider(upgradeSlider, showPlain);
    ShowSlider(canUpgradeSlider, showFull);
    Screens::SetActive(mGreenArrow, arrow);
    if (!isTop) {
        WeaponCtrl* weapons = Screens::Weapons();
        const std::vector<int> equipped = weapons ? weapons->GetUpWeaponList() : std::vector<int>{};
        // This list is searched by skill group, while ShowEquippedWeapons looks up the entries of
        // its list as weapon ids.
        Screens::SetActive(HasEquip, std::find(equipped.begin(), equipped.end(), row->SkillGroup()) != equipped.end());
    }
}

void WeaponCardItem::SetShake(bool isSelect) {
    Bind();
    Screens::SetActive(mLight, isSelect);
}

void WeaponCardItem::OnShowDowmTips() {
    if (Framework::UIComponent* ui = Screens::UI()) UIExtension::OpenUIForm(*ui, UIFormId::WeaponShowTipsForm, mData);
}

void WeaponCardItem::OnUpWeapon() {
    // List cards carry -1 and have no slot to offer, so they fire nothing.
    if (mPos < 0) return;
    if (Framework::EventComponent* events = Screens::Events()) events->Fire(this, OnWeaponTalentUp::Create(mPos));
}

void WeaponShowRowItem::SetItemCard(const std::vector<WeaponItemData>& weaponData, int showType) {
    type = showType;
    // The child cards are collected once and reused. With three weapons and five cards, the cards
    // at 3 and 4 are hidden; weapons beyond the last card are not shown.
    if (cardItems.empty()) gameObject()->GetComponentsInChildren(cardItems, true);
    for (size_t i = 0; i < cardItems.size(); ++i) {
        const bool shown = i < weaponData.size();
        cardItems[i]->gameObject()->SetActive(shown);
        if (shown) cardItems[i]->SetData(-1, weaponData[i], false);
    }
}

void WeaponInfoItem::SetData() {
    WeaponCtrl* weapons = Screens::Weapons();
    if (!weapons) return;
    Engine::GameObject* root = gameObject();
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(root, "Text_TotalLevel"), std::to_string(weapons->GetTotalLevel()));
    // The bonuses are fractions, so 0.25 is shown as 25%.
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(root, "Text_Hp"), fmt::format("{}%", weapons->GetPropHPmaxValue() * 100));
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(root, "Text_Atk"), fmt::format("{}%", weapons->GetAtkValue() * 100));
}

void ShowEquippedWeapons(const std::vector<WeaponCardItem*>& cards, bool isTop) {
    WeaponCtrl* weapons = Screens::Weapons();
    if (!weapons) return;
    const std::vector<int>& equipped = weapons->GetUpWeaponTalentList();
    for (size_t i = 0; i < cards.size(); ++i) {
        // An id without weapon data hides its card too. Later cards keep their own index, so a gap
        // does not shift the slot numbers.
        const WeaponItemData* weapon = i < equipped.size() ? weapons->GetWeaponDataById(equipped[i]) : nullptr;
        cards[i]->gameObject()->SetActive(weapon != nullptr);
        if (weapon) cards[i]->SetData(static_cast<int>(i), *weapon, isTop);
    }
}

} // namespace Kestrune
