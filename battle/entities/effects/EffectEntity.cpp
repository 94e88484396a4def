/*
 * Shows an effect entity by driving the Effect component on its game object with the values of its
 * EffectData record. Init finds the component and ties its onEnd to Release; showing attaches the
 * entity to an owner's body or a given transform, scales it, then starts the player. While alive
 * it copies the owner's time scale, which reaches the player through OnScaleTimeChanged. Release
 * undoes the attachment and any forced start speed while the record is still held.
 */
#include "battle/entities/effects/EffectEntity.h"

#include "app/utility/TransformSearch.h"
#include "battle/entities/effects/Effect.h"
#include "battle/entities/effects/EffectData.h"
#include "battle/entities/show/EntityUtility.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"

namespace Kestrune {

void EffectEntity::OnCustomInit(Framework::UserData userData) {
    BaseEntity::OnCustomInit(userData);
    if (!record_) record_ = GetSubData<EffectData>();
    // A repeated init stops here once the player is found, so onEnd doesn't gather a second
    // Release listener.
    if (effect_) return;
    effect_ = gameObject()->GetComponent<Effect>();
    if (!effect_) {
        Engine::Log::ErrorF("<Effect>: 缺少脚本: name = {0}", gameObject()->name());
        return;
    }
    // Built again now that the whole template is in place.
    effect_->Init(true);
    if (record_ && record_->EffectTable()) effect_->setDuration(record_->EffectTable()->AliveTime());
    effect_->onEnd.AddListener([this] { Release(); });
}

void EffectEntity::OnShow(Framework::UserData userData) {
    BaseEntity::OnShow(userData);
    if (!record_) return;
    const DataTable_Effect* row = record_->EffectTable();
    if (row && row->OnBody()) {
        BaseEntity* owner = record_->OwnerEntity;
        if (owner && owner->Available()) {
            owner->AddChildEntity(this);
            Engine::Transform* node = record_->BodyNodeName.empty()
                                          ? nullptr
                                          : GetTransformInChild(owner->transform(), record_->BodyNodeName);
            transform()->SetParent(node ? node : owner->transform(), true);
            isInParent = true;
        } else if (row->DeletByOwner() == 1) {
            // Returns before scaling and playing. With any other DeletByOwner value an effect
            // without an available owner is still shown, just unattached.
            Release();
            return;
        }
    } else if (record_->OwnerParent) {
        transform()->SetParent(record_->OwnerParent, true);
        transform()->setLocalPosition(Engine::Vector3::zero());
        transform()->setLocalEulerAngles({0.0f, 180.0f, 0.0f});
        isInParent = true;
    }
    const float zoom = row ? row->ZoomFactor() : 1.0f;
    transform()->setLocalScale(record_->m_Scale * zoom);
    forcedStartSpeed_ = false;
    if (!effect_) return;
    // Zero counts as a forced speed, a negative value leaves the template's own. The flag tells
    // OnRelease that there is something to revert.
    if (record_->ParticleStartSpeed >= 0.0f) {
        forcedStartSpeed_ = true;
        effect_->ExecuteChange<EffectChange_ParticleSystem_StartSpeed>(record_->ParticleStartSpeed);
    }
    effect_->OnShowEnable();
}

void EffectEntity::OnAliveUpdate(float, float) {
    if (!record_) return;
    // Looked up by id on each update; when no owner is found, the last time scale stays.
    if (BaseEntity* owner = EntityUtility::GetBaseEntity(record_->OwnerId); owner && owner != this)
        SetScaleTime(owner->ScaleTime());
}

void EffectEntity::OnScaleTimeChanged() {
    BaseEntity::OnScaleTimeChanged();
    if (effect_) effect_->SetResourceSpeedRatio(ScaleTime(), true, false);
}

void EffectEntity::OnOffOwner() {
    RevertToGroup();
    if (record_ && record_->EffectTable() && record_->EffectTable()->DeletByOwner() == 1) Release();
}

void EffectEntity::RevertToGroup() {
    if (!isInParent) return;
    // Cleared before the owner is told, so a second call, such as the one in OnRelease after
    // OnOffOwner, returns at once.
    isInParent = false;
    if (!record_) return;
    const DataTable_Effect* row = record_->EffectTable();
    const bool onBody = row && row->OnBody();
    if (onBody && record_->OwnerEntity) {
        record_->OwnerEntity->RemoveChildEntity(this);
    }
    if (record_->OwnerParent || onBody)
        if (Engine::Transform* root = EntityUtility::GetEntityGroupTransform(EntityType::Effect))
            transform()->SetParent(root, true);
}

void EffectEntity::OnRelease() {
    RevertToGroup();
    if (effect_) {
        if (forcedStartSpeed_) effect_->RevertChange<EffectChange_ParticleSystem_StartSpeed>();
        effect_->Stop(true, false);
    }
    forcedStartSpeed_ = false;
    BaseEntity::OnRelease();
    // Dropped last, because RevertToGroup needs the record to find the owner to detach from.
    record_ = nullptr;
}

} // namespace Kestrune
