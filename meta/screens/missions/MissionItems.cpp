/*
 * Fills the quest rows, achievement rows and score boxes from the player's records and the data
 * tables, and turns their button presses into claims or jumps. An item finds its child nodes on
 * first use; each show call then stores the record or table row that the buttons work from later.
 * A button pressed before that does nothing. For achievements and boxes the reward panel opens
 * only after the quest controller has accepted the claim.
 */
#include "meta/screens/missions/MissionItems.h"

#include <string>

#include "app/Game.h"
#include "app/ui/UGuiForm.h"
#include "app/ui/UIExtension.h"
#include "app/utility/LocalizationExtension.h"
#include "app/utility/TransformSearch.h"
#include "common/utility/DataTableRow.h"
#include "data/items/DataUtils.h"
#include "data/tables/DataTable_Achivement.h"
#include "data/tables/DataTable_Mission.h"
#include "data/tables/DataTable_MissionActive.h"
#include "meta/controllers/quests/MissionQuestCtrl.h"
#include "meta/controllers/shop/RewardCtrl.h"
#include "meta/controllers/unlocks/ModuleMgr.h"
#include "meta/screens/ScreenServices.h"
#include "meta/screens/missions/RewardIcons.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/Text.h"

namespace Kestrune {

namespace {

// Null when the path leads nowhere. The items keep that null and test it at each use, so a node
// missing from a template just goes undrawn.
Engine::GameObject* Child(Engine::Component& owner, std::string_view path) {
    Engine::Transform* t = owner.transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

template <typename T>
T* ChildComponent(Engine::Component& owner, std::string_view path) {
    Engine::GameObject* go = Child(owner, path);
    return go ? go->GetComponent<T>() : nullptr;
}

template <typename T>
T* DescendantComponent(Engine::Component& owner, std::string_view name) {
    Engine::Transform* t = GetTransformInChild(owner.transform(), name);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

void SetText(Engine::UI::Text* text, std::string value) {
    if (text) text->setText(std::move(value));
}

// 3 of 5 shows "3/5" and sets the slider to 0.6. A target of zero or less empties the slider
// instead of dividing by it.
void ShowProgress(Engine::UI::Text* text, Engine::UI::Slider* slider, int process, int target) {
    SetText(text, std::to_string(process) + "/" + std::to_string(target));
    if (slider) slider->setValue(target > 0 ? static_cast<float>(process) / static_cast<float>(target) : 0.0f);
}

// A text with "{0}" standing for its one argument.
std::string WithArgument(std::string text, const std::string& argument) {
    // The search resumes behind the inserted text, so an argument that itself contains the mark is
    // not replaced again and the loop ends.
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + argument.size()))
        text.replace(at, 3, argument);
    return text;
}

} // namespace

// The state comes as an int because quest records are passed on with their raw value. A value
// outside the three states hides all the nodes.
void ShowQuestState(int state, Engine::GameObject* finished, Engine::GameObject* unFinished, Engine::GameObject* hasReward) {
    if (finished) finished->SetActive(state == static_cast<int>(QuestState::Finished));
    if (unFinished) unFinished->SetActive(state == static_cast<int>(QuestState::UnFinished));
    if (hasReward) hasReward->SetActive(state == static_cast<int>(QuestState::HasReward));
}

void MissionItem::Bind() {
    if (bound_) return;
    // Set before the lookups, so they are made once even if some find nothing.
    bound_ = true;
    completeGo = Child(*this, "completeGo");
    unCompleteGo = Child(*this, "unCompleteGo");
    hasRewardGo = Child(*this, "hasRewardGo");
    m_Text_Title = ChildComponent<Engine::UI::Text>(*this, "Text_Title");
    m_Slider = ChildComponent<Engine::UI::Slider>(*this, "Slider");
    m_Text_Slider = ChildComponent<Engine::UI::Text>(*this, "Slider/Text_Slider");
    m_Text_Score = DescendantComponent<Engine::UI::Text>(*this, "Text_Score");
    Engine::Transform* go = GetTransformInChild(transform(), "goButton");
    goButtonGo = go ? go->gameObject() : nullptr;
}

void MissionItem::ShowItemView(const QuestData& questData) {
    Bind();
    // The row keeps its own copy, because the view replaces its whole list of quests when a change
    // event arrives.
    mQuestData = questData;
    confData = Tools::GetDataTableRow<DataTable_Mission>(Game::DataTable, questData.configID);
    ShowQuestState(questData.state, completeGo, unCompleteGo, hasRewardGo);
    // Without a table row only the state nodes have been set, and the claim and go buttons stay
    // without effect since both test confData.
    if (!confData) return;
    // The quest texts name their target as {0}, as the achievement texts do.
    SetText(m_Text_Title, WithArgument(LocalizationExtension::GetInfoById(confData->MissionDesc()),
                                       std::to_string(confData->MissonTarget())));
    ShowProgress(m_Text_Slider, m_Slider, questData.process, confData->MissonTarget());
    const std::vector<std::string>& reward = confData->Reward();
    // Only the first reward entry is read, and the part behind its first colon is shown: "7:20"
    // gives "20". No entry or no colon gives an empty text.
    const size_t colon = reward.empty() ? std::string::npos : reward.front().find(':');
    SetText(m_Text_Score, colon == std::string::npos ? std::string() : reward.front().substr(colon + 1));
    // A jump target of -1 means the quest leads to no feature, so the button is hidden.
    if (goButtonGo) goButtonGo->SetActive(confData->JumpTo() != -1);
}

void MissionItem::RewardQuest() {
    MissionQuestCtrl* quests = Screens::Quests();
    // Passes the table's tab and id. Nothing is redrawn here; the page view does that when it
    // receives the quest-changed event.
    if (confData && quests) quests->RewardQuest(static_cast<QuestTab>(confData->MissionTab()), confData->Id());
}

void MissionItem::JumpTo() {
    if (!confData) return;
    // Closing is optional: if the UI or the form is not found, the jump still goes ahead.
    if (Framework::UIComponent* ui = Screens::UI())
        if (UGuiForm* form = UIExtension::GetUIForm(*ui, UIFormId::MissionForm)) form->Close();
    ModuleMgr::Instance().JumpTo(static_cast<ModuleName>(confData->JumpTo()));
}

void AchivementItem::ApplyProperties(const nlohmann::json& p) {
    auto it = p.find("rewardItem");
    // Without the key rewardItem stays null and the row shows no icons; a description that fails
    // to parse throws with the key's name in the message.
    if (it == p.end()) return;
    std::string error;
    rewardItem = Engine::ObjectTemplate::Parse(*it, &error);
    if (!rewardItem) throw std::runtime_error("rewardItem: " + error);
}

void AchivementItem::Bind() {
    if (bound_) return;
    bound_ = true;
    completeGo = Child(*this, "completeGo");
    unCompleteGo = Child(*this, "unCompleteGo");
    hasRewardGo = Child(*this, "hasRewardGo");
    m_Text_Title = ChildComponent<Engine::UI::Text>(*this, "Text_Title");
    m_Slider = ChildComponent<Engine::UI::Slider>(*this, "Slider");
    m_Text_Slider = ChildComponent<Engine::UI::Text>(*this, "Slider/Text_Slider");
    // Kept as a transform, unlike the other nodes, because ShowRewardIcons takes one.
    rewardContent = transform()->Find("rewardContent");
}

void AchivementItem::ShowItemView(const AchivementData& questData) {
    Bind();
    mQuestData = questData;
    MissionQuestCtrl* quests = Screens::Quests();
    // The controller works out which table row fits the record; without a controller the record's
    // own configID is used.
    const int tier = quests ? quests->ConfigID(mQuestData) : mQuestData.configID;
    confData = Tools::GetDataTableRow<DataTable_Achivement>(Game::DataTable, tier);
    ShowQuestState(questData.state, completeGo, unCompleteGo, hasRewardGo);
    if (!confData) return;
    const std::string target = std::to_string(confData->MissonTarget());
    SetText(m_Text_Title, WithArgument(LocalizationExtension::GetInfoById(confData->MissionDesc()), target));
    ShowProgress(m_Text_Slider, m_Slider, questData.process, confData->MissonTarget());
    if (rewardContent && rewardItem)
        ShowRewardIcons(*rewardContent, DataUtils::GetItemDatasByConfigStrArr(confData->Reward()), *rewardItem);
}

void AchivementItem::RewardQuest() {
    MissionQuestCtrl* quests = Screens::Quests();
    if (!confData || !quests) return;
    // Read before the claim: a claim can lead to a change event that redraws this row, and
    // confData may then point to another tier than the one claimed.
    std::vector<RewardItem> rewards = DataUtils::GetRewardByConfigStrArr(confData->Reward());
    // The claim names the achievement's group, not the id of the tier's row as a quest does.
    if (quests->RewardQuest(QuestTab::Achivement, confData->Group())) RewardCtrl::Instance().OpenReward(std::move(rewards));
}

void MissionBoxItem::Bind() {
    if (bound_) return;
    bound_ = true;
    mScore = ChildComponent<Engine::UI::Text>(*this, "Text_Value");
    hasRewardGo = Child(*this, "hasRewardGo");
    normalGo = Child(*this, "normalGo");
    canRewardGo = Child(*this, "canRewardGo");
}

void MissionBoxItem::SetData(QuestState state, const DataTable_MissionActive& row) {
    Bind();
    // Only the address is kept, so the table row must outlive the box.
    mConfData = &row;
    SetText(mScore, std::to_string(row.ActivityGear()));
    RefreshState(state);
}

void MissionBoxItem::RefreshState(QuestState state) {
    // Bound here as well as in SetData, so the state can be set on its own.
    Bind();
    state_ = state;
    // The box's nodes in the order of the states: claimable, not yet reached, already claimed.
    ShowQuestState(static_cast<int>(state), canRewardGo, normalGo, hasRewardGo);
}

void MissionBoxItem::Reward() {
    MissionQuestCtrl* quests = Screens::Quests();
    if (!mConfData || !quests) return;
    // The activity type is used directly as the tab, so the two numberings must agree.
    const QuestTab tab = static_cast<QuestTab>(mConfData->ActivityType());
    // A refused claim leaves the state as it was and opens no panel.
    if (!quests->RewardBox(tab, mConfData->Id())) return;
    // HasReward stands for already claimed; the box shows it at once, without waiting for an
    // event.
    RefreshState(QuestState::HasReward);
    RewardCtrl::Instance().OpenReward(DataUtils::GetRewardByConfigStr(mConfData->Reward()));
}

void MissionBoxItem::ShowReward() {
    // Only displays the rewards; the box's state and the player's items are left alone.
    if (mConfData) ShowBoxRewardTip(*this, DataUtils::GetItemDatasByConfigStr(mConfData->Reward()));
}

} // namespace Kestrune
