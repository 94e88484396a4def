#include "battle/flow/chapter/Chaptercontroller.h"

#include "app/Game.h"
#include "battle/entities/roles/RoleData.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/entities/show/EntityUtility.h"
#include "platform/engine/Time.h"
#include "platform/framework/core/ReferencePool.h"
#include "platform/framework/entity/EntityComponent.h"

namespace Kestrune {

namespace {

constexpr float kFarAway = 10000.0f;

} // namespace

void Chaptercontroller::InitData() {
    if (heroEntityId_ != 0 && BattleHero::Id() == heroEntityId_) return;
    Reset();
    if (!Game::Entity) return;
    for (const std::string& group : EntityUtility::BattleGroupNames())
        if (!Game::Entity->HasEntityGroup(group)) Game::Entity->AddEntityGroup(group, 60.0f, 64, 60.0f, 0);
    auto* hero = Framework::ReferencePool::Acquire<RoleData>();
    heroEntityId_ = EntityExpand::GenerateSerialId();
    hero->InitData(heroEntityId_, EntityType::Role, m_Def_HeroID, true);
    hero->m_Position = {kFarAway, kFarAway, kFarAway};
    BattleHero::Set(heroEntityId_);
    EntityExpand::ShowEntity(hero);
    Engine::Time::setTimeScale(1.0f);
}

void Chaptercontroller::Reset() {
    heroEntityId_ = 0;
    BattleHero::Set(0);
}

RoleEntity* Chaptercontroller::HeroInCtrl() const { return dynamic_cast<RoleEntity*>(BattleHero::Get()); }

} // namespace Kestrune
