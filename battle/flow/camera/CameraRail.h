#pragma once

#include <optional>
#include <vector>

#include "platform/engine/math/Vector3.h"

namespace Kestrune {

// An authored camera path: target points the player walks along, each with the follow position and camera
// distance the camera takes there, and the stage from which the point counts.
struct CameraRail {
    struct Pose {
        Engine::Vector3 position;
        float distance = 0.0f;
    };

    std::vector<Engine::Vector3> CameraPosList;
    std::vector<Engine::Vector3> TargetPosList;
    std::vector<float> CameraDistanceList;
    std::vector<int> StageList;
    int CurrentStage = 0;

    // Where the camera stands for a player there: the poses of the segment it is on, interpolated by its
    // projection; none when no point counts.
    std::optional<Pose> Evaluate(Engine::Vector3 player) const;

    // The nearest counting point, -1 for none.
    int NearestPoint(Engine::Vector3 player) const;
    // The segment (its first point) the player is on, given its nearest point p.
    int Segment(int p, Engine::Vector3 player) const;
    // How far along segment s the player's projection lies, 0 to 1.
    float Fraction(int p, int s, Engine::Vector3 player) const;

private:
    // Points that have all four entries.
    int Count() const;
};

} // namespace Kestrune
