#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"

namespace Engine {
class GameObject;
namespace Render {
class MaterialPropertyBlock;
class Renderer;
} // namespace Render
} // namespace Engine

namespace Kestrune {

class EnemyExtension;

// The art preview: walks a sprite enemy round its way points at 1.5 units a second, in the walk animation,
// its directional sprite facing the way it goes.
class ArtTest final : public Engine::Component {
public:
    std::vector<Engine::GameObject*> m_ListMoveNode;
    EnemyExtension* m_Sprite = nullptr;

    // Turns the enemy's directional sprite animator to the walking direction; none leaves the sprite as it is.
    inline static std::function<void(EnemyExtension&, const Engine::Quaternion&)> setSpriteRotation;

    int current() const { return current_; }
    // The way points reached, in order (the first 32).
    const std::vector<int>& reached() const { return reached_; }
    const Engine::Quaternion& spriteRotation() const { return spriteRotation_; }

protected:
    void Update() override;

private:
    Engine::Vector3 MoveVecScal{1.0f, 1.0f, 1.0f};
    int current_ = 0;
    std::vector<int> reached_;
    Engine::Quaternion spriteRotation_ = Engine::Quaternion::identity();
};

// Tints its renderer with a random colour through a property block shared by every instance; the first
// instance also gives the renderer's shared material its sprite's texture.
class TestMaterialProperty final : public Engine::Component {
public:
    Engine::Render::Renderer* m_Renderer = nullptr;

    // Forgets the shared block (a new scene).
    static void ResetShared();
    static const Engine::Render::MaterialPropertyBlock* sharedBlock();

protected:
    void Start() override;

private:
    static std::unique_ptr<Engine::Render::MaterialPropertyBlock>& materialPropertyBlock();
};

} // namespace Kestrune
