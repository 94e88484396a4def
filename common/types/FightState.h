#pragma once

namespace Kestrune {

// State of the running pass.
enum class FightState {
    None = 0,
    PlayingNormal = 1,
    PlayingStageEndEscape = 2,
    PlayingKillLeft = 3,
    PlayingEndNormal = 4,
    PlayingReadyBoss = 5,
    PlayingBoss = 6,
    PlayingEscape = 7,
    EndStage = 8,
};

} // namespace Kestrune
