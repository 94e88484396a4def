#pragma once

#include <functional>
#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"

namespace Engine::Render {
class LineRenderer;
}

namespace Kestrune {

// Flies its object along an arch from a start to an end point: a quadratic Bezier curve whose control point
// is the midpoint raised by `height`. The end points follow two objects when both are set, otherwise two
// fixed vectors. The path is recomputed every frame.
class ParabolaRay final : public Engine::Component {
public:
    Engine::ObjectRef startTrans;
    Engine::ObjectRef endTrans;
    Engine::Vector3 startVec;
    Engine::Vector3 endVec;
    float height = 10.0f;
    int resolution = 20;
    bool isMove = false;       // starts a 0.5 s move along the path on the next frame
    bool isLineRender = false; // shows the path in the object's line renderer every frame
    std::function<void()> FlyEndAction;

    // (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2.
    static Engine::Vector3 GetBezierPoint(float t, Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 p2);
    // `resolution` points at t = (k + 1) / resolution: the start itself is not in the path, the end is last.
    const std::vector<Engine::Vector3>& ComputePath();
    const std::vector<Engine::Vector3>& path() const { return _path; }
    // Moves the object along the path over `moveTime` seconds; FlyEndAction runs at the end.
    void DoMove(float moveTime);
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Update() override;

private:
    void Fly(float moveTime, bool withEndAction);

    std::vector<Engine::Vector3> _path;
    Engine::Render::LineRenderer* _lineRender = nullptr;
};

} // namespace Kestrune
