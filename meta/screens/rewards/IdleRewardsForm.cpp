/*
 * Drives two idle reward forms: one claims what has built up, singly or doubled after an
 * advertisement, and the other gives fast rewards for energy or an advertisement. Both parse a
 * cell template from their properties and draw their item lists through the same function.
 * Amounts, waiting times and grants come from IdleRewardCtrl, and the forms display its previews
 * and pass on the requests. The claim form counts elapsed seconds itself between refreshes, while
 * the fast form redraws its cost when an item event arrives.
 */
#include "meta/screens/rewards/IdleRewardsForm.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "app/Game.h"
#include "app/utility/LocalizationExtension.h"
#include "app/ui/UIExtension.h"
#include "app/utility/ItemIcons.h"
#include "app/utility/SpriteLoading.h"
#include "common/events/ItemEvents.h"
#include "data/items/DataUtils.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/records/PassAfkData.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/idle/IdleRewardCtrl.h"
#include "meta/controllers/shop/AdvertisementUtils.h"
#include "meta/screens/ScreenNodes.h"
#include "meta/screens/ScreenServices.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/event/EventComponent.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

namespace {

constexpr int kCollectText = 500072, kFastLeftText = 500086, kHourlyText = 500214, kFastHoursText = 500216;
// Used in place of an item icon on the cell that shows the number of draws.
constexpr const char* kQuestionMark = "Icon/Item/icon_questionmark";

// A missing property gives null, which OnInit turns into an error; a property that is there but
// does not parse throws here, with the parser's message.
std::shared_ptr<const Engine::ObjectTemplate> CellTemplate(const nlohmann::json& p) {
    auto it = p.find("rewardItemGo");
    if (it == p.end()) return nullptr;
    std::string error;
    auto cell = Engine::ObjectTemplate::Parse(*it, &error);
    if (!cell) throw std::runtime_error("rewardItemGo: " + error);
    return cell;
}

void SetIcon(Engine::GameObject* node, const std::string& path) {
    auto* image = node ? node->GetComponent<Engine::UI::Image>() : nullptr;
    // Without its image the cell keeps its plain colour.
    if (image && !path.empty() && Engine::Resources::Exists(path)) Tools::LoadImageSprite(image, path, false);
}

void AddCell(Engine::GameObject* content, const Engine::ObjectTemplate& cell, const std::string& icon, std::string count) {
    std::string error;
    Engine::GameObject* made = cell.Create(&content->transform(), &error);
    // A cell that cannot be built stops the refresh with an error rather than leaving a gap in the
    // list.
    if (!made) throw std::runtime_error("idle reward cell: " + error);
    SetIcon(Screens::Node(made, "icon"), icon);
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(made, "count"), std::move(count));
}

std::string Text(int id) { return LocalizationExtension::GetInfoById(id); }

// Seconds as minutes:seconds, or hours:minutes:seconds from an hour on.
std::string Elapsed(int seconds) {
    // For 3725 seconds this gives 1, then 62 % 60 = 2, then 5: "01:02:05". For 125 the shorter
    // form below gives "02:05". Two digits are a minimum, so 100 hours print in full.
    if (seconds >= 3600) return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

PassIdleRwdData& Idle() { return Meta::Record<PassIdleRwdData>(); }

} // namespace

// Replaces the whole list on each call, so it can be called again after a purchase. The caller
// decides about the draw cell: the claim form adds it only above zero draws, the fast form in any
// case.
void ShowIdleCells(Engine::GameObject* content, const IdleRewardView& view, bool drawCell, const Engine::ObjectTemplate& cell) {
    if (!content) return;
    Engine::Transform& parent = content->transform();
    // Runs from the last child down, because detaching a child shortens the list and would shift
    // the indices of those after it.
    for (int i = parent.childCount() - 1; i >= 0; --i) {
        Engine::GameObject* old = parent.GetChild(i)->gameObject();
        // Detached before being destroyed, so the old cells are out of the parent before new ones
        // are added, whenever the destruction itself takes place.
        old->transform().SetParent(nullptr, false);
        Engine::GameObject::Destroy(old);
    }
    for (const ItemData& item : view.fixed)
        AddCell(content, cell, AssetUtility::GetItemIcon(item.ItemID), DataUtils::GetItemCountFormat(item.Count));
    if (drawCell) AddCell(content, cell, kQuestionMark, std::to_string(view.draws));
}

