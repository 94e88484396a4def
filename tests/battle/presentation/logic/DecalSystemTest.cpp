#include <gtest/gtest.h>

#include "battle/presentation/rendering/Red/DecalSystem.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

namespace Kestrune::Red {
namespace {

TEST(DecalSystem, TextureSidesFollowTheObjectsSize) {
    struct Case {
        float halfSize;
        int side;
    } cases[] = {{0.01f, 16}, {0.1f, 64}, {1.0f, 512}, {1.5f, 1024}, {10.0f, 4096}};
    for (const Case& c : cases) EXPECT_EQ(DecalableItemInfo::TextureSize(c.halfSize), c.side) << c.halfSize;
    EXPECT_EQ(DecalableItemInfo::CeilPowerOfTwo(513), 1024);
    EXPECT_EQ(DecalableItemInfo::CeilPowerOfTwo(512), 512);
}

TEST(DecalSystem, ATextureOverTheBudgetEvictsTheLeastRecentlyPaintedObject) {
    Engine::World::Reset();
    Engine::Render::RenderSystem::Reset();
    Engine::Time::Reset();
    auto material = std::make_shared<Engine::Render::Material>(Engine::Render::Shader::Find("Decalable"));
    material->SetTexture(DecalSystem::defaultTextureName, {});
    std::vector<DecalableItemInfo*> walls;
    for (int i = 0; i < 8; ++i) {
        Engine::GameObject* wall = Engine::GameObject::Create("Wall");
        auto* r = wall->AddComponent<Engine::Render::SpriteRenderer>();
        r->size = {40, 40};
        r->setSharedMaterial(material);
        walls.push_back(wall->AddComponent<DecalableItemInfo>());
    }
    const Engine::Render::Material projector(Engine::Render::Shader::Find("Projector"));
    for (int i = 0; i < 8; ++i) {
        Engine::Time::BeginFrame(1.0f);
        // The first wall is painted again before the others fill the budget: the second is the oldest.
        if (i == 7) DecalSystem::RenderDecal(walls[0]->gameObject()->GetComponent<Engine::Render::SpriteRenderer>(), &projector, DecalSystem::defaultTextureName);
        walls[static_cast<size_t>(i)]->Render(&projector, DecalSystem::defaultTextureName);
    }
    ASSERT_EQ(walls[0]->texture()->width(), 4096);
    EXPECT_EQ(walls[0]->decalsDrawn(), 2);
    const auto& left = DecalSystem::items();
    EXPECT_EQ(left.size(), 7u);
    EXPECT_EQ(std::find(left.begin(), left.end(), walls[1]), left.end());
    EXPECT_LE(DecalSystem::memoryInUsage(), DecalSystem::memoryBudget);
    Engine::World::Reset();
    EXPECT_TRUE(DecalSystem::items().empty());
}

} // namespace
} // namespace Kestrune::Red
