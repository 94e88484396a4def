#pragma once

#include "platform/framework/event/GameEventArgs.h"

namespace Kestrune {

// The battle coins changed; the new count is the fight controller's.
struct ChangeCoinEventArgs : Framework::GameEventArgsOf<ChangeCoinEventArgs> {
    int OldCoin = 0;
    static ChangeCoinEventArgs* Create(int oldCount) {
        auto* e = Acquire();
        e->OldCoin = oldCount;
        return e;
    }
};

// The keys changed; the new count is the fight controller's.
struct ChangeKeyEventArgs : Framework::GameEventArgsOf<ChangeKeyEventArgs> {
    int OldCoin = 0;
    static ChangeKeyEventArgs* Create(int oldCount) {
        auto* e = Acquire();
        e->OldCoin = oldCount;
        return e;
    }
};

} // namespace Kestrune
