#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/pools/MonoSingleton.h"
#include "battle/entities/gems/DoubleBufferForJobSystem.h"
#include "battle/entities/gems/JumpOrFlyJob.h"
#include "platform/engine/jobs/JobHandle.h"

namespace Kestrune {

// What the gem manager reports to the fight around it; each hook may be none.
struct GemHooks {
    // Gems may be made now (normal or boss play, no tutorial); none allows them.
    std::function<bool()> canCreate;
    // Experience of an item credited in one frame; none adds it to the bag.
    std::function<void(int itemId, int total)> credit;
    // Something was credited this frame (the hero's pick effect).
    std::function<void()> picked;
    // The live gem count fell to 0 (the stage-end checks).
    std::function<void()> drained;
    // The frame's step is complete: the records rest until the next one.
    std::function<void()> stepped;
};

// The experience gems: entity-less records in one store, queued up to 128 a frame, moved by one job per frame
// (jump, pick square, back-off, flight, collection), credited after the job and drawn as one instanced batch
// per 512 records.
class PickableItemManager final : public MonoSingleton<PickableItemManager> {
public:
    static constexpr int kItem5020 = 5020, kItem5022 = 5022;
    static constexpr int kPickSound = 1004;

    // Queues one gem; with the queue full its experience is credited after the next job instead.
    void CreatePickableExp(Engine::Vector3 position, int exp, int itemId);
    // The next 30 steps send every gem that is not flying to the hero.
    void SuckToHero() { _TriggerFly = 30; }
    // Every gem and queued gem goes, uncredited, at the next update.
    void Clear() { _TriggerClear = true; }
    // Slots in use as last reported (freed slots inside a batch included).
    int ExpItemCount() const { return expItemCount_; }

    // A test operation: 50 experience of either kind within 2 units of the manager.
    void RandomDropItem();

    // The step the per-frame callback schedules: tests and benches drive it with their own hero.
    void ScheduleStep(float deltaTime, Engine::Vector3 heroPosition, Engine::Vector3 pickNode, float pickDistance);
    // Completes the step, credits and draws.
    void CompleteStep();
    const std::array<Engine::Render::InstancedBatch, GemStore::MAX_INSTANCE_BATCH>& batches() const { return batches_; }
    GemRecord Record(int index) const {
        return JoinRecord(_motions[static_cast<size_t>(index)], _traits[static_cast<size_t>(index)]);
    }
    int BatchSize(int batch) const { return _linkedNodeArray[static_cast<size_t>(batch)].Size; }
    // Runs the job on the calling thread (equal results, for comparisons).
    bool runInline = false;

    inline static GemHooks hooks;
    // The gem image: item 5022's gem on its left half, item 5020's on its right.
    static constexpr const char* kGemImage = "Assets/Res/Image/Battle/ExpGems.png";
    static constexpr int kRenderLayer = 9;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Credit(int itemId, int total);

    std::vector<GemMotion> _motions;
    std::vector<GemTraits> _traits;
    std::array<MatrixLinkedNode, GemStore::MAX_INSTANCE_BATCH> _linkedNodeArray{};
    GemSharedData _dataSharedWithJob{};
    DoubleBufferForJobSystem<ItemToBeAdded> _swapBuffer{GemStore::MAX_SPAWN_PER_FRAME};
    std::array<Engine::Render::InstancedBatch, GemStore::MAX_INSTANCE_BATCH> batches_;
    JumpOrFlyJob _itemActionJob;
    Engine::JobHandle _itemJobHandle;
    bool scheduled_ = false;
    int _TriggerFly = 0;
    bool _TriggerClear = false;
    long long _addExpItem_5020 = 0;
    long long _addExpItem_5022 = 0;
    int expItemCount_ = 0;
};

} // namespace Kestrune
