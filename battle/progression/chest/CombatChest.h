#pragma once

#include <vector>

#include "app/timers/TimerMgr.h"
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
    // The card's skill in the preview scenes.
    void StartShowSkill();
    void PauseShowSkill(bool isPause);
    void StopShowSkill();
    // "baseCost": the card's price in coins before a discount.
    void ApplyProperties(const nlohmann::json& properties) override;
    const ChestCard& card() const { return card_; }

private:
    void Refresh();
    ChestCard card_;
};

// The in-battle chest form (1042), opened between stages when a chest was picked up in the stage: a closed
// chest that opens on a tap, spins its reels and shows up to three skill cards; a tap on the mask then closes
// it and shows the open weapon shop's panel. While the result shows, the first card's skill plays in the
// preview scenes and its render texture shows in "SkillPreview".
class CombatChest final : public UGuiForm {
public:
    static CombatChest* Current() { return current_; }

    // The chest's tap: its opening plays, then the reels spin for 2 s (with `playAni`) or the result shows.
    void OnClick();
    void ShowResultView();
    void ClickMask();
    void ApplyProperties(const nlohmann::json& properties) override;
    // The reels were set going.
    bool IsRolling() const { return rollTimeId_ != 0; }
    // Real seconds since the result showed (0 before).
    float ResultSeconds() const { return resultSeconds_; }
    // The card views of the result row that are shown.
    std::vector<CardSkillItemSmallView*> ShownCards() const;

    bool playAni = false;
    bool canClose = false;
    const std::vector<int>& skillIds() const { return skillId; }

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnPause() override;
    void OnResume() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void RandomSkill();
    void ShowResult();
    void RollReels();
    void StartPreview();
    void StopPreview();
    Engine::GameObject* Node(std::string_view name) const;

    std::vector<int> skillId;
    TimerMgr timers_;
    int32_t rollTimeId_ = 0;
    bool opened_ = false;
    CardSkillItemSmallView* previewed_ = nullptr;
    float resultSeconds_ = 0.0f;
    inline static CombatChest* current_ = nullptr;
};

void RegisterCombatChest();

} // namespace Kestrune
