/*
 * Fills three weapon pop-ups from the data tables each time they open. The unlock pop-up goes from
 * the weapon's Equip row to its SkillGroup row, the breakthrough pop-up asks the weapon controller
 * for the talent row and picks the effect of the weapon's level, and the third is handed its
 * SkillGroup row directly. When a row can't be found, filling stops early and the remaining texts
 * and pictures stay as they were.
 */
#include "meta/screens/weapons/WeaponPopups.h"

#include "app/Game.h"
#include "app/utility/AssetUtility.h"
#include "app/utility/LocalizationExtension.h"
#include "app/utility/SpriteLoading.h"
#include "common/utility/DataTableRow.h"
#include "data/tables/DataTable_Equip.h"
#include "data/tables/DataTable_SkillGroup.h"
#include "data/tables/DataTable_ThirdTalent.h"
#include "meta/controllers/weapons/WeaponCtrl.h"
#include "meta/screens/ScreenNodes.h"
#include "meta/screens/ScreenServices.h"
#include "meta/screens/weapons/WeaponEffectText.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace Kestrune {

namespace {

// The icon of that name, left at its size; a missing picture keeps the placeholder colour.
void ShowIcon(Engine::UI::Image* image, const std::string& name) {
    const std::string path = AssetUtility::GetIconPath(name);
    if (image && !name.empty() && Engine::Resources::Exists(path)) Tools::LoadImageSprite(image, path, false);
}

const DataTable_SkillGroup* GroupOf(int groupId) {
    return Tools::GetDataTableRow<DataTable_SkillGroup>(Game::DataTable, groupId);
}

} // namespace

void WeaponUnlockShowForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    weaponskillicon = Screens::NodeComponent<Engine::UI::Image>(gameObject(), "weaponskillicon");
    mText_content = Screens::NodeComponent<Engine::UI::Text>(gameObject(), "Text_content");
    mText_WeaponName = Screens::NodeComponent<Engine::UI::Text>(gameObject(), "Text_WeaponName");
}

void WeaponUnlockShowForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // The pointer form of any_cast gives null for user data of another type instead of throwing;
    // the weapon of the previous opening, or a default one, is then used.
    if (const auto* data = std::any_cast<WeaponItemData>(&userData)) mTalentData = *data;
    const auto* equip = Tools::GetDataTableRow<DataTable_Equip>(Game::DataTable, mTalentData.Id);
    const DataTable_SkillGroup* group = equip ? GroupOf(equip->SkillGroup()) : nullptr;
    if (!group) return;
    ShowIcon(weaponskillicon, group->SkillGroupIcon());
    Screens::SetText(mText_WeaponName, LocalizationExtension::GetInfoById(group->SkillGroupName()));
    Screens::SetText(mText_content, LocalizationExtension::GetInfoById(group->SkillGroupIntroduction()));
}

void WeaponBreakShowForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    // Unlike in the unlock pop-up, this member holds the effect's icon here; the weapon's own
    // picture goes into weaponIcon.
    weaponskillicon = Screens::NodeComponent<Engine::UI::Image>(gameObject(), "Buff_Icon");
    mText_content = Screens::NodeComponent<Engine::UI::Text>(gameObject(), "Text_content");
    weaponIcon = Screens::NodeComponent<Engine::UI::Image>(gameObject(), "Weapon_Icon");
}

void WeaponBreakShowForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    if (const auto* data = std::any_cast<WeaponItemData>(&userData)) mTalentData = *data;
    WeaponCtrl* weapons = Screens::Weapons();
    const DataTable_ThirdTalent* row = weapons ? weapons->TalentRowOf(mTalentData.Id) : nullptr;
    if (!row) return;
    const auto& params = row->EffectParam();
    for (const std::string& entry : row->EffectTips()) {
        const std::vector<std::string> paramsData = SplitEffectTip(entry);
        int level = 0;
        try {
            // An entry with fewer than three fields, or whose level is no number or too large for
            // an int, gets level 0, which the check below turns away.
            level = paramsData.size() > 2 ? std::stoi(paramsData[2]) : 0;
        } catch (const std::exception&) {
            level = 0;
        }
        // Several entries at the level: the last one shows.
        if (level == mTalentData.level && level >= 1 && level <= static_cast<int>(params.size())) {
            // Levels count from 1 and params from 0: a weapon at level 3 takes the entry ending in
            // 3 and the buff in params[2]. With only two params that entry is skipped.
            const int buffId = static_cast<int>(params[static_cast<size_t>(level - 1)]);
            ShowIcon(weaponskillicon, paramsData[0]);
            Screens::SetText(mText_content, ShowUpgradeItem(buffId, paramsData));
        }
        // Stands outside the level check, so the weapon's picture shows even if no entry matches
        // its level.
        if (const DataTable_SkillGroup* group = GroupOf(row->SkillGroupId())) ShowIcon(weaponIcon, group->SkillGroupIcon());
    }
}

void WeaponShowForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // any_cast needs the exact type, so the caller must pass a pointer to const; a plain
    // DataTable_SkillGroup pointer is not recognised. The row is not owned and must outlive its
    // use here.
    if (const auto* group = std::any_cast<const DataTable_SkillGroup*>(&userData)) dataTable_SkillGroup = *group;
    ShowView();
}

void WeaponShowForm::ShowView() {
    Engine::GameObject* root = gameObject();
    auto text = [root](const char* name) { return Screens::NodeComponent<Engine::UI::Text>(root, name); };
    // Cleared before the null check, so no text is left in these two even when there is no group.
    Screens::SetText(text("Text_describe_damange"), "");
    Screens::SetText(text("Text_describe_Aim"), "");
    if (!dataTable_SkillGroup) return;
    Screens::SetText(text("Name_Weapon"), LocalizationExtension::GetInfoById(dataTable_SkillGroup->SkillGroupName()));
    Screens::SetText(text("Text_DetailMail"), LocalizationExtension::GetInfoById(dataTable_SkillGroup->SkillGroupIntroduction()));
    ShowIcon(Screens::NodeComponent<Engine::UI::Image>(root, "Image_WeaponIcon"), dataTable_SkillGroup->SkillGroupIcon());
}

} // namespace Kestrune
