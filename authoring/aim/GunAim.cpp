/*
 * Holds two decal shooters and a gun-aim test. The shooters cast a physics ray along their forward
 * axis and pass a hit to PaintDecal, which describes the decal and hands it to the
 * RenderDecalForCollision hook. The aim test casts no rays: it turns button presses into an angle,
 * and the angle into the animator's direction class and blend ratio.
 */
#include "authoring/aim/GunAim.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "app/utility/AimTools.h"
#include "authoring/aim/DecalProjection.h"
#include "common/random/RandomUtil.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/ui/Text.h"

namespace Kestrune {

namespace {

// The material is coloured first, even when no hook is set, because shooters may share one
// projector and each needs its own colour in place when the hook runs. The half-depth is a
// parameter since GunMotion uses a fixed value and not its depth field.
void PaintDecal(const DecalLook& look, const Engine::RaycastHit& hit, float halfDepth) {
    if (look.projector) look.projector->setColor(look.color);
    if (!RenderDecalForCollision) return;
    DecalProjection decal;
    decal.collider = hit.collider;
    decal.projector = look.projector.get();
    decal.position = hit.point;
    decal.normal = hit.normal;
    decal.rotationAboutNormal = RandomUtil::Random(0.0f, 360.0f);
    decal.size = {look.size, look.size};
    decal.halfDepth = halfDepth;
    decal.textureName = "_DecalColorMap";
    RenderDecalForCollision(decal);
}

std::string NameOf(const Engine::Collider* collider) { return collider ? collider->gameObject()->name() : std::string(); }

} // namespace

void DecalShooter::FixedUpdate() {
    Engine::RaycastHit hit;
    if (!Engine::PhysicsWorld::Current().Raycast(transform()->position(), transform()->forward(), 10.0f, hitMask, &hit, false))
        return;
    Engine::Log::Info(NameOf(hit.collider));
    m_LastCollider = hit.collider;
    m_LastPosition = hit.point;
    m_LastNormal = hit.normal;
    PaintDecal(*this, hit, depth);
    ++decals_;
    Engine::Log::Info(NameOf(m_LastCollider));
}

// Applies the same turn to the offset from the centre and to the rotation, so the gun keeps its
// facing relative to the target; a 0.02 s frame turns both by 2 degrees. The move comes before the
// shot, so the ray starts from this frame's position. Without a target the gun stays put but still
// shoots.
void GunMotion::Update() {
    if (enimy) {
        const Engine::Vector3 centre = enimy->position();
        const Engine::Quaternion turn = Engine::Quaternion::AngleAxis(Engine::Time::deltaTime() * 100.0f, enimy->up());
        transform()->setPosition(centre + turn * (transform()->position() - centre));
        transform()->setRotation(turn * transform()->rotation());
    }
    if (!Engine::Input::GetMouseButtonDown(0)) return;
    // Counted before the cast, so misses are included and hits_ can't exceed shots_.
    ++shots_;
    Engine::RaycastHit hit;
    if (!Engine::PhysicsWorld::Current().Raycast(transform()->position(), transform()->forward(), 20.0f, hitMask, &hit, false))
        return;
    PaintDecal(*this, hit, 0.6f);
    ++hits_;
    Engine::Log::Info("Hit Collider " + NameOf(hit.collider));
}

// Upper bounds belong to the lower range: 45 is class 1, 180 is class 2 and 315 is class 3. For
// example 90 gives 2, 200 gives 3 and 350 gives 1.
int Test::DirectionClass(float a) {
    if (a > 45.0f && a <= 180.0f) return 2;
    if (a > 180.0f && a <= 315.0f) return 3;
    return 1;
}

// Uses the same ranges as DirectionClass, so the two must change together. The front range
// straddles zero and is handled in two pieces that join at 0.5: 330 gives 15/90, about 0.17, 0
// gives 0.5 and 45 gives 1. At the side, 90 gives 45/135, about 0.33. The last return is reached
// only by a value that is not a number.
float Test::DirectionRatio(float a) {
    if (a > 45.0f && a <= 180.0f) return (a - 45.0f) / 135.0f;
    if (a > 180.0f && a <= 315.0f) return (a - 180.0f) / 135.0f;
    if (a > 315.0f) return (a - 315.0f) / 90.0f;
    if (a <= 45.0f) return (a + 45.0f) / 90.0f;
    return 0.5f;
}

float Test::RelativeAngle() const {
    float a = param - AimTools::GetAngleByVec3(transform()->forward());
    if (param < 0.0f) a += 360.0f;
    return std::fmod(a, 360.0f);
}

void Test::Start() {
    heroAnimator = gameObject()->GetComponentInChildren<Engine::Animator>();
    if (!heroAnimator) return;
    heroAnimator->SetTrigger("Moving");
    heroAnimator->SetTrigger("IsUseGun");
}

void Test::Update() {
    lifeTime += Engine::Time::deltaTime();
    if (Engine::Input::GetMouseButtonDown(0)) {
        // Grows without wrapping; RelativeAngle reduces it, so an aim of 370 with a heading of 0
        // becomes 10.
        param += 10.0f;
        Engine::Log::Info(fmt::format("指向方向：{}", param));
        const float a = RelativeAngle();
        if (heroAnimator) {
            heroAnimator->SetBool("FireBrust", true);
            heroAnimator->SetInteger("GunFire", DirectionClass(a));
            heroAnimator->SetFloat("GunFireRotate", DirectionRatio(a));
        }
        // Restarts the rest timer, so presses less than 0.6 s apart keep the firing animation from
        // being reset to 0.
        lifeTime = 0.0f;
    } else if (lifeTime > 0.6f && heroAnimator) {
        heroAnimator->SetInteger("GunFire", 0);
    }
    if (label) label->setText(fmt::format("射击指向方向：{}", param));
}

} // namespace Kestrune
