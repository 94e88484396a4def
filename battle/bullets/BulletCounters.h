#pragma once

#include <array>
#include <map>

namespace Kestrune {

// What the run summary reports of bullets and enemy skills.
struct BulletCounters {
    long long fired = 0;
    // Shows by move kind (BulletType 1 to 12; any other counts at 0). The summary names them.
    static constexpr int kMoveKinds = 13;
    std::array<long long, kMoveKinds> byMoveKind{};
    void CountShow(int kind) { ++byMoveKind[kind >= 1 && kind < kMoveKinds ? kind : 0]; }
    long long bossBullets = 0;
    // Casts by DrivingSkill id.
    std::map<int, long long> enemySkills;
    long long warnings = 0;

    static BulletCounters& Get() {
        static BulletCounters counters;
        return counters;
    }
    static void Reset() { Get() = BulletCounters(); }
};

} // namespace Kestrune
