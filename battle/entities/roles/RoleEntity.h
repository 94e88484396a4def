#pragma once

#include <array>
#include <functional>
#include <vector>

#include "battle/entities/damage/DamageModel.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/roles/RoleData.h"

namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

class EnemyEntity;
class SAConfig_RollMove;

// What the hero asks of the battle around it; each hook may be none.
struct HeroHooks {
    // The fight is running (none counts as running).
    std::function<bool()> fightRunning;
    // The player's play count: below 3 a death fails the pass at once.
    std::function<int()> playTimes;
    std::function<void()> passFailed;
    std::function<void()> openDeadForm;
    // A walk into the world position is allowed (the block map); none allows every cell.
    std::function<bool(Engine::Vector3)> canMoveTo;
};

// Logic of the hero (player-controlled) and of the follower bodies and show roles sharing its class: joystick
// input, walking, the roll gauge, the hero damage path, death and revive.
class RoleEntity : public BaseRoleEntity {
public:
    Kestrune::RoleData* HeroData() const { return heroData_; }
    bool IsInCtrl() const { return heroData_ && heroData_->m_IsInCtrl; }

    // Body contact of an enemy (at most once per contact interval).
    void OnHit(EnemyEntity& enemy);
    // The hero damage path.
    void OnDamageHit(DamageModel& record);
    void AddOnHitDamage(int type, int time, float number);
    void ResetRoleHitData();
    const std::vector<VyxRoleHitData>& RoleHitData() const { return roleHitData; }

    void OnMoveStart();
    void OnMove(float x, float y);
    void OnMoveEnd();
    void OnRollMove(float x, float y);
    // The ground direction of a stick or swipe vector (x right, y up on screen), for moves and rolls alike.
    static Engine::Vector3 InputToGround(float x, float y);
    Engine::Vector3 rollDirection() const { return rollDirection_; }
    float GetCurSpeed() const;
    float GetSpeedSnakeExtan() const { return 0.0f; }
    void SetPos(Engine::Vector3 pos) override;
    void ForcePos(Engine::Vector3 pos, bool force);
    void ReadyDie();
    void RefreshStates();
    void ClearTouch();
    float RollGaugeMax() const;

    inline static HeroHooks hooks;
    static constexpr std::array<float, 5> SpeedSnake{1.0f, 1.111f, 1.222f, 1.333f, 1.444f};

protected:
    void OnCustomInit(Framework::UserData userData) override;
    void OnShow(Framework::UserData userData) override;
    void OnAliveUpdate(float elapse, float realElapse) override;
    void OnRelease() override;

private:
    void OnInputEvent(const void* sender, Framework::GameEventArgs& e);
    static float HitProtectTime();

    Kestrune::RoleData* heroData_ = nullptr;
    std::vector<VyxRoleHitData> roleHitData;
    const SAConfig_RollMove* rollParam = nullptr;
    bool subscribed_ = false;
    Engine::Vector3 rollDirection_;
};

} // namespace Kestrune
