/*
 * Shows one weapon's details in a pop-up and lets the player upgrade it or pick it for a slot.
 * OnOpen copies the weapon from the user data, and ShowFormInfo replaces that copy with the
 * controller's record before it draws the texts, sliders, buttons and, through ShowPropInfo, the
 * property lines. Upgrade works on the controller's record and then redraws everything with
 * ShowFormInfo. Equip changes no slot itself: it closes the pop-up and fires OnWeaponTalentReady
 * with the weapon.
 */
#include "meta/screens/weapons/WeaponShowTipsForm.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/Game.h"
#include "app/utility/AssetUtility.h"
#include "app/utility/ItemIcons.h"
#include "app/utility/LocalizationExtension.h"
#include "app/utility/SpriteLoading.h"
#include "common/events/ToastEventArgs.h"
#include "common/utility/DataTableRow.h"
#include "data/items/DataUtils.h"
#include "data/modules/DataModuleManager.h"
#include "data/modules/InventoryDataModule.h"
#include "data/tables/DataTable_Equip.h"
#include "data/tables/DataTable_EquipLevelRule.h"
#include "data/tables/DataTable_Item.h"
#include "data/tables/DataTable_Property.h"
#include "data/tables/DataTable_SkillGroup.h"
#include "meta/controllers/weapons/WeaponCtrl.h"
#include "meta/controllers/weapons/WeaponEvents.h"
#include "meta/screens/ScreenNodes.h"
#include "meta/screens/ScreenServices.h"
#include "meta/screens/weapons/WeaponCards.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/event/EventComponent.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

namespace {

constexpr Engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
// The Percentage() value of a property row that makes ShowPropInfo print it as a percentage; other
// values print the plain number.
constexpr int kPercentage = 2;

// The image at a path, left at its size; a missing picture keeps the placeholder colour.
void ShowSprite(Engine::UI::Image* image, const std::string& path) {
    if (image && !path.empty() && Engine::Resources::Exists(path)) Tools::LoadImageSprite(image, path, false);
}

void SetSelectable(Engine::UI::Selectable* control, bool shown, bool interactable) {
    if (!control) return;
    control->gameObject()->SetActive(shown);
    control->setInteractable(interactable);
}

// Held 15 of 20 sets the slider to 0.75 and the text to 15/20. A need of 0 counts as full, which
// also avoids dividing by zero. The ratio is not capped here: 30 of 20 passes 1.5.
void SetSlider(Engine::UI::Slider* slider, Engine::UI::Text* text, bool shown, int held, int needed) {
    if (!slider) return;
    slider->gameObject()->SetActive(shown);
    slider->setValue(needed > 0 ? static_cast<float>(held) / static_cast<float>(needed) : 1.0f);
    Screens::SetText(text, std::to_string(held) + "/" + std::to_string(needed));
}

int HeldCoins() {
    auto* bag = Game::DataModule ? Game::DataModule->GetDataModule<InventoryDataModule>() : nullptr;
    return bag ? bag->GetBag1ItemCount(ItemIds::Coins) : 0;
}

// An item without a table row is named by its id, so the message in Upgrade still says which item
// is meant.
std::string ItemName(int itemId) {
    const auto* item = Tools::GetDataTableRow<DataTable_Item>(Game::DataTable, itemId);
    return item ? LocalizationExtension::GetInfoById(item->ItemName()) : std::to_string(itemId);
}

} // namespace

void WeaponShowTipsForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    Engine::GameObject* root = gameObject();
    using Engine::UI::Image, Engine::UI::Selectable, Engine::UI::Slider, Engine::UI::Text;
    mName_Weapon = Screens::NodeComponent<Text>(root, "Name_Weapon");
    mQualityBackground = Screens::NodeComponent<Image>(root, "QualityBackground");
    mName_WeaponQuality = Screens::NodeComponent<Text>(root, "Name_WeaponQuality");
    mImage_Weapon = Screens::NodeComponent<Image>(root, "Image_Weapon");
    mImage_WeaponIcon = Screens::NodeComponent<Image>(root, "Image_WeaponIcon");
    mText_DetailMail = Screens::NodeComponent<Text>(root, "Text_DetailMail");
    Engine::GameObject* props = Screens::Node(root, "PropContent");
    mPropContent = props ? &props->transform() : nullptr;
    maxSlider = Screens::Node(root, "maxSlider");
    upgradeSlider = Screens::NodeComponent<Slider>(root, "upgradeSlider");
    // This text is searched from the slider's own transform, while canUpgradeText is found from
    // the root by its own name.
    if (upgradeSlider)
        if (Engine::Transform* text = upgradeSlider->gameObject()->transform().Find("Text_Slider"))
            upgradeText = text->gameObject()->GetComponent<Text>();
    canUpgradeSlider = Screens::NodeComponent<Slider>(root, "canUpgradeSlider");
    canUpgradeText = Screens::NodeComponent<Text>(root, "Text_CanUpdateSlider");
    mCostIcon = Screens::NodeComponent<Image>(root, "CostIcon");
    mText_ConstNum = Screens::NodeComponent<Text>(root, "Text_ConstNum");
    mButton_Upgrade = Screens::NodeComponent<Selectable>(root, "Button_Upgrade");
    mButton_Equip = Screens::NodeComponent<Selectable>(root, "Button_Equip");
    upgradeMask = Screens::Node(root, "upgradeMask");
    equipMask = Screens::Node(root, "equipMask");
    mText_Level = Screens::NodeComponent<Text>(root, "Text_Level");
    mLevel_BG = Screens::Node(root, "Level_BG");
}

void WeaponShowTipsForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    if (const auto* data = std::any_cast<WeaponItemData>(&userData)) weaponItemData = *data;
    ShowFormInfo();
}

void WeaponShowTipsForm::ShowFormInfo() {
    // The controller's own record of the weapon: a level bought here shows at once.
    WeaponCtrl* weapons = Screens::Weapons();
    // If the controller doesn't know the id, the copy from the user data is shown instead.
    if (weapons)
        if (const WeaponItemData* live = weapons->GetWeaponDataById(weaponItemData.Id)) weaponItemData = *live;
    const auto* row = Tools::GetDataTableRow<DataTable_Equip>(Game::DataTable, weaponItemData.Id);
    if (!row) return;
    const auto* group = Tools::GetDataTableRow<DataTable_SkillGroup>(Game::DataTable, row->SkillGroup());
    Screens::SetText(mName_Weapon, group ? LocalizationExtension::GetInfoById(group->SkillGroupName()) : std::string());
    Screens::SetText(mName_WeaponQuality, LocalizationExtension::GetInfoById(DataUtils::GetEquipQualityName(row->Quality())));
    Screens::SetText(mText_DetailMail, group ? LocalizationExtension::GetInfoById(group->SkillGroupIntroduction()) : std::string());
    if (group) ShowSprite(mImage_WeaponIcon, AssetUtility::GetIconPath(group->SkillGroupIcon()));
    ShowSprite(mQualityBackground, DataUtils::GetEquipQualityTitle(row->Quality()));
    ShowSprite(mImage_Weapon, DataUtils::GetEquipItemQualityBG(row->Quality()));
    Screens::SetText(mText_Level, std::to_string(weaponItemData.level));

    // A locked weapon has no level, slider or button to show, but its property lines are still
    // filled. All these controls are set on each pass, because the form may have shown an unlocked
    // weapon before.
    if (!weaponItemData.isUnLock) {
        Screens::SetActive(mLevel_BG, false);
        Screens::SetActive(maxSlider, false);
        SetSlider(upgradeSlider, upgradeText, false, 0, 0);
        SetSlider(canUpgradeSlider, canUpgradeText, false, 0, 0);
        SetSelectable(mButton_Equip, false, false);
        SetSelectable(mButton_Upgrade, false, false);
        ShowPropInfo();
        return;
    }
    Screens::SetActive(mLevel_BG, true);
    const WeaponProgress progress = ProgressOf(weaponItemData);
    Screens::SetActive(maxSlider, progress.atMax);
    if (progress.atMax) {
        SetSlider(upgradeSlider, upgradeText, false, 0, 0);
        SetSlider(canUpgradeSlider, canUpgradeText, false, 0, 0);
        SetSelectable(mButton_Upgrade, false, false);
    } else {
        // Only held against needed decides this, not the coins. With 20 of 20 held but 300 coins
        // for a cost of 500, the button stays usable and the price turns red; the tap then ends in
        // Upgrade's message about the missing item.
        const bool enough = progress.held >= progress.needed;
        // These two sliders take the same numbers and exact opposite visibility, so one of them
        // shows at a time.
        SetSlider(upgradeSlider, upgradeText, !enough, progress.held, progress.needed);
        SetSlider(canUpgradeSlider, canUpgradeText, enough, progress.held, progress.needed);
        SetSelectable(mButton_Upgrade, true, enough);
        Screens::SetActive(upgradeMask, !enough);
        if (enough && canUpgradeText) canUpgradeText->setColor(kWhite);
        ShowSprite(mCostIcon, AssetUtility::GetItemIcon(ItemIds::Coins));
        Screens::SetText(mText_ConstNum, DataUtils::GetItemCountFormat(progress.coins));
        if (mText_ConstNum) mText_ConstNum->setColor(HeldCoins() >= progress.coins ? kWhite : kRed);
    }
    const std::vector<int> equipped = weapons ? weapons->GetUpWeaponList() : std::vector<int>{};
    // The equipped list is searched for the skill group, not the weapon's id, so a weapon also
    // counts as equipped when another Equip row of its group is in a slot.
    const bool isEquipped = std::find(equipped.begin(), equipped.end(), row->SkillGroup()) != equipped.end();
    // For an equipped weapon the button stays visible but can't be pressed, and the mask is shown.
    SetSelectable(mButton_Equip, true, !isEquipped);
    Screens::SetActive(equipMask, isEquipped);
    ShowPropInfo();
}

