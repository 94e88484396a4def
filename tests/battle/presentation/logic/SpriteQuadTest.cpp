/*
 * Checks the instanced quads that sprite renderers put into a render queue: how they are grouped
 * by texture, and whether a quad kept between frames follows later changes. Draw runs one sprite
 * through a complete frame and returns its quad, so consecutive calls show what a change in
 * between did. World, render system and sprite helper are global state, so they are reset on both
 * sides of each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "battle/presentation/rendering/InstancedSpriteHelper.h"
#include "battle/presentation/rendering/PlovySpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/ui/Sprite.h"

namespace Kestrune {
namespace {

using Engine::Vector3;

// The quad a sprite renderer draws in a fresh frame.
class SpriteQuadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        Engine::Render::RenderSystem::Reset();
        Engine::Time::Reset();
        InstancedSpriteHelper::Instance().Reset();
    }
    void TearDown() override {
        Engine::World::Reset();
        Engine::Render::RenderSystem::Reset();
        InstancedSpriteHelper::Instance().Reset();
    }
    Engine::Render::InstanceData Draw(PlovySpriteRenderer& sprite, int* texture = nullptr) {
        // A new frame begins on every call, so a change made since the last Draw is seen as it
        // would be in a running game.
        Engine::Time::BeginFrame(1.0f / 60.0f);
        queue.Clear();
        sprite.Emit(queue, view);
        queue.Finish();
        // Both at calls throw when nothing was drawn, which fails the test instead of reading past
        // the end. The instance is returned by value and so survives the next Clear.
        const Engine::Render::InstancedBatch& batch = *queue.instanced().at(0);
        if (texture) *texture = batch.texture;
        return batch.instances.at(0);
    }
    static bool Near(Vector3 a, Vector3 b) { return (a - b).magnitude() < 1e-5f; }

    Engine::Render::CameraView view;
    Engine::Render::RenderQueue queue;
};

// Interleaved textures, two of them sharing a slot of the helper's recent-batch table, drawn into two queues
// over two frames: one batch per texture and queue, holding exactly its quads.
TEST_F(SpriteQuadTest, InterleavedTexturesFillOneBatchPerTextureAndQueueEachFrame) {
    std::vector<PlovySpriteRenderer*> sprites;
    // Neighbours in the list always differ in texture, so batching cannot rely on the previous
    // sprite. Texture 3 occurs three times, 19 twice and 5 once, which gives the expected counts.
    for (int texture : {3, 19, 5, 3, 19, 3}) {
        sprites.push_back(Engine::GameObject::Create("Sprite")->AddComponent<PlovySpriteRenderer>());
        sprites.back()->texture = texture;
    }
    Engine::Render::RenderQueue other;
    // The second frame shows that nothing is carried over: texture 3 must again count 3 quads, not
    // 6.
    for (int frame = 0; frame < 2; ++frame) {
        Engine::Time::BeginFrame(1.0f / 60.0f);
        queue.Clear();
        other.Clear();
        for (PlovySpriteRenderer* sprite : sprites) {
            sprite->Emit(queue, view);
            // Leaving texture 5 out of this queue makes the two results differ, so a quad sent to
            // the wrong queue shows up in the counts.
            if (sprite->texture != 5) sprite->Emit(other, view);
        }
        queue.Finish();
        other.Finish();
        auto counts = [](const Engine::Render::RenderQueue& q) {
            std::map<int, size_t> byTexture;
            for (const Engine::Render::InstancedBatch* batch : q.instanced()) {
                // Checked before the assignment, because a second batch of the same texture would
                // silently overwrite the first count.
                EXPECT_FALSE(byTexture.contains(batch->texture)) << "one batch per texture";
                byTexture[batch->texture] = batch->instances.size();
            }
            return byTexture;
        };
        EXPECT_EQ(counts(queue), (std::map<int, size_t>{{3, 3}, {5, 1}, {19, 2}})) << frame;
        EXPECT_EQ(counts(other), (std::map<int, size_t>{{3, 3}, {19, 2}})) << frame;
    }
}

TEST_F(SpriteQuadTest, TheKeptQuadFollowsEveryMoveOfTheObjectAndItsParents) {
    Engine::GameObject* role = Engine::GameObject::Create("Role");
    Engine::GameObject* body = Engine::GameObject::Create("Body", &role->transform());
    auto* sprite = body->AddComponent<PlovySpriteRenderer>();
    sprite->size = {2, 4};
    body->transform().setLocalPosition({1, 0, 0});
    // Pivot (0.5, 0): the quad's centre is half its height above the feet.
    EXPECT_TRUE(Near(Draw(*sprite).position, {1, 2, 0}));
    role->transform().setPosition({10, 0, 5});
    EXPECT_TRUE(Near(Draw(*sprite).position, {11, 2, 5}));
    // The parent's scale also stretches the child's offset: x is 10 + 1 * 2 = 12, the height 4 * 2
    // = 8, and the centre lies half of that, 4, above the feet.
    role->transform().setLocalScale({2, 2, 2});
    const auto scaled = Draw(*sprite);
    EXPECT_TRUE(Near(scaled.position, {12, 4, 5}));
    EXPECT_FLOAT_EQ(scaled.size.y, 8.0f);
    body->transform().setLocalPosition({0, 0, 0});
    EXPECT_TRUE(Near(Draw(*sprite).position, {10, 4, 5}));
    // Moved while switched off, then drawn again.
    body->SetActive(false);
    role->transform().setPosition({0, 0, 0});
    body->SetActive(true);
    // The parent moved while the body was inactive, so a quad kept from before would still be at x
    // 10. The scale of 2 remains, hence y 4.
    EXPECT_TRUE(Near(Draw(*sprite).position, {0, 4, 0}));
}

TEST_F(SpriteQuadTest, TheKeptQuadFollowsThePictureAndTheFieldsReadEachFrame) {
    auto* sprite = Engine::GameObject::Create("Gem")->AddComponent<PlovySpriteRenderer>();
    sprite->texture = 7;
    int texture = 0;
    EXPECT_FLOAT_EQ(Draw(*sprite, &texture).size.x, 1.0f);
    EXPECT_EQ(texture, 7);
    sprite->size = {3, 1};
    // A centred pivot removes the offset, so the quad sits on the object's own position.
    sprite->pivot = {0.5f, 0.5f};
    const auto resized = Draw(*sprite);
    EXPECT_FLOAT_EQ(resized.size.x, 3.0f);
    EXPECT_TRUE(Near(resized.position, {0, 0, 0}));

    auto frame = std::make_shared<Engine::UI::Sprite>();
    frame->texture = 9;
    // The rect is 32 by 64 pixels at 32 pixels per unit, so the quad is 1 by 2 units and replaces
    // the size {3, 1} set above. The pivot is in pixels: 16 of 32 is the middle, 0 the bottom
    // edge, so the centre is 1 up. The expected 0.75 equals (32 + 16) / 64, the middle of the rect
    // across the texture.
    frame->rect = {32, 0, 32, 64};
    frame->textureSize = {64, 64};
    frame->pixelsPerUnit = 32;
    frame->pivot = {16, 0};
    sprite->sprite = frame;
    const auto framed = Draw(*sprite, &texture);
    EXPECT_EQ(texture, 9);
    EXPECT_FLOAT_EQ(framed.size.y, 2.0f);
    EXPECT_FLOAT_EQ(framed.uvOffset.z, 0.75f);
    EXPECT_TRUE(Near(framed.position, {0, 1, 0}));

    sprite->alignment = Engine::Render::SpriteAlignment::Ground;
    // On the ground the quad lies flat, so the same offset of 1 runs along z instead of y.
    EXPECT_TRUE(Near(Draw(*sprite).position, {0, 0, 1}));
    sprite->flipX = true;
    sprite->color = {1, 0, 0, 1};
    const auto tinted = Draw(*sprite);
    EXPECT_TRUE(tinted.flipX);
    EXPECT_FLOAT_EQ(tinted.color.g, 0.0f);
}

} // namespace
} // namespace Kestrune
