#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <memory>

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
    void TiggerByBulletEnd(SkillBullet& bullet) override;

    // The fire-bullet result: picks the bullet and its numbers, aims, and fires `skillCount` salvos.
    void StartSkillFireEvent(const std::vector<std::string>& param);
    // One salvo; a repeat salvo passes its added angle.
    void DoFireBulletEvent(std::optional<float> fixAngle);
    // Aims at salvo start; false when the salvo fires nothing.
    bool CanFireBullet();
    // The salvo's numbers and angles.
    void FireBulletEvent();
    void FireAGroupToAngle(int bulletNum, float bulletCD, int fireEffectId, std::vector<float> fireAngles);
    // Stops the firing state and the fire sound.
    void ResetOverlayState();
    // A sprint weapon shows its body again once its bullets have ended.
    void ResetFireEventState();
    // Spreads the event's orbiting bullets evenly around their circle.
    void UpdateBulletGroup();

    std::string triggerEvent;
    int m_ShieldEffectID = -1;
    std::vector<int> randSpawnRegionSeed;
    int buffAddGroupCount = 0;
    float bulletSpawnPosGap = 0.0f;
    float fireCircleRotate = 0.0f;
    int fireEventType = 0;
    int fireBulletId = 0;
    std::vector<std::string> fireBulletParam;
    float fireEventAngle = 0.0f;
    float fireAreaMin = 0.0f, fireAreaMax = 0.0f;
    int fireAreaType = 0;
    // The current target, by entity id: it may be released while a salvo runs.
    int fireEnemyTargetId = 0;
    float fireEndFixAngle = 0.0f;
    int skillCount = 1;
    float skillDelay = 0.0f;
    float skillFireAngle = 0.0f;
    std::optional<int> soundid;

private:
    struct Salvo;
    bool CheckFireGroupData(Salvo& salvo, int index, const std::vector<float>& fireAngles);
    void HandleSalvoBullet(const std::shared_ptr<Salvo>& salvo, int index);
    void EndSalvo(const Salvo& salvo);
    void UpdateFireAction();
    void ReadSearchRing(const std::vector<float>& angles);
    bool IsPreviewRole() const;
    BaseRoleEntity* PreviewEnemy(size_t index) const;
    BaseRoleEntity* FireTarget() const;
    void RunActionResult(std::string_view name, const std::vector<std::string>& params);
    void SpawnDropItem(const std::vector<std::string>& params);
    void HideShield();
    // How often each result's attribute change was applied since the event was made: the clear pass
    // reverts exactly that, so a result never applied is never reverted.
    std::vector<int> appliedCounts;
    // Salvos and repeats on the owner's timers check it: the event may be gone when they run.
    std::shared_ptr<bool> fireToken = std::make_shared<bool>(true);
};

} // namespace Kestrune
