#pragma once

#include <functional>
#include <map>
#include <vector>

#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/roles/BaseRoleExtension.h"

namespace Kestrune {

class EntitySkillGroup;
class SummonsEntity;

class SummonsData : public DataOf<SummonsData, BaseRoleData> {};

// What a summons reports; each hook may be none.
struct SummonsHooks {
    // The summons' time is up: it leaves its owner group's summons list.
    std::function<void(SummonsEntity&)> leaveOwner;
    // The summons is released (its group must no longer hold it).
    std::function<void(SummonsEntity&)> released;
};

// A role spawned by a skill group: runs skills of its own, faces its target direction and lives until the
// time target its skills set, or until its owner group destroys it.
class SummonsEntity : public BaseRoleEntity {
public:
    // No time target set.
    static constexpr float kNoTarget = 2147483648.0f;

    // Shows summons role `roleId` of a group at a ground position with Euler angles; once shown it is owned
    // by the group, receives `events` and is handed to `shown`.
    static void Spawn(EntitySkillGroup* owner, int roleId, Engine::Vector3 pos, Engine::Vector3 angles,
                      std::vector<int> events, std::function<void(SummonsEntity&)> shown);

    void SetOwner(EntitySkillGroup* owner) { m_Owner = owner; }
    EntitySkillGroup* Owner() const { return m_Owner; }
    void AddSkillEvents(const std::vector<int>& eventIds);
    // The first target is set; later ones add to it.
    void SetAliveTimeTarget(float time);
    float AliveTimeTarget() const { return aliveTimeTarget; }
    float AliveTime() const { return aliveTime; }
    bool IsAlive() const { return isAlve; }
    // Ends the summons: its skills clear and it dies with its death effect, without loot.
    void DestroySelf();

    inline static SummonsHooks hooks;

protected:
    void OnCustomInit(Framework::UserData userData) override;
    void OnShow(Framework::UserData userData) override;
    void OnRelease() override;
    void OnAliveUpdate(float elapse, float realElapse) override;
    bool CheckLeaveScreenFar() const override;

private:
    struct PendingSpawn {
        EntitySkillGroup* owner;
        std::vector<int> events;
        std::function<void(SummonsEntity&)> shown;
    };
    inline static std::map<int, PendingSpawn> pendingSpawns;

    SummonsData* summonsData_ = nullptr;
    bool isAlve = false;
    float aliveTime = 0.0f;
    float aliveTimeTarget = kNoTarget;
    EntitySkillGroup* m_Owner = nullptr;
};

// The view of a summons: starts its skill groups from its role row's BeginSkill column 0.02 s after showing
// and hands it extra skill events 0.05 s after they arrive.
class SummonsExtension : public BaseRoleExtension {
public:
    static constexpr float kSkillDelay = 0.02f, kEventDelay = 0.05f;

    void Init(BaseRoleEntity& role) override;
    void OnRelease() override;
    // The last of the starting skill groups, or 0.
    int GetParentSkillId() const { return initSkillIds.empty() ? 0 : initSkillIds.back(); }
    void AddSkillEvents(const std::vector<int>& eventIds);
    void RotateFace(float faceDir);
    // Runs `callback` once after `delay` seconds of engine time.
    void DelayAction(float delay, std::function<void()> callback);
    const std::vector<int>& InitSkillIds() const { return initSkillIds; }

protected:
    void Update() override;

private:
    struct Delayed {
        float left;
        std::function<void()> callback;
    };

    SummonsEntity* summonsEntity = nullptr;
    std::vector<int> initSkillIds;
    std::vector<Delayed> delayed_;
};

} // namespace Kestrune
