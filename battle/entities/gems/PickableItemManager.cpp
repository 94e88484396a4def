/*
 * Runs the experience gems' frame: Update hands queued spawns and the hero's position to the job,
 * and LateUpdate waits for it, pays out what it collected and submits the batches for drawing. The
 * job works through raw pointers into this object's arrays, so those arrays are the job's from
 * scheduling until completion. Clearing is therefore done at the start of Update, after the last
 * LateUpdate has completed the step.
 */
#include "battle/entities/gems/PickableItemManager.h"

#include <climits>

#include "app/Game.h"
#include "app/sound/SoundManager.h"
#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/pickups/PickupCounters.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/show/BattleHero.h"
#include "common/random/RandomUtil.h"
#include "data/modules/DataModuleManager.h"
#include "data/modules/InventoryDataModule.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Time.h"
#include "platform/engine/jobs/JobSystem.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Sprite.h"

namespace Kestrune {

using namespace GemStore;

namespace {

constexpr int kPickDistanceParam = 9002;
constexpr int kTriggerFlyFrames = 30;
constexpr float kMinFrameTime = 0.001f;

// The hero's pick reach: its record's region, else the tuning value.
float PickDistance(const BaseRoleData& hero) {
    // A positive region on the record wins; otherwise the first float of the GameParam row is
    // used, or 0 when the tables, the row or its floats are missing.
    float region = hero.m_PickingRegion;
    if (region <= 0.0f) {
        const auto* param = Game::DataTable ? BattleRow<DataTable_GameParam>(kPickDistanceParam) : nullptr;
        region = param && !param->FloatParam().empty() ? param->FloatParam()[0] : 0.0f;
    }
    // The bonus is a fraction added to 1: a region of 2 with a bonus of 0.5 gives a reach of 3.
    return region * (1.0f + hero.m_PickingRegionPrisent);
}

} // namespace

void PickableItemManager::Awake() {
    MonoSingleton::Awake();
    _motions.assign(MAX_INSTANCE, kFreeSlot);
    _traits.assign(MAX_INSTANCE, GemTraits{});
    const int texture = Engine::UI::Sprites::Load(kGemImage)->texture;
    for (Engine::Render::InstancedBatch& batch : batches_) {
        batch.texture = texture;
        batch.layer = kRenderLayer;
        batch.billboard = true;
        batch.key.queue = 3000;
        batch.instances.reserve(SLOTS_PER_BATCH);
        batch.positions.reserve(SLOTS_PER_BATCH);
    }
    // The job keeps these addresses from here on, so the vectors must not be resized afterwards.
    _itemActionJob.Motions = _motions.data();
    _itemActionJob.Traits = _traits.data();
    _itemActionJob.SharedData = &_dataSharedWithJob;
    _itemActionJob.LinkedNodes = _linkedNodeArray.data();
    _itemActionJob.Batches = batches_.data();
    _itemActionJob.FlyParam = GemFlyConfig{};
    uint32_t seed = static_cast<uint32_t>(RandomUtil::Random(1, INT_MAX));
    _itemActionJob.Random.state = seed ? seed : 1u;
    _itemActionJob.Random.Step();
}

void PickableItemManager::OnDestroy() {
    // The job must stop writing before the arrays are freed. Only the handle is completed, so what
    // this last step collected is not credited.
    if (scheduled_) _itemJobHandle.Complete();
    scheduled_ = false;
    for (const Engine::Render::InstancedBatch& batch : batches_) Engine::Render::RenderSystem::WithdrawInstanced(batch);
    MonoSingleton::OnDestroy();
}

void PickableItemManager::CreatePickableExp(Engine::Vector3 position, int exp, int itemId) {
    ItemToBeAdded entry;
    entry.position = position;
    entry.u = itemId == kItem5022 ? 0.0f : 0.5f;
    entry.itemId = itemId == kItem5020 ? kIndex5020 : kIndex5022;
    entry.exp = exp;
    // When the queue does not take the gem, its experience goes straight to the totals that
    // CompleteStep pays out: no gem appears, but the amount is kept.
    if (_swapBuffer.Add(entry)) return;
    (itemId == kItem5020 ? _addExpItem_5020 : _addExpItem_5022) += exp;
}

void PickableItemManager::RandomDropItem() {
    const Engine::Vector3 at = transform()->position() +
                               Engine::Vector3{RandomUtil::Random(-2.0f, 2.0f), RandomUtil::Random(-2.0f, 2.0f),
                                               RandomUtil::Random(-2.0f, 2.0f)};
    CreatePickableExp(at, 50, RandomUtil::Random(0, 2) == 0 ? kItem5020 : kItem5022);
}

void PickableItemManager::Update() {
    // Emptying the batch nodes also ends the drawing, because CompleteStep skips a batch whose
    // Size is 0. No step is scheduled in this frame, so the reported count keeps its old value
    // until a later step.
    if (_TriggerClear) {
        _swapBuffer.Clear();
        _linkedNodeArray.fill(EMPTY_NODE);
        _TriggerClear = false;
        return;
    }
    const float dt = Engine::Time::deltaTime();
    auto* hero = BattleHero::Role();
    // A skipped step leaves queued gems waiting, since the buffer is swapped only in ScheduleStep.
    if (dt < kMinFrameTime || !hero || !hero->RoleData()) return;
    const Engine::Vector3 at = hero->transform()->position();
    Engine::Vector3 pickNode = at;
    if (Engine::Transform* node = hero->transform()->Find("PickNode")) pickNode = node->position();
    ScheduleStep(dt, at, pickNode, PickDistance(*hero->RoleData()));
}

void PickableItemManager::ScheduleStep(float deltaTime, Engine::Vector3 heroPosition, Engine::Vector3 pickNode,
                                       float pickDistance) {
    // The earlier step must finish before the swap and the field writes below, as its workers may
    // still be reading both.
    if (scheduled_) CompleteStep();
    _itemActionJob.FlyParam.pickedDistance = pickDistance;
    _swapBuffer.Swap();
    _itemActionJob.SpawnSize = _swapBuffer.ReadSize();
    _itemActionJob.ToBeAdded = _swapBuffer.ReadPtr().GetUnsafePtr();
    _itemActionJob.PlayerPosition = heroPosition;
    _itemActionJob.PlayerExtensionPickNode = pickNode;
    _itemActionJob.DeltaTime = deltaTime;
    // SuckToHero sets 30, so the steps that see 30 down to 1 send gems flying and the one that
    // sees 0 does not; after that the counter is negative until it is set again.
    _itemActionJob.TriggerFly = _TriggerFly > 0;
    --_TriggerFly;
    if (runInline) {
        _itemActionJob.Execute();
        _itemJobHandle = {};
    } else {
        _itemJobHandle = _itemActionJob.Schedule(Engine::JobSystem::Current());
    }
    scheduled_ = true;
}

void PickableItemManager::LateUpdate() { CompleteStep(); }

// Also runs in frames without a step: exchange(0) empties the shared sums as it reads them, so a
// second call adds nothing, while the batches are still submitted for this frame.
void PickableItemManager::CompleteStep() {
    if (scheduled_) _itemJobHandle.Complete();
    scheduled_ = false;
    _addExpItem_5020 += _dataSharedWithJob[kIndex5020].exchange(0);
    _addExpItem_5022 += _dataSharedWithJob[kIndex5022].exchange(0);
    PickupCounters::Get().gems += _dataSharedWithJob[1].exchange(0);
    const bool credited = _addExpItem_5020 > 0 || _addExpItem_5022 > 0;
    // One call per item, however many gems came in: three 5020 gems of 50 are credited as a single
    // 150.
    if (_addExpItem_5020 > 0) Credit(kItem5020, static_cast<int>(_addExpItem_5020));
    if (_addExpItem_5022 > 0) Credit(kItem5022, static_cast<int>(_addExpItem_5022));
    _addExpItem_5020 = _addExpItem_5022 = 0;
    if (credited) {
        if (BaseEntity* hero = BattleHero::Get(); hero && Game::Sound)
            SoundManager::PlaySound(*Game::Sound, kPickSound, hero->transform()->position());
        if (hooks.picked) hooks.picked();
    }
    const int before = expItemCount_;
    // Read without clearing, so a frame without a step sees the same count and the drained hook
    // fires only on the change from above 0 to 0.
    expItemCount_ = _dataSharedWithJob[0].load();
    if (before > 0 && expItemCount_ == 0 && hooks.drained) hooks.drained();
    if (hooks.stepped) hooks.stepped();
    // The engine's cameras cull instanced batches themselves: each batch in use is drawn where it is, unchanged
    // until the next step.
    for (int b = 0; b < MAX_INSTANCE_BATCH; ++b)
        if (_linkedNodeArray[static_cast<size_t>(b)].Size > 0)
            Engine::Render::RenderSystem::DrawInstancedInPlace(batches_[static_cast<size_t>(b)]);
}

// The experience counter rises in either case. A credit hook then takes the place of the bag, and
// with neither the total is only counted.
void PickableItemManager::Credit(int itemId, int total) {
    PickupCounters::Get().experience += total;
    if (hooks.credit) {
        hooks.credit(itemId, total);
        return;
    }
    if (!Game::DataModule) return;
    if (auto* bag = Game::DataModule->GetDataModule<InventoryDataModule>()) bag->AddBagItem(itemId, total);
}

} // namespace Kestrune
