#pragma once

#include <functional>
#include <string>

#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace Engine {
class Collider;
namespace Render {
class Material;
}
} // namespace Engine

namespace Kestrune {

// One decal projected onto a collider: the projector stands at position + normal x halfDepth looking along
// -normal, turned by rotationAboutNormal degrees, covering size and 2 x halfDepth deep; textureName is the
// projector material's property that receives the decal.
struct DecalProjection {
    Engine::Collider* collider = nullptr;
    const Engine::Render::Material* projector = nullptr;
    Engine::Vector3 position;
    Engine::Vector3 normal;
    float rotationAboutNormal = 0.0f;
    Engine::Vector2 size;
    float halfDepth = 0.0f;
    std::string textureName;
};

// The decal projector the decal shooters draw through (a sample scene sets its own); none draws nothing.
inline std::function<void(const DecalProjection&)> RenderDecalForCollision;

} // namespace Kestrune
