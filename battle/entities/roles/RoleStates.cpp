/*
 * Implements four timed phases of a role's life: birth, hit reaction, death and escape. Each state
 * changes the role's body, view or skills on entry, advances that in its updates, and undoes the
 * temporary changes on exit before handing over to the base exit. The hit state saves the body's
 * original pose in its data record, so restoring must happen before that record is cleared. The
 * death state also pays out the drop, reports who caused the death and finally releases the role.
 */
#include "battle/entities/roles/RoleStates.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/Game.h"
#include "app/text/NumberText.h"
#include "common/random/RandomUtil.h"
#include "battle/entities/data/AnimationNames.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/roles/BaseRoleExtension.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/EntityExpand.h"
#include "data/config/SAConfigRecords.h"
#include "data/config/ScriptableAssetManager.h"
#include "data/tables/DataTables.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/entity/EntityComponent.h"

namespace Kestrune {

namespace {

// Empty means not read yet, which differs from a tip time of 0.
std::optional<float> g_tipTime;

const DataTable_Role* RowOf(const BaseRoleEntity* role) {
    return role && role->RoleData() ? role->RoleData()->RoleTable() : nullptr;
}

// Out of line: hits bring their config, and the frames of a hit state only look it up when none came.
[[gnu::noinline]] const SAConfig_Hitted* FindHittedConfig(int hittedConfigId) {
    return Game::Configs ? Game::Configs->GetScriptableConfig<SAConfig_Hitted>(hittedConfigId) : nullptr;
}

} // namespace

// ---- born ----

float BaseRoleBornState::TipTime() {
    // The first call reads the table and later calls reuse the result, including the 0 used when
    // the row or its value is absent. ResetConfig makes the next call read again.
    if (!g_tipTime) {
        const auto* row = BattleRow<DataTable_GameParam>(9000);
        g_tipTime = row && !row->FloatParam().empty() ? row->FloatParam()[0] : 0.0f;
    }
    return *g_tipTime;
}

void BaseRoleBornState::ResetConfig() { g_tipTime.reset(); }

void BaseRoleBornState::OnEntered() {
    BaseRoleEntity* role = Owner;
    const DataTable_Role* row = RowOf(role);
    // The table's birth duration counts only if a birth animation is named. With 0.8 s from the
    // table and 0.5 s from the role's data, the state lasts 1.3 s; with no animation it lasts 0.5
    // s.
    const float bornTime = row && !row->BornAnim().empty() ? row->BornDuration() : 0.0f;
    Timer.Duration = bornTime + (role->RoleData() ? role->RoleData()->m_roleBornTime : 0.0f);
    if (row) {
        for (int effectId : row->BornEffect()) EntityExpand::ShowOwnerEffectEntity(effectId, role);
        // Birth buffs are added as skills at position 0, and the exit removes the same ids from
        // the same position, so the two loops must stay in step.
        if (IRoleSkills* skills = role->SkillExtension())
            for (int buffId : row->BornBuff()) skills->AddSkill(buffId, 0);
    }
    BaseRoleExtension* view = role->RoleExtension();
    if (bornTime > 0.0f) {
        // The role is made visible for starting the animation and hidden again just below; the
        // update reveals it once the tip time has passed.
        role->BornSetVisible(true);
        if (view) view->PlayAnimation(AnimationInt::Born, 1.0f);
    }
    role->BornSetVisible(false);
    // Colliders stay off for the whole birth, and the exit turns them back on.
    if (view) view->SetAllCollider(false);
}

void BaseRoleBornState::OnUpdate() {
    if (!Owner->Visible() && Timer.RunedTime() >= TipTime()) Owner->BornSetVisible(true);
}

void BaseRoleBornState::OnExited() {
    BaseRoleEntity* role = Owner;
    if (role) {
        if (const DataTable_Role* row = RowOf(role))
            if (IRoleSkills* skills = role->SkillExtension())
                for (int buffId : row->BornBuff()) skills->RemoveSkill(buffId, 0);
        // A birth shorter than the tip time ends before the update could reveal the role, so the
        // exit has to do it.
        if (!role->Visible()) role->BornSetVisible(true);
        if (BaseRoleExtension* view = role->RoleExtension()) view->SetAllCollider(true);
    }
    TypedState::OnExited();
}

// ---- hit ----

void BaseRoleHittedState::OnEntered() {
    // The hit may have brought the config of its id.
    if (!Data->Config) Data->Config = FindHittedConfig(Data->HittedConfigId);
    // This must be set before Animate, which passes the timer's duration to the curves. With no
    // config found the duration is 0.
    Timer.Duration = Data->Config ? Data->Config->Duration : 0.0f;
    Data->isColoring = true;
    Data->CurrentColor = Engine::Color::white();
    if (BaseRoleExtension* view = Owner->RoleExtension()) view->SetHitColor(Data->CurrentColor, true);
    const DataTable_Role* row = RowOf(Owner);
    // A role whose row has no hurt effect still gets the hit colour, but its scale, offset and
    // tilt flags stay false, so later updates leave the body alone.
    if (Data->Config && row && row->HasHurtEffect()) Animate(true);
}

void BaseRoleHittedState::Restart(int hittedConfigId, const SAConfig_Hitted* config) {
    // The entry sets the hit colour at once: only the body's scale, offset and tilt are put back first.
    if (Data->isScaling || Data->isMoving || Data->isRoting) {
        // Restoring comes before Clear, which wipes the saved pose. Otherwise a body caught at 1.2
        // times its size would be saved by the new entry as its normal size, and repeated hits
        // would make it grow.
        EndScale();
        EndMove();
        EndRotation();
    }
    Data->Clear();
    Data->HittedConfigId = hittedConfigId;
    // A null config is allowed here: the entry then looks it up by id.
    Data->Config = config;
    EnterAgain();
}

void BaseRoleHittedState::OnUpdate() {
    if (!Data->Config) Data->Config = FindHittedConfig(Data->HittedConfigId);
    const SAConfig_Hitted* config = Data->Config;
    if (!config) return;
    if (Data->isColoring) {
        const HittedData_Color& track = config->ColorData;
        const float run = Timer.RunedTime();
        if (run <= track.Duration) {
            // A colour that does not depend on time is evaluated at 0, which saves working out the
            // progress.
            const Engine::Color color = track.Color.Evaluate(track.Color.ReadsTime() ? track.Progress(run) : 0.0f);
            Data->CurrentColor = color;
            if (BaseRoleExtension* view = Owner->RoleExtension()) view->SetHitColor(color, true);
        } else {
            EndColor();
        }
    }
    // Once entered, only the running animations have a step to take.
    if (Data->isScaling || Data->isMoving || Data->isRoting) Animate(false);
    else if (!Data->isColoring) TimerOnlyFromNow();
}

// On entry the config decides which animations start, and the original pose is saved. Afterwards
// the flags decide, and each animation ends by itself when its own track duration has passed.
// Scale and tilt act on the role's transform, the offset on the view's body transform.
void BaseRoleHittedState::Animate(bool entering) {
    BaseRoleEntity* role = Owner;
    const SAConfig_Hitted* config = Data->Config;
    BaseRoleExtension* view = role->RoleExtension();
    const float run = Timer.RunedTime();
    const float duration = Timer.Duration;
    Engine::Transform* t = role->transform();
    Engine::Transform* body = view ? view->BodyTransform() : nullptr;
    const bool beatback = role->RoleStates() && role->RoleStates()->IsBeatback();

    if (entering ? !config->ScaleData.curve.empty() : Data->isScaling) {
        if (entering) {
            Data->isScaling = true;
            Data->OldScale = t->localScale();
        }
        // The factor is applied to the saved scale, not the current one, so frames do not build
        // up: factors 1.2 and then 1.1 on scale 1 give 1.2 and then 1.1, not 1.32.
        if (entering || run <= config->ScaleData.Duration)
            t->setLocalScale(Data->OldScale * config->ScaleData.CurveEvaluateWithContainerProgress(duration, run));
        else EndScale();
    }
    const auto& move = config->MoveData;
    // The offset needs both curves and a body, and it gives way to a knock-back: it does not start
    // during one, and a knock-back that begins later ends it and puts the body back.
    if (entering ? (!move.X.empty() && !move.Z.empty() && !beatback && body) : Data->isMoving) {
        if (entering) {
            Data->isMoving = true;
            Data->MoveStart = body->localPosition();
        }
        if (entering || (!beatback && run <= move.Duration)) {
            Data->MovePos.x = move.CurveEvaluateWithContainerProgress(&move.X, duration, run);
            Data->MovePos.z = move.CurveEvaluateWithContainerProgress(&move.Z, duration, run);
            body->setLocalPosition(Data->MoveStart + Data->MovePos);
        } else {
            EndMove();
        }
    }
    if (entering ? !config->RotData.curve.empty() : Data->isRoting) {
        if (entering) {
            Data->isRoting = true;
            Data->OldRot = t->localRotation();
        }
        if (entering || run <= config->RotData.Duration) {
            const float angle = config->RotData.CurveEvaluateWithContainerProgress(duration, run);
            // The tilt is applied after the saved rotation, so it turns about the role's own
            // forward axis.
            t->setLocalRotation(Data->OldRot * Engine::Quaternion::AngleAxis(angle, Engine::Vector3::forward()));
        } else {
            EndRotation();
        }
    }
}

// The flag makes a second call harmless, so the update and the exit can both call this. Sprites
// are reset to opaque black, other views to the last hit colour with alpha 0.
void BaseRoleHittedState::EndColor() {
    if (!Data->isColoring) return;
    Data->isColoring = false;
    Data->CurrentColor.a = 0.0f;
    if (BaseRoleExtension* view = Owner->RoleExtension()) {
        const bool sprite = view->Sprite() != nullptr;
        view->SetHitColor(sprite ? Engine::Color{0, 0, 0, 1} : Data->CurrentColor, false);
    }
}

void BaseRoleHittedState::EndScale() {
    if (!Data->isScaling) return;
    Data->isScaling = false;
    Owner->transform()->setLocalScale(Data->OldScale);
}

void BaseRoleHittedState::EndMove() {
    if (!Data->isMoving) return;
    Data->isMoving = false;
    BaseRoleExtension* view = Owner->RoleExtension();
    if (Engine::Transform* body = view ? view->BodyTransform() : nullptr) body->setLocalPosition(Data->MoveStart);
}

void BaseRoleHittedState::EndRotation() {
    if (!Data->isRoting) return;
    Data->isRoting = false;
    Owner->transform()->setLocalRotation(Data->OldRot);
}

void BaseRoleHittedState::OnExited() {
    if (Owner && Data) {
        // A hit state cut short may still have effects running; the ones already finished return
        // at once because their flags are down.
        EndColor();
        EndScale();
        EndMove();
        EndRotation();
    }
    TypedState::OnExited();
}

// ---- die ----

void BaseRoleDieState::Clear() {
    bossIdled = false;
    dropped = false;
    dissolving = false;
    dissolveEdgeColor = {0, 1, 0, 1};
    // An empty time keeps the update from playing the boss's second animation until an entry has
    // set it.
    bossIdleTime.reset();
    TypedState::Clear();
}

// Boss parts share the boss entity type but are excluded here, so they die at once, without the
// stagger or the extra drop call on exit.
bool BaseRoleDieState::IsMainBoss() const {
    return Owner && Owner->RoleData() && Owner->RoleData()->m_EntityType == EntityType::Boss && !Owner->IsBossPart();
}

void BaseRoleDieState::OnEntered() {
    BaseRoleEntity* role = Owner;
    BaseRoleData* record = role->RoleData();
    const DataTable_Role* row = RowOf(role);
    const bool boss = record && record->m_EntityType == EntityType::Boss;
    BaseRoleExtension* view = role->RoleExtension();
    const bool skinned = view && view->SkinnedMesh();
    Timer.Duration = 0.0f;
    if (boss) {
        if (onBossDying) onBossDying(*role);
        // A main boss lasts at least 1 s, plus one more for the dissolve if skinned: a death time
        // of 0.5 gives 1 + 1 = 2 s. Other roles and boss parts keep 0.
        if (!role->IsBossPart())
            Timer.Duration = std::max(row ? row->DeathTime() : 0.0f, 1.0f) + (skinned ? 1.0f : 0.0f);
    }
    if (Engine::Render::Material* material = skinned ? view->DissolveMaterial() : nullptr) {
        // The shader is switched before the edge colour is read from the material. The edge stays
        // at alpha 0 in this copy until the dissolve begins.
        material->setShader(Engine::Render::Shader::Find(kDissolveShader));
        dissolveEdgeColor = material->GetColor("_DissolveEdgeColor");
        dissolveEdgeColor.a = 0.0f;
    }
    if (view) view->SetAllCollider(false);
    bossIdled = false;
    dropped = false;
    if (IsMainBoss()) {
        // A main boss first staggers in its hit animation, and the death animation and drop follow
        // after the idle time. A missing or unreadable number gives 0, so they follow on the first
        // update.
        if (view) view->PlayAnimation(AnimationInt::Hit, 1.0f);
        const auto* param = BattleRow<DataTable_GameParam>(1009);
        bossIdleTime = param ? NumberText::TryParseFloat(param->Param()).value_or(0.0f) : 0.0f;
    } else if (view) {
        view->PlayAnimation(AnimationInt::Die, 1.0f);
    }
    // A sprite scene item is laid flat.
    if (record && record->m_EntityType == EntityType::SceneItem && view && view->Sprite())
        role->transform()->setLocalRotation(Engine::Quaternion::Euler({90.0f, 0.0f, 0.0f}));
    // Effects, buffs and sounds all depend on the role being in view and allowed to show its
    // death. The no-effect flag below holds back the effects alone.
    if (record && row && record->m_IsCameraVisible && record->m_IsShowDeathEffect) {
        if (!row->DeathEffect().empty() && !record->m_NoDieEffect) {
            Engine::Quaternion rotation = role->transform()->rotation();
            auto* attacker = Data->attacker;
            if (attacker && attacker != role) {
                const Engine::Vector3 along = role->transform()->position() - attacker->transform()->position();
                // Effects point from the attacker towards the role: an attacker at x 0 and a role
                // at x 3 give a heading along positive x. If both stand on one spot there is no
                // direction, and the role's own rotation is kept.
                if (along.sqrMagnitude() > 1e-10f) rotation = Engine::Quaternion::LookRotation(along);
            }
            for (int effectId : row->DeathEffect()) EntityExpand::ShowOwnerEffectEntity(effectId, role, rotation, {});
        }
        if (IRoleSkills* skills = role->SkillExtension())
            for (int buffId : row->DeathBuff()) skills->AddSkill(buffId, 0);
        // At the role, not at the world origin.
        if (playSound)
            for (int soundId : row->DeathSound())
                if (soundId != 0) playSound(soundId, role->transform()->position());
    }
}

void BaseRoleDieState::Drop() {
    // Both the end of the stagger and the exit call this, so the flag keeps the loot from being
    // paid twice.
    if (dropped) return;
    dropped = true;
    Owner->OnDrop(BattleHero::Get());
}

void BaseRoleDieState::OnUpdate() {
    if (IsMainBoss() && !bossIdled && bossIdleTime && Timer.RunedTime() >= *bossIdleTime) {
        bossIdled = true;
        if (BaseRoleExtension* view = Owner->RoleExtension()) view->PlayAnimation(AnimationInt::Die, 1.0f);
        Drop();
    }
    BaseRoleExtension* view = Owner ? Owner->RoleExtension() : nullptr;
    Engine::Render::Material* material = view ? view->DissolveMaterial() : nullptr;
    const float left = Timer.LeftTime();
    // The dissolve fills the last second of the state; before that the material is left as the
    // entry set it.
    if (!material || !(left > 0.0f && left <= 1.0f)) return;
    if (!dissolving) {
        dissolving = true;
        dissolveEdgeColor.a = 1.0f;
        material->SetColor("_DissolveEdgeColor", dissolveEdgeColor);
        material->SetFloat("_DissolveClip", 0.4f);
    } else {
        // The clip rises as time runs out: 0.4 with 1 s left, matching the first step above, 0.7
        // with 0.5 s left, and close to 1 at the end.
        material->SetFloat("_DissolveClip", 1.0f - 0.6f * left);
    }
}

void BaseRoleDieState::OnExited() {
    BaseRoleEntity* role = Owner;
    if (role) {
        BaseRoleExtension* view = role->RoleExtension();
        if (view) view->SetAllCollider(true);
        if (role->RoleData() && role->RoleData()->m_EntityType == EntityType::SceneItem && view && view->Sprite())
            role->transform()->setLocalRotation(Engine::Quaternion::identity());
        if (Engine::Render::Material* material = view ? view->DissolveMaterial() : nullptr) {
            // The edge and clip are reset before the shader is swapped back, so the material does
            // not carry a half-finished dissolve onwards.
            dissolveEdgeColor.a = 0.0f;
            material->SetColor("_DissolveEdgeColor", dissolveEdgeColor);
            material->SetFloat("_DissolveClip", 0.0f);
            material->setShader(Engine::Render::Shader::Find(kBossShader));
        }
        BaseRoleData* record = role->RoleData();
        // A role that is already released skips the drop, the kill report and a second release.
        if (record && !record->m_IsReleased) {
            // A stagger as long as the die state still drops, once.
            if (IsMainBoss()) Drop();
            // The attacker is checked by id through the entity system, because the stored pointer
            // may no longer be valid. With id 0 or an attacker that is gone, the death counts as
            // the role's own.
            const bool attackerAlive = Data && Data->attackerId != 0 && Game::Entity &&
                                       Game::Entity->HasEntity(Data->attackerId);
            if (attackerAlive) role->BeHeroKilled();
            else role->BeSelfKilled();
            // The base exit runs before Release, and the return follows at once, so the base exit
            // is not run twice and nothing here touches the role after its release.
            TypedState::OnExited();
            role->Release();
            return;
        }
    }
    TypedState::OnExited();
}

// ---- escape ----

void EnemyEscapeState::OnEntered() {
    BaseRoleEntity* role = Owner;
    Timer.Duration = -1.0f;
    role->UpdateStateByMoveFar(true);
    BaseEntity* hero = BattleHero::Get();
    // Points from the hero to the role, so moving along it means running away. Without a hero the
    // world origin stands in.
    Engine::Vector3 d = role->transform()->position() - (hero ? hero->transform()->position() : Engine::Vector3::zero());
    // When x and z are equal, as in (4, 4), chance drops one of them; otherwise the comparison
    // below would favour z every time.
    if (std::fabs(d.x - d.z) < 0.000001f) {
        if (RandomUtil::Random(0, 2) == 1) d.z = 0.0f;
        else d.x = 0.0f;
    }
    // The flight follows a single ground axis, the one on which the role is already farther away:
    // x 3 and z -5 leave z, so it runs towards negative z.
    if (std::fabs(d.x) > std::fabs(d.z)) d.z = 0.0f;
    else d.x = 0.0f;
    if (d.sqrMagnitude() < 1e-10f) {
        // Standing exactly on the hero gives no direction, so the role runs opposite to the hero's
        // facing. Without a hero it stays still.
        moveDir = hero ? hero->transform()->forward() * -1.0f : Engine::Vector3::zero();
    } else {
        moveDir = d.magnitude() <= 0.00001f ? Engine::Vector3::zero() : d.normalized();
    }
    // Speed is the base speed plus property 6 from both buff layers, for example 3 + 0.5 + 1 =
    // 4.5. It is fixed on entry, as is the direction, so later buffs or hero moves do not change
    // this escape.
    currentSpeed = (role->RoleData() ? role->RoleData()->GetSpeed(0.0f) : 0.0f) + role->PropertyValues(6, 2) +
                   role->PropertyValues(6, 1);
    if (moveDir.sqrMagnitude() > 0.0f) role->transform()->setRotation(Engine::Quaternion::LookRotation(moveDir));
    ApplyVelocity(moveDir * currentSpeed);
}

// The velocity is set again on each update, so a push from a collision does not lastingly turn or
// slow the escape.
void EnemyEscapeState::OnUpdate() { ApplyVelocity(moveDir * currentSpeed); }

void EnemyEscapeState::ApplyVelocity(Engine::Vector3 velocity) {
    if (auto* body = Owner ? Owner->gameObject()->GetComponent<Engine::Rigidbody>() : nullptr) body->setVelocity(velocity);
}

void EnemyEscapeState::OnExited() {
    if (Owner) {
        // The body would otherwise keep its last velocity and drift on into the next state.
        ApplyVelocity(Engine::Vector3::zero());
        Owner->UpdateStateByMoveFar(false);
    }
    TypedState::OnExited();
}

} // namespace Kestrune
