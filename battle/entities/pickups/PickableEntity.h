#pragma once

#include <memory>
#include <vector>

#include "battle/entities/BaseEntity.h"
#include "battle/entities/pickups/PickupHooks.h"
#include "platform/engine/tween/Ease.h"

namespace Engine::Tweening {
class Tween;
}

namespace Kestrune {

class PickableData;
class PickableExtension;

// A dropped item other than an experience gem: it drops (a jump, a parabola or a fall from the sky for
// weapons), lies on the ground until touched or called, backs off, flies to the hero's pick node and grants
// its item there.
class IBillboard;
class IDirectionalSprite;

class PickableEntity final : public BaseEntity {
public:
    // Tuning of the flight (GameParam 2000 to 2004), read once.
    struct FlyConfig {
        float flyStartSpeed = -5.0f;
        float flyAcceleration = 10.0f;
        float flyNearDis = 2.0f;
        int pickedEffectId = 0;
        float pickedEffectInterval = 0.3f;
    };
    static FlyConfig& flyConfig();
    static void ResetStatics();
    // Crystals' lifetime (GameParam 7300).
    static float LifeTime();

    PickableData* Pickable() const { return data_; }
    bool IsWeapon() const;
    void SuckToHero();
    void OnPickedToHero();
    // One physics step of the flight.
    void FlyStep(float dt);

    bool willSuckAfterDrop = false;
    bool isShowIcon = false;
    bool isShowChest = false;
    Engine::Vector3 To;

    inline static PickupHooks hooks;
    static constexpr int kDropEffect = 60009, kDropSound = 1111;
    static constexpr int kChainItem = 900004;

protected:
    void OnCustomInit(Framework::UserData userData) override;
    void OnShow(Framework::UserData userData) override;
    void OnRelease() override;
    bool NeedTimeDieTip() const override { return true; }
    void FixedUpdate() override;

private:
    void DropWeaponHere();
    void DropWeaponFromSky();
    void ShowQualityEffect();
    void OnJumpComplete();
    void KillDropTween();
    void SetChildActive(const char* path, bool active) const;
    bool HasTag(int tag) const;
    Engine::Vector3 Position() const;
    void PlaySound(int soundId) const;
    // The sprite animator under "ManagedSprite" and the billboard among the children, looked up once.
    void FindViewParts();

    PickableData* data_ = nullptr;
    bool viewPartsFound_ = false;
    IDirectionalSprite* m_SpriteManager = nullptr;
    IBillboard* m_Billboarder = nullptr;
    PickableExtension* view_ = nullptr;
    Engine::Tweening::Ease m_Ease = Engine::Tweening::Ease::Linear;
    float m_Time = 0.8f;
    float m_JumpHight = 2.0f;
    std::shared_ptr<Engine::Tweening::Tween> sequence;
    float flyTime = 0.0f;
    Engine::Vector3 flyDir;
    float flyCurrentSpeed = 0.0f;
    Engine::Transform* flyToNode = nullptr;
    Engine::Vector3 flyEndPos;
    Engine::Vector3 toHeroDir;
    std::vector<int> effectIds;
};

} // namespace Kestrune