// ---- IdleRewardsForm ----

void IdleRewardsForm::ApplyProperties(const nlohmann::json& p) {
    UGuiForm::ApplyProperties(p);
    rewardItemGo_ = CellTemplate(p);
}

void IdleRewardsForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    // Checked once here, which lets RefreshUI dereference the template without testing it.
    if (!rewardItemGo_) throw std::runtime_error("IdleRewardsForm: no rewardItemGo");
}

void IdleRewardsForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    RefreshUI();
}

void IdleRewardsForm::RefreshUI() {
    const IdleRewardView view = IdleRewardCtrl::Preview();
    if (Engine::GameObject* rates = Screens::Node(gameObject(), "Idle_reward_Now")) {
        Engine::Transform& t = rates->transform();
        // The rate slots are fixed children of the node, filled in order. With four slots and two
        // hourly items, slots 0 and 1 are filled and 2 and 3 hidden; items beyond the last slot
        // are not displayed.
        for (int i = 0; i < t.childCount(); ++i) {
            Engine::GameObject* rate = t.GetChild(i)->gameObject();
            const bool shown = i < static_cast<int>(view.hourly.size());
            Screens::SetActive(rate, shown);
            if (!shown) continue;
            SetIcon(Screens::Node(rate, "Icon_Item"), AssetUtility::GetItemIcon(view.hourly[i].ItemID));
            Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(rate, "Text_RewardCount"),
                             Engine::UI::FormatText(Text(kHourlyText), DataUtils::GetItemCountFormat(view.hourly[i].Count)));
        }
    }
    // Takes the elapsed time from the record; from here OnUpdate carries it on locally. It must be
    // set before UpdateTimeSpan draws it.
    lastTimeSpanInt_ = Idle().GetLastTimeSpan();
    ShowIdleCells(Screens::Node(gameObject(), "infos"), view, view.draws > 0, *rewardItemGo_);
    UpdateTimeSpan(true);
}

void IdleRewardsForm::UpdateTimeSpan(bool) {
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(gameObject(), "Text_Last_TimeSpan"), Elapsed(lastTimeSpanInt_));
    // While seconds remain, the button is disabled and its label becomes a countdown: 125 gives
    // "02:05". At zero or below it can be pressed and shows the collect text.
    const int wait = IdleRewardCtrl::WaitingSeconds();
    if (auto* button = Screens::NodeComponent<Engine::UI::Button>(gameObject(), "collect_Btn")) button->setInteractable(wait <= 0);
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(gameObject(), "collect_Txt"),
                     wait > 0 ? fmt::format("{:02}:{:02}", wait / 60, wait % 60) : Text(kCollectText));
}

void IdleRewardsForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // Adds up real time, so game speed does not affect the clock. The texts are redrawn once a
    // full second has gathered, not on each update.
    timeDelayLife_ += realElapseSeconds;
    if (timeDelayLife_ < 1.0f) return;
    timeDelayLife_ = 0.0f;
    ++lastTimeSpanInt_;
    UpdateTimeSpan(false);
}

void IdleRewardsForm::BtnGetReward() { GetReward(1); }

void IdleRewardsForm::BtnGetRewardDouble() {
    using Plovy::Analytics::VyxUtils;
    // The click is traced before the advertisement is requested, so it is recorded whatever the
    // outcome.
    VyxUtils::TraceAds(AdsType::KuaiSu, Plovy::Analytics::WatchAdsStep::Click, 0, 0, "");
    // Only a watched advertisement leads to a claim, at rate 2; otherwise the refusal is traced
    // and the form stays open. The form has to exist when the callback runs.
    AdvertisementUtils::ShowAndAutoCost(AdsType::KuaiSu, [this](bool watched) {
        if (watched)
            GetReward(2);
        else
            VyxUtils::TraceIdleReward(1, 0, 0, "player cancled ads", 0, {});
    }, 0, this);
}

void IdleRewardsForm::GetFastReward() {
    if (Framework::UIComponent* ui = Screens::UI()) UIExtension::OpenUIForm(*ui, UIFormId::FastIdleRewardsForm);
}

void IdleRewardsForm::GetReward(int rewardRate) {
    // A claim during the waiting time is refused by the controller; the form stays.
    if (IdleRewardCtrl::WaitingSeconds() > 0) return;
    IdleRewardCtrl::Claim(rewardRate);
    // The claim starts a new idle period, so the shown time and the partial second go back to zero
    // together. The texts are then redrawn before the form closes.
    lastTimeSpanInt_ = 0;
    timeDelayLife_ = 0.0f;
    UpdateTimeSpan(true);
    Close();
}

