#include "meta/controllers/MetaStartup.h"

#include "app/Game.h"
#include "app/procedures/PreloadSteps.h"
#include "app/ui/GMForm.h"
#include "meta/controllers/MetaBagServices.h"
#include "meta/controllers/MetaGMCommands.h"
#include "meta/controllers/clock/ClientTime.h"
#include "meta/controllers/clock/EnergyExchangeCtrl.h"
#include "meta/controllers/quests/ActivityManager.h"
#include "meta/controllers/shop/ShopCtrl.h"
#include "meta/controllers/unlocks/ModuleMgr.h"

namespace Kestrune {

void RegisterMetaStartup() {
    Game::SetControllerBagServices(std::make_shared<MetaBagServices>());
    GMForm::SetCommands(std::make_shared<MetaGMCommands>());
    PreloadSteps::Register(PreloadSteps::EnergyExchange, "EnergyExchangeCtrl.InitData",
                           [] { EnergyExchangeCtrl::Instance().InitData(); });
    PreloadSteps::Register(PreloadSteps::Shop, "ShopCtrl.Init", [] { ShopCtrl::Instance().Init(); });
    PreloadSteps::Register(PreloadSteps::ClientTime, "ClientTime.StartTimeTick",
                           [] { ClientTime::Instance()->StartTimeTick(); });
    PreloadSteps::Register(PreloadSteps::Unlocks, "ModuleMgr.Init", [] { ModuleMgr::Instance().Init(); });
    PreloadSteps::Register(PreloadSteps::Activities, "ActivityManager.Initialize",
                           [] { ActivityManager::Instance().Initialize(); });
}

} // namespace Kestrune
