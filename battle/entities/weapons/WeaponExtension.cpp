/*
 * Loads a role's weapon catalogue from JSON and decides which weapon is held and which ones orbit.
 * ApplyProperties fills the list, BuildCatalogue makes the hidden hand bodies, and InitWeapon
 * binds the role before SwitchWeapon adds or removes serials. A held weapon is shown by activating
 * its catalogue body, while a ring weapon is a fresh copy with a SecondWeapon component. Queries
 * by serial look on the ring first or compare with mainWeaponSerId, where -1 means an empty hand.
 * Moves between hand and ring keep one rule: a lone ring weapon goes back to an empty hand unless
 * its type is OnlyRound.
 */
#include "battle/entities/weapons/WeaponExtension.h"

#include <algorithm>
#include <cmath>

#include "battle/entities/effects/EffectData.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/entities/weapons/SecondWeapon.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/core/ReferencePool.h"

namespace Kestrune {

using Engine::Quaternion;
using Engine::Vector3;

// Accepts null, so the result of a failed Find can be passed straight in.
Engine::Transform* FindFirePoint(Engine::Transform* model) {
    return model ? model->Find("FirePointAnchor/FirePoint") : nullptr;
}

namespace {

std::shared_ptr<Engine::Render::Material> MaterialOf(const nlohmann::json& json, const char* key) {
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? Engine::Render::Material::Create(it->get<std::string>()) : nullptr;
}

// Uses the fallback unless the value is an array of exactly three elements.
Vector3 Vec3(const nlohmann::json& json, const char* key, Vector3 fallback) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_array() || it->size() != 3) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

} // namespace

void WeaponExtension::ApplyProperties(const nlohmann::json& properties) {
    secondYRotSpeed = properties.value("secondYRotSpeed", secondYRotSpeed);
    auto list = properties.find("weaponDataList");
    // Without a list the present catalogue stays as it is; only the spin speed may have changed.
    if (list == properties.end() || !list->is_array()) return;
    weaponDataList.clear();
    for (const nlohmann::json& entry : *list) {
        WeaponModelContent item;
        item.itemID = entry.value("itemID", std::string());
        const nlohmann::json content = entry.value("content", nlohmann::json::object());
        WeaponModelData& d = item.content;
        d.weaponId = content.value("weaponId", 0);
        d.weaponType = static_cast<WeaponType>(content.value("weaponType", 0));
        if (auto path = content.value("animControl", std::string()); !path.empty()) {
            std::string error;
            d.animControl = Engine::AnimatorController::Load(path, &error);
            // A failed load leaves animControl null, and ShowMainWeapon then keeps the animator's
            // current controller.
            if (!d.animControl) Engine::Log::Warning(error);
        }
        d.weaponBodyDescription = content.value("weaponBody", nlohmann::json());
        d.bodyMesh = content.value("bodyMesh", std::string());
        d.weaponBase = content.value("weaponBase", nlohmann::json());
        d.bodyMeshRot = Vec3(content, "bodyMeshRot", Vector3::zero());
        d.bodyInitMaterial = MaterialOf(content, "bodyInitMaterial");
        d.bodyCDMaterial = MaterialOf(content, "bodyCDMaterial");
        d.fireOffsetTime = content.value("fireOffsetTime", 2.0f);
        d.firePosOffset = content.value("firePosOffset", std::vector<float>{});
        const auto range = content.value("firePosOffsetRand", std::vector<float>{-2.0f, 2.0f});
        // A range that does not have exactly two values is ignored, leaving the default of -2 to
        // 2.
        if (range.size() == 2) d.firePosOffsetRand = {range[0], range[1]};
        weaponDataList.push_back(std::move(item));
    }
    // Runs after the last push_back because the catalogue stores pointers into weaponDataList, and
    // growing the vector could move its elements.
    BuildCatalogue();
}

void WeaponExtension::Awake() { BuildCatalogue(); }

// Runs from both ApplyProperties and Awake. The pointer list is rebuilt each time, but an entry
// that already has a body keeps it, so a second run makes no duplicates.
void WeaponExtension::BuildCatalogue() {
    weapons.clear();
    for (WeaponModelContent& entry : weaponDataList) {
        WeaponModelData& d = entry.content;
        if (!d.weaponBody && d.weaponBodyDescription.is_object()) {
            std::string error;
            d.weaponBody = Engine::ObjectTemplate::Instantiate(d.weaponBodyDescription, transform(), &error);
            if (d.weaponBody) d.weaponBody->SetActive(false);
        }
        weapons.push_back(&d);
    }
}

