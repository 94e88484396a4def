#include "battle/flow/autoplay/ScriptedHero.h"

#include <cmath>

#include "app/Game.h"
#include "battle/entities/gems/GemRecords.h"
#include "battle/entities/gems/PickableItemManager.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/flow/waves/WaveController.h"
#include "common/events/HeroEvents.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

// Enemies nearer than this push the hero away, the nearer the harder.
constexpr float kFleeRadius = 7.0f;
// A slow circle keeps the hero walking across the map when nothing presses it.
constexpr float kWanderPeriod = 40.0f;
constexpr float kWanderRadius = 0.35f;
constexpr float kRollAfter = 1.0f;
constexpr float kBossNear = 5.0f, kBossFar = 9.0f;
// Gems this near draw the hero with this weight (a near enemy's push reaches 1/d).
constexpr float kGemSeekRadius = 20.0f;
constexpr float kGemPull = 0.6f;

std::vector<ScriptedHero::Threat> LiveThreats() {
    std::vector<ScriptedHero::Threat> threats;
    for (const EnemyEntity* enemy : WaveController::Instance().GetAliveEnemyEntities())
        if (enemy->IsLiveAndVisible()) threats.push_back({enemy->Position(), enemy->IsBoss()});
    return threats;
}

// The nearest gem resting on the ground within reach of a walk.
std::optional<Engine::Vector3> NearestGem(Engine::Vector3 hero) {
    if (!PickableItemManager::HaveInstance()) return std::nullopt;
    const PickableItemManager* gems = PickableItemManager::Instance();
    if (gems->ExpItemCount() == 0) return std::nullopt;
    std::optional<Engine::Vector3> best;
    float bestDistance = kGemSeekRadius;
    for (int batch = 0; batch < GemStore::MAX_INSTANCE_BATCH; ++batch)
        for (int slot = 1; slot <= gems->BatchSize(batch); ++slot) {
            const GemRecord& gem = gems->Record(batch * GemStore::MAX_INSTANCE_PER_BATCH + slot);
            if (gem.IsFree() || gem.IsFlying()) continue;
            Engine::Vector3 at = gem.Column(0);
            at.y = hero.y;
            const float d = Engine::Vector3::Distance(at, hero);
            if (d < bestDistance) {
                best = at;
                bestDistance = d;
            }
        }
    return best;
}

} // namespace

Engine::Vector3 ScriptedHero::SteerDirection(Engine::Vector3 hero, Engine::Vector3 wander,
                                             const std::vector<Threat>& threats, std::optional<Engine::Vector3> gem) {
    Engine::Vector3 push = wander;
    if (gem) {
        Engine::Vector3 toGem = *gem - hero;
        toGem.y = 0.0f;
        const float d = toGem.magnitude();
        if (d > 1e-4f) push = push + toGem * (kGemPull / d);
    }
    for (const Threat& threat : threats) {
        if (threat.boss) {
            // A boss is kept within the weapons' reach: closed in on when far, backed off from when near.
            Engine::Vector3 toBoss = threat.position - hero;
            toBoss.y = 0.0f;
            const float d = toBoss.magnitude();
            if (d > kBossFar) push = push + toBoss * (1.0f / d);
            else if (d < kBossNear && d > 1e-4f) push = push - toBoss * (1.0f / d);
            continue;
        }
        Engine::Vector3 away = hero - threat.position;
        away.y = 0.0f;
        const float d = away.magnitude();
        if (d < 1e-4f || d > kFleeRadius) continue;
        push = push + away * ((kFleeRadius - d) / (kFleeRadius * d));
    }
    push.y = 0.0f;
    const float length = push.magnitude();
    return length > 1e-4f ? push * (1.0f / length) : Engine::Vector3::zero();
}

void ScriptedHero::Reset() {
    clock_ = 0.0f;
    moving_ = rolled_ = false;
    gem_.reset();
}

void ScriptedHero::LookAround() {
    BaseEntity* hero = BattleHero::Get();
    if (!hero) return;
    const Engine::Vector3 at = hero->transform()->position();
    // Only a driven hero looks.
    gem_ = moving_ ? NearestGem(at) : std::nullopt;
}

void ScriptedHero::Drive(float elapse) {
    auto* hero = dynamic_cast<RoleEntity*>(BattleHero::Get());
    FightGameController* fight = FightGameController::Instance;
    if (!hero || !Game::Event || !fight || fight->passId() == 0) return;
    clock_ += elapse;
    // A first fight waits for a roll once its tip is up.
    if (!rolled_ && clock_ >= kRollAfter && hero->HeroData() && hero->HeroData()->IsInCtrlRoll) {
        rolled_ = true;
        Game::Event->Fire(this, JoystickEventArgs::Create(JoystickType::Roll, {0.0f, 1.0f}));
        // A roll stops the walk: the stick is taken up again.
        moving_ = false;
        return;
    }
    const float angle = clock_ * 6.2831853f / kWanderPeriod;
    const Engine::Vector3 wander{std::cos(angle) * kWanderRadius, 0.0f, std::sin(angle) * kWanderRadius};
    const Engine::Vector3 at = hero->transform()->position();
    const Engine::Vector3 dir = SteerDirection(at, wander, LiveThreats(), gem_);
    if (!moving_) {
        moving_ = true;
        Game::Event->Fire(this, JoystickEventArgs::Create(JoystickType::MoveStart));
    }
    // The joystick's x runs against world x.
    Game::Event->Fire(this, JoystickEventArgs::Create(JoystickType::Move, {dir.x, dir.z}));
}

} // namespace Kestrune
