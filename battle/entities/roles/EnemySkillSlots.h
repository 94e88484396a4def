#pragma once

#include <functional>
#include <vector>

namespace Kestrune {

class DataTable_DrivingSkill;

// How an enemy skill slot decides to cast.
namespace SkillAIKind {
constexpr int CoolDown = 0, ParamCoolDown = 1, InRange = 2, Triggered = 3, HpWindow = 4, InRangeHpWindow = 5,
              FollowUp = 6, LiveTimeWindow = 7, RandomStart = 8;
}

// Why a triggered slot casts.
namespace SkillTrigger {
constexpr int OnDeath = 1, OnLastChildDead = 2;
}

// One active skill of an enemy: its cool-down clock and the window in which it may cast.
struct SkillAI {
    int skillId = 0;
    int aiType = 0;
    bool isActive = false;
    bool needsVisible = false;
    float skillCD = 0.0f;
    float skillCurrentCD = 0.0f;
    float skillGlobalCD = 0.0f;
    float m_SkillUseDistance = 9999.0f;
    int triggerEnum = 0;
    int followsSkillId = 0;
    float hplow = 0.0f, hpHeight = 0.0f;
    float liveTimeLow = 0.0f, liveTimeHigh = 0.0f;
};

// What a skill choice sees of the enemy this step.
struct SkillChoiceInput {
    float dt = 0.0f;
    float distance = 0.0f;     // horizontal distance to the target
    int hpPercent = 100;       // whole part of health / maximum x 100
    float aliveTime = 0.0f;
    bool visible = true;
    int preSkillId = 0;        // the skill that ended last
    bool lastSkillEnd = false; // a skill ended since the last choice
};

// The skill slots of an enemy, from the DrivingSkill ids of its role row's BeginSkill column. Slots keep
// their capacity between shows.
class EnemySkillSlots {
public:
    using RowLookup = std::function<const DataTable_DrivingSkill*(int id)>;
    // `uniform(a, b)`: a random float in [a, b] (the random-start kind's first clock).
    void Setup(const std::vector<int>& skillIds, const RowLookup& row, const std::function<float(float, float)>& uniform);
    void Clear() { slots_.clear(); }
    bool Empty() const { return slots_.empty(); }

    // One AI step: every slot in order gathers its clock while no skill runs and may start its skill through
    // `begin`; `usingSkill` tells whether a skill is running now.
    void Step(const SkillChoiceInput& in, const std::function<bool()>& usingSkill, const std::function<void(int)>& begin);
    // Starts every active triggered slot of that trigger.
    void Fire(int trigger, const std::function<void(int)>& begin) const;

    const std::vector<SkillAI>& Slots() const { return slots_; }
    // Switches every slot of that skill on or off (skill steps do).
    void SetActive(int skillId, bool active) {
        for (SkillAI& slot : slots_)
            if (slot.skillId == skillId) slot.isActive = active;
    }

private:
    std::vector<SkillAI> slots_;
};

} // namespace Kestrune
