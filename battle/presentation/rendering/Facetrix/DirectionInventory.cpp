/*
 * Turns a relative yaw into a compass direction through one table of angle ranges per mode.
 * StateDirection computes the angle between the facing and the view, picks the table with
 * GetStateOptions and looks it up with GetDirection; Reflect is a separate step for the caller to
 * apply to the result. The tables are constants at namespace scope handed out by pointer, so
 * callers neither own nor free them.
 */
#include "battle/presentation/rendering/Facetrix/DirectionInventory.h"

#include <cmath>
#include <utility>

namespace Kestrune::Facetrix {

using D = CardinalDirection;

namespace {

// Needs a non-empty order whose size times width is 360. Four directions at 90 give five ranges: N
// to 45, E to 135, S to 225, W to 315 and N again to 360.
AngleRanges Evenly(const std::vector<D>& order, float width) {
    // The first direction takes (0, width / 2] and again the last half-width up to 360.
    AngleRanges r;
    r.Ranges.push_back({order.front(), 0.0f, width / 2.0f});
    float at = width / 2.0f;
    for (size_t i = 1; i < order.size(); ++i, at += width) r.Ranges.push_back({order[i], at, at + width});
    r.Ranges.push_back({order.front(), at, 360.0f});
    return r;
}

const AngleRanges kTwo{{{D::E, 0, 180}, {D::W, 180, 360}}};
const AngleRanges kFour = Evenly({D::N, D::E, D::S, D::W}, 90.0f);
const AngleRanges kEight = Evenly({D::N, D::NE, D::E, D::SE, D::S, D::SW, D::W, D::NW}, 45.0f);
const AngleRanges kTwelve{{{D::N, 0, 15},      {D::NNE, 15, 45},   {D::ENE, 45, 75},   {D::E, 75, 105},
                           {D::ESE, 105, 135}, {D::SSE, 135, 165}, {D::S, 165, 195},   {D::SSW, 195, 225},
                           {D::WSW, 225, 255}, {D::W, 255, 285},   {D::WNW, 285, 315}, {D::NNW, 315, 345},
                           {D::N, 345, 360}}};
const AngleRanges kSixteen = Evenly({D::N, D::NNE, D::NE, D::ENE, D::E, D::ESE, D::SE, D::SSE, D::S, D::SSW, D::SW,
                                     D::WSW, D::W, D::WNW, D::NW, D::NNW},
                                    22.5f);
// Indexed by angle / 15. A direction spans two neighbouring buckets, except N, which has the first
// and the last.
const D kTwelveDirectionMap[24] = {D::N,   D::NNE, D::NNE, D::ENE, D::ENE, D::E,   D::E,   D::ESE,
                                   D::ESE, D::SSE, D::SSE, D::S,   D::S,   D::SSW, D::SSW, D::WSW,
                                   D::WSW, D::W,   D::W,   D::WNW, D::WNW, D::NNW, D::NNW, D::N};
// Pairs are west, then east. N and S have no entry, so they are not mirrored.
const std::pair<D, D> kEWReflectionMap[] = {{D::NNW, D::NNE}, {D::NW, D::NE}, {D::WNW, D::ENE}, {D::W, D::E},
                                            {D::WSW, D::ESE}, {D::SW, D::SE}, {D::SSW, D::SSE}};

// fmod keeps the sign of its operand, so a negative yaw is shifted up: -90 becomes 270.
float PositiveYaw(Engine::Quaternion q) {
    float yaw = std::fmod(q.eulerAngles().y, 360.0f);
    return yaw < 0.0f ? yaw + 360.0f : yaw;
}

} // namespace

// Upper bounds are inclusive, so a shared bound belongs to the earlier range: 45 in the four-way
// table is N.
CardinalDirection AngleRanges::GetDirection(float angle) const {
    for (const AngleRange& r : Ranges)
        if (r.Holds(angle)) return r.Direction;
    return D::S;
}

const AngleRanges* DirectionInventory::GetStateOptions(DirectionMode mode) {
    switch (mode) {
    case DirectionMode::TwoWay: return &kTwo;
    case DirectionMode::FourWay: return &kFour;
    case DirectionMode::EightWay: return &kEight;
    case DirectionMode::TwelveWay: return &kTwelve;
    case DirectionMode::SixteenWay: return &kSixteen;
    }
    return nullptr;
}

CardinalDirection DirectionInventory::GetDirection(float angle, const AngleRanges* ranges) {
    if (!ranges) return D::S;
    // Thirteen entries identify the twelve-way table, because N is split in two; the other tables
    // hold 2, 5, 9 and 17. An angle of 100 gives bucket 6, E, and 360 gives 24, which is clamped
    // to 23, N.
    if (ranges->Ranges.size() == 13) {
        const int bucket = static_cast<int>(angle) / 15;
        return kTwelveDirectionMap[bucket < 0 ? 0 : bucket > 23 ? 23 : bucket];
    }
    return ranges->GetDirection(angle);
}

// EastToWest replaces a western direction by its eastern twin, W by E, so eastern frames can serve
// both sides once flipped. WestToEast does the reverse.
CardinalDirection DirectionInventory::Reflect(ReflectionMode mode, CardinalDirection direction, bool& reflected) {
    reflected = false;
    if (mode == ReflectionMode::None) return direction;
    for (auto [west, east] : kEWReflectionMap) {
        const D from = mode == ReflectionMode::EastToWest ? west : east;
        if (direction == from) {
            reflected = true;
            return mode == ReflectionMode::EastToWest ? east : west;
        }
    }
    return direction;
}

const std::vector<CardinalDirection>& DirectionInventory::ModeSet(DirectionMode mode) {
    static const std::vector<D> two{D::E, D::W}, four{D::N, D::E, D::S, D::W}, none;
    return mode == DirectionMode::TwoWay ? two : mode == DirectionMode::FourWay ? four : none;
}

CardinalDirection DirectionInventory::StateDirection(Engine::Vector3 view, Engine::Quaternion facing, DirectionMode mode) {
    const float viewYaw = PositiveYaw(Engine::Quaternion::LookRotation(view));
    // A facing yaw of 30 seen along a view yaw of 90 gives -60, wrapped to 300, which is W in the
    // four-way table.
    float angle = PositiveYaw(facing) - viewYaw;
    if (angle < 0.0f) angle += 360.0f;
    // The negated form also catches NaN, which fails both comparisons.
    if (!(angle >= 0.0f && angle <= 360.0f)) return D::NotSet;
    return GetDirection(angle, GetStateOptions(mode));
}

} // namespace Kestrune::Facetrix
