#include "battle/progression/chest/CombatChest.h"

#include "app/Game.h"
#include "app/utility/LocalizationExtension.h"
#include "app/utility/UINodes.h"
#include "battle/entities/data/Rows.h"
#include "battle/progression/shop/CombatShop.h"
#include "common/events/WeaponEvents.h"
#include "data/tables/DataTable_SkillGroup.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIActions.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

constexpr size_t kMaxCards = 3;
constexpr const char* kMiddleCard = "skillItem";

} // namespace

void CardSkillItemSmallView::InitSkill(int skillId, bool showBuy) {
    card_.InitSkill(skillId, showBuy);
    Refresh();
}

void CardSkillItemSmallView::InitCost(int discount) {
    card_.InitCost(discount);
    Refresh();
}

void CardSkillItemSmallView::OnClickBuyButton() {
    card_.Buy();
    Refresh();
}

void CardSkillItemSmallView::Refresh() {
    Engine::GameObject* root = gameObject();
    const auto* group = card_.m_SkillGroupId ? BattleRow<DataTable_SkillGroup>(card_.m_SkillGroupId) : nullptr;
    UINodes::SetText(UINodes::Node(root, "Skill_Name_Txt"), group ? LocalizationExtension::GetInfoById(group->SkillGroupName()) : "");
    UINodes::SetText(UINodes::Node(root, "Skill_Lv_Txt"), card_.levelText);
    UINodes::SetText(UINodes::Node(root, "Component_Cost"), std::to_string(card_.m_finalCost));
    UINodes::SetActive(UINodes::Node(root, "Button_Buy"), card_.isShowBuy && !card_.bought);
    UINodes::SetActive(UINodes::Node(root, "Button_BuyOver"), card_.bought);
}

Engine::GameObject* CombatChest::Node(std::string_view name) const { return UINodes::Node(gameObject(), name); }

void CombatChest::OnInit(const std::any& userData) { UGuiForm::OnInit(userData); }

void CombatChest::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    canClose = false;
    if (Game::Event) Game::Event->Fire(this, ShowChestIconEventArgs::Create(false));
    UINodes::SetActive(Node("Image_Chest"), true);
    UINodes::SetActive(Node("itemsShowContent"), false);
    UINodes::SetActive(Node("showSkillResult"), false);
    RandomSkill();
}

void CombatChest::RandomSkill() {
    skillId.clear();
    // The drawn ids become the cards, at most three, in the order they first came.
    for (const auto& [id, count] : DrawChest())
        if (skillId.size() < kMaxCards) skillId.push_back(id);
    ShowResult();
}

void CombatChest::ShowResult() {
    Engine::GameObject* row = Node("showSkillResult");
    UINodes::SetActive(row, false);
    if (!row || skillId.empty()) return;
    size_t k = 0;
    for (int i = 0; i < row->transform().childCount(); ++i) {
        Engine::GameObject* child = row->transform().GetChild(i)->gameObject();
        const bool middle = child->name() == kMiddleCard;
        const bool shown = skillId.size() >= 3 || (skillId.size() == 2 ? !middle : middle);
        UINodes::SetActive(child, shown);
        if (!shown || k >= skillId.size()) continue;
        if (auto* card = child->GetComponent<CardSkillItemSmallView>()) card->InitSkill(skillId[k++], true);
    }
}

void CombatChest::OnClick() { ShowResultView(); }

void CombatChest::ShowResultView() {
    UINodes::SetActive(Node("Image_Chest"), false);
    UINodes::SetActive(Node("itemsShowContent"), false);
    UINodes::SetActive(Node("showSkillResult"), true);
    canClose = true;
}

void CombatChest::ClickMask() {
    if (canClose) Close();
}

// The weapon shop is open for the whole pass: closing shows its panel rather than opening a second one.
void CombatChest::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    if (!isShutdown && canClose && !CombatShop::Instance().isShow) CombatShop::Instance().ShowAni();
    canClose = false;
}

void RegisterCombatChest() {
    Engine::ComponentRegistry::Register<CombatChest>("CombatChest");
    Engine::ComponentRegistry::Register<CardSkillItemSmallView>("CardSkillItemSmallView");
    using Engine::UI::UIActions;
    UIActions::RegisterMethod<CombatChest, &CombatChest::OnClick>("CombatChest.OnClick");
    UIActions::RegisterMethod<CombatChest, &CombatChest::ClickMask>("CombatChest.ClickMask");
    UIActions::RegisterMethod<CardSkillItemSmallView, &CardSkillItemSmallView::OnClickBuyButton>(
        "CardSkillItemSmallView.OnClickBuyButton");
}

} // namespace Kestrune
