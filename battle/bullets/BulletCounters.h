#pragma once

#include <map>
#include <string>

namespace Kestrune {

// What the run summary reports of bullets and enemy skills.
struct BulletCounters {
    long long fired = 0;
    // Shows by move kind name, in name order.
    std::map<std::string, long long> byMove;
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
