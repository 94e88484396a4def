#pragma once

#include "common/types/EntityType.h"
#include "common/types/FightState.h"
#include "platform/framework/event/GameEventArgs.h"

namespace Kestrune {

class EnemyData;
class BaseRoleEntity;

using Framework::GameEventArgsOf;

struct FightStageStartEventArgs : GameEventArgsOf<FightStageStartEventArgs> {
    static FightStageStartEventArgs* Create() { return Acquire(); }
};

struct FightStageEventArgs : GameEventArgsOf<FightStageEventArgs> {
    bool IsEnter = false;
    static FightStageEventArgs* Create(bool isEnter) {
        auto* e = Acquire();
        e->IsEnter = isEnter;
        return e;
    }
};

struct FightStageOverEventArgs : GameEventArgsOf<FightStageOverEventArgs> {
    bool IsEnter = false;
    int EnemyCount = 0;
    static FightStageOverEventArgs* Create(int enemyCount, bool isEnter) {
        auto* e = Acquire();
        e->EnemyCount = enemyCount;
        e->IsEnter = isEnter;
        return e;
    }
};

struct FightStateRefreshEventArgs : GameEventArgsOf<FightStateRefreshEventArgs> {
    FightState fightState = FightState::None;
    static FightStateRefreshEventArgs* Create(FightState state) {
        auto* e = Acquire();
        e->fightState = state;
        return e;
    }
};

struct PauseFightFormEventArgs : GameEventArgsOf<PauseFightFormEventArgs> {
    bool isPause = false;
    static PauseFightFormEventArgs* Create(bool pause) {
        auto* e = Acquire();
        e->isPause = pause;
        return e;
    }
};

struct KillMonsterEventArgs : GameEventArgsOf<KillMonsterEventArgs> {
    EntityType entityType = EntityType::Unknown;
    static KillMonsterEventArgs* Create(EntityType type) {
        auto* e = Acquire();
        e->entityType = type;
        return e;
    }
};

// `Tips` is a Language text id.
struct SpawnTipsEventArgs : GameEventArgsOf<SpawnTipsEventArgs> {
    int Tips = 0;
    static SpawnTipsEventArgs* Create(int tips) {
        auto* e = Acquire();
        e->Tips = tips;
        return e;
    }
};

struct BossSpawnEventArgs : GameEventArgsOf<BossSpawnEventArgs> {
    EnemyData* EntityData = nullptr;
    static BossSpawnEventArgs* Create(EnemyData* data) {
        auto* e = Acquire();
        e->EntityData = data;
        return e;
    }
};

struct BossHpChangeEventArgs : GameEventArgsOf<BossHpChangeEventArgs> {
    BaseRoleEntity* Entity = nullptr;
    static BossHpChangeEventArgs* Create(BaseRoleEntity* boss) {
        auto* e = Acquire();
        e->Entity = boss;
        return e;
    }
};

struct BossHpMaxChangeEventArgs : GameEventArgsOf<BossHpMaxChangeEventArgs> {
    BaseRoleEntity* Entity = nullptr;
    static BossHpMaxChangeEventArgs* Create(BaseRoleEntity* boss) {
        auto* e = Acquire();
        e->Entity = boss;
        return e;
    }
};

struct ChangeLevelUpExpEventArgs : GameEventArgsOf<ChangeLevelUpExpEventArgs> {
    static ChangeLevelUpExpEventArgs* Create() { return Acquire(); }
};

struct ChangeLevelUpEventArgs : GameEventArgsOf<ChangeLevelUpEventArgs> {
    int addNum = 0;
    static ChangeLevelUpEventArgs* Create(int add) {
        auto* e = Acquire();
        e->addNum = add;
        return e;
    }
};

struct StagePlayEventArgs : GameEventArgsOf<StagePlayEventArgs> {
    static StagePlayEventArgs* Create() { return Acquire(); }
};

} // namespace Kestrune
