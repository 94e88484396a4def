/*
 * Records each procedure's name on entry and passes the scene-change payload between procedures
 * through the state machine's data store, where reading leaves it in place.
 */
#include "app/procedures/ProBase.h"

#include "app/Game.h"

namespace Kestrune {

void ProBase::OnEnter(ProcedureOwner&) { Game::RecordProcedure(Name()); }

std::shared_ptr<ChangeData> ProBase::ReadChangeData(ProcedureOwner& owner) {
    auto* variable = owner.GetData<VarChangeData>(kChangeDataKey);
    return variable ? variable->Value() : nullptr;
}

void ProBase::WriteChangeData(ProcedureOwner& owner, std::shared_ptr<ChangeData> data) {
    owner.SetData<VarChangeData>(kChangeDataKey, std::move(data));
}

} // namespace Kestrune
