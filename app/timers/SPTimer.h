#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

namespace Kestrune::SPTime {

using SPTimerArgs = std::vector<std::any>;
using SPTimerCallback = std::function<void(const SPTimerArgs& args)>;

// One pooled countdown of an SPTimerMgr.
struct SPTimer {
    int32_t id = 0; // 0 once released
    bool isAlive = false;
    float duration = 0.0f; // seconds left
    SPTimerCallback callBack;
    SPTimerArgs args; // handed to callBack unchanged

    // Resets the record's own fields (duration stays); touches no list and no pool.
    void Release() {
        id = 0;
        isAlive = false;
        callBack = nullptr;
        args.clear();
    }
};

} // namespace Kestrune::SPTime
