#include "meta/controllers/MetaStartup.h"

#include "app/procedures/PreloadSteps.h"
#include "meta/controllers/clock/ClientTime.h"
#include "meta/controllers/clock/EnergyExchangeCtrl.h"

namespace Kestrune {

void RegisterMetaStartup() {
    PreloadSteps::Register(PreloadSteps::EnergyExchange, "EnergyExchangeCtrl.InitData",
                           [] { EnergyExchangeCtrl::Instance().InitData(); });
    PreloadSteps::Register(PreloadSteps::ClientTime, "ClientTime.StartTimeTick",
                           [] { ClientTime::Instance()->StartTimeTick(); });
}

} // namespace Kestrune
