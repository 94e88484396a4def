#pragma once

#include "data/save/records/PlayerQuestData.h"
#include "meta/controllers/quests/QuestEnums.h"
#include <memory>

#include "platform/engine/scene/Component.h"

namespace Engine {
class GameObject;
class ObjectTemplate;
class Transform;
}
namespace Engine::UI {
class Slider;
class Text;
}

namespace Kestrune {

class DataTable_Achivement;
class DataTable_Mission;
class DataTable_MissionActive;

// Shows exactly one of the three state nodes of a quest row or score box.
void ShowQuestState(int state, Engine::GameObject* finished, Engine::GameObject* unFinished, Engine::GameObject* hasReward);

// One daily or weekly quest row: its title, progress, score and the claim and go buttons.
class MissionItem final : public Engine::Component {
public:
    void ShowItemView(const QuestData& questData);
    // Claims the quest through the quest controller (its score is the reward).
    void RewardQuest();
    // Closes the mission screen and takes the player to the quest's feature.
    void JumpTo();

    const QuestData& questData() const { return mQuestData; }

private:
    // Finds the children (once; the template builds them after the components).
    void Bind();

    Engine::GameObject* completeGo = nullptr;
    Engine::GameObject* unCompleteGo = nullptr;
    Engine::GameObject* hasRewardGo = nullptr;
    QuestData mQuestData;
    const DataTable_Mission* confData = nullptr;
    Engine::UI::Text* m_Text_Title = nullptr;
    Engine::UI::Text* m_Text_Slider = nullptr;
    Engine::UI::Slider* m_Slider = nullptr;
    Engine::UI::Text* m_Text_Score = nullptr;
    Engine::GameObject* goButtonGo = nullptr;
    bool bound_ = false;
};

// One achievement row: the current tier's title, progress and reward icons, and its claim button.
class AchivementItem final : public Engine::Component {
public:
    void ShowItemView(const AchivementData& questData);
    // Claims the tier (the controller grants and saves its items) and queues the reward panel.
    void RewardQuest();
    void JumpTo() {}
    // "rewardItem": the description of one reward icon cell.
    void ApplyProperties(const nlohmann::json& properties) override;

private:
    // Finds the children (once; the template builds them after the components).
    void Bind();

    Engine::GameObject* completeGo = nullptr;
    Engine::GameObject* unCompleteGo = nullptr;
    Engine::GameObject* hasRewardGo = nullptr;
    AchivementData mQuestData;
    const DataTable_Achivement* confData = nullptr;
    Engine::UI::Text* m_Text_Title = nullptr;
    Engine::UI::Text* m_Text_Slider = nullptr;
    Engine::UI::Slider* m_Slider = nullptr;
    Engine::Transform* rewardContent = nullptr;
    std::shared_ptr<const Engine::ObjectTemplate> rewardItem;
    bool bound_ = false;
};

// A score box of the daily or weekly page: its threshold, state and claim button.
class MissionBoxItem final : public Engine::Component {
public:
    void SetData(QuestState state, const DataTable_MissionActive& row);
    void RefreshState(QuestState state);
    // Claims the box through the quest controller, which grants and saves its items; a box that cannot be
    // claimed (short of points, or already claimed) gives nothing.
    void Reward();
    // The box's rewards in the form's reward tips, when the template has them.
    void ShowReward();

    QuestState state() const { return state_; }
    const DataTable_MissionActive* row() const { return mConfData; }

private:
    // Finds the children (once; the template builds them after the components).
    void Bind();

    Engine::UI::Text* mScore = nullptr;
    Engine::GameObject* hasRewardGo = nullptr;
    Engine::GameObject* normalGo = nullptr;
    Engine::GameObject* canRewardGo = nullptr;
    const DataTable_MissionActive* mConfData = nullptr;
    QuestState state_ = QuestState::UnFinished;
    bool bound_ = false;
};

} // namespace Kestrune
