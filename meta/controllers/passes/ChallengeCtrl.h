#pragma once

#include <vector>

#include "data/save/records/PlayerItemData.h"
#include "meta/controllers/passes/RunStartCtrl.h"

namespace Kestrune {

// The state of one challenge pass on the challenge list.
enum class ChallengeType { Lock = 0, Challenge = 1, Reward = 2, Complete = 3 };

// The challenge passes that clearing a chapter's main pass opens: their states, the reward of a won one and
// the start of a run, which costs no energy and counts no play.
class ChallengeCtrl {
public:
    // The challenge passes of a chapter (rows whose Uiindex is the main pass), in table order.
    static std::vector<int> ChallengesOf(int mainPassId);
    // The chapter's main pass has been cleared at least once.
    static bool ChapterOpen(int mainPassId);
    static ChallengeType StateOf(int passId);
    // The DropReward items of a won challenge, granted once and saved with the taken mark; empty when the
    // challenge is not won or its reward was taken.
    static std::vector<ItemData> TakeReward(int passId);
    // Enters the challenge's first stage and counts the attempt; false when the pass has no stage.
    static bool Start(int passId, const RunStartCtrl::EnterGame& enterGame);
};

} // namespace Kestrune
