/*
 * Defines pooled events for progress outside a fight. Those without fields only signal a change,
 * so their receivers must read the current data themselves; the others carry a module or a pass
 * id.
 */
#pragma once

#include "common/types/ModuleName.h"
#include "platform/framework/event/GameEventArgs.h"

namespace Kestrune {

using Framework::GameEventArgsOf;

struct OnModuleUnLockEventArgs : GameEventArgsOf<OnModuleUnLockEventArgs> {
    // The default is only a placeholder, as Create always overwrites it.
    ModuleName moduleName = ModuleName::Fight;
    static OnModuleUnLockEventArgs* Create(ModuleName name) {
        auto* e = Acquire();
        e->moduleName = name;
        return e;
    }
};

struct OnRefreshIdleRewardsArgs : GameEventArgsOf<OnRefreshIdleRewardsArgs> {
    static OnRefreshIdleRewardsArgs* Create() { return Acquire(); }
};

// Does not carry the level, so two events queued together both lead the receiver to the latest
// one.
struct OnPlayerUpLevelEventArgs : GameEventArgsOf<OnPlayerUpLevelEventArgs> {
    static OnPlayerUpLevelEventArgs* Create() { return Acquire(); }
};

struct OnTaiTanDataChangedEventArgs : GameEventArgsOf<OnTaiTanDataChangedEventArgs> {
    static OnTaiTanDataChangedEventArgs* Create() { return Acquire(); }
};

struct OnChallentPassSelectEventArgs : GameEventArgsOf<OnChallentPassSelectEventArgs> {
    int passId = 0;
    static OnChallentPassSelectEventArgs* Create(int id) {
        auto* e = Acquire();
        e->passId = id;
        return e;
    }
};

} // namespace Kestrune
