#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "battle/skills/events/BaseSkillEvent.h"

namespace Kestrune {

// The concrete skill event: runs its results (attribute results through the group, then the action
// results), expires as a timed buff event, and reverts what it applied when it is cleared.
class EntitySkillEvent final : public BaseSkillEvent {
public:
    EntitySkillEvent(int eventId, EntitySkill& ownerSkill);

    void EventResult(std::string_view trigger) override;
    void UpdateSkillEvent() override;
    void ClearEvent() override;
    void TriggerOwnerBeHurt() override;

    std::string triggerEvent;
    int m_ShieldEffectID = -1;
    float fireCircleRotate = 0.0f;

private:
    void RunActionResult(std::string_view name, const std::vector<std::string>& params);
    void SpawnDropItem(const std::vector<std::string>& params);
    void HideShield();
    // How often each result's attribute change was applied since the event was made: the clear pass
    // reverts exactly that, so a result never applied is never reverted.
    std::vector<int> appliedCounts;
};

} // namespace Kestrune
