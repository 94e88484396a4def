/*
 * Checks how a facing, seen from a camera, ends up as one sprite frame. The angle between the two
 * selects a direction, the reflection mode may swap it for its mirror image, and the current state
 * supplies the frames for the result. The first tests call the lookup and copy helpers directly.
 * The others put a manager on a body below a role, turn it, step the world with Frame and read the
 * name of the sprite left on the renderer.
 */
#include <gtest/gtest.h>

#include "battle/presentation/rendering/Facetrix/DirectionInventory.h"
#include "battle/presentation/rendering/Facetrix/SpriteManager.h"
#include "battle/presentation/rendering/InstancedSpriteManager.h"
#include "battle/presentation/rendering/PlovySpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/ui/Sprite.h"

namespace Kestrune::Facetrix {
namespace {

using D = CardinalDirection;

// Tests tell frames apart by name. Each call makes a new sprite, so two pictures of the same name
// are still different pointers, which the replacement test relies on.
FrameSprite Picture(std::string name) {
    auto s = std::make_shared<Engine::UI::Sprite>();
    s->name = std::move(name);
    s->rect = {0, 0, 8, 8};
    return s;
}

TEST(DirectionInventory, AnglesFallIntoTheRangesOfTheirMode) {
    // Which range owns a boundary depends on the mode. With four, two or eight ways the boundary
    // belongs to the range below it: 45 is still N and 180 still E. With twelve ways it belongs to
    // the range above: 15 is already NNE and 345 already N.
    struct Case {
        DirectionMode mode;
        float angle;
        D expected;
    } cases[] = {
        {DirectionMode::FourWay, 30, D::N},      {DirectionMode::FourWay, 45, D::N},
        {DirectionMode::FourWay, 45.5f, D::E},   {DirectionMode::FourWay, 200, D::S},
        {DirectionMode::FourWay, 315, D::W},     {DirectionMode::FourWay, 359, D::N},
        {DirectionMode::TwelveWay, 15, D::NNE},  {DirectionMode::TwelveWay, 14.9f, D::N},
        {DirectionMode::TwelveWay, 344, D::NNW}, {DirectionMode::TwelveWay, 345, D::N},
        {DirectionMode::TwelveWay, 359.9f, D::N}, {DirectionMode::TwelveWay, 360, D::N},
        {DirectionMode::TwoWay, 90, D::E},       {DirectionMode::TwoWay, 180, D::E},
        {DirectionMode::TwoWay, 181, D::W},      {DirectionMode::EightWay, 67.5f, D::NE},
        {DirectionMode::SixteenWay, 11.3f, D::NNE}, {DirectionMode::SixteenWay, 348.8f, D::N},
        {DirectionMode::FourWay, 0, D::S}, // an angle of exactly 0 lies in no range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " " << c.angle);
        EXPECT_EQ(DirectionInventory::GetDirection(c.angle, DirectionInventory::GetStateOptions(c.mode)), c.expected);
    }
    bool reflected = false;
    // The mode names the side that supplies the pictures. EastToWest draws WSW with the ESE frames
    // and reports a flip, while WestToEast leaves WSW alone because that side has its own.
    EXPECT_EQ(DirectionInventory::Reflect(ReflectionMode::EastToWest, D::WSW, reflected), D::ESE);
    EXPECT_TRUE(reflected);
    EXPECT_EQ(DirectionInventory::Reflect(ReflectionMode::WestToEast, D::WSW, reflected), D::WSW);
    // The flag was true from the call before, so Reflect also has to clear it when nothing is
    // mirrored.
    EXPECT_FALSE(reflected);
    EXPECT_EQ(DirectionInventory::Reflect(ReflectionMode::WestToEast, D::NE, reflected), D::NW);
    EXPECT_EQ(DirectionInventory::Reflect(ReflectionMode::EastToWest, D::N, reflected), D::N);
    EXPECT_FALSE(reflected);
}

TEST(SpriteStates, CopiesAreDeepAndSpritesAreReplacedByName) {
    SpriteManagerState look;
    auto walk = std::make_shared<CharacterStateMapping>();
    walk->stateName = "Walk";
    walk->frameCount = 2;
    walk->alwayUseFirstDir = true;
    // The list has a name that will be replaced, one that will not, in two directions, and an
    // empty frame, so that one replacement meets all three cases.
    walk->directions = {{D::E, {Picture("a"), Picture("b"), nullptr}}, {D::W, {Picture("b")}}};
    look.setStateMapping({walk});
    look.setReflectionMode(ReflectionMode::EastToWest);

    SpriteManagerState dressed;
    SpriteManagerStateExtensions::CopyFrom(dressed, nullptr);
    // Copying from null is allowed and gives an empty mapping.
    EXPECT_EQ(dressed.stateMapping().size(), 0u);
    SpriteManagerStateExtensions::CopyFrom(dressed, &look);
    ASSERT_EQ(dressed.stateMapping().size(), 1u);
    EXPECT_NE(dressed.stateMapping()[0], walk);
    EXPECT_FALSE(dressed.stateMapping()[0]->alwayUseFirstDir) << "the flag is not copied";
    EXPECT_EQ(dressed.reflectionMode(), ReflectionMode::EastToWest);

    const FrameSprite a2 = Picture("a");
    // Frames are matched by name against the list given. One without a match is emptied instead of
    // keeping its old picture, so a, b, null becomes a2, null, null.
    SpriteManagerStateExtensions::ReplaceSprites(dressed, {a2});
    const auto& frames = dressed.stateMapping()[0]->directions[0].frames;
    EXPECT_EQ(frames[0], a2);
    EXPECT_EQ(frames[1], nullptr) << "no sprite named b";
    EXPECT_EQ(frames[2], nullptr);
    EXPECT_EQ(dressed.stateMapping()[0]->directions[1].frames[0], nullptr);
    // Had the copy shared its mappings with the source, the replacement would have changed this
    // frame as well.
    EXPECT_NE(walk->directions[0].frames[0], a2) << "the source keeps its sprites";
}

// A character with a sprite child, seen by a camera looking along +z.
class SpriteManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        Engine::Render::RenderSystem::Reset();
        Engine::GameObject* eye = Engine::GameObject::Create("Camera");
        eye->transform().setPosition({0, 0, -10});
        eye->setTag("MainCamera");
        eye->AddComponent<Engine::Render::Camera>();
        role = Engine::GameObject::Create("Role");
        body = Engine::GameObject::Create("Body", &role->transform());
        // The body is held inactive so that Manager can set states and reflection mode before the
        // component starts to run.
        body->SetActive(false);
        renderer = body->AddComponent<PlovySpriteRenderer>();
    }
    void TearDown() override { Engine::World::Reset(); }
    // Four directions with one or two frames each, named after the direction.
    static StateMappings Walk(int frames, bool firstDir = false) {
        auto s = std::make_shared<CharacterStateMapping>();
        s->stateName = "Walk";
        s->frameCount = frames;
        s->alwayUseFirstDir = firstDir;
        for (auto [d, n] : {std::pair{D::N, "N"}, {D::E, "E"}, {D::S, "S"}, {D::W, "W"}}) {
            DirectionSpriteMapping m{d, {}};
            for (int i = 0; i < frames; ++i) m.frames.push_back(Picture(std::string(n) + std::to_string(i)));
            s->directions.push_back(m);
        }
        auto idle = std::make_shared<CharacterStateMapping>();
        idle->stateName = "Idle";
        idle->frameCount = 1;
        idle->directions.push_back({D::S, {Picture("idle")}});
        // The order fixes the indices the tests use: Idle is 0 and the current state at the start,
        // Walk is 1.
        return {idle, s};
    }
    SpriteManager* Manager(StateMappings states, ReflectionMode reflection = ReflectionMode::None) {
        auto* m = body->AddComponent<SpriteManager>();
        m->setStateMapping(std::move(states));
        m->setReflectionMode(reflection);
        body->SetActive(true);
        return m;
    }
    // Moves the clock on by a sixtieth of a second and then updates the world once. The sprite on
    // the renderer changes during this update, so a test calls it before looking at Shown.
    void Frame() {
        Engine::Time::BeginFrame(1.0f / 60.0f);
        Engine::World::Current().Update();
    }
    // A renderer without a sprite gives an empty name, so a missing picture fails a comparison
    // instead of crashing the test.
    std::string Shown() const { return renderer->sprite ? renderer->sprite->name : ""; }

