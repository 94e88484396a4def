/*
 * Drives the challenge screens, from the chapter list to the start of a run. ChallengeForm makes
 * one row per chapter, the row hands each of its entries a challenge id, and clicking an entry
 * shows a locked message, collects a reward or opens ChallengeBattleForm with that id. Entering
 * there fires a selection event; ChallengeForm, which listens while it is open, closes itself and
 * starts the run through ChallengeCtrl. The chosen id is what travels between these steps.
 */
#include "meta/screens/passes/ChallengeForms.h"

#include <cmath>
#include <string>

#include "app/Game.h"
#include "app/procedures/ProMenu.h"
#include "app/ui/UIExtension.h"
#include "app/utility/AssetUtility.h"
#include "app/utility/LocalizationExtension.h"
#include "app/utility/SpriteLoading.h"
#include "common/events/MetaEvents.h"
#include "common/events/ToastEventArgs.h"
#include "common/utility/DataTableRow.h"
#include "data/items/DataUtils.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/PassSaveData.h"
#include "data/save/records/RewardItem.h"
#include "data/tables/DataTable_Pass.h"
#include "meta/controllers/shop/RewardCtrl.h"
#include "meta/screens/ScreenNodes.h"
#include "meta/screens/rewards/RewardCells.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

constexpr int kLockedText = 500052, kChapterLockedText = 500057, kBuffText1 = 500159, kBuffText2 = 500160;

std::string Text(int id) { return LocalizationExtension::GetInfoById(id); }

const DataTable_Pass* PassTableRow(int passId) { return Tools::GetDataTableRow<DataTable_Pass>(Game::DataTable, passId); }

// The direct child of that name, found also while it is hidden.
Engine::GameObject* Child(Engine::GameObject* root, std::string_view name) {
    Engine::Transform* t = root ? root->transform().Find(name) : nullptr;
    return t ? t->gameObject() : nullptr;
}

void ShowIcon(Engine::GameObject* node, const DataTable_Pass& pass) {
    // A node without an image, or an icon that does not exist, leaves the picture unchanged.
    const std::string icon = AssetUtility::GetIconPath(pass.IconID());
    if (auto* image = node ? node->GetComponent<Engine::UI::Image>() : nullptr; image && Engine::Resources::Exists(icon))
        Tools::LoadImageSprite(image, icon, false);
}

} // namespace

// ---- ChallengePassGo ----

void ChallengePassGo::SetData(int passId) {
    passId_ = passId;
    // The state is stored here and OnClick acts on the stored value, so the entry must be filled
    // again when its state changes elsewhere.
    type_ = ChallengeCtrl::StateOf(passId);
    ShowState();
    if (const DataTable_Pass* pass = PassTableRow(passId)) {
        ShowIcon(Child(gameObject(), "Level_Icon"), *pass);
        Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(gameObject(), "Text_Name"),
                         LocalizationExtension::GetInfoById(pass->PassName()));
    }
}

void ChallengePassGo::ShowState() {
    // At most one of the three marks is on; a challenge that is open but not yet beaten shows
    // none. The node names must match the template letter for letter.
    Screens::SetActive(Child(gameObject(), "complete"), type_ == ChallengeType::Complete);
    Screens::SetActive(Child(gameObject(), "reward"), type_ == ChallengeType::Reward);
    Screens::SetActive(Child(gameObject(), "lcok"), type_ == ChallengeType::Lock);
}

void ChallengePassGo::OnClick() {
    switch (type_) {
    case ChallengeType::Lock:
        if (Game::Event) Game::Event->Fire(this, ToastEventArgs::CreateMessageById(kLockedText));
        return;
    // A completed challenge opens the same form as an open one, so it can be played again.
    case ChallengeType::Challenge:
    case ChallengeType::Complete:
        if (Framework::UIComponent* ui = UIExtension::Manager()) UIExtension::OpenUIForm(*ui, UIFormId::ChallengeBattleForm, passId_);
        return;
    case ChallengeType::Reward: {
        const std::vector<ItemData> items = ChallengeCtrl::TakeReward(passId_);
        // An empty result means nothing was handed out, so the entry keeps its reward state and
        // can be clicked again.
        if (items.empty()) return;
        // Moved on by hand because the stored state is not read again here. The next click then
        // opens the battle form instead of trying to collect once more.
        type_ = ChallengeType::Complete;
        ShowState();
        std::vector<RewardItem> lines;
        for (const ItemData& item : items) lines.emplace_back(item.ItemID, item.Count, ItemQuality::Green, RewardGoodType::None);
        RewardCtrl::Instance().OpenReward(std::move(lines));
        return;
    }
    }
}

// ---- ChallengePassItem ----

void ChallengePassItem::SetData(int passId) {
    Engine::GameObject* root = gameObject();
    const DataTable_Pass* pass = PassTableRow(passId);
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(root, "Text_Title"),
                     pass ? LocalizationExtension::GetInfoById(pass->PassName()) : std::string());
    // Both titles are filled and one of them is switched on below. The locked text takes the pass
    // id itself as the chapter number.
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(root, "Text_Title_lock"),
                     Engine::UI::FormatText(Text(kChapterLockedText), passId));
    std::vector<ChallengePassGo*> entries;
    // The flag includes hidden entries. Rows are reused, so entries hidden by an earlier chapter
    // must be found again to be shown for this one.
    root->GetComponentsInChildren(entries, true);
    const bool open = ChallengeCtrl::ChapterOpen(passId);
    Screens::SetActive(Child(root, "Text_Title"), open);
    Screens::SetActive(Child(root, "Text_Title_lock"), !open);
    const std::vector<int> challenges = ChallengeCtrl::ChallengesOf(passId);
    for (size_t i = 0; i < entries.size(); ++i) {
        // An open chapter with two challenges and three entries fills the first two and hides the
        // third; a locked chapter hides them all. Challenges beyond the number of entries are not
        // shown.
        const bool shown = open && i < challenges.size();
        entries[i]->gameObject()->SetActive(shown);
        if (shown) entries[i]->SetData(challenges[i]);
    }
}