// Starts the role with an empty hand and ring. The ring entries are only forgotten here; ClearData
// is what destroys their objects.
void WeaponExtension::InitWeapon(BaseRoleEntity* role) {
    owner = role;
    ownerAnimator = role ? role->gameObject()->GetComponentInChildren<Engine::Animator>(true) : nullptr;
    mainWeapon = nullptr;
    mainWeaponSerId = -1;
    firePointTrans = nullptr;
    secondWeapons.clear();
}

// When two entries share an id, the earlier one in the list wins.
WeaponModelData* WeaponExtension::FirstWithId(int weaponId) const {
    for (WeaponModelData* d : weapons)
        if (d->weaponId == weaponId) return d;
    return nullptr;
}

SecondWeapon* WeaponExtension::FindSecond(int serId) const {
    for (const auto& [serial, weapon] : secondWeapons)
        if (serial == serId) return weapon;
    return nullptr;
}

WeaponType WeaponExtension::GetWeaponType(int weaponId) const {
    const WeaponModelData* d = FirstWithId(weaponId);
    return d ? d->weaponType : WeaponType::CommonGun;
}

WeaponType WeaponExtension::GetWeaponTypeBySerId(int serId) const {
    if (const SecondWeapon* second = FindSecond(serId)) return second->weaponType;
    // A serial that is not on the ring gets the held weapon's type, without a comparison with
    // mainWeaponSerId.
    return mainWeapon ? mainWeapon->weaponType : WeaponType::CommonGun;
}

Engine::GameObject* WeaponExtension::GetWeaponObject(int weaponId) const {
    const WeaponModelData* d = FirstWithId(weaponId);
    return d ? d->weaponBody : nullptr;
}

// Removing the held weapon may promote a lone ring weapon. Adding depends on type: OnlyRound joins
// the ring, OnlyMain takes the hand, and others take the hand only when hand and ring are both
// empty. For two ordinary weapons, serial 101 is held first; adding 102 sends 101 to the ring and
// 102 joins it, leaving the hand empty; removing 102 brings 101 back to the hand.
void WeaponExtension::SwitchWeapon(int serId, int weaponId, bool add) {
    // Positive serials keep real weapons distinct from the -1 that marks an empty hand.
    if (serId <= 0 || weaponId <= 0) return;
    const WeaponType type = GetWeaponType(weaponId);
    if (!add) {
        if (serId == mainWeaponSerId) {
            ShowMainWeapon(serId, weaponId, false);
            CheckSecondToMain();
        } else {
            ShowSecondWeapon(serId, weaponId, false);
        }
        return;
    }
    // The held weapon joins the ring; the ring is not checked for a lone weapon here, or it would be handed
    // straight back.
    auto demoteMain = [this] {
        // Both values are read first because ShowMainWeapon resets the fields they come from.
        const int serial = mainWeaponSerId, id = mainWeapon ? mainWeapon->weaponId : 0;
        ShowMainWeapon(serial, id, false);
        AddToRing(serial, id);
        UpdateSecondCrowd();
    };
    if (type == WeaponType::OnlyRound) {
        ShowSecondWeapon(serId, weaponId, true);
    } else if (type == WeaponType::OnlyMain) {
        if (mainWeaponSerId != -1) demoteMain();
        ShowMainWeapon(serId, weaponId, true);
    } else if (mainWeaponSerId != -1) {
        // An OnlyMain weapon stays in the hand while the newcomer goes to the ring beside it.
        if (!(mainWeapon && mainWeapon->weaponType == WeaponType::OnlyMain)) demoteMain();
        ShowSecondWeapon(serId, weaponId, true);
    } else if (secondWeapons.empty()) {
        ShowMainWeapon(serId, weaponId, true);
    } else {
        ShowSecondWeapon(serId, weaponId, true);
    }
}

// Sets an integer parameter along with the playback speed, and does nothing when the role has no
// animator.
void WeaponExtension::PlayAnimByTrigger(const char* name, int value, float speed) {
    if (!ownerAnimator) return;
    ownerAnimator->SetFloat("AnimationSpeed", speed);
    ownerAnimator->SetInteger(name, value);
}

