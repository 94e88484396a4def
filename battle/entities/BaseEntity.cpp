/*
 * Takes a pooled battle entity through one show: records are attached, the transform is placed,
 * the lifetime runs down and everything is given back. OnInit picks entityData_ from the attached
 * records, OnShow applies its pose, and the update reaches CountDownLife through CheckAlive while
 * a lifetime runs. Release marks the record, tells the children, drops the timers and ends in
 * OnRelease, which hides the entity and nulls entityData_. That null makes a further Release do
 * nothing and lets the next OnShow initialise again.
 */
#include "battle/entities/BaseEntity.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/Game.h"
#include "battle/entities/BaseEntityExtension.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/show/EntityCounters.h"
#include "battle/entities/show/EntityExpand.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefetch.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/framework/entity/Entity.h"
#include "platform/framework/entity/EntityComponent.h"
#include "platform/framework/entity/EntityGroup.h"

namespace Kestrune {

namespace {

std::optional<TimeDieTipConfig> g_timeDieTipConfig;

} // namespace

// A missing row still fills the cache: BeforeTime stays 0, which keeps the blink off, and the
// table is not asked again until ResetTimeDieTipConfig. A shorter float list leaves the later
// fields at their defaults.
const TimeDieTipConfig& BaseEntity::GetTimeDieTipConfig() {
    if (!g_timeDieTipConfig) {
        TimeDieTipConfig config;
        if (const auto* row = BattleRow<DataTable_GameParam>(7200)) {
            const auto& f = row->FloatParam();
            if (f.size() > 0) config.BeforeTime = f[0];
            if (f.size() > 1) config.IntervalTime = f[1];
            if (f.size() > 2) config.Alpha = f[2];
        }
        g_timeDieTipConfig = config;
    }
    return *g_timeDieTipConfig;
}

void BaseEntity::ResetTimeDieTipConfig() { g_timeDieTipConfig.reset(); }

void BaseEntity::AddChildEntity(BaseEntity* child) {
    if (child && std::find(childEntities.begin(), childEntities.end(), child) == childEntities.end())
        childEntities.push_back(child);
}

bool BaseEntity::AddData(Data* data, bool cover) {
    if (!data) return false;
    // The key is the object's dynamic type, so a record and one of a class derived from it can be
    // held side by side.
    const std::type_index type = typeid(*data);
    for (auto& [key, stored] : records_.All()) {
        if (key != type) continue;
        if (!cover) return false;
        stored = data;
        return true;
    }
    records_.Append({type, data});
    return true;
}

bool BaseEntity::RemoveData(Data* data) {
    if (!data) return false;
    const std::type_index type = typeid(*data);
    const auto all = records_.All();
    auto it = std::find_if(all.begin(), all.end(), [&](const auto& entry) { return entry.first == type; });
    if (it == all.end()) return false;
    records_.Erase(&*it);
    Framework::ReferencePool::Release(data);
    return true;
}

void BaseEntity::ClearAllData() { records_.ReleaseAll(); }

void BaseEntity::OnInit(Framework::UserData userData) {
    Framework::EntityLogic::OnInit(userData);
    // Shows hand their record as a BaseEntityData: then it is the entity's record when it is the only one.
    BaseEntityData* record = userData.As<BaseEntityData>();
    Data* data = record ? record : userData.As<Data>();
    // Must be asked before AddData, which makes the list non-empty. With an earlier record
    // present, GetSubData takes the first that fits, which may not be the one handed in.
    const bool onlyRecord = record && records_.Empty();
    if (data) AddData(data, true);
    if (entityData_) {
        SetName(entityData_->Name());
    } else if ((entityData_ = onlyRecord ? record : GetSubData<BaseEntityData>())) {
        SetName(entityData_->Name());
    } else {
        Engine::Log::ErrorF("Entity 初始化数据未类型错误 ： data = {0}", static_cast<const void*>(data));
    }
    SetUpdateHint(entityData_ ? &entityData_->m_EntityType : nullptr); // the update's first reads of the record
    OnCustomInit(userData);
    OnAfterInit();
}

void BaseEntity::OnShow(Framework::UserData userData) {
    EntityExpand::ForgetLoading(Id());
    if (!entityData_) OnInit(userData);
    if (entityData_) {
        Engine::Transform* t = CachedTransform();
        t->SetPositionAndRotation(entityData_->m_Position, entityData_->m_Rotation);
        t->setLocalScale(entityData_->m_Scale);
    }
    BornSetVisible(!SharesBit(StateBits(), StateType::Born));
    if (entity() && entity()->Group()) EntityCounters::CountShown(entity()->Group()->Name());
}

void BaseEntity::Release() {
    if (!entityData_ || entityData_->m_IsReleased) return;
    // Set before the children and hooks run, so that a Release they call in turn returns at once.
    entityData_->m_IsReleased = true;
    // The hide that ends the release reads memory that no step of the show touched since: fetch it meanwhile.
    if (Framework::Entity* shown = entity(); shown && Game::Entity) Game::Entity->PrefetchHide(*shown, Id());
    // The release of the record reads its first line.
    Engine::Prefetch(entityData_);
    Engine::Tweening::TweenManager::Kill(gameObject(), false);
    for (auto it = childEntities.rbegin(); it != childEntities.rend(); ++it)
        if (*it) (*it)->OnOffOwner();
    childEntities.clear();
    timerMgr.ReleaseAll();
    OnRelease();
}

void BaseEntity::OnRelease() {
    ClearAllData();
    if (extension_) extension_->OnRelease();
    if (Framework::Entity* shown = entity(); Game::Entity && shown && Game::Entity->IsValidEntity(shown)) {
        EntityCounters::CountHidden(shown->Group()->Name());
        Game::Entity->HideEntity(*shown);
    }
    entityData_ = nullptr;
    ClearUpdateHints();
    if (extension_) extension_->Link(nullptr);
    extension_ = nullptr;
}

void BaseEntity::SetExtension(BaseEntityExtension* extension) {
    if (extension_ && extension_ != extension) extension_->Link(nullptr);
    extension_ = extension;
    if (extension_) extension_->Link(this);
}

void BaseEntity::SetPos(Engine::Vector3 pos) {
    if (!entityData_) return;
    entityData_->m_Position = pos;
    Engine::Transform* t = CachedTransform();
    // The record takes every position, the transform only a shift of at least 0.00001 (its square
    // is 1e-10). Smaller steps add up, since each is measured from the transform's own position.
    if (t && (t->position() - pos).sqrMagnitude() >= 1e-10f) t->setPosition(pos);
}

// CheckAlive calls this only with a record and a lifetime above zero; zero or less means no limit.
bool BaseEntity::CountDownLife(float elapse) {
    BaseEntityData* data = entityData_;
    data->m_LeftTime -= elapse;
    if (NeedTimeDieTip()) {
        const TimeDieTipConfig& tip = GetTimeDieTipConfig();
        if (tip.BeforeTime > 0.0f && data->m_LeftTime <= tip.BeforeTime) {
            data->m_NoDieEffect = true;
            if (!data->m_isInEndLifeTiping) {
                data->m_isInEndLifeTiping = true;
                data->m_dieTipedTime = 0.0f;
                data->m_dieTipCurrentAlpha = tip.Alpha;
                UpdateEndLifeTip();
            } else {
                data->m_dieTipedTime += elapse;
                if (data->m_dieTipedTime >= tip.IntervalTime) {
                    // The overshoot is carried on: with an interval of 0.2, a time of 0.25 toggles
                    // once and leaves 0.05. An interval of zero toggles on every update, and fmod
                    // by zero would give NaN.
                    data->m_dieTipedTime = tip.IntervalTime > 0.0f ? std::fmod(data->m_dieTipedTime, tip.IntervalTime)
                                                                   : 0.0f;
                    data->m_dieTipCurrentAlpha = data->m_dieTipCurrentAlpha > tip.Alpha ? tip.Alpha : 1.0f;
                    UpdateEndLifeTip();
                }
            }
        }
    }
    if (data->m_LeftTime <= 0.0f) {
        // CheckAlive reads zero as no limit, so an OnEndLifeTime override that keeps the entity is
        // not called again. The default releases it, so data must not be read after that call.
        data->m_LeftTime = 0.0f;
        OnEndLifeTime();
        return false;
    }
    return true;
}

} // namespace Kestrune
