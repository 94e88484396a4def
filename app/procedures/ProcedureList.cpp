/*
 * Builds the procedures, passes their ownership to the procedure component and starts the first
 * one.
 */
#include "app/procedures/ProcedureList.h"

#include <memory>
#include <vector>

#include "app/procedures/ProChangeScene.h"
#include "app/procedures/ProCheckVersion.h"
#include "app/procedures/ProFight.h"
#include "app/procedures/ProLaunch.h"
#include "app/procedures/ProMenu.h"
#include "app/procedures/ProPreload.h"
#include "platform/framework/procedure/ProcedureComponent.h"

namespace Kestrune {

void StartProcedureChain(Framework::ProcedureComponent& procedures) {
    std::vector<std::unique_ptr<Framework::ProcedureBase>> list;
    list.push_back(std::make_unique<ProLaunch>());
    list.push_back(std::make_unique<ProSplash>());
    list.push_back(std::make_unique<ProCheckVersion>());
    list.push_back(std::make_unique<ProPreload>());
    list.push_back(std::make_unique<ProChangeScene>());
    list.push_back(std::make_unique<ProMenu>());
    list.push_back(std::make_unique<ProFight>());
    // The component has to know the procedures before one can be started. The list must hold each
    // type that a procedure changes to, as ProPreload and ProMenu do with ProChangeScene; the
    // start is chosen by type, not by position.
    procedures.Initialize(std::move(list));
    procedures.StartProcedure<ProLaunch>();
}

} // namespace Kestrune
