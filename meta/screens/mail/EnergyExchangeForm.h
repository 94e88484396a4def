#pragma once

#include "app/ui/UGuiForm.h"

namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

// Energy for gems or for a rewarded advertisement, a few times a day: the next exchange's energy and price,
// the gem exchanges used and the advertisement exchanges left. The exchanges are the controller's.
class EnergyExchangeForm final : public UGuiForm {
public:
    static constexpr int kEnergyAds = 2;

    void ShowData();
    void ExchangeByGem();
    void ExchangeByAds();
    void ExchangeByAdsReward(bool finished);

protected:
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    void Subscribe(bool on);
    void RefreshData(const void* sender, Framework::GameEventArgs& e);
    void ResetView(const void* sender, Framework::GameEventArgs& e);
};

} // namespace Kestrune
