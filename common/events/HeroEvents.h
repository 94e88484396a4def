/*
 * Defines pooled events for the hero and the controls: health, rolling, joystick input, movement
 * and a screen flash. Create copies its values into the object, so a queued event keeps what was
 * true when it was made. The types that hold vectors also override Clear to zero them. The flash
 * event is built from text parts, and its Create is only declared here.
 */
#pragma once

#include <string>
#include <vector>

#include "common/types/JoystickType.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/framework/event/GameEventArgs.h"

namespace Kestrune {

using Framework::GameEventArgsOf;

// `SnakeBodyIndex` 0 is the hero, others a follower body.
struct HeroHpChangeEventArgs : GameEventArgsOf<HeroHpChangeEventArgs> {
    float CurrenPrenst = 0.0f;
    // Gives the direction of the change, which a receiver could not tell from the new value alone.
    bool IsReduce = false;
    int SnakeBodyIndex = 0;
    static HeroHpChangeEventArgs* Create(float currenPrenst, bool isReduce, int snakeIndex) {
        auto* e = Acquire();
        e->CurrenPrenst = currenPrenst;
        e->IsReduce = isReduce;
        e->SnakeBodyIndex = snakeIndex;
        return e;
    }
};

struct RollMoveCDEventArgs : GameEventArgsOf<RollMoveCDEventArgs> {
    // Stored as given, with no clamping.
    float rollCDfillCount = 0.0f;
    static RollMoveCDEventArgs* Create(float fill) {
        auto* e = Acquire();
        e->rollCDfillCount = fill;
        return e;
    }
};

struct RollMoveOffEventArgs : GameEventArgsOf<RollMoveOffEventArgs> {
    static RollMoveOffEventArgs* Create() { return Acquire(); }
};

struct JoystickEventArgs : GameEventArgsOf<JoystickEventArgs> {
    JoystickType Type = JoystickType::None;
    Engine::Vector2 Vector;
    static JoystickEventArgs* Create(JoystickType type, Engine::Vector2 vector) {
        auto* e = Acquire();
        e->Type = type;
        e->Vector = vector;
        return e;
    }
    // Keeps the pooled vector, which Clear has reset to zero.
    static JoystickEventArgs* Create(JoystickType type) {
        auto* e = Acquire();
        e->Type = type;
        return e;
    }
    // Type needs no reset here because both Create overloads assign it; Vector does, because one
    // overload leaves it alone.
    void Clear() override { Vector = Engine::Vector2::zero(); }
};

struct OrderEventArgs : GameEventArgsOf<OrderEventArgs> {
    JoystickType Type = JoystickType::None;
    // Passed on without conversion, so sender and receiver must agree on the unit.
    float Angle = 0.0f;
    static OrderEventArgs* Create(JoystickType type, float angle) {
        auto* e = Acquire();
        e->Type = type;
        e->Angle = angle;
        return e;
    }
};

struct HeroMoveEventArgs : GameEventArgsOf<HeroMoveEventArgs> {
    Engine::Vector3 MoveVector;
    Engine::Vector3 TargetPos;
    static HeroMoveEventArgs* Create(Engine::Vector3 moveVector, Engine::Vector3 targetPos) {
        auto* e = Acquire();
        e->MoveVector = moveVector;
        e->TargetPos = targetPos;
        return e;
    }
    void Clear() override {
        MoveVector = Engine::Vector3::zero();
        TargetPos = Engine::Vector3::zero();
    }
};

// Parts: start, stay and end times, then optional red, green, blue and alpha.
struct UIFlashEventArgs : GameEventArgsOf<UIFlashEventArgs> {
    float startTime = 0.0f;
    float stayTime = 0.0f;
    float endTime = 0.0f;
    Engine::Color myColor;
    // Three parts are the minimum for anything to be read. "0.1", "1", "0.1", "1", "0", "0"
    // flashes opaque red, and a seventh part "0.5" makes it half transparent.
    static UIFlashEventArgs* Create(const std::vector<std::string>& parts);
};

} // namespace Kestrune
