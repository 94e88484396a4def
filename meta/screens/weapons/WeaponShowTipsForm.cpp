#include "meta/screens/weapons/WeaponShowTipsForm.h"

#include "app/Game.h"
#include "app/utility/LocalizationExtension.h"
#include "common/utility/DataTableRow.h"
#include "data/items/DataUtils.h"
#include "data/tables/DataTable_Equip.h"
#include "data/tables/DataTable_SkillGroup.h"
#include "meta/controllers/weapons/WeaponCtrl.h"
#include "meta/controllers/weapons/WeaponEvents.h"
#include "meta/screens/ScreenServices.h"
#include "meta/screens/ScreenNodes.h"
#include "meta/screens/weapons/WeaponCards.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

void WeaponShowTipsForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    if (const auto* data = std::any_cast<WeaponItemData>(&userData)) weaponItemData = *data;
    ShowFormInfo();
}

void WeaponShowTipsForm::ShowFormInfo() {
    // The controller's own record of the weapon: a level bought here shows at once.
    if (WeaponCtrl* weapons = Screens::Weapons())
        if (const WeaponItemData* live = weapons->GetWeaponDataById(weaponItemData.Id)) weaponItemData = *live;
    Engine::GameObject* root = gameObject();
    const auto* row = Tools::GetDataTableRow<DataTable_Equip>(Game::DataTable, weaponItemData.Id);
    const auto* group = row ? Tools::GetDataTableRow<DataTable_SkillGroup>(Game::DataTable, row->SkillGroup()) : nullptr;
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(root, "Text_Name"),
                     group ? LocalizationExtension::GetInfoById(group->SkillGroupName()) : std::string());
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(root, "Text_Level"), "Lv. " + std::to_string(weaponItemData.level));
    const WeaponProgress progress = ProgressOf(weaponItemData);
    auto* slider = Screens::NodeComponent<Engine::UI::Slider>(root, "upgradeSlider");
    if (slider) slider->setValue(progress.needed > 0 ? static_cast<float>(progress.held) / static_cast<float>(progress.needed) : 1.0f);
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(root, "upgradeSlider/Text_Slider"),
                     progress.atMax ? std::string("MAX") : std::to_string(progress.held) + "/" + std::to_string(progress.needed));
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(root, "Button_Upgrade/Text_ConstNum"),
                     progress.atMax ? std::string() : DataUtils::GetItemCountFormat(progress.coins));
    Screens::SetActive(Screens::Node(root, "Button_Upgrade"), weaponItemData.isUnLock && !progress.atMax);
    if (auto* button = Screens::NodeComponent<Engine::UI::Selectable>(root, "Button_Upgrade")) button->setInteractable(progress.canUpgrade());
    Screens::SetActive(Screens::Node(root, "Button_Equip"), weaponItemData.isUnLock);
}

void WeaponShowTipsForm::Upgrade() {
    WeaponCtrl* weapons = Screens::Weapons();
    WeaponItemData* live = weapons ? weapons->GetWeaponDataById(weaponItemData.Id) : nullptr;
    if (!live || !live->isUnLock) return;
    weapons->UpgradeTalentItems(*live);
    ShowFormInfo();
}

void WeaponShowTipsForm::Equip() {
    const WeaponItemData picked = weaponItemData;
    Close();
    if (Framework::EventComponent* events = Screens::Events()) events->Fire(this, OnWeaponTalentReady::Create(picked));
}

} // namespace Kestrune
