#pragma once

#include <map>

#include "app/pools/ISingleton.h"
#include "platform/framework/event/GameEventArgs.h"

namespace Kestrune {

class DataTable_EnergyExchange;
class EngergyExchangeData;

struct OnEnergyExchangeSuccessEventArgs : Framework::GameEventArgsOf<OnEnergyExchangeSuccessEventArgs> {
    int rewardCount = 0;
    static OnEnergyExchangeSuccessEventArgs* Create(int count) {
        auto* e = Acquire();
        e->rewardCount = count;
        return e;
    }
};

struct OnEnergyExchangeResetEventArgs : Framework::GameEventArgsOf<OnEnergyExchangeResetEventArgs> {
    static OnEnergyExchangeResetEventArgs* Create() { return Acquire(); }
};

// Energy bought a few times a day with gems at a rising price, and for watched advertisements.
class EnergyExchangeCtrl final : public ISingleton<EnergyExchangeCtrl> {
public:
    // Binds the live exchange record and builds the price rows by purchase number.
    void InitData();
    // The daily reset: both counts back to 0.
    void ResetData();
    // The price row of the next purchase; the last one once all are used. None without rows.
    const DataTable_EnergyExchange* GetExchangeByGemData() const;
    const DataTable_EnergyExchange* GetExchangeByAdsData() const;
    int GetExchageAdsLeftTime() const;
    // One gem purchase; false (nothing changes) when today's purchases are used up or the gems are short.
    bool ExchangeByGem();
    // One exchange for a watched advertisement; the energy granted, 0 when today's are used up.
    int ExchageByAds();
    bool CheckCanGetEnergy() const;

    EngergyExchangeData& record() const { return *mEnergyExchangeData; }
    int exchangeByGemMax() const { return exchangeByGemMax_; }
    int exchangeByAdsMax() const { return exchangeByAdsMax_; }

private:
    static const DataTable_EnergyExchange* Find(const std::map<int, const DataTable_EnergyExchange*>& rows, int key);
    static const DataTable_EnergyExchange* Next(const std::map<int, const DataTable_EnergyExchange*>& rows, int used);

    EngergyExchangeData* mEnergyExchangeData = nullptr;
    std::map<int, const DataTable_EnergyExchange*> exchangeByGemData;
    std::map<int, const DataTable_EnergyExchange*> exchangeByAdsData;
    int exchangeByGemMax_ = 0;
    int exchangeByAdsMax_ = 0;
};

} // namespace Kestrune
