#include "battle/presentation/rendering/GroundWarningLook.h"

#include "battle/bullets/enemy_skills/DirectorManager.h"
#include "battle/presentation/rendering/TerrainDecal.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

namespace {

// A hidden decal child of the warning: `mesh` at `position` and `scale` in the warning's space.
Engine::GameObject* Mark(DirectorItem& item, const char* name, const char* mesh, Engine::Vector3 position, Engine::Vector3 scale) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    Engine::Transform& t = object->transform();
    t.SetParent(item.transform(), false);
    t.setLocalPosition(position);
    t.setLocalScale(scale);
    auto* decal = object->AddComponent<TerrainDecal>();
    decal->m_Mesh = Engine::Render::Mesh::Primitive(mesh);
    // The battle's ground is its block colliders on the ground layer.
    decal->CheckLayerMask = Engine::LayerMask::GetMask({"Ground"});
    decal->RenderMaterial = Engine::Render::Material::Create("Sprites/Default");
    decal->RenderMaterial->setColor({1.0f, 0.2f, 0.15f, 0.45f});
    decal->ChangeMaterial();
    object->SetActive(false);
    return object;
}

} // namespace

void DressGroundWarning(DirectorItem& item) {
    // At scale 1 the cone reaches `Coneength` all round and the line is `directWeith` wide and `directHeight` long.
    const float cone = 2.0f * item.Coneength;
    item.m_ShowCone = Mark(item, "Cone", "Disc", Engine::Vector3::zero(), {cone, 1.0f, cone});
    item.m_ShowLine = Mark(item, "Line", "Plane", {0.0f, 0.0f, 0.5f * item.directHeight},
                           {item.directWeith / 10.0f, 1.0f, item.directHeight / 10.0f});
}

} // namespace Kestrune
