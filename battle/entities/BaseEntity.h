#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "app/timers/SPTimerMgr.h"
#include "battle/entities/data/BaseEntityData.h"
#include "battle/entities/data/EntityRecords.h"
#include "battle/entities/states/EntityStates.h"
#include "platform/engine/CacheLine.h"
#include "platform/framework/entity/EntityLogic.h"

namespace Kestrune {

class BaseEntityExtension;

// End-of-life blink tuning (GameParam 7200): the blink starts BeforeTime seconds before the end, the alpha
// toggles every IntervalTime seconds between 1 and Alpha.
struct TimeDieTipConfig {
    float BeforeTime = 0.0f;
    float IntervalTime = 0.0f;
    float Alpha = 1.0f;
};

// Base of every battle entity: the logic of a pooled entity instance, shown with a BaseEntityData record and
// leaving through Release (once per show). Holds the attached records by type, the view, child entities,
// one-shot timers, timed states and a lifetime with an end-of-life blink. Starts on a cache line, so that the
// fields every update reads fall in as few lines as their order allows.
class alignas(Engine::kCacheLine) BaseEntity : public Framework::EntityLogic, public EntityStates {
    // Read by every update: the first fields (with the countdowns below) after the state holder's, so that the
    // walk's fetch of the logic's front brings them.
    BaseEntityData* entityData_ = nullptr;

public:
    // The instance is destroyed: its records go back to the pool.
    ~BaseEntity() override { ClearAllData(); }

    // Appends a child unless it is null or listed.
    void AddChildEntity(BaseEntity* child);
    const std::vector<BaseEntity*>& ChildEntities() const { return childEntities; }
    void RemoveChildEntity(BaseEntity* child) { std::erase(childEntities, child); }

    // Stores a record under its concrete type; a record of that type already there is replaced only with
    // `cover` (the old one is not returned to the pool).
    bool AddData(Data* data, bool cover);
    template <typename T>
    T* GetData() const {
        for (const auto& [type, data] : records_.All())
            if (type == typeid(T)) return static_cast<T*>(data);
        return nullptr;
    }
    template <typename T>
    T* GetSubData() const {
        for (const auto& [type, data] : records_.All())
            if (auto* found = dynamic_cast<T*>(data)) return found;
        return nullptr;
    }
    template <typename T>
    bool HasData() const { return GetData<T>() != nullptr; }
    template <typename T>
    bool HasSubData() const { return GetSubData<T>() != nullptr; }
    template <typename T>
    bool RemoveData() {
        T* data = GetData<T>();
        return data && RemoveData(data);
    }
    bool RemoveData(Data* data);
    template <typename T>
    bool RemoveSubData() {
        T* data = GetSubData<T>();
        return data && RemoveData(data);
    }
    void ClearAllData();

    // Ends the entity: acts once per show.
    void Release();
    virtual void SetExtension(BaseEntityExtension* extension);
    BaseEntityExtension* Extension() const { return extension_; }
    BaseEntityData* EntityData() const { return entityData_; }
    virtual void SetPos(Engine::Vector3 pos);
    // Called on each child when its owner is released.
    virtual void OnOffOwner() {}
    virtual bool CanEnableCollider() const { return Available(); }

    SPTime::SPTimerMgr timerMgr;

    // Tuning of the blink, read from GameParam 7200 on first use.
    static const TimeDieTipConfig& GetTimeDieTipConfig();
    static void ResetTimeDieTipConfig();

protected:
    void OnInit(Framework::UserData userData) override;
    void OnShow(Framework::UserData userData) override;
    void OnUpdate(float elapse, float realElapse) override { Step(*this, elapse, realElapse); }
    // The update: held states, then (unless dying) the lifetime, the alive step and the countdowns, each while
    // the entity stays available. A final kind's OnUpdate passes itself, so that the hooks bind without virtual
    // calls (it names BaseEntity a friend for that).
    template <typename Kind>
    static void Step(Kind& entity, float elapse, float realElapse) {
        if (!entity.Available()) return;
        entity.UpdateStates(elapse, realElapse);
        if (!entity.Available() || SharesBit(entity.StateBits(), StateType::Die)) return;
        if (!entity.CheckAlive(elapse, realElapse) || !entity.Available()) return;
        entity.OnAliveUpdate(elapse, realElapse);
        // Most entities hold no countdown: that test comes first.
        if (entity.timerMgr.Timers().empty() || !entity.Available()) return;
        entity.timerMgr.Update(elapse);
    }

    virtual void OnCustomInit(Framework::UserData) {}
    virtual void OnAfterInit() {}
    virtual void OnRelease();
    virtual void UpdateStates(float elapse, float realElapse) { UpdateHeldStates(elapse, realElapse); }
    // The lifetime: false once it has run out (after OnEndLifeTime).
    virtual bool CheckAlive(float elapse, float) {
        return !entityData_ || entityData_->m_LeftTime <= 0.0f || CountDownLife(elapse);
    }
    virtual bool NeedTimeDieTip() const { return false; }
    virtual void UpdateEndLifeTip() {}
    virtual void OnEndLifeTime() { Release(); }
    virtual void OnAliveUpdate(float, float) {}

    // The countdowns' own state, the children and the records fill the fourth line, which the update walk does
    // not fetch: shows and ends read them.
    std::vector<BaseEntity*> childEntities;

private:
    // CheckAlive with a lifetime running.
    bool CountDownLife(float elapse);

    EntityRecords records_;
    BaseEntityExtension* extension_ = nullptr;
};

} // namespace Kestrune
