#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace Kestrune {

// The start of a main run from the home screen: the energy it costs, the entry reward of a player who has
// played before, and the pass the battle starts on (the very first run may go to a fixed pass).
class RunStartCtrl {
public:
    // GameParam ids: the first-play switch and its fixed pass.
    static constexpr int kFirstPlaySwitchParam = 7004;
    static constexpr int kFirstPlayPassParam = 7003;
    // With more equipped weapons than this there is no entry reward.
    static constexpr int kMaxWeaponsForReward = 4;
    static constexpr int kNotEnoughEnergyText = 500113;

    // The run the menu procedure is asked for.
    struct Run {
        int passId = 0;
        int stageId = 0;
        bool isEndlessMode = false;
    };
    // Hands the run to the menu procedure.
    using EnterGame = std::function<void(const Run&)>;
    // How many weapons are equipped (the weapon controller's list).
    using EquippedWeapons = std::function<int()>;

    // Starts the chosen pass: without max(1, cost) energy it sends the queued toast 500113, jumps to the
    // energy exchange and returns false with nothing spent. Otherwise grants the entry reward (played before,
    // few weapons), pays the energy (stamping the recovery start when the spend leaves the cap, arming the
    // recovery timer below it), enters the game, counts the attempt on the pass entered and the play.
    static bool StartGame(int chosenPassId, bool isEndlessGame, const EquippedWeapons& equipped,
                          const EnterGame& enterGame);
    // The pass, first stage and mode of the run: the fixed first-play pass on the very first run when the
    // switch is on, else the chosen one. None when the pass has no row or no stage.
    static std::optional<Run> RunFor(int chosenPassId, bool isEndlessGame);
    // Grants DropReward and DropGachaTimes draws of DropGacha (one item each, from the pass's own random
    // state) to the bag; returns the {item, count} granted in the order the ids first appeared.
    static std::vector<std::pair<int, int>> GiveReward(int passId);
};

} // namespace Kestrune