void WeaponExtension::SetUseGun(bool use) {
    if (ownerAnimator) ownerAnimator->SetBool("IsUseGun", use);
}

void WeaponExtension::ShowMainWeapon(int serId, int weaponId, bool show) {
    if (show) {
        mainWeaponSerId = serId;
        for (WeaponModelData* d : weapons) {
            const bool chosen = d->weaponId == weaponId;
            if (chosen) {
                mainWeapon = d;
                if (ownerAnimator && d->animControl) ownerAnimator->setRuntimeAnimatorController(d->animControl);
            }
            // Every other body is switched off in the same pass, so the previously held model
            // disappears without a separate hide call.
            if (d->weaponBody) d->weaponBody->SetActive(chosen);
        }
        // The parameters are set after the controller swap so that they apply to the new
        // controller.
        PlayAnimByTrigger("SkillRound", 0, 1.0f);
        SetUseGun(true);
        firePointTrans = nullptr;
        if (mainWeapon && mainWeapon->weaponBody) {
            Engine::Transform* body = &mainWeapon->weaponBody->transform();
            firePointTrans = FindFirePoint(body);
            // Some bodies may carry the fire point under the mesh object instead of the root. If
            // neither has it, firePointTrans stays null and GetFireTrans falls back to the role.
            if (!firePointTrans && !mainWeapon->bodyMesh.empty()) firePointTrans = FindFirePoint(body->Find(mainWeapon->bodyMesh));
        }
        return;
    }
    mainWeaponSerId = -1;
    mainWeapon = nullptr;
    firePointTrans = nullptr;
    // The body is looked up by weaponId, since mainWeapon has just been cleared.
    if (WeaponModelData* d = FirstWithId(weaponId); d && d->weaponBody) d->weaponBody->SetActive(false);
    PlayAnimByTrigger("GunFire", 0, 1.0f);
    SetUseGun(false);
    PlayAnimByTrigger("SkillRound", 0, 1.0f);
}

// Reuses an assigned or earlier root, then looks for a "SecWeapon" child, and creates one as a
// last resort. The result is cached, so the search runs once.
Engine::Transform* WeaponExtension::SecondRoot() {
    if (secondWeaponTrans) return secondWeaponTrans;
    Engine::Transform* root = owner ? owner->transform() : transform();
    if (Engine::Transform* found = root->Find("SecWeapon")) return secondWeaponTrans = found;
    return secondWeaponTrans = &Engine::GameObject::Create("SecWeapon", root)->transform();
}

void WeaponExtension::ShowSecondWeapon(int serId, int weaponId, bool show) {
    if (show) {
        AddToRing(serId, weaponId);
        UpdateSecondCrowd();
    } else if (auto it = std::find_if(secondWeapons.begin(), secondWeapons.end(),
                                      [serId](const auto& e) { return e.first == serId; });
               it != secondWeapons.end()) {
        Engine::GameObject::Destroy(it->second->gameObject());
        secondWeapons.erase(it);
        UpdateSecondCrowd();
    }
    // Checked after both adding and removing: either can leave a single ring weapon beside an
    // empty hand.
    CheckSecondToMain();
}

