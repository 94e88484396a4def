/*
 * Shows the energy offers for gems and for advertisements and starts the exchanges in
 * EnergyExchangeCtrl. The exchange methods do not touch the texts themselves: the success event
 * hands the reward to RewardCtrl and redraws, while the reset event only redraws. Both handlers
 * are attached from OnOpen to OnClose.
 */
#include "meta/screens/mail/EnergyExchangeForm.h"

#include <fmt/format.h>

#include "app/Game.h"
#include "data/save/records/MetaRecords.h"
#include "data/save/records/PlayerItemData.h"
#include "data/save/records/RewardItem.h"
#include "data/tables/DataTable_EnergyExchange.h"
#include "meta/controllers/clock/EnergyExchangeCtrl.h"
#include "meta/controllers/shop/AdvertisementUtils.h"
#include "meta/controllers/shop/RewardCtrl.h"
#include "meta/screens/ScreenNodes.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

using Framework::EventHandler;

} // namespace

void EnergyExchangeForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    ShowData();
    Subscribe(true);
}

void EnergyExchangeForm::OnClose(bool isShutdown, const std::any& userData) {
    Subscribe(false);
    UGuiForm::OnClose(isShutdown, userData);
}

// Both directions use the same two handlers built here, so what is attached on opening is also
// what is detached on closing. A new event needs a line in both branches.
void EnergyExchangeForm::Subscribe(bool on) {
    if (!Game::Event) return;
    const EventHandler refresh = EventHandler::Bind<&EnergyExchangeForm::RefreshData>(this);
    const EventHandler reset = EventHandler::Bind<&EnergyExchangeForm::ResetView>(this);
    if (on) {
        Game::Event->SafeSubscribe(OnEnergyExchangeSuccessEventArgs::EventId(), refresh);
        Game::Event->SafeSubscribe(OnEnergyExchangeResetEventArgs::EventId(), reset);
    } else {
        Game::Event->SafeUnsubscribe(OnEnergyExchangeSuccessEventArgs::EventId(), refresh);
        Game::Event->SafeUnsubscribe(OnEnergyExchangeResetEventArgs::EventId(), reset);
    }
}

void EnergyExchangeForm::ShowData() {
    EnergyExchangeCtrl& exchange = EnergyExchangeCtrl::Instance();
    auto text = [this](const char* node, std::string value) {
        Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(gameObject(), node), std::move(value));
    };
    // When the controller returns no row for an offer, its energy and price texts stay as they
    // are.
    if (const DataTable_EnergyExchange* gem = exchange.GetExchangeByGemData()) {
        text("info1EnergyNum", "x" + std::to_string(gem->EnergyNum()));
        text("GemCost", "x" + std::to_string(gem->GemCost()));
    }
    // Used exchanges come first, then the limit: 1 of 3 reads "1/3".
    text("Text_Free", fmt::format("{}/{}", exchange.record().EngergyExchangeByGemTime(), exchange.exchangeByGemMax()));
    if (const DataTable_EnergyExchange* ads = exchange.GetExchangeByAdsData())
        text("info2EnergyNum", "x" + std::to_string(ads->EnergyNum()));
    // Unlike the gem text, the first number here is what is left, not what has been used.
    text("AdsTime", fmt::format("{}/{}", AdvertisementUtils::GetLeftSumCount(kEnergyAds, exchange.record().EngergyExchangeByAdsTime()),
                                AdvertisementUtils::GetMaxPickCount(kEnergyAds)));
}

void EnergyExchangeForm::ExchangeByGem() {
    EnergyExchangeCtrl& exchange = EnergyExchangeCtrl::Instance();
    // With a limit of 3, a count of 2 still goes through, while a count of 3 only writes a log
    // entry and leaves the form unchanged.
    if (exchange.record().EngergyExchangeByGemTime() < exchange.exchangeByGemMax())
        exchange.ExchangeByGem();
    else
        Engine::Log::Error("到达上限");
}

void EnergyExchangeForm::ExchangeByAds() {
    EnergyExchangeCtrl& exchange = EnergyExchangeCtrl::Instance();
    const int used = exchange.record().EngergyExchangeByAdsTime();
    if (used >= exchange.exchangeByAdsMax()) {
        Engine::Log::Error("已到了广告查看上限");
        return;
    }
    // The exchange waits for this callback. ExchangeByAdsReward carries it out only when finished
    // is true, so an advertisement that was not finished gives no energy.
    AdvertisementUtils::ShowAndAutoCost(kEnergyAds, [this](bool finished) { ExchangeByAdsReward(finished); }, used, this);
}

void EnergyExchangeForm::ExchangeByAdsReward(bool finished) {
    if (finished) EnergyExchangeCtrl::Instance().ExchageByAds();
}

void EnergyExchangeForm::RefreshData(const void*, Framework::GameEventArgs& e) {
    // The amount comes from the event, not from the offer on display. Arguments of another type
    // skip the reward but still lead to the redraw.
    if (auto* args = e.As<OnEnergyExchangeSuccessEventArgs>())
        RewardCtrl::Instance().OpenReward({RewardItem(ItemIds::Energy, args->rewardCount, ItemQuality::Green, RewardGoodType::None)});
    ShowData();
}

void EnergyExchangeForm::ResetView(const void*, Framework::GameEventArgs&) { ShowData(); }

} // namespace Kestrune