// ---- FastIdleRewardsForm ----

void FastIdleRewardsForm::ApplyProperties(const nlohmann::json& p) {
    UGuiForm::ApplyProperties(p);
    rewardItemGo_ = CellTemplate(p);
}

void FastIdleRewardsForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    if (!rewardItemGo_) throw std::runtime_error("FastIdleRewardsForm: no rewardItemGo");
}

void FastIdleRewardsForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    RefreshUI(true);
    // The flag keeps the form to one subscription, even if it is opened again without a close in
    // between.
    if (!subscribed_ && Game::Event) {
        Game::Event->SafeSubscribe(OnItemDataChangedEventArgs::EventId(),
                                   Framework::EventHandler::Bind<&FastIdleRewardsForm::OnItemChanged>(this));
        subscribed_ = true;
    }
}

void FastIdleRewardsForm::OnClose(bool isShutdown, const std::any& userData) {
    if (subscribed_ && Game::Event)
        Game::Event->SafeUnsubscribe(OnItemDataChangedEventArgs::EventId(),
                                     Framework::EventHandler::Bind<&FastIdleRewardsForm::OnItemChanged>(this));
    subscribed_ = false;
    UGuiForm::OnClose(isShutdown, userData);
}

// Reacts to any item change without looking at which item it was; redrawing the cost is enough, as
// its colour depends on the energy held.
void FastIdleRewardsForm::OnItemChanged(const void*, Framework::GameEventArgs&) { ShowCost(); }

void FastIdleRewardsForm::RefreshUI(bool isInit) {
    ShowCost();
    const PassIdleRwdData& idle = Idle();
    const bool adsShown = idle.dailyBuyFastAdsTime > 0;
    Screens::SetActive(Screens::Node(gameObject(), "Button_Collect_Ads"), adsShown);
    // Traced only on opening, so the refresh after a purchase does not count the button as shown
    // again.
    if (adsShown && isInit)
        Plovy::Analytics::VyxUtils::TraceAds(AdsType::KuaiSu, Plovy::Analytics::WatchAdsStep::ButtonShow, 0, 0, "");
    const int fastTime = static_cast<int>(Meta::GameParamFloat(IdleRewardCtrl::kFastTimeParam));
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(gameObject(), "Text_Desc"),
                     Engine::UI::FormatText(Text(kFastHoursText), fastTime / 3600));
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(gameObject(), "RemainTimeTxt"),
                     Engine::UI::FormatText(Text(kFastLeftText), idle.dailyBuyFastTime,
                                            static_cast<int>(Meta::GameParamFloat(IdleRewardCtrl::kFastPerDayParam))));
    ShowIdleCells(Screens::Node(gameObject(), "infos"), IdleRewardCtrl::FastPreview(), true, *rewardItemGo_);
}

void FastIdleRewardsForm::ShowCost() {
    const int cost = IdleRewardCtrl::FastEnergyCost();
    auto* text = Screens::NodeComponent<Engine::UI::Text>(gameObject(), "Energy_CostCount");
    if (!text) return;
    text->setText("x" + std::to_string(cost));
    // Having exactly the cost is enough: at a cost of 15, holding 15 is white and 14 is red.
    text->setColor(Meta::Bag().GetItemCount(ItemIds::Energy) >= cost ? Engine::Color::white() : Engine::Color::red());
}

void FastIdleRewardsForm::BuyReward() {
    // A refused purchase leaves the display untouched; after a successful one the remaining count,
    // cost and preview are drawn anew.
    if (IdleRewardCtrl::BuyFastReward()) RefreshUI(false);
}

void FastIdleRewardsForm::WatchVideoReward() {
    // Tested before the advertisement starts, so none is shown once the day's count is used up.
    if (Idle().dailyBuyFastAdsTime <= 0) return;
    AdvertisementUtils::ShowAndAutoCost(AdsType::KuaiSu, [this](bool watched) {
        // The grant is requested only after a full view, and the form is redrawn only if the
        // controller accepts it.
        if (watched && IdleRewardCtrl::FastRewardByAds()) RefreshUI(false);
    }, 0, this);
}

} // namespace Kestrune