// Does nothing for an unknown id, a serial already on the ring or a model without a body
// description. Callers follow it with UpdateSecondCrowd, which gives the copy its ring position
// and resting scale; without that, Step would pull it towards the default idle values.
void WeaponExtension::AddToRing(int serId, int weaponId) {
    WeaponModelData* d = FirstWithId(weaponId);
    if (!d || FindSecond(serId) || !d->weaponBodyDescription.is_object()) return;
    std::string error;
    Engine::GameObject* copy = Engine::ObjectTemplate::Instantiate(d->weaponBodyDescription, SecondRoot(), &error);
    if (!copy) return;
    copy->SetActive(true);
    Engine::Transform& t = copy->transform();
    t.setLocalPosition(Vector3::zero());
    t.setLocalRotation(Quaternion::Euler(0.0f, -90.0f, 0.0f));
    const float animatorScale = ownerAnimator ? ownerAnimator->transform()->localScale().x : 1.0f;
    const float bodyScale = d->weaponBody ? d->weaponBody->transform().localScale().x : 1.0f;
    // The copy does not sit under the animator or the hand's body, so both scales are multiplied
    // in: 1.2 and 0.5 give 0.6. This must precede Init, which records the scale.
    t.setLocalScale(Vector3::one() * (animatorScale * bodyScale));
    auto* second = copy->AddComponent<SecondWeapon>();
    second->Init(owner, serId, d);
    // The last two digits of the serial order the ring, so 1203 gets slot value 3.
    second->posId = serId % 100;
    secondWeapons.emplace_back(serId, second);
    if (!d->weaponBase.is_object()) return;
    if (Engine::GameObject* base = Engine::ObjectTemplate::Instantiate(d->weaponBase, &t, &error)) {
        const Vector3 lossy = t.lossyScale();
        // Cancels the scale inherited from the copy: at a lossy scale of 0.5 the base gets 2, for
        // a net scale of 1.
        base->transform().setLocalScale({1.0f / lossy.x, 1.0f / lossy.y, 1.0f / lossy.z});
        base->transform().setLocalPosition({0.0f, -0.1f, 0.0f});
    }
}

void WeaponExtension::CheckSecondToMain() {
    if (mainWeaponSerId != -1 || secondWeapons.size() != 1) return;
    SecondWeapon* only = secondWeapons.front().second;
    if (only->weaponType == WeaponType::OnlyRound) return;
    // Copied out now because the final call destroys the object that only points to.
    const int serial = only->serId, id = only->weaponId;
    // The hand is filled before the ring copy is removed. ShowSecondWeapon calls this method
    // again, and the occupied hand is what ends that recursion at the first test.
    ShowMainWeapon(serial, id, true);
    ShowSecondWeapon(serial, id, false);
}

// Spreads the weapons evenly from 90 degrees. With three, the angles are 90, 210 and 330, so the
// first sits at (0, 0, 1.5) and the second near (-1.3, 0, -0.75).
void WeaponExtension::UpdateSecondCrowd() {
    if (secondWeapons.empty()) return;
    // The stable sort keeps weapons with equal slot values in their existing order, so they do not
    // swap places on a later rearrangement.
    std::stable_sort(secondWeapons.begin(), secondWeapons.end(),
                     [](const auto& a, const auto& b) { return a.second->posId < b.second->posId; });
    const float step = 360.0f / static_cast<float>(secondWeapons.size());
    float a = 90.0f;
    for (const auto& [serial, weapon] : secondWeapons) {
        const float r = a * Engine::Mathf::Deg2Rad;
        // Position comes before SetIdleRotate, which stores it as the point the copy returns to.
        weapon->transform()->setLocalPosition({kRingRadius * std::cos(r), 0.0f, kRingRadius * std::sin(r)});
        weapon->SetIdleRotate({180.0f, 90.0f - a, 180.0f});
        a += step;
    }
}

void WeaponExtension::SetWeaponBodyVisible(int serId, bool show) {
    if (SecondWeapon* second = FindSecond(serId)) {
        second->SetBodyVisible(show);
        return;
    }
    if (serId != mainWeaponSerId || !mainWeapon || !mainWeapon->weaponBody) return;
    // A held ActionThrow weapon ignores requests to hide it but can still be shown.
    if (!show && mainWeapon->weaponType == WeaponType::ActionThrow) return;
    mainWeapon->weaponBody->SetActive(show);
}

// Weapon positions are flattened to height 0, but the fallback to the role or this component keeps
// its own height. A serial that is not on the ring yields the held weapon's position.
Engine::Vector3 WeaponExtension::GetWeaponPos(int serId) const {
    Vector3 p;
    if (const SecondWeapon* second = FindSecond(serId)) p = second->transform()->position();
    else if (mainWeapon && mainWeapon->weaponBody) p = mainWeapon->weaponBody->transform().position();
    else return owner ? owner->transform()->position() : transform()->position();
    p.y = 0.0f;
    return p;
}

// Falls through ring copy, held fire point and role to this component's own transform, so
// GetFirePoint can use the result without a null test.
Engine::Transform* WeaponExtension::GetFireTrans(int serId) const {
    if (SecondWeapon* second = FindSecond(serId)) return second->GetFirePointTrans();
    if (firePointTrans) return firePointTrans;
    return owner ? owner->transform() : transform();
}

