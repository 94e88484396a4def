/*
 * Fills and shows the shop's tip bubbles and combination badges. Both components leave visibility
 * and countdown to a TimedBubble and, after showing it, fire an event carrying the bubble's
 * object. SetData draws a badge from its table row and hands over to ShowWeaponIcons, which reads
 * the equipped weapons from the running fight. RegisterShopBadges must run before these components
 * or the click method can be found by name.
 */
#include "battle/progression/shop/ShopBadges.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/Game.h"
#include "app/text/TextUtils.h"
#include "app/utility/AssetUtility.h"
#include "app/utility/LocalizationExtension.h"
#include "app/utility/SpriteLoading.h"
#include "app/utility/UINodes.h"
#include "battle/entities/data/Rows.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/progression/shop/ShopEvents.h"
#include "battle/progression/shop/ShopRows.h"
#include "data/tables/DataTable_SkillCombine.h"
#include "data/tables/DataTable_SkillGroup.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/UIActions.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

constexpr float kClickedBubbleSeconds = 5.0f;

// With an empty icon name, a missing resource or no image component, the node keeps the sprite it
// had.
void ShowIcon(Engine::GameObject* node, const std::string& icon) {
    auto* image = node ? node->GetComponent<Engine::UI::Image>() : nullptr;
    const std::string path = icon.empty() ? std::string() : AssetUtility::GetIconPath(icon);
    if (image && !path.empty() && Engine::Resources::Exists(path)) Tools::LoadImageSprite(image, path, false);
}

void Announce(Engine::GameObject* bubble) {
    if (Game::Event && bubble) Game::Event->Fire(nullptr, OnBubbleShowEventArgs::Create(bubble));
}

} // namespace

// The component's own object is the bubble. The text is set before it appears and the event goes
// out after.
void BubbleItem::ShowBubble(int descId) {
    UINodes::SetText(UINodes::Node(gameObject(), "Text_Weapon_Des"), LocalizationExtension::GetInfoById(descId));
    bubble_.Bind(gameObject());
    bubble_.Show(showTime);
    Announce(gameObject());
}

// If the node is not found the bubble stays unbound and the next call searches again, so callers
// that show it test object() first.
TimedBubble& WeaponCombineItem::Bubble() {
    if (!bubble_.object()) bubble_.Bind(UINodes::Node(gameObject(), "Image_Bubble_BG"));
    return bubble_;
}

void WeaponCombineItem::Start() {
    if (auto* toggle = gameObject()->GetComponent<Engine::UI::Toggle>())
        toggle->onValueChanged.AddListener([this](bool isOn) { OnValueChanged(isOn); });
}

void WeaponCombineItem::SetData(int id, int count) {
    id_ = id;
    count_ = count;
    // An unknown id is still remembered with its count, but the badge keeps its earlier look.
    const auto* row = BattleRow<DataTable_SkillCombine>(id);
    if (!row) return;
    Engine::GameObject* root = gameObject();
    if (auto* tint = UINodes::NodeComponent<Engine::UI::Image>(root, "Image_Weapon_SingleColor"))
        tint->setColor(Tools::HexToColor(row->SkillColor()));
    ShowIcon(UINodes::Node(root, "Image_Weapon_Combo"), row->Icon());
    UINodes::SetText(UINodes::Node(root, "Text_Combo"), fmt::format("x{}", count));
    // Counts beyond the texts take the last one.
    const auto& texts = row->Describe();
    // Texts start at a count of 1: with three texts, a count of 2 takes index 1 and a count of 5
    // takes index 2. A count of 0 or less gives an empty description, and testing for it first
    // keeps count - 1 from wrapping to a huge index.
    const std::string describe = count > 0 && !texts.empty()
                                     ? LocalizationExtension::GetInfoById(
                                           texts[std::min(static_cast<size_t>(count - 1), texts.size() - 1)])
                                     : std::string();
    UINodes::SetText(UINodes::Node(root, "Text_Combo_Des"), describe);
    ShowWeaponIcons(id);
}

void WeaponCombineItem::ShowWeaponIcons(int id) {
    Engine::GameObject* row = UINodes::Node(gameObject(), "Weapon_Fetter_Manager");
    if (!row) return;
    const std::set<int> gunGroups = ShopRows::CombineGunGroups(id);
    std::vector<int> weapons;
    const FightGameController* fight = FightGameController::Instance;
    // Without a fight the list stays empty and every icon in the row is hidden.
    if (fight)
        for (const auto& [slot, weapon] : fight->m_CurrentSkillDic)
            if (gunGroups.contains(ShopRows::GunGroupOf(weapon.skillGroupId))) weapons.push_back(weapon.skillGroupId);
    // The list also starts empty, so iconsShown_ is needed to let the first call through. Without
    // it, a badge with no equipped weapons would never hide the icons of its template.
    if (weapons == shownWeapons_ && iconsShown_) return;
    shownWeapons_ = weapons;
    iconsShown_ = true;
    // The row's children set the limit: with four children and two weapons the last two are
    // hidden, and weapons beyond the last child get no icon.
    for (int i = 0; i < row->transform().childCount(); ++i) {
        Engine::GameObject* icon = row->transform().GetChild(i)->gameObject();
        const bool shown = static_cast<size_t>(i) < weapons.size();
        UINodes::SetActive(icon, shown);
        if (!shown) continue;
        const auto* group = ShopRows::Group(weapons[static_cast<size_t>(i)]);
        ShowIcon(icon, group ? group->SkillGroupIcon() : std::string());
        UINodes::SetText(UINodes::Node(icon, "Text_Level"), group ? fmt::format("Lv.{}", group->SkillLevel()) : "");
    }
}

void WeaponCombineItem::OnClick() {
    if (!Bubble().object()) return;
    // The call to Bubble() above has already bound bubble_, so the member can be used directly.
    bubble_.Show(kClickedBubbleSeconds);
    Announce(bubble_.object());
}

// Also drops the countdown of an earlier click, so the bubble stays until something hides it.
void WeaponCombineItem::ShowBubble() {
    if (!Bubble().object()) return;
    bubble_.ShowUntilHidden();
    Announce(bubble_.object());
}

void WeaponCombineItem::OnValueChanged(bool isOn) {
    if (!isOn) Bubble().Hide();
}

void RegisterShopBadges() {
    Engine::ComponentRegistry::Register<BubbleItem>("BubbleItem");
    Engine::ComponentRegistry::Register<WeaponCombineItem>("WeaponCombineItem");
    Engine::UI::UIActions::RegisterMethod<WeaponCombineItem, &WeaponCombineItem::OnClick>("WeaponCombineItem.OnClick");
}

} // namespace Kestrune
