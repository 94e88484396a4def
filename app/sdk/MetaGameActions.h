#pragma once

#include <cstddef>

namespace Kestrune {

// What the game records as meta-game actions for the server's sync.
class MetaGameActions {
public:
    // A stage of a pass begins: {"passId", "stageId"}.
    static void RecordStageStart(int passId, int stageId);
    // Asks for a push of everything pending (the end of a run).
    static void PushPending();
    // A push is waiting or running while the player is signed in.
    static bool Busy();
    // Actions the server confirmed in this run.
    static size_t Synced();
};

} // namespace Kestrune
