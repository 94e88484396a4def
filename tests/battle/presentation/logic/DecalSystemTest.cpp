/*
 * Checks how decals are painted into a texture that belongs to the object they hit, and how a flat
 * ground mark is bent over the terrain. A decal goes through DecalSystem to the DecalableItemInfo
 * of the hit object, which gets its texture at the first paint; the tests then read single texels
 * back. The later fixture adds a starting image that the first decal has to keep underneath.
 * World, render system and clock are shared by the whole process, so the tests reset what they use
 * before building a scene.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "battle/presentation/rendering/Red/DecalSystem.h"
#include "battle/presentation/rendering/TerrainDecal.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsComponents.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/RenderComponents.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/resources/ImagePixels.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/ui/Sprite.h"

namespace Kestrune::Red {
namespace {

TEST(DecalSystem, TextureSidesFollowTheObjectsSize) {
    // The cases fit 512 texels per unit of half size, rounded up to a power of two and held
    // between 16 and 4096. A half size of 1.5 gives 768 and so 1024, 0.01 gives about 5 and is
    // raised to 16, and 10 gives 5120 and is cut to 4096.
    struct Case {
        float halfSize;
        int side;
    } cases[] = {{0.01f, 16}, {0.1f, 64}, {1.0f, 512}, {1.5f, 1024}, {10.0f, 4096}};
    for (const Case& c : cases) EXPECT_EQ(DecalableItemInfo::TextureSize(c.halfSize), c.side) << c.halfSize;
    EXPECT_EQ(DecalableItemInfo::CeilPowerOfTwo(513), 1024);
    // An exact power of two stays as it is; it must not be doubled.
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
        // The size is large enough to give each wall a texture of the greatest side, 4096, so that
        // eight of them exceed the budget.
        r->size = {40, 40};
        r->setSharedMaterial(material);
        walls.push_back(wall->AddComponent<DecalableItemInfo>());
    }
    const Engine::Render::Material projector(Engine::Render::Shader::Find("Projector"));
    for (int i = 0; i < 8; ++i) {
        // The clock moves on before each wall is painted, which gives the paints an order in time
        // for the eviction to go by.
        Engine::Time::BeginFrame(1.0f);
        // The first wall is painted again before the others fill the budget: the second is the oldest.
        if (i == 7) walls[0]->Render(&projector, DecalSystem::defaultTextureName);
        walls[static_cast<size_t>(i)]->Render(&projector, DecalSystem::defaultTextureName);
    }
    ASSERT_EQ(walls[0]->texture()->width(), 4096);
    EXPECT_EQ(walls[0]->decalsDrawn(), 2);
    // From oldest to newest paint the walls stand 1, 2, 3, 4, 5, 6, 0, 7 after the loop. Room is
    // made by dropping wall 1 alone: seven textures fit, and wall 0 is saved by its second paint.
    const auto& left = DecalSystem::items();
    EXPECT_EQ(left.size(), 7u);
    EXPECT_EQ(std::find(left.begin(), left.end(), walls[1]), left.end());
    EXPECT_LE(DecalSystem::memoryInUsage(), DecalSystem::memoryBudget);
    Engine::World::Reset();
    // The item list is static and holds raw pointers, so components destroyed with the world must
    // have left it.
    EXPECT_TRUE(DecalSystem::items().empty());
}

// A 1 x 1 quad facing -Z hit at its middle: the box paints the texels under it in the projector's colour and
// leaves the rest white; a sprite child is no mesh and is skipped, and a box off the surface paints nothing.
TEST(DecalSystem, ADecalAtACollisionPaintsTheTexelsUnderItsBox) {
    Engine::World::Reset();
    Engine::Render::RenderSystem::Reset();
    Engine::Time::Reset();
    Engine::GameObject* wall = Engine::GameObject::Create("Wall");
    wall->AddComponent<Engine::Render::MeshFilter>()->mesh = Engine::Render::Mesh::Primitive("Quad");
    auto* renderer = wall->AddComponent<Engine::Render::MeshRenderer>();
    auto material = std::make_shared<Engine::Render::Material>(Engine::Render::Shader::Find("Decalable"));
    material->SetTexture(DecalSystem::defaultTextureName, {});
    renderer->setSharedMaterial(material);
    auto* collider = wall->AddComponent<Engine::BoxCollider>();
    auto* item = wall->AddComponent<DecalableItemInfo>();
    // The child carries a DecalableItemInfo of its own, so an empty texture on it later shows that
    // its sprite was passed over, not that the component was lacking.
    Engine::GameObject* child = Engine::GameObject::Create("Label", &wall->transform());
    child->AddComponent<Engine::Render::SpriteRenderer>();
    auto* childItem = child->AddComponent<DecalableItemInfo>();
    Engine::Render::Material projector(Engine::Render::Shader::Find("Projector"));
    projector.setColor({1, 0, 0, 1});

    // The box is centred on the hit point, turned by 30 degrees about the surface normal, and
    // reaches 0.1 to either side, which makes a square of 0.2 on the quad.
    DecalSystem::RenderDecalForCollision(collider, &projector, {0, 0, 0}, {0, 0, -1}, 30.0f, {0.1f, 0.1f}, 0.5f,
                                         DecalSystem::defaultTextureName);
    ASSERT_TRUE(item->texture());
    const int side = item->texture()->width();
    EXPECT_EQ(side, 512);
    EXPECT_EQ(item->TexelAt(side / 2, side / 2), (Engine::Color{1, 0, 0, 1})) << "under the box";
    // A quarter of the side is 0.25 units from the middle. The corners of the turned square reach
    // about 0.14, so this texel is white at whatever angle the box lies.
    EXPECT_EQ(item->TexelAt(side / 2 + side / 4, side / 2), Engine::Color::white()) << "beyond the box";
    EXPECT_EQ(item->TexelAt(2, 2), Engine::Color::white());
    int red = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) red += item->TexelAt(x, y) == Engine::Color{1, 0, 0, 1} ? 1 : 0;
    // Turning does not change the area: 0.04 of 512 * 512 texels is about 10486. The tolerance of
    // 3 percent, about 315 texels, allows for the jagged slanted edges, while a square cut off at
    // the quad's diagonal would fall far outside it.
    EXPECT_NEAR(red, 0.2 * 0.2 * side * side, 0.03 * 0.2 * 0.2 * side * side) << "the turned 0.2 m square, whole";
    EXPECT_FALSE(childItem->texture()) << "a sprite is not painted";
    EXPECT_EQ(item->decalsDrawn(), 1) << "the collider's own renderer is painted once";

    Engine::GameObject* other = Engine::GameObject::Create("Other");
    // The quad is copied before the flag is changed, so that the change stays with this object and
    // does not touch the primitive.
    auto oneSided = std::make_shared<Engine::Render::Mesh>(*Engine::Render::Mesh::Primitive("Quad"));
    oneSided->doubleSided = false;
    other->AddComponent<Engine::Render::MeshFilter>()->mesh = oneSided;
    other->AddComponent<Engine::Render::MeshRenderer>()->setSharedMaterial(material);
    auto* otherItem = other->AddComponent<DecalableItemInfo>();
    // The three calls that follow paint the same object, and their order matters. The two that
    // must leave the middle white come first, because after the last one the texel is red and
    // could prove nothing more.
    DecalSystem::RenderDecalForCollision(other->AddComponent<Engine::BoxCollider>(), &projector, {0, 0, -3}, {0, 0, -1},
                                         0.0f, {0.5f, 0.5f}, 0.5f, DecalSystem::defaultTextureName);
    // The texture is there although no texel was painted: a box that misses the surface still
    // makes the object get one.
    ASSERT_TRUE(otherItem->texture());
    EXPECT_EQ(otherItem->TexelAt(side / 2, side / 2), Engine::Color::white()) << "the box ends before the surface";
    // Now the box does reach the surface, but the normal points along +Z, away from the side the
    // quad faces. With the distance ruled out, the facing alone keeps the texel white.
    DecalSystem::RenderDecalForCollision(other->GetComponent<Engine::BoxCollider>(), &projector, {0, 0, 0}, {0, 0, 1},
                                         0.0f, {0.5f, 0.5f}, 0.5f, DecalSystem::defaultTextureName);
    EXPECT_EQ(otherItem->TexelAt(side / 2, side / 2), Engine::Color::white()) << "a one-sided quad's back takes nothing";
    DecalSystem::RenderDecalForCollision(other->GetComponent<Engine::BoxCollider>(), &projector, {0, 0, 0}, {0, 0, -1},
                                         0.0f, {0.5f, 0.5f}, 0.5f, DecalSystem::defaultTextureName);
    EXPECT_EQ(otherItem->TexelAt(side / 2, side / 2), (Engine::Color{1, 0, 0, 1})) << "its front does";
    Engine::World::Reset();
}

// A 2 x 2 starting image (top row red and green, bottom row blue and clear) under a resource root of its own,
// decoded by a stand-in decoder; the wall comes from a template that names it.
class DecalMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        Engine::Render::RenderSystem::Reset();
        Engine::Time::Reset();
        // The old root is read before SetRoot replaces it, since TearDown has to put it back.
        previousRoot_ = Engine::Resources::Root();
        // One root per test and process: the tests may run side by side.
        root_ = std::filesystem::path(::testing::TempDir()) /
                ("decal-map-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "Assets/Res/Image");
        // The file holds three characters instead of a real picture. The decoder installed below
        // knows exactly these bytes and returns nothing for others, which also lets a test provoke
        // a failed decode by rewriting the file.
        std::ofstream(root_ / "Assets/Res/Image/Start.png") << "2x2";
        Engine::Resources::SetRoot(root_);
        Engine::ImageDecoder::Install([](std::string_view bytes) -> std::optional<Engine::ImagePixels> {
            if (bytes != "2x2") return std::nullopt;
            return Engine::ImagePixels{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0}};
        });
        // Wall builds its object from type names in a JSON description, so the component types
        // have to be registered before a template is instantiated.
        Engine::Render::RegisterRenderComponents();
        Engine::RegisterPhysicsComponents();
        Engine::ComponentRegistry::Register<DecalableItemInfo>("DecalableItemInfo");
    }
    void TearDown() override {
        // The objects are destroyed first, while decoder and root are still in place. The root is
        // switched back before the directory is deleted, so that it does not point at a removed
        // path.
        Engine::World::Reset();
        Engine::ImageDecoder::Install({});
        Engine::Resources::SetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
    }

    // Builds a quad wall whose decalMap names the starting image. If the template fails, the error
    // text is recorded as a test failure and null is returned, so callers assert on the result
    // before using it.
    static DecalableItemInfo* Wall(const std::string& decalMap) {
        const nlohmann::json description = {
            {"name", "Wall"},
            {"components",
             {{{"type", "MeshFilter"}, {"mesh", "Quad"}}, {{"type", "MeshRenderer"}, {"color", "#FFFFFF"}},
              {{"type", "BoxCollider"}}, {{"type", "DecalableItemInfo"}, {"decalMap", decalMap}}}}};
        std::string error;
        Engine::GameObject* wall = Engine::ObjectTemplate::Instantiate(description, nullptr, &error);
        EXPECT_TRUE(wall) << error;
        return wall ? wall->GetComponent<DecalableItemInfo>() : nullptr;
    }
    // Paints an unturned square of 0.2 at the middle of the wall. The collider is fetched from the
    // item's own object, so the item must come from Wall or from an object built alike.
    static void PaintMiddle(DecalableItemInfo* item, const Engine::Render::Material& projector) {
        DecalSystem::RenderDecalForCollision(item->gameObject()->GetComponent<Engine::BoxCollider>(), &projector, {0, 0, 0},
                                             {0, 0, -1}, 0.0f, {0.1f, 0.1f}, 0.5f, DecalSystem::defaultTextureName);
    }

    std::filesystem::path root_, previousRoot_;
};

TEST_F(DecalMapTest, TheStartingImageShowsUntilTheFirstDecalAndLiesUnderIt) {
    DecalableItemInfo* item = Wall("Assets/Res/Image/Start.png");
    ASSERT_TRUE(item);
    auto* renderer = item->gameObject()->GetComponent<Engine::Render::MeshRenderer>();
    EXPECT_EQ(renderer->sharedMaterial()->GetTexture(DecalSystem::defaultTextureName).id,
              Engine::UI::Textures::ForImage("Assets/Res/Image/Start.png"))
        << "the material samples the image before any decal";
    // The image alone does not create a paint texture; until a decal arrives the material samples
    // the image directly.
    EXPECT_FALSE(item->texture());

    Engine::Render::Material projector(Engine::Render::Shader::Find("Projector"));
    projector.setColor({0, 0, 1, 0.5f});
    PaintMiddle(item, projector);
    ASSERT_TRUE(item->texture());
    // After the first decal the material has switched from the image to the object's own texture,
    // which therefore has to contain the image as well.
    EXPECT_EQ(renderer->sharedMaterial()->GetTexture(DecalSystem::defaultTextureName).id, item->texture()->textureId());
    const int side = item->texture()->width(), top = side - 1, far = side - 1;
    // Rows run from the bottom up: the image's top row lands on the texture's top.
    EXPECT_EQ(item->TexelAt(0, top), (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(item->TexelAt(far, top), (Engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(item->TexelAt(0, 0), (Engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(item->TexelAt(far, 0), Engine::Color::clear());
    // This texel lies under the decal too, but half-transparent blue over solid blue is still
    // solid blue. Another colour here could come only from mixing in the red, green or clear
    // neighbours while enlarging the image.
    EXPECT_EQ(item->TexelAt(side / 2 - 1, side / 2 - 1), (Engine::Color{0, 0, 1, 1})) << "nearest texel, no blur";
    // Half-transparent blue over the red quadrant, next to the middle.
    const Engine::Color painted = item->TexelAt(side / 2 - 2, side / 2 + 2);
    // Half of red (1, 0, 0) plus half of blue (0, 0, 1) gives (0.5, 0, 0.5). The tolerance leaves
    // room for rounding to 8-bit channels, where one half is not exact.
    EXPECT_NEAR(painted.r, 0.5f, 0.01f);
    EXPECT_EQ(painted.g, 0.0f);
    EXPECT_NEAR(painted.b, 0.5f, 0.01f);
    // The point is 0.25 units from the middle on both axes, past the decal's reach of 0.1, so the
    // image shows unchanged.
    EXPECT_EQ(item->TexelAt(side / 4, side - side / 4), (Engine::Color{1, 0, 0, 1})) << "beyond the box";
}

TEST_F(DecalMapTest, AStartingImageThatCannotBeReadLeavesTheTextureWhite) {
    Engine::Render::Material projector(Engine::Render::Shader::Find("Projector"));
    projector.setColor({0, 0, 1, 1});
    // One path names no file and the other climbs out of the resource root. Neither stops the wall
    // from being built or painted: the decal simply lies on white.
    for (const char* path : {"Assets/Res/Image/Missing.png", "../Start.png"}) {
        DecalableItemInfo* item = Wall(path);
        ASSERT_TRUE(item);
        PaintMiddle(item, projector);
        ASSERT_TRUE(item->texture());
        EXPECT_EQ(item->TexelAt(0, 0), Engine::Color::white()) << path;
        EXPECT_EQ(item->TexelAt(item->texture()->width() / 2, item->texture()->width() / 2), (Engine::Color{0, 0, 1, 1}));
    }
    // Here the file exists and can be read, but the decoder refuses its bytes, so the failure
    // comes one step later than in the loop above and must end in the same white texture.
    std::ofstream(root_ / "Assets/Res/Image/Start.png") << "not an image";
    DecalableItemInfo* undecodable = Wall("Assets/Res/Image/Start.png");
    ASSERT_TRUE(undecodable);
    PaintMiddle(undecodable, projector);
    EXPECT_EQ(undecodable->TexelAt(0, 0), Engine::Color::white());
}

// Three vertices of a flat mark over a step of ground (layer 9) and over a hole: the first two sit on the step,
// the third sits below the object's own height.
TEST(TerrainDecal, VerticesDropOntoTheGroundBelowOrSinkOverAHole) {
    Engine::World::Reset();
    Engine::PhysicsWorld::Reset();
    Engine::GameObject* step = Engine::GameObject::Create("Step");
    step->setLayer(9);
    step->transform().setPosition({0, 0.5f, 0});
    // The box is 1 high and centred at 0.5, so its top is at 1. It covers -2 to 2 on x and z,
    // which takes in the first two vertices of the mark and leaves out the third at x = 5.
    step->AddComponent<Engine::BoxCollider>()->setSize({4, 1, 4});
    Engine::GameObject* other = Engine::GameObject::Create("Wall");
    other->setLayer(3); // not ground
    // This wall spans x from 4.5 to 5.5 and so stands in the column of the third vertex. Its layer
    // is the one thing that keeps it from being taken for ground.
    other->transform().setPosition({5, 1.0f, 0});
    other->AddComponent<Engine::BoxCollider>()->setSize({1, 2, 1});

    Engine::GameObject* markObject = Engine::GameObject::Create("Mark");
    // The object stays inactive until mesh and material are assigned; the render mesh is expected
    // as soon as it is activated.
    markObject->SetActive(false);
    markObject->transform().setPosition({0, 1.5f, 0});
    auto* mark = markObject->AddComponent<TerrainDecal>();
    auto source = std::make_shared<Engine::Render::Mesh>();
    source->name = "Ring";
    source->vertices = {{-1, 0, 0}, {0, 0, 1}, {5, 0, 0}};
    source->uv = {{0, 0}, {0, 1}, {1, 0}};
    source->triangles = {0, 1, 2};
    mark->m_Mesh = source;
    mark->RenderMaterial = Engine::Render::Material::Create("Standard");
    markObject->SetActive(true);
    ASSERT_TRUE(mark->renderMesh());
    EXPECT_EQ(mark->renderMesh()->name, "Ring_我是谁呀");
    // The filter holds the very mesh that Drop bends, so the new heights show without assigning it
    // again.
    EXPECT_EQ(markObject->GetComponent<Engine::Render::MeshFilter>()->mesh, mark->renderMesh());

    mark->Drop();
    const std::vector<Engine::Vector3>& bent = mark->renderMesh()->vertices;
    ASSERT_EQ(bent.size(), 3u);
    // Vertices are local to the mark, which stands at 1.5. The step's top at 1 plus 0.2 is a world
    // height of 1.2, and 1.2 - 1.5 is -0.3.
    EXPECT_NEAR(bent[0].y, -0.3f, 1e-5f) << "0.2 above the step's top at 1";
    EXPECT_NEAR(bent[1].y, -0.3f, 1e-5f);
    EXPECT_NEAR(bent[2].y, -0.2f, 1e-5f) << "no ground of the mask: 0.2 below the object";
    // Dropping moves a vertex in height alone; its place on the ground plane is kept.
    EXPECT_FLOAT_EQ(bent[2].x, 5.0f);
    EXPECT_EQ(source->vertices[0].y, 0.0f) << "the source stays flat";
    Engine::World::Reset();
    Engine::PhysicsWorld::Reset();
}

} // namespace
} // namespace Kestrune::Red
