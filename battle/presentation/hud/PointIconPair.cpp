/*
 * Pins an off-screen target's point inside the texture margins, scales it to the screen and
 * normalises the arrow's direction; both functions are stateless.
 */
#include "battle/presentation/hud/PointIconPair.h"

#include <cmath>

namespace Kestrune {

PointIconPair::Placement PointIconPair::SetAlive(Engine::Vector2 s, Engine::Vector2 size, Engine::Vector2 screen, float left,
                                                 float right, float up, float down) {
    Placement out;
    const float W = size.x, H = size.y;
    // The comparisons are strict, so a point exactly on an edge counts as off screen.
    if (s.x > 0 && s.x < W && s.y > 0 && s.y < H) return out;
    out.offScreen = true;
    Engine::Vector2 c = s;
    // Margins are fractions of the texture: with W 1000 and right 0.1, x 1200 is pinned at 900.
    if (c.x > (1 - right) * W) c.x = (1 - right) * W;
    else if (c.x < left * W) c.x = left * W;
    if (c.y > (1 - up) * H) c.y = (1 - up) * H;
    else if (c.y < down * H) c.y = down * H;
    const float sx = W > 0 ? screen.x / W : 0.0f, sy = H > 0 ? screen.y / H : 0.0f;
    out.pinned = {c.x * sx, c.y * sy};
    out.target = {s.x * sx, s.y * sy};
    return out;
}

Engine::Vector2 PointIconPair::ArrowDirection(Engine::Vector2 d) {
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Near the centre the length is too small to divide by.
    return length > 0.00001f ? Engine::Vector2{d.x / length, d.y / length} : Engine::Vector2::zero();
}

} // namespace Kestrune
