#pragma once

#include <memory>
#include <string>

#include "app/procedures/ChangeData.h"
#include "platform/framework/procedure/ProcedureBase.h"

namespace Kestrune {

using ProcedureOwner = Framework::ProcedureOwner;

// Base of the game's procedures. Entering a procedure records its name in the run's procedure trace.
class ProBase : public Framework::ProcedureBase {
public:
    virtual const char* Name() const = 0;

protected:
    void OnEnter(ProcedureOwner& owner) override;

    // The hand-over payload in the data store, nullptr when none.
    static std::shared_ptr<ChangeData> ReadChangeData(ProcedureOwner& owner);
    static void WriteChangeData(ProcedureOwner& owner, std::shared_ptr<ChangeData> data);
};

} // namespace Kestrune
