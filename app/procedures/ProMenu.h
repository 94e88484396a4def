#pragma once

#include <memory>

#include "app/procedures/ProBase.h"

namespace Kestrune {

// The menu: waits for a run request from the menu screens.
class ProMenu final : public ProBase {
public:
    const char* Name() const override { return "ProMenu"; }
    // Asks for a battle; the change happens on the next update.
    void GotoFightRunProcedure(int passId, int stageId, bool isEndlessMode, bool enterBySave);
    static constexpr int kMenuMusic = 1001;

protected:
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

private:
    bool _gotoRun = false;
    std::shared_ptr<ChangeData> _ChangeData;
};

} // namespace Kestrune
