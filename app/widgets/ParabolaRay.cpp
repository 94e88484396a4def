/*
 * Samples an arc between two points and offers it as a line to draw or a path to fly. Update
 * recomputes the arc on each frame, so it follows moving end objects, and Fly recomputes it again
 * before starting a tween. Both share _path.
 */
#include "app/widgets/ParabolaRay.h"

#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/UIProperties.h"

namespace Kestrune {

Engine::Vector3 ParabolaRay::GetBezierPoint(float t, Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 p2) {
    float u = 1.0f - t;
    return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}

const std::vector<Engine::Vector3>& ParabolaRay::ComputePath() {
    Engine::GameObject* from = startTrans.get();
    Engine::GameObject* to = endTrans.get();
    // The objects count only as a pair: if either is gone, both ends come from the fixed vectors.
    Engine::Vector3 start = from && to ? from->transform().position() : startVec;
    Engine::Vector3 end = from && to ? to->transform().position() : endVec;
    // The curve rises by half of height at its middle: ends at y 0 with height 4 peak at y 2.
    Engine::Vector3 control = (start + end) * 0.5f + Engine::Vector3::up() * height;
    _path.assign(static_cast<size_t>(std::max(0, resolution)), {});
    for (int k = 0; k < resolution; ++k)
        _path[static_cast<size_t>(k)] = GetBezierPoint(static_cast<float>(k + 1) / static_cast<float>(resolution), start, control, end);
    return _path;
}

void ParabolaRay::Fly(float moveTime, bool withEndAction) {
    ComputePath();
    if (_path.empty()) return;
    auto tween = Engine::Tweening::DOPath(gameObject()->transform(), _path, moveTime);
    if (withEndAction)
        tween->OnComplete([this, self = Engine::ObjectRef(gameObject())] {
            if (self.get() && FlyEndAction) FlyEndAction();
        });
}

void ParabolaRay::DoMove(float moveTime) { Fly(moveTime, true); }

void ParabolaRay::Update() {
    ComputePath();
    if (isLineRender) {
        _lineRender = gameObject()->GetComponent<Engine::Render::LineRenderer>();
        if (_lineRender) _lineRender->SetPositions(_path);
    }
    if (isMove) {
        // Cleared first, so one request starts one flight.
        isMove = false;
        Fly(0.5f, false);
    }
}

void ParabolaRay::ApplyProperties(const nlohmann::json& p) {
    Engine::UI::ReadVector3(p, "startVec", startVec);
    Engine::UI::ReadVector3(p, "endVec", endVec);
    Engine::UI::Read(p, "height", height);
    Engine::UI::Read(p, "resolution", resolution);
    Engine::UI::Read(p, "isMove", isMove);
    Engine::UI::Read(p, "isLineRender", isLineRender);
}

} // namespace Kestrune