// A currentValue of 0.15 and an extraValue of 0.05 with percentage and gain give 15% followed by a
// green +5%; without the gain, just 15%. The unit is written after both numbers from one argument.
std::string WeaponShowTipsForm::PropValueText(const PropLevelData& data, bool percentage, bool showGain) {
    // Seven significant digits: the sums of float steps read as the numbers they stand for.
    const float scale = percentage ? 100.0f : 1.0f;
    const std::string current = fmt::format("{:.7g}", data.currentValue * scale);
    const char* unit = percentage ? "%" : "";
    if (!showGain) return current + unit;
    return fmt::format("{0}{1}<color=#00FF34>+{2:.7g}{1}</color>", current, unit, data.extraValue * scale);
}

void WeaponShowTipsForm::ShowPropInfo() {
    if (!mPropContent) return;
    WeaponCtrl* weapons = Screens::Weapons();
    const auto lines = weapons ? weapons->GetPropLevelData(weaponItemData) : std::vector<std::pair<int, PropLevelData>>{};
    const bool belowMax = !ProgressOf(weaponItemData).atMax;
    // The lines are the children already under mPropContent, reused on each call: with five
    // children and three properties the last two are hidden. Properties beyond the number of
    // children are not shown.
    for (int i = 0; i < mPropContent->childCount(); ++i) {
        Engine::GameObject* line = mPropContent->GetChild(i)->gameObject();
        const bool shown = i < static_cast<int>(lines.size());
        line->SetActive(shown);
        if (!shown) continue;
        const auto& [propId, data] = lines[static_cast<size_t>(i)];
        const auto* prop = Tools::GetDataTableRow<DataTable_Property>(Game::DataTable, propId);
        // Searches inside this line only, because the same node names are used for each line.
        auto text = [line](const char* name) {
            Engine::Transform* t = line->transform().Find(name);
            return t ? t->gameObject()->GetComponent<Engine::UI::Text>() : nullptr;
        };
        Screens::SetText(text("PropText"), prop ? LocalizationExtension::GetInfoById(prop->Text()) : std::string());
        // The gain is left out at the top level, where no next level can bring it, and when the
        // next level adds nothing to this property.
        Screens::SetText(text("value"), PropValueText(data, prop && prop->Percentage() == kPercentage,
                                                      belowMax && data.extraValue != 0.0f));
        if (Engine::Transform* icon = line->transform().Find("PropImage"); icon && prop)
            ShowSprite(icon->gameObject()->GetComponent<Engine::UI::Image>(), AssetUtility::GetIconPath(prop->Icon()));
    }
}

void WeaponShowTipsForm::Upgrade() {
    using Plovy::Analytics::VyxUtils;
    WeaponCtrl* weapons = Screens::Weapons();
    // The controller's record, not the form's copy, has to be upgraded; otherwise ShowFormInfo
    // would read back the old level.
    WeaponItemData* live = weapons ? weapons->GetWeaponDataById(weaponItemData.Id) : nullptr;
    const auto* row = Tools::GetDataTableRow<DataTable_Equip>(Game::DataTable, weaponItemData.Id);
    int pieces = 0, coins = 0;
    // NextLevelCost fills pieces and coins here, before the upgrade; asked afterwards, it would
    // work from the new level.
    if (!live || !row || !live->isUnLock || !weapons->NextLevelCost(*live, pieces, coins)) return;
    // The result is the id of the item that is short, and 0 means nothing is missing.
    if (const int missing = weapons->MissingLevelItem(*live)) {
        // The pattern comes from the localization table, so fmt::runtime is needed: fmt otherwise
        // wants a format string known at compile time. The item's name is its one argument.
        if (Framework::EventComponent* events = Screens::Events())
            events->Fire(this, ToastEventArgs::CreateMessage(fmt::format(
                                   fmt::runtime(LocalizationExtension::GetInfoById(kShortText)), ItemName(missing))));
        VyxUtils::TraceEquipUpLevel(row->Id(), 0, missing == ItemIds::Coins ? "coin not enough" : "source not enough",
                                    live->level, {});
        return;
    }
    if (!weapons->UpgradeTalentItems(*live)) return;
    // live is read again after the upgrade, so the level traced is the one the record now holds,
    // while pieces and coins are still the price of the step just taken.
    VyxUtils::TraceEquipUpLevel(row->Id(), 1, "", live->level,
                                {{row->CardItem(), pieces}, {ItemIds::Coins, coins}});
    ShowFormInfo();
}

void WeaponShowTipsForm::Equip() {
    // Copied before Close(), so the event doesn't depend on what closing does to the form. The
    // weapon screen that listens then opens its ready area and waits for a slot tap.
    const WeaponItemData picked = weaponItemData;
    Close();
    if (Framework::EventComponent* events = Screens::Events()) events->Fire(this, OnWeaponTalentReady::Create(picked));
}

} // namespace Kestrune
