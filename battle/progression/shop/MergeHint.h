#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "app/timers/TimerMgr.h"
#include "data/save/records/FightSaveData.h"

namespace Kestrune {

// The shop's merge hint: armed, it waits five seconds of real time and then, unless the card pick is open,
// shows a hand moving from one equipped slot to another that holds the same weapon, for as long as it is not
// armed again or cancelled.
class MergeHint {
public:
    static constexpr float kSilenceSeconds = 5.0f;
    using Pair = std::pair<int, int>;

    // The first two equipped slots, in slot order, holding the weapon of the first slot that shares its weapon
    // with another; none when no two slots hold the same weapon.
    static std::optional<Pair> FindPair(const std::map<int, SkillShopData>& slots);

    // Hides the hand and starts waiting again.
    void Arm();
    // Hides the hand and stops waiting.
    void Cancel();
    void Advance(float realSeconds) { timers_.LogicUpdate(realSeconds); }

    // The slots the hand moves between while it shows.
    const std::optional<Pair>& shown() const { return shown_; }
    // The equipped slots; whether the card pick is open; the hand shows between a pair, or hides (none).
    std::function<std::map<int, SkillShopData>()> slots;
    std::function<bool()> cardPickOpen;
    std::function<void(const std::optional<Pair>&)> onChanged;

private:
    void Show(std::optional<Pair> pair);

    TimerMgr timers_;
    int32_t silenceTime_ = 0;
    std::optional<Pair> shown_;
};

} // namespace Kestrune
