#pragma once

#include <utility>
#include <vector>

namespace Kestrune {

class BaseEntity;
class BaseSkillGroup;

// Shots and hits of the hero's weapons in the run, per skill-group id in the order they first fired.
class WeaponStats {
public:
    struct Entry {
        int groupId = 0;
        int shots = 0;
        int hits = 0;
    };

    // A bullet of the group left; a bullet of the group hit `entity`. Only the hero's groups count, and only
    // hits on enemies.
    static void Shot(const BaseSkillGroup& group);
    static void Hit(const BaseSkillGroup& group, const BaseEntity* entity);
    static const std::vector<Entry>& Entries() { return entries; }
    static void Clear() { entries.clear(); }

private:
    static Entry* Of(const BaseSkillGroup& group);
    inline static std::vector<Entry> entries;
};

} // namespace Kestrune
