/*
 * Starts resource initialisation on entry and polls a flag each update; the callback only sets
 * that flag, so the change to ProPreload happens in OnUpdate, where the owner is available.
 */
#include "app/procedures/ProCheckVersion.h"

#include "app/Game.h"
#include "app/procedures/ProPreload.h"
#include "platform/engine/Log.h"
#include "platform/framework/resource/ResourceComponent.h"

namespace Kestrune {

void ProCheckVersion::OnEnter(ProcedureOwner& owner) {
    ProBase::OnEnter(owner);
    m_InitResourcesComplete = false;
    Game::Resource->InitResources([this] {
        m_InitResourcesComplete = true;
        Engine::Log::Info("Init resources complete.");
    });
}

void ProCheckVersion::OnUpdate(ProcedureOwner& owner, float, float) {
    if (m_InitResourcesComplete) ChangeState<ProPreload>(owner);
}

} // namespace Kestrune