    Engine::GameObject* role = nullptr;
    Engine::GameObject* body = nullptr;
    PlovySpriteRenderer* renderer = nullptr;
};

TEST_F(SpriteManagerTest, ShowsTheFrameOfTheSideTheCameraSeesAndMirrorsTheMirroredSides) {
    SpriteManager* m = Manager(Walk(2), ReflectionMode::EastToWest);
    m->ChangeAnimation("Walk");
    // Facing +x, seen along +z: 90 degrees, E.
    m->LookAlong({1, 0, 0});
    Frame();
    EXPECT_EQ(Shown(), "E0");
    EXPECT_FALSE(renderer->flipX);
    // The frame number is cut down to its whole part: 1.6 shows frame 1, whereas rounding would
    // ask for a frame 2 that does not exist.
    m->currentFrame = 1.6f;
    Frame();
    EXPECT_EQ(Shown(), "E1");
    // Facing -x: 270, W is drawn as the mirrored E frames.
    m->LookAlong({-1, 0, 0});
    // Going back to 0 changes the frame index, which is what makes the new facing appear.
    m->currentFrame = 0.0f;
    Frame();
    EXPECT_EQ(Shown(), "E0");
    EXPECT_TRUE(renderer->flipX);
    // A facing change alone waits for the next frame change.
    m->LookAlong({0, 0, -1});
    Frame();
    EXPECT_EQ(Shown(), "E0");
    m->currentFrame = 1.0f;
    Frame();
    EXPECT_EQ(Shown(), "S1");
    EXPECT_FALSE(renderer->flipX);
    // A pooled role shown again redraws on the same frame index.
    renderer->sprite = nullptr;
    // The index is still 1, as it was at the last drawing. OnRelease makes the manager draw again,
    // although neither frame nor facing has changed.
    m->OnRelease();
    Frame();
    EXPECT_EQ(Shown(), "S1");
}

