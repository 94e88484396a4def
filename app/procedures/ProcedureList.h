#pragma once

namespace Framework {
class ProcedureComponent;
}

namespace Kestrune {

// Creates the seven procedures on the procedure component and enters ProLaunch.
void StartProcedureChain(Framework::ProcedureComponent& procedures);

} // namespace Kestrune
