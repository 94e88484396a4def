#pragma once

#include <optional>
#include <vector>

#include "data/save/records/PlayerItemData.h"

namespace Kestrune {

// The away rewards of the cleared passes as the per-pass idle screen collects them: each cleared pass fills
// a chest over whole hours (one to twelve), and a quick pick-up pays twelve hours of every pass at once for
// an advertisement view. Each collection is saved with its grant.
class PassAfkCtrl {
public:
    // The hourly yield the tip of a pass shows, from its rank's IdleReward row.
    struct Tip {
        int rank = 0;
        int coins = 0;
        int cards = 0;
    };

    static bool IsCleared(int passId);
    // The chest of the pass is full: cleared, its clock started and an hour gone.
    static bool HasChest(int passId);
    // Takes the chest of one pass: the items granted, empty when it paid nothing (a first call starts the
    // clock of a cleared pass).
    static std::vector<ItemData> PickUp(int passId);
    // Takes the chest of every pass given; the items of all of them, empty when none paid.
    static std::vector<ItemData> PickUpAll(const std::vector<int>& passIds);
    // Twelve hours of every pass given whose clock runs, after a watched view; counts the view when it paid.
    static std::vector<ItemData> QuickReward(const std::vector<int>& passIds);
    static int QuickPickedCount();
    static std::optional<Tip> TipOf(int passId);
};

} // namespace Kestrune
