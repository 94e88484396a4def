/*
 * Enters the drawing and animation components in the ComponentRegistry, each under a string equal
 * to its class name.
 */
#include "platform/engine/render/RenderComponents.h"

#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/TimelinePlayer.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/FollowCamera.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/ObjectTemplate.h"

namespace Engine::Render {

// Nothing registers itself here, so this has to run before any of these names is looked up. The
// strings are written out apart from the types: renaming a class leaves its registered name, and
// data that uses it, as they were, and a new component needs its own line.
void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<FollowCamera>("FollowCamera");
    ComponentRegistry::Register<MeshFilter>("MeshFilter");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<DecalRenderer>("DecalRenderer");
    ComponentRegistry::Register<LineRenderer>("LineRenderer");
    ComponentRegistry::Register<TrailRenderer>("TrailRenderer");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<TimelinePlayer>("TimelinePlayer");
}

} // namespace Engine::Render
