#pragma once

#include "app/procedures/ProBase.h"

namespace Kestrune {

// Initialises the resources (no version request is made) and then hands over to the preload.
class ProCheckVersion final : public ProBase {
public:
    const char* Name() const override { return "ProCheckVersion"; }

protected:
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;

private:
    bool m_InitResourcesComplete = false;
};

} // namespace Kestrune
