#pragma once

#include "platform/framework/fsm/Fsm.h"
#include "platform/framework/fsm/FsmState.h"

namespace Framework {

class ProcedureComponent;

// The procedure state machine: the owner handed to every procedure step.
using ProcedureOwner = Fsm<ProcedureComponent>;

// Base of the game's procedures: states of the procedure state machine.
class ProcedureBase : public FsmState<ProcedureComponent> {};

} // namespace Framework
