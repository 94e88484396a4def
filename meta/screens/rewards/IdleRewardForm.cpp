/*
 * Shows the away rewards of the passes laid out in the form's template and lets the player collect
 * them singly, all at once, or through a quick pick-up tied to advertisements. The entries are
 * gathered once at initialisation, and the other methods walk that list. The form computes no
 * rewards: it asks PassAfkCtrl about locks, chests and yields, and shows the items a collection
 * returns. After a successful collection the coin and gem totals are redrawn before the reward
 * display opens.
 */
#include "meta/screens/rewards/IdleRewardForm.h"

#include <string>

#include "app/Game.h"
#include "app/utility/AssetUtility.h"
#include "app/utility/LocalizationExtension.h"
#include "app/utility/SpriteLoading.h"
#include "common/events/ToastEventArgs.h"
#include "common/utility/DataTableRow.h"
#include "data/items/DataUtils.h"
#include "data/modules/DataModuleManager.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/records/PassAfkData.h"
#include "data/save/records/RewardItem.h"
#include "data/tables/DataTable_Pass.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/idle/PassAfkCtrl.h"
#include "meta/controllers/shop/AdvertisementUtils.h"
#include "meta/controllers/shop/RewardCtrl.h"
#include "meta/screens/ScreenNodes.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

// Counts as zero while the data modules or the inventory are not there, so the totals can still be
// drawn.
int Held(int itemId) {
    auto* bag = Game::DataModule ? Game::DataModule->GetDataModule<InventoryDataModule>() : nullptr;
    return bag ? bag->GetItemCount(itemId) : 0;
}

} // namespace

// ---- StageItemBase ----

void StageItemBase::ApplyProperties(const nlohmann::json& p) {
    // An entry without this property keeps pass id 0; a value that is not a number makes the JSON
    // library throw.
    if (auto it = p.find("passId"); it != p.end()) passId_ = it->get<int>();
}

void StageItemBase::OnClicked() {
    if (onItemClick) onItemClick(passId_);
}

void StageItemBase::OnInitData() {
    Engine::GameObject* root = gameObject();
    if (const auto* pass = Tools::GetDataTableRow<DataTable_Pass>(Game::DataTable, passId_)) {
        Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(root, "Text_LevelName"),
                         LocalizationExtension::GetInfoById(pass->PassName()));
        const std::string icon = AssetUtility::GetIconPath(pass->IconID());
        // The sprite and its half scale are applied together, and only if the resource exists;
        // otherwise the template's image stays at its own size.
        if (auto* image = Screens::NodeComponent<Engine::UI::Image>(root, "goodIcon"); image && Engine::Resources::Exists(icon)) {
            Tools::LoadImageSprite(image, icon, true);
            image->transform()->setLocalScale({0.5f, 0.5f, 0.5f});
        }
    }
    // Set even if the table has no row for the pass, since the lock depends on clearing alone.
    Screens::SetActive(Screens::Node(root, "lock"), !PassAfkCtrl::IsCleared(passId_));
}

// The chest node's own active flag is the only record of the state, so there is no second flag to
// keep in step. An entry without a chest node reports false.
bool StageItemBase::GetChestState() const {
    Engine::GameObject* chest = Screens::Node(gameObject(), "chest");
    return chest && chest->activeSelf();
}

void StageItemBase::SetChestState(bool show) { Screens::SetActive(Screens::Node(gameObject(), "chest"), show); }

// ---- IdleRewardForm ----

void IdleRewardForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    // Has to run before opening, because the callbacks and locks are set up by walking this list.
    gameObject()->GetComponentsInChildren(stageItems_, true);
}

void IdleRewardForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    for (StageItemBase* item : stageItems_) {
        item->onItemClick = [this](int passId) { OnClickedStageItem(passId); };
        // Redrawn at each opening, so a pass cleared since the last one loses its lock.
        item->OnInitData();
    }
    RefreshTop();
}

void IdleRewardForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // Asked again on each update, so a chest can appear while the screen stays open.
    for (StageItemBase* item : stageItems_) item->SetChestState(PassAfkCtrl::HasChest(item->passId()));
    Engine::GameObject* quick = Screens::Node(gameObject(), "Quick");
    // The countdown text is rewritten only while the quick panel is switched on.
    if (quick && quick->activeSelf())
        Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(quick, "Text_FreshTime"),
                         Engine::UI::FormatText("Time Left To Refresh : {0}", Meta::Record<PassAfkData>().GetLeftFreshTime()));
}

void IdleRewardForm::RefreshTop() {
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(gameObject(), "Text_Coin"),
                     DataUtils::GetItemCountFormat(Held(ItemIds::Coins)));
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(gameObject(), "Text_Gem"),
                     DataUtils::GetItemCountFormat(Held(ItemIds::Gems)));
}

// Fired at once rather than queued; without the event component the text is dropped silently.
void IdleRewardForm::ToastNow(const std::string& text) {
    if (Game::Event) Game::Event->FireNow(this, ToastEventArgs::CreateMessage(text));
}