// ---- ChallengeForm ----

void ChallengeForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    mScrollList = Screens::NodeComponent<Engine::UI::LoopListView>(gameObject(), "ScrollList");
    // The chapters are filled at every opening.
    if (mScrollList)
        mScrollList->InitListView(0, [this](Engine::UI::LoopListView& list, int index) {
            return OnItemRefresh(list, index);
        });
}

void ChallengeForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // The pointer form of any_cast gives null on another type instead of throwing, and the menu
    // from an earlier opening is then kept.
    if (const auto* menu = std::any_cast<ProMenu*>(&userData)) m_ProMenu = *menu;
    // The current pass id doubles as the number of chapters: at pass 3 the list has rows 0 to 2
    // for chapters 1 to 3. Without save data it is empty. It must be set before the count below,
    // because OnItemRefresh checks indexes against it.
    normalCurrentPass = Game::SaveData ? Game::SaveData->GetData<PassSaveData>()->GetCurrentPassId() : 0;
    if (mScrollList) mScrollList->SetListItemCount(normalCurrentPass, true);
    if (Game::Event)
        Game::Event->SafeSubscribe(OnChallentPassSelectEventArgs::EventId(),
                                   Framework::EventHandler::Bind<&ChallengeForm::OnChallengePassChoose>(this));
}

void ChallengeForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    // The binding must name the same method and object as in OnOpen for the subscription to be
    // found.
    if (Game::Event)
        Game::Event->SafeUnsubscribe(OnChallentPassSelectEventArgs::EventId(),
                                     Framework::EventHandler::Bind<&ChallengeForm::OnChallengePassChoose>(this));
}

Engine::UI::LoopListViewItem* ChallengeForm::OnItemRefresh(Engine::UI::LoopListView& list, int index) {
    if (index < 0 || index >= normalCurrentPass) return nullptr;
    Engine::UI::LoopListViewItem* item = list.NewListViewItem("PassItem");
    if (!item) return nullptr;
    if (auto* chapter = item->gameObject()->GetComponent<ChallengePassItem>()) chapter->SetData(index + 1);
    return item;
}

void ChallengeForm::OnChallengePassChoose(const void*, Framework::GameEventArgs& e) {
    auto* args = e.As<OnChallentPassSelectEventArgs>();
    if (!args) return;
    // The id and the menu are copied to locals before Close. The callback captures the menu and
    // not this form, so it does not depend on the form still being there when the run is ready.
    const int passId = args->passId;
    ProMenu* menu = m_ProMenu;
    Close();
    ChallengeCtrl::Start(passId, [menu](const RunStartCtrl::Run& run) {
        if (menu) menu->GotoFightRunProcedure(run.passId, run.stageId, run.isEndlessMode, false);
    });
}

// ---- ChallengeBattleForm ----

void ChallengeBattleForm::ApplyProperties(const nlohmann::json& p) {
    UGuiForm::ApplyProperties(p);
    // Without this property the cell template stays null and OnOpen adds no reward cells.
    if (auto it = p.find("rewardItem"); it != p.end()) rewardItem_ = *it;
}

void ChallengeBattleForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    if (const int* id = std::any_cast<int>(&userData)) passId_ = *id;
    const DataTable_Pass* pass = PassTableRow(passId_);
    // An unknown id stops here, before any text or reward is changed.
    if (!pass) return;
    Engine::GameObject* root = gameObject();
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(root, "Text_Title"), LocalizationExtension::GetInfoById(pass->PassName()));
    // The first parameter is a fraction shown as a percentage: 0.3 becomes 30, and an empty list
    // shows 0. Rounding keeps a product just below a whole number from losing one. Both buff lines
    // use this same value.
    const float factor = pass->Param().empty() ? 0.0f : pass->Param()[0];
    const std::string value = std::to_string(static_cast<int>(std::lround(factor * 100.0f)));
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(root, "Text_Buff1"), Engine::UI::FormatText(Text(kBuffText1), value));
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(root, "Text_Buff2"), Engine::UI::FormatText(Text(kBuffText2), value));
    Engine::GameObject* rewards = Screens::Node(root, "Rewards");
    // Cells from an earlier opening are removed first, otherwise they would pile up.
    Screens::ClearChildren(rewards);
    // The reward is collected as a whole, so one flag marks every cell.
    const bool picked = Game::SaveData && Game::SaveData->GetData<PassSaveData>()->PickUpedChallenge(passId_);
    if (rewards && !rewardItem_.is_null())
        for (const ItemData& item : DataUtils::GetItemDatasByConfigStr(pass->DropReward()))
            if (Engine::GameObject* cell = Screens::AddRewardCell(rewardItem_, rewards, item.ItemID, item.Count))
                Screens::SetActive(Child(cell, "picked"), picked);
}

void ChallengeBattleForm::Enter() {
    Close();
    // Set before the event is fired, so the flag is already in place when the listener starts the
    // run.
    lastBattleIsFromChallenge = true;
    if (Game::Event) Game::Event->Fire(this, OnChallentPassSelectEventArgs::Create(passId_));
}

} // namespace Kestrune
