/*
 * Draws the shop from its controllers and asks for confirmation before a purchase. OnInit collects
 * the views found under three areas once; the Show methods then refill those same views, first on
 * opening and later from events. Event handlers are bound to the form, so the subscription made in
 * OnOpen has to be undone in OnClose. The purchase dialog is separate: it receives a ShopTipArgs,
 * displays it and runs the action it carries.
 */
#include "meta/screens/shop/ShopForm.h"

#include "app/Game.h"
#include "app/text/TimeUtils.h"
#include "app/utility/LocalizationExtension.h"
#include "common/events/ItemEvents.h"
#include "common/utility/DataTableRow.h"
#include "data/save/records/PlayerData.h"
#include "data/tables/DataTable_Item.h"
#include "data/tables/DataTable_ShopSlots.h"
#include "meta/controllers/clock/ClientTime.h"
#include "meta/controllers/shop/DailyShopCtrl.h"
#include "meta/controllers/shop/ShopCtrl.h"
#include "meta/screens/ScreenNodes.h"
#include "meta/screens/shop/ShopViews.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

constexpr int kResetCountdownText = 700202;

using Framework::EventHandler;

template <typename View>
std::vector<View*> ViewsUnder(Engine::GameObject* root, const char* area) {
    // A missing area gives an empty list, and the loops over it then do nothing.
    std::vector<View*> views;
    if (Engine::GameObject* node = Screens::Node(root, area)) node->GetComponentsInChildren(views, true);
    return views;
}

} // namespace

void ShopForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    // The order of this list matters, since a view's position is the slot it shows.
    dailyShopItems = ViewsUnder<DailyShopItemView>(gameObject(), "DailyShopContent");
    chestItems = ViewsUnder<ShopChestItem>(gameObject(), "ChestContent");
    gemShopItems = ViewsUnder<ShopItem>(gameObject(), "GemContent");
    mText_RemineTime = Screens::NodeComponent<Engine::UI::Text>(gameObject(), "Text_RemineTime");
}

void ShopForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    ShowDailyShopData();
    ShowGemShopData();
    ShowChestData();
    Subscribe(true);
}

void ShopForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // Recomputed each frame from the clock, so the countdown needs no timer of its own; without a
    // clock the text stays as it was. The localized string is the pattern that the formatted time
    // is put into.
    if (ClientTime* clock = ClientTime::Instance())
        Screens::SetText(mText_RemineTime, Engine::UI::FormatText(LocalizationExtension::GetInfoById(kResetCountdownText),
                                                                  TimeUtils::GetTimeStrByTime(clock->GetSecond2NextDay())));
}

void ShopForm::OnClose(bool isShutdown, const std::any& userData) {
    // Handlers come off before the base class closes the form, so a later event does not redraw a
    // closed shop.
    Subscribe(false);
    UGuiForm::OnClose(isShutdown, userData);
}

void ShopForm::Subscribe(bool on) {
    if (!Game::Event) return;
    // One table serves both directions, so an event added here is also removed on closing.
    // Unsubscribing relies on a handler bound again to the same method and object matching the one
    // subscribed.
    const std::pair<int, EventHandler> handlers[] = {
        {OnDailyShopDataChangedEventArgs::EventId(), EventHandler::Bind<&ShopForm::RefreshDailyShop>(this)},
        {OnShopChestDataChangedEventArgs::EventId(), EventHandler::Bind<&ShopForm::RefreshChestShop>(this)},
        {OnShopDataChangedEventArgs::EventId(), EventHandler::Bind<&ShopForm::RefreshNormalShop>(this)},
        {OnItemDataChangedEventArgs::EventId(), EventHandler::Bind<&ShopForm::RefreshAllShop>(this)},
    };
    for (const auto& [id, handler] : handlers) {
        if (on)
            Game::Event->SafeSubscribe(id, handler);
        else
            Game::Event->SafeUnsubscribe(id, handler);
    }
}

void ShopForm::ShowDailyShopData() {
    // View 0 shows daily slot 0, view 1 slot 1, and so on; the slot's content is left to the view.
    for (size_t i = 0; i < dailyShopItems.size(); ++i) dailyShopItems[i]->SetItemData(static_cast<int>(i));
}

void ShopForm::ShowGemShopData() {
    const std::vector<ShopItemData>& offers = ShopCtrl::Instance().coinShop();
    for (size_t i = 0; i < gemShopItems.size(); ++i) {
        // Views are paired with offers by position. With 4 offers and 6 views the last two get no
        // row and are hidden, as is a view whose offer id has no row in the table. Offers beyond
        // the number of views are not shown.
        const auto* row = i < offers.size() ? Tools::GetDataTableRow<DataTable_ShopSlots>(Game::DataTable, offers[i].Id) : nullptr;
        // Set in both directions on each refresh, so a view hidden earlier returns once its
        // position has an offer again.
        gemShopItems[i]->gameObject()->SetActive(row != nullptr);
        if (row) gemShopItems[i]->Show(*row);
    }
}

void ShopForm::ShowChestData() {
    for (ShopChestItem* chest : chestItems) chest->RefrehData();
}

void ShopForm::RefreshDailyShop(const void*, Framework::GameEventArgs&) { ShowDailyShopData(); }
void ShopForm::RefreshNormalShop(const void*, Framework::GameEventArgs&) { ShowGemShopData(); }
void ShopForm::RefreshChestShop(const void*, Framework::GameEventArgs&) { ShowChestData(); }

void ShopForm::RefreshAllShop(const void*, Framework::GameEventArgs&) {
    ShowChestData();
    ShowDailyShopData();
    ShowGemShopData();
}

void ShopTipsBuyForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    const auto* args = std::any_cast<ShopTipArgs>(&userData);
    if (!args) {
        Engine::Log::Error("ShopTipsBuyForm opens only with a purchase to confirm");
        // Drops the arguments of an earlier opening, so that no old action is left for Buy to run.
        args_ = {};
        Close();
        return;
    }
    args_ = *args;
    ShowVeiw();
}

void ShopTipsBuyForm::ShowVeiw() {
    Engine::GameObject* root = gameObject();
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(root, "Text_Name"), args_.name);
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(root, "Text_Cost"), std::to_string(args_.costCount));
    Screens::SetActive(Screens::Node(root, "itemGo"), true);
    // A count of 5 reads "x5".
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(root, "Text_Count"), "x" + std::to_string(args_.rewardCount));
    // An empty path keeps the picture the image already has.
    if (auto* icon = Screens::NodeComponent<Engine::UI::Image>(root, "Icon"); icon && !args_.Icon.empty()) icon->setSpritePath(args_.Icon);
    // The price is labelled with the localized name of the cost item; if that item has no row, the
    // label is emptied so that no earlier currency name remains.
    const auto* cost = Tools::GetDataTableRow<DataTable_Item>(Game::DataTable, args_.costId);
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(root, "Image_Cost/Letter"),
                     cost ? LocalizationExtension::GetInfoById(cost->ItemName()) : std::string());
}

void ShopTipsBuyForm::Buy() {
    // The action is moved into a local first, so it no longer depends on the form's members when
    // it runs after Close.
    std::function<void()> action = std::move(args_.action);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly. A second
    // press then finds no action and cannot buy twice.
    args_.action = nullptr;
    Close();
    // Runs last, after the dialog has been told to close, so a form opened by the purchase is not
    // requested before that.
    if (action) action();
}

} // namespace Kestrune
