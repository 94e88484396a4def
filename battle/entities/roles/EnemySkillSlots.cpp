/*
 * Turns an enemy's skill ids into slots and decides at each AI step which of them cast. Setup
 * copies each found row into a slot, reading the row's parameters by its kind. Step then walks the
 * slots in list order, advances their clocks and hands a ready skill's id to the caller's `begin`.
 * Triggered slots sit out Step and start through Fire. The callbacks must not call Setup or Clear,
 * as both loops are still walking the slots.
 */
#include "battle/entities/roles/EnemySkillSlots.h"

#include <algorithm>

#include "data/tables/DataTables.h"

namespace Kestrune {

namespace {

// A parameter the row leaves out reads as 0.
float Param(const std::vector<float>& p, size_t i) { return i < p.size() ? p[i] : 0.0f; }

// The clock counts up to `cd`, so `initial` is the wait before the first cast: with cd 10 and
// initial 3 it starts at 7 and is full after 3 seconds.
void SetCoolDown(SkillAI& slot, float cd, float initial) {
    slot.skillCD = cd;
    slot.skillCurrentCD = cd - initial;
}

} // namespace

void EnemySkillSlots::Setup(const std::vector<int>& skillIds, const RowLookup& row,
                            const std::function<float(float, float)>& uniform) {
    slots_.clear();
    // A leading 0 means no skills at all, whatever follows it. The old slots are already gone by
    // then.
    if (skillIds.empty() || skillIds.front() == 0) return;
    for (int id : skillIds) {
        const DataTable_DrivingSkill* r = row ? row(id) : nullptr;
        // An id without a row gets no slot. The others keep the list's order, which is their
        // priority in Step.
        if (!r) continue;
        SkillAI slot;
        slot.skillId = id;
        slot.aiType = r->AiTpye();
        slot.isActive = r->IsActive() == 1;
        slot.needsVisible = r->NeedsVisible() == 1;
        slot.skillGlobalCD = r->GlobalSkillCoolDownTime();
        const float cd = r->DrivingSkillCoolDownTime(), icd = r->DrivingSkillInitialCoolDownTime();
        const std::vector<float>& p = r->AiTpyeParam();
        switch (slot.aiType) {
            case SkillAIKind::CoolDown: SetCoolDown(slot, cd, icd); break;
            case SkillAIKind::ParamCoolDown: SetCoolDown(slot, Param(p, 0), icd); break;
            case SkillAIKind::InRange:
                SetCoolDown(slot, cd, icd);
                slot.m_SkillUseDistance = Param(p, 0);
                break;
            case SkillAIKind::Triggered: slot.triggerEnum = static_cast<int>(Param(p, 0)); break;
            case SkillAIKind::HpWindow:
                SetCoolDown(slot, cd, icd);
                slot.hplow = Param(p, 0);
                slot.hpHeight = Param(p, 1);
                break;
            case SkillAIKind::InRangeHpWindow:
                SetCoolDown(slot, cd, icd);
                slot.m_SkillUseDistance = Param(p, 0);
                slot.hplow = Param(p, 1);
                slot.hpHeight = Param(p, 2);
                break;
            case SkillAIKind::FollowUp: slot.followsSkillId = static_cast<int>(Param(p, 0)); break;
            case SkillAIKind::LiveTimeWindow:
                SetCoolDown(slot, cd, icd);
                slot.liveTimeLow = Param(p, 0);
                slot.liveTimeHigh = Param(p, 1);
                slot.hplow = Param(p, 2);
                slot.hpHeight = Param(p, 3);
                break;
            case SkillAIKind::RandomStart:
                slot.skillCD = cd;
                // The wait falls between `icd` and `cd`: with 10 and 4 the clock starts within 0
                // to 6, leaving 4 to 10 seconds. The max keeps the range from turning over when
                // icd exceeds cd.
                slot.skillCurrentCD = uniform ? uniform(0.0f, std::max(cd - icd, 0.0f)) : 0.0f;
                break;
            default: break;
        }
        slots_.push_back(slot);
    }
}

void EnemySkillSlots::Step(const SkillChoiceInput& in, const std::function<bool()>& usingSkill,
                           const std::function<void(int)>& begin) {
    auto gather = [&](SkillAI& slot) {
        slot.skillCurrentCD += in.dt;
        // After a skill ends, at least the global cool-down must still pass: with skillCD 10 and a
        // global 2, a clock at 15 drops to 8, while one at 5 stays.
        if (in.lastSkillEnd) slot.skillCurrentCD = std::min(slot.skillCurrentCD, slot.skillCD - slot.skillGlobalCD);
    };
    auto start = [&](SkillAI& slot) {
        begin(slot.skillId);
        slot.skillCurrentCD = 0.0f;
    };
    for (SkillAI& slot : slots_) {
        // A slot skipped here does not gather, so its clock stands still. `usingSkill` is asked
        // again for each slot because an earlier one may just have begun a skill.
        if ((slot.needsVisible && !in.visible) || usingSkill() || !slot.isActive) continue;
        const bool hpInside = slot.hplow <= static_cast<float>(in.hpPercent) &&
                              static_cast<float>(in.hpPercent) <= slot.hpHeight;
        switch (slot.aiType) {
            case SkillAIKind::CoolDown:
            case SkillAIKind::ParamCoolDown:
            case SkillAIKind::InRange:
            case SkillAIKind::RandomStart:
                gather(slot);
                if (slot.skillCurrentCD >= slot.skillCD && in.distance < slot.m_SkillUseDistance) start(slot);
                break;
            case SkillAIKind::HpWindow:
            case SkillAIKind::InRangeHpWindow:
                // The clock runs outside the health window too, so a full one casts on the first
                // step inside it.
                gather(slot);
                if (slot.skillCurrentCD >= slot.skillCD && hpInside && in.distance < slot.m_SkillUseDistance)
                    start(slot);
                break;
            case SkillAIKind::FollowUp:
                if (in.preSkillId == slot.followsSkillId) begin(slot.skillId);
                break;
            case SkillAIKind::LiveTimeWindow: {
                // The low end counts as inside and the high end does not; a high end of -1 leaves
                // the window open for good.
                const bool inLife = slot.liveTimeLow <= in.aliveTime &&
                                    (in.aliveTime < slot.liveTimeHigh || slot.liveTimeHigh == -1.0f);
                // Fitting health opens the window early, but not after it has closed. Outside both
                // cases the clock stands still.
                if (inLife || (in.aliveTime < slot.liveTimeLow && hpInside)) {
                    gather(slot);
                    if (slot.skillCurrentCD >= slot.skillCD) start(slot);
                }
                break;
            }
            default: break;
        }
    }
}

// Neither the clock, visibility nor a running skill is asked here, and no clock is reset.
void EnemySkillSlots::Fire(int trigger, const std::function<void(int)>& begin) const {
    for (const SkillAI& slot : slots_)
        if (slot.isActive && slot.aiType == SkillAIKind::Triggered && slot.triggerEnum == trigger) begin(slot.skillId);
}

} // namespace Kestrune
