#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "battle/presentation/FightStatus.h"
#include "battle/presentation/hud/MainFightForm.h"
#include "battle/presentation/hud/PointIconPair.h"
#include "battle/presentation/rendering/Facetrix/BillboardSystem.h"
#include "battle/presentation/rendering/Facetrix/Billboarder.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

namespace Kestrune {
namespace {

// The margins leave x between 150 and 850 and y between 400 and 1600 in a 1000 by 2000 texture.
// The pinned point is then scaled to the screen, which is half as large: a target at x = 1200 is
// held at 850 and returned as 425. A target on screen is not pinned and returns zero.
TEST(PointIconPair, OffScreenTargetsArePinnedInsideTheMargins) {
    const Engine::Vector2 texture{1000, 2000}, screen{500, 1000};
    struct Case {
        Engine::Vector2 at;
        bool off;
        Engine::Vector2 pinned; // in texture pixels
    } cases[] = {
        {{1200, 500}, true, {850, 500}},
        {{-300, 2500}, true, {150, 1600}},
        {{0, 500}, true, {150, 500}},  // on the edge counts as off screen
        {{1000, 500}, true, {850, 500}},
        {{500, 500}, false, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        const auto p = PointIconPair::SetAlive(c.at, texture, screen, 0.15f, 0.15f, 0.2f, 0.2f);
        EXPECT_EQ(p.offScreen, c.off);
        EXPECT_FLOAT_EQ(p.pinned.x, c.pinned.x * 0.5f);
        EXPECT_FLOAT_EQ(p.pinned.y, c.pinned.y * 0.5f);
    }
    EXPECT_FLOAT_EQ(PointIconPair::ArrowDirection({3, 4}).y, 0.8f);
    // A target at the very centre gives no direction, and the result must be zero and not NaN.
    EXPECT_FLOAT_EQ(PointIconPair::ArrowDirection({0, 0}).x, 0.0f);
}

// A fight whose chest list the test sets.
class ChestListFight final : public IFightStatus {
public:
    // Null stands for no list yet, which the form treats differently from an empty list. The
    // pointer leads into the optional and is only good until the list is set or reset.
    const std::vector<int>* chests() const override { return list ? &*list : nullptr; }
    std::optional<std::vector<int>> list;
};

TEST(ChestPointers, PointerIShowsChestIAndPointersPastTheLastShowNone) {
    Engine::World::Reset();
    ChestListFight fight;
    IFightStatus::Install(&fight);
    Engine::GameObject* root = Engine::GameObject::Create("MainFightForm");
    Engine::GameObject* pointers = Engine::GameObject::Create("Chest_Pair_Root", &root->transform());
    Engine::GameObject::Create("Chest_Pair_1", &pointers->transform());
    Engine::GameObject::Create("Chest_Pair_2", &pointers->transform());
    auto* hud = root->AddComponent<MainFightForm>();

    hud->OnUpdateChestIcon();
    EXPECT_TRUE(hud->chestTargets().empty()) << "no list yet: nothing assigned";
    struct Case {
        // There is one target per pointer object, two here, and 0 means the pointer has no chest.
        // An empty list therefore clears both targets.
        std::vector<int> chests, targets;
    } cases[] = {
        {{41, 42, 43}, {41, 42}},  // a chest beyond the pointers has none
        {{43}, {43, 0}},
        {{}, {0, 0}},
    };
    for (const Case& c : cases) {
        fight.list = c.chests;
        hud->OnUpdateChestIcon();
        EXPECT_EQ(hud->chestTargets(), c.targets);
    }
    fight.list.reset();
    hud->OnUpdateChestIcon();
    EXPECT_EQ(hud->chestTargets(), (std::vector<int>{0, 0})) << "a missing list changes nothing";
    // The fight is a local, so it has to be uninstalled before it goes out of scope.
    IFightStatus::Install(nullptr);
    Engine::World::Reset();
}

// Without pointing at the camera the target is p + f, here (1, 2 - 0.6, 3 + 0.8). With it the
// target is 2p - c, the point on the far side of p from the camera: (2, 4 - 10, 6 + 10). When the
// vertical turn is off, the target keeps the height of p, so the sprite stays upright.
TEST(Billboarder, TargetsByModeFaceTheCameraOrItsLine) {
    const Engine::Vector3 p{1, 2, 3}, c{0, 10, -10}, f{0, -0.6f, 0.8f};
    auto near = [](Engine::Vector3 a, Engine::Vector3 b) { return (a - b).magnitude() < 1e-5f; };
    EXPECT_TRUE(near(Facetrix::Billboarder::Target(p, c, f, true, false), {1, 1.4f, 3.8f}));
    EXPECT_TRUE(near(Facetrix::Billboarder::Target(p, c, f, false, false), {1, 2, 3.8f}));
    EXPECT_TRUE(near(Facetrix::Billboarder::Target(p, c, f, true, true), {2, -6, 16}));
    EXPECT_TRUE(near(Facetrix::Billboarder::Target(p, c, f, false, true), {2, 2, 16}));
}

// The batch turns billboards of every mode as each would turn itself, only the ones added since its last
// update, and skips one destroyed in between.
TEST(BillboardSystem, ABatchTurnsTheFramesBillboardsAsEachWouldTurnItself) {
    Engine::World::Reset();
    Engine::Render::RenderSystem::Reset();
    Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
    eye->setTag("MainCamera");
    eye->AddComponent<Engine::Render::Camera>();
    eye->transform().setPosition({0, 12, -9});
    // The pitch makes the modes with and without vertical turning differ, and the parents' spread
    // along x gives the modes that point at the camera different angles.
    eye->transform().setEulerAngles({50, 10, 0});
    Facetrix::BillboardSystem& batch = Facetrix::BillboardSystem::Instance();
    std::vector<Facetrix::Billboarder*> items;
    for (int mode = 0; mode < 4; ++mode) {
        Engine::GameObject* parent = Engine::GameObject::Create("Enemy");
        parent->transform().setPosition({static_cast<float>(mode) * 3, 0, 5});
        Engine::GameObject* sprite = Engine::GameObject::Create("Sprite");
        sprite->transform().SetParent(&parent->transform(), false);
        sprite->transform().setLocalPosition({0, 1, 0});
        auto* b = sprite->AddComponent<Facetrix::Billboarder>();
        // The mode is 2 for pointing at the camera plus 1 for no vertical turn, so the four passes
        // cover each combination once.
        b->pointAtCamera = mode >= 2;
        b->billboardV = mode % 2 == 0;
        EXPECT_EQ(Facetrix::BillboardSystem::ModeOf(*b), mode);
        items.push_back(b);
    }
    std::vector<Engine::Quaternion> own;
    for (Facetrix::Billboarder* b : items) {
        b->OnWillRenderShowObject();
        own.push_back(b->transform()->rotation());
        // Undoes the billboard's own turn, so the batch cannot pass by leaving the rotation as it
        // was.
        b->transform()->setRotation(Engine::Quaternion::identity());
        batch.AddItem(b);
    }
    // This one stays alive and is used after the batch has run; the billboard that gets destroyed
    // is the separate one below.
    Facetrix::Billboarder* gone = items[0];
    Engine::GameObject* goneObject = Engine::GameObject::Create("Gone");
    Engine::GameObject* goneSprite = Engine::GameObject::Create("GoneSprite");
    goneSprite->transform().SetParent(&goneObject->transform(), false);
    batch.AddItem(goneSprite->AddComponent<Facetrix::Billboarder>());
    // Destroying the parent takes the queued child with it, so the batch must notice that before
    // it touches the billboard.
    Engine::GameObject::Destroy(goneObject);
    batch.OnUpdate();
    // Compared by angle, since a quaternion and its negative are the same rotation.
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_LT(Engine::Quaternion::Angle(items[i]->transform()->rotation(), own[i]), 0.01f) << "mode " << i;
    EXPECT_EQ(batch.itemCount(), 0u);
    // The update emptied the list, so a second one without a new AddItem has to leave this
    // rotation alone.
    gone->transform()->setRotation(Engine::Quaternion::identity());
    batch.OnUpdate();
    EXPECT_LT(Engine::Quaternion::Angle(gone->transform()->rotation(), Engine::Quaternion::identity()), 0.01f)
        << "added again for each frame";
    Engine::World::Reset();
    Engine::Render::RenderSystem::Reset();
}

} // namespace
} // namespace Kestrune
