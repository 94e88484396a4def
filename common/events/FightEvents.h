/*
 * Defines the events of a fight as pooled argument objects. Each type passes itself to
 * GameEventArgsOf, and its static Create takes an object from Acquire and sets every field before
 * handing it out. None of them overrides Clear, so a new field must also be assigned in Create:
 * member initialisers run when an object is constructed, not when it is reused.
 */
#pragma once

#include "common/types/EntityType.h"
#include "common/types/FightState.h"
#include "platform/framework/event/GameEventArgs.h"

namespace Kestrune {

using Framework::GameEventArgsOf;

// Has no payload; the type of the event is the whole message.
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
    // The count comes first and the flag second. Swapped arguments still compile, since bool and
    // int convert to each other: Create(true, 5) would store a count of 1 and a flag of true.
    static FightStageOverEventArgs* Create(int enemyCount, bool isEnter) {
        auto* e = Acquire();
        e->EnemyCount = enemyCount;
        e->IsEnter = isEnter;
        return e;
    }
};

struct FightStateRefreshEventArgs : GameEventArgsOf<FightStateRefreshEventArgs> {
    // Holds the state given at creation, so a queued event reports that one even if the fight has
    // moved on by delivery.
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

// Carries the type by value, so a receiver does not need the killed entity to still exist.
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

// The boss events name the boss by entity id: the pooled entity and its record may be reused before a queued
// event is delivered, so the receiver looks the entity up and finds nothing when it is gone.
struct BossSpawnEventArgs : GameEventArgsOf<BossSpawnEventArgs> {
    int EntityId = 0;
    static BossSpawnEventArgs* Create(int entityId) {
        auto* e = Acquire();
        e->EntityId = entityId;
        return e;
    }
};

// Carries no health value, so the receiver reads it from the entity. If two changes are queued
// before delivery, both deliveries find the later value.
struct BossHpChangeEventArgs : GameEventArgsOf<BossHpChangeEventArgs> {
    int EntityId = 0;
    static BossHpChangeEventArgs* Create(int entityId) {
        auto* e = Acquire();
        e->EntityId = entityId;
        return e;
    }
};

// Has the same payload as the health event but is a type of its own, so it needs its own
// subscription.
struct BossHpMaxChangeEventArgs : GameEventArgsOf<BossHpMaxChangeEventArgs> {
    int EntityId = 0;
    static BossHpMaxChangeEventArgs* Create(int entityId) {
        auto* e = Acquire();
        e->EntityId = entityId;
        return e;
    }
};

// Brings no amount; a receiver has to fetch the experience itself.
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
