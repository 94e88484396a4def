/*
 * Looks for two slots with the same weapon and drives the hint through one timer. The slots are
 * read when the wait ends, not when it starts, so the pair reflects the equipment of that moment.
 */
#include "battle/progression/shop/MergeHint.h"

namespace Kestrune {

// With weapons 7, 9, 9, 7 in slots 1 to 4 the result is (1, 4): slot 1 has a partner, so the pair
// of 9s is passed over.
std::optional<MergeHint::Pair> MergeHint::FindPair(const std::map<int, SkillShopData>& slots) {
    std::optional<int> first;
    for (const auto& [slot, weapon] : slots) {
        if (first) {
            if (weapon.skillGroupId == slots.at(*first).skillGroupId) return Pair{*first, slot};
            continue;
        }
        for (const auto& [other, otherWeapon] : slots)
            if (other != slot && otherWeapon.skillGroupId == weapon.skillGroupId) {
                first = slot;
                break;
            }
    }
    return std::nullopt;
}

void MergeHint::Arm() {
    Cancel();
    silenceTime_ = timers_.AddTimer(1, kSilenceSeconds, [this](float, int32_t) {
        silenceTime_ = 0;
        if (cardPickOpen && cardPickOpen()) return;
        if (std::optional<Pair> pair = slots ? FindPair(slots()) : std::nullopt) Show(pair);
    });
}

void MergeHint::Cancel() {
    if (silenceTime_ != 0) timers_.DelTimer(silenceTime_);
    silenceTime_ = 0;
    Show(std::nullopt);
}

void MergeHint::Show(std::optional<Pair> pair) {
    // An unchanged pair is not reported again.
    if (shown_ == pair) return;
    shown_ = pair;
    if (onChanged) onChanged(shown_);
}

} // namespace Kestrune
