/*
 * Fills two pop-ups with reward cells built from a template that each form receives through its
 * properties. Both take their content from the user data of OnOpen: a list of rewards for the
 * first, an int level for the second. They only display, and the cells live from OnOpen until they
 * are cleared on closing.
 */
#include "meta/screens/rewards/RewardShowForm.h"

#include "meta/controllers/player/PlayerLevelCtrl.h"
#include "meta/screens/ScreenNodes.h"
#include "meta/screens/rewards/RewardCells.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace Kestrune {

void RewardShowForm::ApplyProperties(const nlohmann::json& p) {
    UGuiForm::ApplyProperties(p);
    // The template is kept as raw JSON and instantiated per cell. Without this key the form still
    // opens, but AddRewardCell returns nullptr and no cells appear.
    if (auto it = p.find("rewardItemGo"); it != p.end()) cellTemplate_ = *it;
}

void RewardShowForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    mRewardItems = Screens::Node(gameObject(), "RewardItems");
    mBG_Rewards = Screens::Node(gameObject(), "BG_Rewards");
}

void RewardShowForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    const auto* list = std::any_cast<std::vector<RewardItem>>(&userData);
    // User data of any other type counts as an empty list, so rewards of an earlier opening do not
    // linger.
    rewardData_ = list ? *list : std::vector<RewardItem>{};
    Screens::ClearChildren(mRewardItems);
    float delay = 0.0f;
    for (const RewardItem& reward : rewardData_) {
        if (reward.type == RewardGoodType::EquipCard) continue;
        Engine::GameObject* cell = Screens::AddRewardCell(cellTemplate_, mRewardItems, reward.Id, reward.Count);
        // Skipped rewards do not advance the delay, so they leave no gap in the animation.
        if (!cell) continue;
        cell->transform().setLocalScale({2, 2, 2});
        auto sequence = Engine::Tweening::NewSequence();
        // Each cell starts at double size and shrinks to 1. Starts lie 0.08 seconds apart and a
        // shrink takes 0.11, so neighbours overlap: the third cell runs from 0.16 to 0.27 seconds.
        sequence->AppendInterval(delay);
        sequence->Append(Engine::Tweening::DOScale(cell->transform(), 1.0f, kCellSeconds));
        sequence->SetTarget(cell);
        delay += kCellDelay;
    }
    if (auto* bg = mBG_Rewards ? Engine::UI::RectTransform::Of(mBG_Rewards) : nullptr) {
        // Integer division, taken over the whole list including the cards left out above: 5
        // rewards give 0 rows and a height of 430, 6 give 1 and 680, 13 give 2 and 930. The width
        // is kept.
        const int rows = static_cast<int>(rewardData_.size()) / 6;
        bg->setSizeDelta({bg->sizeDelta().x, static_cast<float>(rows) * kRowHeight + kBaseHeight});
    }
}

void RewardShowForm::OnClose(bool isShutdown, const std::any& userData) {
    Screens::ClearChildren(mRewardItems);
    UGuiForm::OnClose(isShutdown, userData);
}

void PlayerLevelUpForm::ApplyProperties(const nlohmann::json& p) {
    UGuiForm::ApplyProperties(p);
    if (auto it = p.find("rewardItemGo"); it != p.end()) cellTemplate_ = *it;
}

void PlayerLevelUpForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_RewardItems = Screens::Node(gameObject(), "RewardItems");
}

void PlayerLevelUpForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // The cast matches int exactly; with other user data the form opens without setting the level
    // or adding cells.
    const int* level = std::any_cast<int>(&userData);
    if (!level) return;
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(gameObject(), "Text_Level"), std::to_string(*level));
    // Shows what the level brought; the controller granted it when the level was gained.
    for (const auto& [id, count] : PlayerLevelCtrl::LevelRewards(*level - 1))
        Screens::AddRewardCell(cellTemplate_, m_RewardItems, id, count);
}

void PlayerLevelUpForm::OnClose(bool isShutdown, const std::any& userData) {
    // This is where the cells of one opening are removed, as OnOpen adds without clearing; at
    // shutdown the step is skipped.
    if (!isShutdown) Screens::ClearChildren(m_RewardItems);
    UGuiForm::OnClose(isShutdown, userData);
}

} // namespace Kestrune
