/*
 * Fills two small detail popups, one for a skill group and one for a pass, each from the user data
 * given when it opens.
 */
#include "meta/screens/talents/SkillForms.h"

#include "app/Game.h"
#include "app/utility/LocalizationExtension.h"
#include "common/utility/DataTableRow.h"
#include "data/save/records/PlayerSkillData.h"
#include "data/tables/DataTable_Pass.h"
#include "data/tables/DataTable_SkillGroup.h"
#include "meta/screens/ScreenNodes.h"
#include "platform/engine/ui/Text.h"

namespace Kestrune {

using Engine::UI::Text;

void SkillDetailsForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // The cast gives null for any other type. The texts are then emptied, and the locked mark
    // stays off.
    const auto* group = std::any_cast<SkillGroupData>(&userData);
    const auto* row = group ? Tools::GetDataTableRow<DataTable_SkillGroup>(Game::DataTable, group->GroupId()) : nullptr;
    Engine::GameObject* root = gameObject();
    const std::string name = row ? LocalizationExtension::GetInfoById(row->SkillGroupName()) : std::string();
    Screens::SetText(Screens::NodeComponent<Text>(root, "Text_Name"), name);
    Screens::SetText(Screens::NodeComponent<Text>(root, "Letter"), name.substr(0, 1));
    Screens::SetText(Screens::NodeComponent<Text>(root, "Text_Desc"),
                     row ? LocalizationExtension::GetInfoById(row->SkillGroupDescribe()) : std::string());
    // Depends on the group alone, so it is right even when the table has no row for it.
    Screens::SetActive(Screens::Node(root, "Locked"), group && !group->IsUnLock());
}

void BuffTips::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // The user data is itself a pointer, so the cast yields a pointer to that pointer. The stored
    // type must be exactly const DataTable_Pass*; one without const does not match.
    const DataTable_Pass* const* pass = std::any_cast<const DataTable_Pass*>(&userData);
    // Covers both a wrong type and a null row; the texts are then left unchanged.
    if (!pass || !*pass) return;
    const std::string name = LocalizationExtension::GetInfoById((*pass)->PassName());
    Screens::SetText(Screens::NodeComponent<Text>(gameObject(), "buff_name"), name);
    Screens::SetText(Screens::NodeComponent<Text>(gameObject(), "Letter"), name.substr(0, 1));
}

} // namespace Kestrune
