#pragma once

#include <string>
#include <vector>

#include "data/save/records/PlayerItemData.h"

namespace Kestrune {

// The online reward: a chain of rewards, each due a number of seconds after the previous claim.
class OnlineRewardCtrl {
public:
    enum class ClaimResult { Granted, Locked, Over, Waiting };
    static constexpr int kReadyText = 500149, kOverText = 500150;

    // The reward due next: its row id (claims made + 1), the seconds it needs after the last claim, the seconds
    // passed since then and its items; `over` once every row is claimed.
    struct Due {
        int index = 0;
        int seconds = 0;
        int passed = 0;
        std::vector<ItemData> items;
        bool over = false;
    };

    // Starts the record's clock on first use.
    static void Init();
    static Due Current();
    // Claims the due reward: refused while the feature is locked, after the last row or while the time runs.
    // Granted: the items are added, traced and queued in a reward panel, and the claim is saved together with
    // the grant.
    static ClaimResult Claim();
    // The countdown to `left` seconds: "hh:mm:ss" from an hour on, else "mm:ss".
    static std::string Countdown(int left);
};

} // namespace Kestrune
