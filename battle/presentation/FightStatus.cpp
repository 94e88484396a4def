#include "battle/presentation/FightStatus.h"

#include "app/Game.h"
#include "app/procedures/ProFight.h"
#include "platform/framework/procedure/ProcedureComponent.h"

namespace Kestrune {

namespace {

// Without a fight controller a lost pass goes back to the menu.
class NoFight final : public IFightStatus {
public:
    void PassFailed(int) override {
        if (auto* fight = Game::Procedure ? Game::Procedure->GetProcedure<ProFight>() : nullptr) fight->GotoMenuProcedure();
    }
};

NoFight g_none;
IFightStatus* g_current = &g_none;

} // namespace

IFightStatus& IFightStatus::Current() { return *g_current; }

void IFightStatus::Install(IFightStatus* status) { g_current = status ? status : &g_none; }

} // namespace Kestrune
