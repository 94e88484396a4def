#pragma once

#include <utility>
#include <vector>

#include "battle/entities/weapons/WeaponModelData.h"
#include "platform/engine/scene/Component.h"

namespace Engine {
class Animator;
class Transform;
} // namespace Engine

namespace Kestrune {

class BaseRoleEntity;
class SecondWeapon;

// The weapon models of a role by skill-group serial id: one main weapon in the hand (its animator controller
// drives the role) and the others orbiting on a ring; fire points, fire offsets and muzzle effects by serial.
class WeaponExtension final : public Engine::Component {
public:
    void InitWeapon(BaseRoleEntity* role);
    void SwitchWeapon(int serId, int weaponId, bool add);
    void ShowMainWeapon(int serId, int weaponId, bool show);
    void ShowSecondWeapon(int serId, int weaponId, bool show);
    void CheckSecondToMain();
    void UpdateSecondCrowd();

    WeaponType GetWeaponType(int weaponId) const;
    WeaponType GetWeaponTypeBySerId(int serId) const;
    bool IsMainWeapon(int serId) const { return serId == mainWeaponSerId; }
    Engine::GameObject* GetWeaponObject(int weaponId) const;
    void SetWeaponBodyVisible(int serId, bool show);
    Engine::Vector3 GetWeaponPos(int serId) const;
    Engine::Transform* GetFireTrans(int serId) const;
    Engine::Vector3 GetFirePoint(int serId) const;
    void PlayFireEffect(int effectId, int serId);
    float GetFireOffsetAngle(int serId);
    void PlaySecWeaponFireAnim(int serId, float angle, float animSpeed);
    void StopSecWeaponFireAnim(int serId);
    void PlaySecWeaponIdleAnim(int serId, float angle, float animSpeed);
    void StopMainWeaponAnim(bool stop);
    void ClearData();

    // The ring's spin and the main weapon's offset clock for one frame of `dt` game seconds.
    void Step(float dt);

    // The transform the orbiting copies sit under (the skill component's); the child "SecWeapon" of the role
    // when none is set.
    Engine::Transform* secondWeaponTrans = nullptr;
    float secondYRotSpeed = 0.0f;
    std::vector<WeaponModelContent> weaponDataList;
    std::vector<WeaponModelData*> weapons;
    BaseRoleEntity* owner = nullptr;
    Engine::Animator* ownerAnimator = nullptr;
    WeaponModelData* mainWeapon = nullptr;
    int mainWeaponSerId = -1;
    Engine::Transform* firePointTrans = nullptr;
    // Serial id -> orbiting copy, ordered by slot after each rearrangement.
    std::vector<std::pair<int, SecondWeapon*>> secondWeapons;
    int offsetIndex = 0;
    float offsetTime = 0.0f;

    static constexpr int kMainFireEffect = 40009, kSecondFireEffect = 40008;
    static constexpr float kRingRadius = 1.5f;

    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Awake() override;
    void Update() override;

private:
    // The catalogue over the list, each body made once and kept hidden until it is held.
    void BuildCatalogue();
    // An orbiting copy under the second-weapon transform (a serial is never shown twice).
    void AddToRing(int serId, int weaponId);
    SecondWeapon* FindSecond(int serId) const;
    WeaponModelData* FirstWithId(int weaponId) const;
    void PlayAnimByTrigger(const char* name, int value, float speed);
    void SetUseGun(bool use);
    Engine::Transform* SecondRoot();
    void ShowFireEffect(int effectTypeId, Engine::Transform* at);
};

// A model's fire point: "FirePointAnchor/FirePoint" under `model`, or none.
Engine::Transform* FindFirePoint(Engine::Transform* model);

} // namespace Kestrune