Engine::Vector3 WeaponExtension::GetFirePoint(int serId) const { return GetFireTrans(serId)->position(); }

// Needs a non-null transform; both callers pass one that has already been through the fire-point
// fallbacks. The effect starts at that position and also receives the transform as its
// OwnerParent.
void WeaponExtension::ShowFireEffect(int effectTypeId, Engine::Transform* at) {
    auto* record = Framework::ReferencePool::Acquire<EffectData>();
    const int id = EntityExpand::GenerateSerialId();
    record->InitData(id, EntityType::Effect, effectTypeId, id);
    record->m_Position = at->position();
    record->OwnerParent = at;
    EntityExpand::ShowEffectEntity(record);
}

void WeaponExtension::PlayFireEffect(int effectId, int serId) {
    // The id only decides whether an effect plays; which one is shown depends on whether the
    // weapon is held or on the ring.
    if (effectId <= 0) return;
    // The -1 test stops an empty hand from matching a serial of -1.
    if (serId == mainWeaponSerId && mainWeaponSerId != -1) {
        ShowFireEffect(kMainFireEffect, firePointTrans ? firePointTrans : GetFireTrans(serId));
    } else if (SecondWeapon* second = FindSecond(serId)) {
        ShowFireEffect(kSecondFireEffect, second->GetFirePointTrans());
    }
}

// Each call may advance the offset sequence and restart its idle clock, so it belongs once per
// shot and is not a plain query.
float WeaponExtension::GetFireOffsetAngle(int serId) {
    if (serId == mainWeaponSerId && mainWeapon) return mainWeapon->NextFireOffset(offsetIndex, offsetTime);
    if (SecondWeapon* second = FindSecond(serId)) return second->GetFireResetAngle();
    return 0.0f;
}

void WeaponExtension::PlaySecWeaponFireAnim(int serId, float angle, float animSpeed) {
    if (SecondWeapon* second = FindSecond(serId)) second->PlayFireAnim(angle, animSpeed);
}

void WeaponExtension::StopSecWeaponFireAnim(int serId) {
    if (SecondWeapon* second = FindSecond(serId)) second->StopFireAnim();
}

// Changes only the resting rotation. A copy that is still firing turns to it after
// StopSecWeaponFireAnim.
void WeaponExtension::PlaySecWeaponIdleAnim(int serId, float angle, float) {
    if (SecondWeapon* second = FindSecond(serId)) second->PlayIdleAnim(angle);
}

// Hides or restores the held weapon without giving up its serial, so it still counts as held and
// no ring weapon is promoted meanwhile.
void WeaponExtension::StopMainWeaponAnim(bool stop) {
    if (!mainWeapon || !mainWeapon->weaponBody) return;
    if (stop) {
        PlayAnimByTrigger("GunFire", 0, 1.0f);
        SetUseGun(false);
        mainWeapon->weaponBody->SetActive(false);
    } else {
        SetUseGun(true);
        mainWeapon->weaponBody->SetActive(true);
    }
}

void WeaponExtension::ClearData() {
    if (mainWeapon) ShowMainWeapon(mainWeaponSerId, mainWeapon->weaponId, false);
    // The ring is emptied directly because removal through ShowSecondWeapon would move the last
    // copy into the hand.
    for (const auto& [serial, weapon] : secondWeapons) Engine::GameObject::Destroy(weapon->gameObject());
    secondWeapons.clear();
}

void WeaponExtension::Update() {
    if (owner) Step(Engine::Time::deltaTime() * owner->ScaleTime());
}

// The spin is multiplied on the left, turning the ring about the world's up axis even if its root
// is tilted. A speed of 90 with dt 0.02 turns it by 1.8.
void WeaponExtension::Step(float dt) {
    // One frame's step, so the spin and the offset clock keep their pace at any frame rate.
    if (!secondWeapons.empty() && secondWeaponTrans)
        secondWeaponTrans->setRotation(Quaternion::AngleAxis(secondYRotSpeed * dt, Vector3::up()) *
                                       secondWeaponTrans->rotation());
    // Ring copies advance their own clocks in SecondWeapon::Step.
    if (mainWeapon) mainWeapon->AdvanceFireOffset(offsetIndex, offsetTime, dt);
}

} // namespace Kestrune
