#pragma once

#include <functional>

namespace Kestrune {

// How the widgets play a sound by Sound-table id: through the player the sound playback installs.
// Without one nothing plays.
class UISound {
public:
    using Player = std::function<void(int soundId)>;
    static void SetPlayer(Player player) { player_() = std::move(player); }
    static void Play(int soundId) {
        if (player_()) player_()(soundId);
    }

private:
    static Player& player_() {
        static Player p;
        return p;
    }
};

} // namespace Kestrune
