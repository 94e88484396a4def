/*
 * Answers questions about what the battle camera shows by going from world points to screen pixels
 * and from pixels back to the ground through IViewCamera. The hero's position and the arena bound
 * come from the installed IBattleSpace, and random points draw on the shared generator. When a
 * camera, hero or ground hit is missing, the functions return a neutral value such as zero instead
 * of failing, so a zero result can also mean "unknown".
 */
#include "app/utility/CameraViewTools.h"

#include <algorithm>
#include <cmath>

#include "common/random/RandomUtil.h"
#include "app/utility/BattleSpace.h"
#include "platform/engine/Random.h"
#include "platform/engine/math/Quaternion.h"

namespace Kestrune {

using Engine::Vector2;
using Engine::Vector3;

namespace {

enum class ViewDir { None, Back, Forward, Left, Right };

ViewDir ClassifyDir(Vector3 dir) {
    // Compared with a squared length, so a direction may be off by about 0.00001. Length matters
    // too: (0, 0, 2) is not Forward but None.
    constexpr float kSame = 9.9999994e-11f;
    if ((dir - Vector3::back()).sqrMagnitude() < kSame) return ViewDir::Back;
    if ((dir - Vector3::forward()).sqrMagnitude() < kSame) return ViewDir::Forward;
    if ((dir - Vector3::left()).sqrMagnitude() < kSame) return ViewDir::Left;
    if ((dir - Vector3::right()).sqrMagnitude() < kSame) return ViewDir::Right;
    return ViewDir::None;
}

float Width(const IViewCamera& cam) { return static_cast<float>(cam.pixelWidth()); }
float Height(const IViewCamera& cam) { return static_cast<float>(cam.pixelHeight()); }

// None covers both cases, no battle space installed and a hero not yet shown.
std::optional<Vector3> HeroPosition() {
    const IBattleSpace* space = IBattleSpace::Current();
    return space ? space->HeroPosition() : std::nullopt;
}

std::optional<GroundRect> ArenaBound() {
    const IBattleSpace* space = IBattleSpace::Current();
    return space ? space->ArenaBound() : std::nullopt;
}

// Draws an integer in 0 to 9 and tells whether it fell in the lower half.
bool LowerHalfOfTen() { return Engine::Random::Shared().Range(0, 10) < 5; }

} // namespace

namespace AimTools {

bool IsPosInCameraView(const IViewCamera* cam, Vector3 pos, float gap) {
    if (!cam) return true;
    const Vector3 s = cam->WorldToScreenPoint(pos);
    // A point on the widened border counts as outside: with width 1080 and gap 50, x must lie
    // strictly between -50 and 1130.
    return !(s.y >= Height(*cam) + gap || s.y <= -gap || s.x >= Width(*cam) + gap || s.x <= -gap);
}

Vector3 GetOppositeDirOfViewEdge(const IViewCamera* cam, Vector3 pos, float gap) {
    if (!cam) return Vector3::zero();
    const Vector3 s = cam->WorldToScreenPoint(pos);
    // The same limits as in IsPosInCameraView, tested vertically first. A point beyond the top
    // right corner therefore gets back, and left only once its height is in view.
    if (s.y >= Height(*cam) + gap) return Vector3::back();
    if (s.y <= -gap) return Vector3::forward();
    if (s.x >= Width(*cam) + gap) return Vector3::left();
    if (s.x <= -gap) return Vector3::right();
    return Vector3::zero();
}

float GetCameraViewEdgePos(const IViewCamera* cam, Vector3 dir) {
    if (!cam) return 0.0f;
    const ViewDir kind = ClassifyDir(dir);
    // The bottom left corner serves Back, which reads its z, and Left, which reads its x; only
    // Forward and Right need another corner.
    Vector2 screen{0.0f, 0.0f};
    if (kind == ViewDir::Forward) screen = {0.0f, Height(*cam)};
    if (kind == ViewDir::Right) screen = {Width(*cam), 0.0f};
    const std::optional<Vector3> hit = cam->CastGroundRay(screen);
    if (!hit) return 0.0f;
    switch (kind) {
    case ViewDir::Back:
    case ViewDir::Forward: return hit->z;
    case ViewDir::Left:
    case ViewDir::Right: return hit->x;
    case ViewDir::None: break;
    }
    return 0.0f;
}

Vector3 GetRandSpawnPos(const IViewCamera* cam, std::span<const int> randseed) {
    // The seeds are looked up by value, so their order and repeats do not matter.
    const bool view = std::ranges::find(randseed, 0) != randseed.end();
    // Stays none when the arena was asked for but has no rectangular bound; the visible ground
    // then applies alone if it was flagged.
    const std::optional<GroundRect> bound =
        std::ranges::find(randseed, 1) != randseed.end() ? ArenaBound() : std::nullopt;
    GroundRect area;
    if (view) {
        area = {GetCameraViewEdgePos(cam, Vector3::left()), GetCameraViewEdgePos(cam, Vector3::right()),
                GetCameraViewEdgePos(cam, Vector3::back()), GetCameraViewEdgePos(cam, Vector3::forward())};
        // Takes the inner edge on each side: a view from -6 to 6 and an arena from -4 to 10 leave
        // -4 to 6.
        if (bound) {
            area.minX = std::max(area.minX, bound->minX);
            area.maxX = std::min(area.maxX, bound->maxX);
            area.minZ = std::max(area.minZ, bound->minZ);
            area.maxZ = std::min(area.maxZ, bound->maxZ);
        }
    } else if (bound) {
        area = *bound;
    }
    Engine::Random& random = Engine::Random::Shared();
    const float x = random.Range(area.minX, area.maxX);
    const float z = random.Range(area.minZ, area.maxZ);
    return {x, 0.0f, z};
}

Vector3 GetRandPosOutCameraView(const IViewCamera* cam, Vector3 pos) {
    const std::optional<Vector3> hero = HeroPosition();
    if (!cam || !hero) return Vector3::zero();
    // The bottom left and top right corners give the size of the rectangle; a ray that misses the
    // ground counts as the origin.
    const Vector3 p0 = cam->CastGroundRay({0.0f, 0.0f}).value_or(Vector3::zero());
    const Vector3 p1 = cam->CastGroundRay({Width(*cam), Height(*cam)}).value_or(Vector3::zero());
    const float width = p1.x - p0.x;
    const float depth = p1.z - p0.z;
    Engine::Random& random = Engine::Random::Shared();
    float x;
    float z;
    // The first draw picks the pair of sides, the second one side of that pair, and the range the
    // place along it. For a hero at x 10, z 4 with width 12 and depth 8, this branch gives x 16 or
    // 4 and z from 0 to 8.
    if (LowerHalfOfTen()) {
        x = LowerHalfOfTen() ? hero->x + width / 2.0f : hero->x - width / 2.0f;
        z = hero->z + random.Range(0.0f, depth) - depth / 2.0f;
    } else {
        x = hero->x + random.Range(0.0f, width) - width / 2.0f;
        z = LowerHalfOfTen() ? hero->z + depth / 2.0f : hero->z - depth / 2.0f;
    }
    return {x, pos.y, z};
}

Vector3 GetMirrorPosInCameraView(const IViewCamera* cam, Vector3 pos, Vector3 dir, float gap) {
    // The hero only has to exist; the position takes no part in the result.
    if (!cam || !HeroPosition()) return Vector3::zero();
    const Vector3 s = cam->WorldToScreenPoint(pos);
    Vector2 screen{s.x, s.y};
    switch (ClassifyDir(dir)) {
    case ViewDir::Back: screen = {s.x, -gap}; break;
    case ViewDir::Forward: screen = {s.x, Height(*cam) + gap}; break;
    case ViewDir::Left: screen = {-gap, s.y}; break;
    case ViewDir::Right: screen = {Width(*cam) + gap, s.y}; break;
    // Any other direction keeps the point's own screen position, so the result is the ground seen
    // at that pixel.
    case ViewDir::None: break;
    }
    const std::optional<Vector3> hit = cam->CastGroundRay(screen);
    // Only x and z come from the hit; the height stays that of `pos`.
    return hit ? Vector3{hit->x, pos.y, hit->z} : Vector3::zero();
}

} // namespace AimTools

namespace Tools {

bool IsOutScreen(Vector3 screenPos) {
    const IViewCamera* cam = mainCamera();
    if (!cam) return false;
    // A point exactly on the edge is still inside here, unlike in IsPosInCameraView with no gap.
    return screenPos.x < 0.0f || screenPos.y < 0.0f || screenPos.x > Width(*cam) || screenPos.y > Height(*cam);
}

float GetOutScreenRatio(Vector3 screenPos) {
    // IsOutScreen is false without a main camera, so this return also guards the dereference
    // below.
    if (!IsOutScreen(screenPos)) return 0.0f;
    const IViewCamera& cam = *mainCamera();
    const float halfWidth = static_cast<float>(cam.pixelWidth() / 2);
    const float halfHeight = static_cast<float>(cam.pixelHeight() / 2);
    // Distance from the centre in screen sizes, less the half that lies on screen; the larger axis
    // wins. With width 1080, x = 1620 gives 1080 / 1080 - 0.5 = 0.5, while a y at mid-height gives
    // -0.5.
    return std::max(std::fabs(screenPos.x - halfWidth) / Width(cam) - 0.5f,
                    std::fabs(screenPos.y - halfHeight) / Height(cam) - 0.5f);
}

Vector3 FindArriveablePlace(Vector3 origin, int /*mask*/, float pickDistance) {
    // Whole degrees, shifted to start at -180. A heading of 90 turns forward into +X, so a
    // distance of 2 adds (2, 0, 0); the height of `origin` is kept.
    const int heading = RandomUtil::Random(0, 360) - 180;
    const Vector3 direction =
        Engine::Quaternion::AngleAxis(static_cast<float>(heading), Vector3::up()) * Vector3::forward();
    return origin + direction * pickDistance;
}

} // namespace Tools

} // namespace Kestrune
