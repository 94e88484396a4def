#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/engine/CacheLine.h"

namespace Kestrune {

class EnemyEntity;

// The skill runner on an enemy's object: runs one enemy skill at a time for its owner. The enemy's AI picks
// the skill and starts it; the runner tells it whether the skill lets it walk and reports the end through
// `EnemyEntity::OnSkillUseEnd`. An idle runner lets its owner move and its update does nothing.
class IEnemySkillRunner {
public:
    virtual ~IEnemySkillRunner() = default;
    // On a cache line of its own start, among the entities: the enemy's update hints reach it.
    static void* operator new(std::size_t size) { return Engine::NewLineAligned(size); }
    static void operator delete(void* block, std::size_t size) noexcept { Engine::DeleteLineAligned(block, size); }
    // Binds the runner to its owner (on every show of the owner).
    virtual void Init(EnemyEntity& owner) = 0;
    // Starts a skill by its DrivingSkill id; `step` is the skill's first step (0).
    virtual void BeginUseSkill(int skillId, int step) = 0;
    virtual bool IsUsingSkill() const = 0;
    // False while the running skill holds its owner still.
    virtual bool IsCanMove() const = 0;
    virtual void LogicUpdate(float dt) = 0;
    // Ends the running skill (if any): the owner learns the id through `OnSkillUseEnd` and plays Idle.
    virtual void SkillUseEnd() = 0;

    // Makes the runner of an enemy instance (once per instance); none gives enemies no skills.
    inline static std::function<std::unique_ptr<IEnemySkillRunner>(EnemyEntity&)> factory;

    // The owner's copy of `IsUsingSkill`, in a line its step already reads: kept by the runner from then on.
    void BindUsingSkillFlag(bool* flag) {
        usingSkillFlag_ = flag;
        *flag = IsUsingSkill();
    }

protected:
    // Every start and end of a skill reports here.
    void SetUsingSkill(bool on) {
        if (usingSkillFlag_) *usingSkillFlag_ = on;
    }

private:
    bool* usingSkillFlag_ = nullptr;
};

} // namespace Kestrune
