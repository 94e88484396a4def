#pragma once

#include <array>
#include <functional>
#include <utility>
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
    // While a stage runs the fight keeps the hero's walk inside the stage bound: it places the hero itself
    // and answers true; none or false places the hero directly.
    std::function<bool(Engine::Vector3)> heroMoveToPos;
    // The hero stood at a new position: the block map's current cell and the follow bound.
    std::function<void(Engine::Vector3)> walked;
    // A roll swipe completes the tutorial's swipe step.
    std::function<void(int step)> tutorialSuccess;
    // The pick-up flash: effect id and the least seconds between two flashes; none shows no flash.
    std::function<std::pair<int, float>()> pickedEffect;
    // A damage number over the hero or a follower body.
    std::function<void(class RoleEntity&, float damage)> floatingText;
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
    // 0 without a follower chain, else the speed bonus of its bodies (capped at four).
    float GetSpeedSnakeExtan() const;
    void SetPos(Engine::Vector3 pos) override;
    void ForcePos(Engine::Vector3 pos, bool force);
    void ReadyDie();
    void RefreshStates();
    // Pass start: the default 3D state and the death position.
    void InitStates();
    // Pass success: the victory state and sound.
    void GameWinStates();
    // Pass exit.
    void ResetData();
    // A pickup or gem reached the hero.
    void OnPickUp();
    void CheckMoveNormal(bool isMoving);
    void CheckMoveAction(bool isMoving);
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
    float lastPickUpEffectShowTime = -1e9f; // engine time of the last pick-up flash
    std::vector<VyxRoleHitData> roleHitData;
    const SAConfig_RollMove* rollParam = nullptr;
    bool subscribed_ = false;
    Engine::Vector3 rollDirection_;
};

} // namespace Kestrune
