#pragma once

#include <vector>

#include "app/ui/UGuiForm.h"
#include "battle/progression/chest/ChestCards.h"
#include "platform/engine/scene/Component.h"

namespace Kestrune {

// A small skill card of the chest's result row: name, level text and its buy button.
class CardSkillItemSmallView final : public Engine::Component {
public:
    void InitSkill(int skillId, bool showBuy);
    void InitCost(int discount);
    void OnClickBuyButton();
    const ChestCard& card() const { return card_; }

private:
    void Refresh();
    ChestCard card_;
};

// The in-battle chest form (1042): a closed chest that opens on a tap and shows up to three skill cards; a tap
// on the mask then closes it and shows the open weapon shop's panel.
class CombatChest final : public UGuiForm {
public:
    void OnClick();
    void ShowResultView();
    void ClickMask();
    bool canClose = false;
    const std::vector<int>& skillIds() const { return skillId; }

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    void RandomSkill();
    void ShowResult();
    Engine::GameObject* Node(std::string_view name) const;

    std::vector<int> skillId;
};

void RegisterCombatChest();

} // namespace Kestrune
