#pragma once

#include "app/procedures/ProBase.h"

namespace Kestrune {

// Entrance procedure: language, quality and touch settings, then the splash.
class ProLaunch final : public ProBase {
public:
    const char* Name() const override { return "ProLaunch"; }
    // Set once the account login succeeded.
    inline static bool isLogin = false;

protected:
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
};

// Hands over to the preload in editor-resource mode, else to the resource initialisation.
class ProSplash final : public ProBase {
public:
    const char* Name() const override { return "ProSplash"; }

protected:
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
};

} // namespace Kestrune