TEST_F(SpriteManagerTest, StatesChangeByNameOrIndexAndReportTheirDurations) {
    SpriteManager* m = Manager(Walk(5));
    EXPECT_EQ(m->currentState()->stateName, "Idle");
    Frame();
    EXPECT_EQ(Shown(), "idle") << "a one-frame state shows frame 0";
    // An unknown name leaves the state as it was, and so does an index past the end, such as 7
    // below.
    m->ChangeAnimation("Run");
    EXPECT_EQ(m->currentState()->stateName, "Idle");
    m->ChangeAnimation(1);
    EXPECT_EQ(m->currentState()->stateName, "Walk");
    m->ChangeAnimation(7);
    EXPECT_EQ(m->currentState()->stateName, "Walk");
    // The length counts the steps between frames at 0.1 seconds each: five frames make four steps
    // and 0.4, a single frame makes 0. An unknown state also reports 0.
    EXPECT_FLOAT_EQ(m->GetAnimationDuration("Walk"), 0.4f);
    EXPECT_FLOAT_EQ(m->GetAnimationDuration(0), 0.0f);
    EXPECT_FLOAT_EQ(m->GetAnimationDuration("Run"), 0.0f);
    // Walk ends at frame 4, so index 9 has no picture. The renderer keeps the idle sprite drawn
    // earlier, even though the current state is already Walk.
    m->currentFrame = 9.0f;
    Frame();
    EXPECT_EQ(Shown(), "idle") << "a frame index past the last frame leaves the picture";
}

TEST_F(SpriteManagerTest, AFirstDirectionStateShowsItsFirstEntryAtEveryAngle) {
    SpriteManager* m = Manager(Walk(1, true));
    m->ChangeAnimation(1);
    for (Engine::Vector3 dir : {Engine::Vector3{1, 0, 0}, {0, 0, -1}, {-1, 0, 1}}) {
        m->LookAlong(dir);
        // The frame index stays 0 through the loop. Without the release, later passes could be
        // looking at the sprite left by the first one.
        m->OnRelease();
        Frame();
        EXPECT_EQ(Shown(), "N0");
    }
}

TEST_F(SpriteManagerTest, TheInstancedManagerPicksItsFrameForEachCamera) {
    auto* m = body->AddComponent<InstancedSpriteManager>();
    m->setStateMapping(Walk(2));
    m->setReflectionMode(ReflectionMode::EastToWest);
    body->SetActive(true);
    // The state number arrives as a float and loses its fraction: 2.7 asks for state 2, which does
    // not exist, and 1.2 for state 1.
    m->ChangeAnimation(2.7f);
    EXPECT_EQ(m->currentState()->stateName, "Idle") << "no state 2";
    m->ChangeAnimation(1.2f);
    EXPECT_EQ(m->currentState()->stateName, "Walk");
    EXPECT_EQ(m->MaxFrameNum(), 2);
    EXPECT_FLOAT_EQ(m->GetAnimationDuration(1), 0.1f);
    // The role faces -x. The front camera looks along +z and sees it from the side, as W; the side
    // camera looks along +x, straight into its face, and sees S.
    role->transform().setRotation(Engine::Quaternion::LookRotation({-1, 0, 0}));
    m->currentFrame = 1.0f;

    Engine::GameObject* front = Engine::GameObject::Create("Front");
    front->transform().setPosition({0, 0, -10});
    auto* a = front->AddComponent<Engine::Render::Camera>();
    Engine::GameObject* side = Engine::GameObject::Create("Side");
    side->transform().setPosition({-10, 0, 0});
    side->transform().setRotation(Engine::Quaternion::LookRotation({1, 0, 0}));
    auto* b = side->AddComponent<Engine::Render::Camera>();
    // No world update runs here. The frame is chosen inside the camera callback, so the same
    // renderer shows a different picture for each camera in turn.
    m->OnCameraRender(*a);
    EXPECT_EQ(Shown(), "E1");
    EXPECT_TRUE(renderer->flipX) << "W drawn as mirrored E";
    m->OnCameraRender(*b);
    EXPECT_EQ(Shown(), "S1") << "the side camera sees it face on";
    EXPECT_FALSE(renderer->flipX);
    // The body takes over the viewing direction of the camera being rendered, so after the second
    // call it points along +x.
    EXPECT_LT((body->transform().forward() - Engine::Vector3{1, 0, 0}).magnitude(), 1e-4f) << "turned to the camera";
}

} // namespace
} // namespace Kestrune::Facetrix