void IdleRewardForm::OnClickedStageItem(int passId) {
    // Hidden first, so no outcome below leaves the tip of an earlier entry on screen.
    CloseTip();
    if (!PassAfkCtrl::IsCleared(passId))
        return ToastNow(Engine::UI::FormatText(LocalizationExtension::GetInfoById(kLockedPassText), passId - 1));
    StageItemBase* entry = nullptr;
    for (StageItemBase* item : stageItems_)
        if (item->passId() == passId) entry = item;
    // A visible chest turns the click into a collection, and the tip is reached only when there is
    // none.
    if (entry && entry->GetChestState()) {
        const std::vector<ItemData> items = PassAfkCtrl::PickUp(passId);
        // If the controller gives nothing, the chest stays as it is and no reward display opens.
        if (items.empty()) return;
        entry->SetChestState(false);
        RefreshTop();
        return ShowRewardItems(items);
    }
    const std::optional<PassAfkCtrl::Tip> tip = PassAfkCtrl::TipOf(passId);
    Engine::GameObject* panel = Screens::Node(gameObject(), "Tip");
    if (!tip || !panel) return;
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(panel, "Text_Level"), "Now Level : " + std::to_string(tip->rank));
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(panel, "Text_Coin"), Engine::UI::FormatText("+{0}/h", tip->coins));
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(panel, "Text_Card"), Engine::UI::FormatText("+{0}/h", tip->cards));
    // The tip moves to the clicked entry's anchor before it is shown; without an anchor it keeps
    // its last position.
    if (Engine::GameObject* at = entry ? Screens::Node(entry->gameObject(), "tipPos") : nullptr)
        panel->transform().setPosition(at->transform().position());
    panel->SetActive(true);
}

void IdleRewardForm::PickAllReward() {
    CloseTip();
    std::vector<int> passIds;
    // The ids of all entries are passed, cleared or not; no filtering is done on this side.
    for (StageItemBase* item : stageItems_) passIds.push_back(item->passId());
    const std::vector<ItemData> items = PassAfkCtrl::PickUpAll(passIds);
    if (items.empty()) return ToastNow("Nothing can pickup");
    // Each chest is asked for again instead of simply being hidden, so the display follows what
    // the controller reports after the collection.
    for (StageItemBase* item : stageItems_) item->SetChestState(PassAfkCtrl::HasChest(item->passId()));
    RefreshTop();
    ShowRewardItems(items);
}

void IdleRewardForm::QuickReward() {
    CloseTip();
    // The panel opens only if the advertisement rules still allow a pick-up. The form is passed
    // along as the sender.
    if (!AdvertisementUtils::HasPickCount(AdsType::KuaiSu, PassAfkCtrl::QuickPickedCount(), nullptr, this)) return;
    Screens::SetActive(Screens::Node(gameObject(), "Quick"), true);
    RefreshQuickPanel();
}

void IdleRewardForm::RefreshQuickPanel() {
    Engine::GameObject* quick = Screens::Node(gameObject(), "Quick");
    if (!quick) return;
    const int picked = PassAfkCtrl::QuickPickedCount();
    const int left = AdvertisementUtils::GetLeftSumCount(AdsType::KuaiSu, picked);
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(quick, "Text_LeftCount"),
                     left < 0 ? std::string("Not limited") : Engine::UI::FormatText("Times Left Today : {0}", left));
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(quick, "Text_FreshTime"),
                     Engine::UI::FormatText("Time Left To Refresh : {0}", Meta::Record<PassAfkData>().GetLeftFreshTime()));
    // One flag drives both buttons, so exactly one of them is meant to be offered at a time.
    const bool free = AdvertisementUtils::HasFreeCount(AdsType::KuaiSu, picked);
    Screens::SetActive(Screens::Node(quick, "Button_Free"), free);
    Screens::SetActive(Screens::Node(quick, "Button_Buy"), !free);
    std::vector<int> costs;
    // Only the first cost in the list is displayed. When the pick-up is free or no cost is found,
    // the text keeps its former value behind the hidden button.
    if (!free && AdvertisementUtils::TryGetCostList(AdsType::KuaiSu, picked, costs) && !costs.empty())
        Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(quick, "Text_BuyCost"), std::to_string(costs.front()));
}

void IdleRewardForm::QuickReward_Ok() {
    // The picked count is read when the request is made, not when the callback runs. The callback
    // uses this form, so the form must still exist by then.
    AdvertisementUtils::ShowAndAutoCost(
        AdsType::KuaiSu,
        [this](bool watched) {
            // An unfinished advertisement grants nothing and leaves the panel open for another
            // try.
            if (!watched) return;
            Screens::SetActive(Screens::Node(gameObject(), "Quick"), false);
            std::vector<int> passIds;
            for (StageItemBase* item : stageItems_) passIds.push_back(item->passId());
            const std::vector<ItemData> items = PassAfkCtrl::QuickReward(passIds);
            if (items.empty()) return;
            RefreshTop();
            // Updates the panel's numbers after the count has changed, but does not show the panel
            // again.
            RefreshQuickPanel();
            ShowRewardItems(items);
        },
        PassAfkCtrl::QuickPickedCount(), this);
}

void IdleRewardForm::QuickReward_Cancle() { Screens::SetActive(Screens::Node(gameObject(), "Quick"), false); }

void IdleRewardForm::CloseTip() { Screens::SetActive(Screens::Node(gameObject(), "Tip"), false); }

void IdleRewardForm::ShowRewardItems(const std::vector<ItemData>& items) {
    std::vector<RewardItem> lines;
    // Only id and count are taken from the item; quality and good type are the same fixed values
    // for each line.
    for (const ItemData& item : items) lines.emplace_back(item.ItemID, item.Count, ItemQuality::Green, RewardGoodType::None);
    RewardCtrl::Instance().OpenReward(std::move(lines));
}

} // namespace Kestrune
