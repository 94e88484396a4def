#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ui/UGuiForm.h"
#include "meta/controllers/shop/RewardCtrl.h"

namespace Engine {
class GameObject;
}
namespace Engine::Tweening {
class Sequence;
}
namespace Engine::UI {
class Image;
class Text;
}

namespace Kestrune {

class EquipItemView;

// Shows the cards of a chest that the shop has already drawn and granted: the chest drops in, every tap
// takes one card out and reveals it (a tap during a reveal ends it at once; without taps the next card
// follows a second later), and after the last card a summary lists them all.
class ChestForm final : public UGuiForm {
public:
    void ApplyProperties(const nlohmann::json& properties) override;

    void OnClickShowSingleCard();
    void ClickShowReward();

    bool EndBaseTween = false;
    bool EndGetTween = true;
    int showIndex = 0;

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;

private:
    using SequencePtr = std::shared_ptr<Engine::Tweening::Sequence>;

    void ShowBoxIcon();
    void RefreshGlowImage(int cardId);
    void ShowInitDropTween();
    void ShowSingleCard();
    void ShowGetCardTween();
    void JumpGetCardEndTween();
    void EndReveal();
    void ShowRewardCardListTween();
    void ShowAllReward();
    void SetRemaining(int count);
    SequencePtr Keep(std::vector<SequencePtr>& list);

    ChestData mData;
    std::vector<RewardItem> equipCardList;
    Engine::UI::Text* mText_RewardCount = nullptr;
    EquipItemView* mShowCardItem = nullptr;
    Engine::GameObject* mChest_Super = nullptr;
    Engine::GameObject* mAll_Award = nullptr;
    Engine::UI::Image* mImage_SpecialChest = nullptr;
    Engine::UI::Image* mImage_SpecialChest_White = nullptr;
    Engine::UI::Image* mText_RewardCountBg = nullptr;
    Engine::UI::Image* mText_RewardCountBg_White = nullptr;
    Engine::GameObject* m_Fx_Spread_Star = nullptr;
    Engine::GameObject* ClickNext = nullptr;
    Engine::GameObject* CloseNext = nullptr;
    Engine::UI::Image* mImage_SpecialChest1 = nullptr;
    Engine::UI::Image* mGlow = nullptr;
    Engine::GameObject* mContent = nullptr;
    nlohmann::json mRewardCardItem;
    std::vector<SequencePtr> GetCardSequenceList;
    std::vector<SequencePtr> showRewardSq;
};

} // namespace Kestrune
