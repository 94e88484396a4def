#pragma once

#include <map>

#include "battle/skills/buffs/RoleStatesItem.h"
#include "platform/engine/math/Vector3.h"

namespace Engine {
class Transform;
}
namespace Framework {
class EntityLogic;
}

namespace Kestrune {

// Stun, full stun and animation stop: the owner's animation stands still while the item lives.
class RoleStunItem : public RoleStatesItem {
public:
    void LogicBegin() override;
    void LogicEnd() override;
};
using RoleStunAllItem = RoleStunItem;
using RoleStopAniItem = RoleStunItem;

class RoleSlowDownItem : public RoleStatesItem {
public:
    float slowDownRadio = 0.0f;
};

class RoleSuckInItem : public RoleStatesItem {
public:
    void LogicUpdate(float dt) override;
    Engine::Vector3 suckInDir;
    float suckInPower = 0.0f;
};

// Untouchable with its effect and the mesh flash.
class RoleInvincibleItem : public RoleStatesItem {
public:
    void LogicBegin() override;
    void LogicEnd() override;
};

class RoleOnHitProtectItem : public RoleStatesItem {
public:
    void LogicBegin() override;
    void LogicEnd() override;
};

class StopMoveItem : public RoleStatesItem {
public:
    void LogicBegin() override;
    void LogicEnd() override;
};

class BeHitItem : public RoleStatesItem {
public:
    void LogicEnd() override;
};

class RoleBeatbackItem : public RoleStatesItem {
public:
    void Clear() override;
    void LogicBegin() override;
    void LogicUpdate(float dt) override;
    void LogicEnd() override;

    Engine::Vector3 beatbackPos;
    float beatbackLength = 0.0f;
    float speed = 0.0f;
    int hitID = -1;
    float beatBackDead = 0.2f;
    float currentBackDead = 0.0f;
    bool isDeadBeatBack = false;
    Framework::EntityLogic* attacker = nullptr;

private:
    void Die();
};

// Knock-up of an enemy: a jump to its landing point with its shadow held on the ground. A death knock-up
// ends after 0.35 of its time and kills its owner in its one end step.
class RoleBeatHeightItem : public RoleStatesItem {
public:
    void LogicBegin() override;
    void LogicUpdate(float dt) override;
    void LogicEnd() override;

    Engine::Vector3 beatbackPos;
    float beatbackLength = 0.0f, beatbackHeight = 0.0f, FlyTime = 0.0f;
    Engine::Transform* ShadowSprite = nullptr;
    Engine::Vector3 oldShadowPos;
    bool isDeadBeatBack = false;
    Engine::Vector3 endPos;
    // Shadow rest position by entity-table id, as first seen.
    inline static std::map<int, Engine::Vector3> keyValuePairs;
};

class RoleBeSwallowlItem : public RoleStatesItem {
public:
    void LogicBegin() override;
    void LogicUpdate(float dt) override;
    void LogicEnd() override;

    Framework::EntityLogic* bullet = nullptr;
    float swallowSpeed = 0.0f;
    Engine::Vector3 initScale;
};

} // namespace Kestrune
