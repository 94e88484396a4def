#pragma once

#include <string>
#include <vector>

#include "platform/framework/core/ReferencePool.h"

namespace Kestrune {

class DataTable_DrivingEffect;
class DrivingSkillController;
class EnemyEntity;

enum class DrivingEffectEnum { None = 0, Runing = 1, OverEnd = 2 };

// One timed step of an enemy skill: starts when the skill clock reaches its begin time, runs each frame
// until it ends by itself or the skill ends, and undoes what it left in the scene when it goes back to the
// reference pool.
class DrivingEffectItem : public Framework::IReference {
public:

    // Reads the step's parameters from its row.
    virtual void OnInit() { state = DrivingEffectEnum::None; }
    virtual void LogicUpdate(float) {}
    void BeginUpdate(float dt);
    virtual void OnBeginUse() {}
    virtual void OnExit() { state = DrivingEffectEnum::OverEnd; }
    // The skill ended (the pool's reset): undo what the step left in the scene.
    void Clear() override { state = DrivingEffectEnum::None; }

    float FloatParam(size_t i, float fallback) const;
    int IntParam(size_t i, int fallback) const;
    std::string StringParam(size_t i) const;
    size_t FloatCount() const;
    size_t IntCount() const;

    DrivingEffectEnum state = DrivingEffectEnum::None;
    const DataTable_DrivingEffect* m_Data = nullptr;
    DrivingSkillController* controller = nullptr;
    // None once the caster is gone: the step then goes back without touching the scene.
    EnemyEntity* owner = nullptr;
    float m_BeginTime = 0.0f;
};

} // namespace Kestrune
