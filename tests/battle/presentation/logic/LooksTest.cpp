/*
 * Checks the sprite effects at three depths: clip behaviours driven by hand, whole effect
 * templates played by a TimelinePlayer, and the after-image trail stepped directly. Clips write to
 * the sprite's property block and transform, never expecting the shared material to change, so
 * stopping one can bring back the material's own values and the earlier pose. The template tests
 * need the look tracks and component types registered before they instantiate anything, because
 * the JSON refers to them by name. The fixture resets the world and the render system around each
 * test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "battle/presentation/rendering/looks/EffectComponents.h"
#include "battle/presentation/rendering/looks/LookTracks.h"
#include "battle/presentation/rendering/looks/SpriteLookClips.h"
#include "data/config/SAConfigRecords.h"
#include "data/config/ScriptableAssetManager.h"
#include "platform/engine/animation/TimelinePlayer.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/scene/World.h"
#include "platform/framework/resource/ResourceComponent.h"

namespace Kestrune {
namespace {

class LooksTest : public ::testing::Test {
protected:
    LooksTest() {
        Engine::World::Reset();
        Engine::Render::RenderSystem::Reset();
        sprite = Engine::GameObject::Create("Sprite")->AddComponent<Engine::Render::SpriteRenderer>();
        // The 0.25 fade and the blue hit colour differ from what the clips write, so a test can
        // tell a restored value from a leftover one.
        auto material = std::make_shared<Engine::Render::Material>(Engine::Render::Shader::Find("Sprites/Default"));
        material->SetFloat("_DissloveFade", 0.25f);
        material->SetColor("_HitColor", {0, 0, 1, 1});
        sprite->setSharedMaterial(material);
    }
    ~LooksTest() override {
        Engine::World::Reset();
        Engine::Render::RenderSystem::Reset();
    }
    // Copies out what the sprite currently overrides, so a check sees the clip's last write and
    // not the material.
    Engine::Render::MaterialPropertyBlock Block() const {
        Engine::Render::MaterialPropertyBlock b;
        sprite->GetPropertyBlock(b);
        return b;
    }
    Engine::Render::SpriteRenderer* sprite = nullptr;
};

// ProcessFrame takes the clip's progress from 0 to 1, and with an untouched record the fade equals
// it. State 2 marks dying and goes back to 0 on stop, while the fade returns to the material's
// 0.25 and not to zero.
TEST_F(LooksTest, TheDieClipDissolvesAndStoppingPutsTheMaterialsValueBack) {
    DieBehaviour die;
    die.Bind(sprite);
    die.ProcessFrame(0.5f);
    EXPECT_FALSE(sprite->HasPropertyBlock()) << "no tuning record: nothing";
    SAConfig_Die config;
    die.SetConfig(&config);
    die.ProcessFrame(0.5f);
    EXPECT_FLOAT_EQ(Block().GetFloat("_DissloveFade"), 0.5f);
    EXPECT_EQ(Block().GetInt("_State"), 2);
    die.OnStop();
    EXPECT_FLOAT_EQ(Block().GetFloat("_DissloveFade"), 0.25f);
    EXPECT_EQ(Block().GetInt("_State"), 0);
}

TEST_F(LooksTest, TheHitClipFlashesScalesAndMovesAndStoppingRestoresThePose) {
    SAConfig_Hitted config;
    // Equal ends leave red as the only colour in the range, so the check below can name it
    // exactly.
    config.ColorData.Color.colorMin = config.ColorData.Color.colorMax = {1, 0, 0, 1};
    config.ScaleData.curve = Engine::AnimationCurve{{0.0f, 1.0f}, {1.0f, 0.5f}};
    config.MoveData.X = Engine::AnimationCurve{{0.0f, 0.0f}, {1.0f, 2.0f}};
    config.MoveData.Z = Engine::AnimationCurve{{0.0f, 0.0f}, {1.0f, 0.0f}};
    Engine::Transform& t = sprite->gameObject()->transform();
    t.setLocalPosition({3, 0, 1});
    HittedBehaviour hit;
    hit.Bind(sprite);
    // Stopping before the first frame must not write a pose, since none has been remembered yet
    // and the sprite would lose its place.
    hit.OnStop();
    EXPECT_EQ(t.localPosition(), (Engine::Vector3{3, 0, 1})) << "a clip that never played leaves the pose";
    hit.SetConfig(&config);
    // Halfway, the scale curve from 1 to 0.5 gives 0.75, and the X curve from 0 to 2 gives 1. The
    // move is added to the pose the sprite had: 3 + 1 = 4.
    hit.ProcessFrame(0.5f);
    EXPECT_EQ(Block().GetInt("_State"), 1);
    EXPECT_EQ(Block().GetColor("_HitColor"), (Engine::Color{1, 0, 0, 1}));
    EXPECT_NEAR(t.localScale().x, 0.75f, 1e-5f);
    EXPECT_NEAR(t.localPosition().x, 4.0f, 1e-5f);
    hit.OnStop();
    EXPECT_EQ(t.localScale(), Engine::Vector3::one());
    EXPECT_EQ(t.localPosition(), (Engine::Vector3{3, 0, 1}));
    EXPECT_EQ(Block().GetColor("_HitColor"), (Engine::Color{0, 0, 1, 1}));
}

// An authored timeline on a template: a die track and a later hit track bound to the sprite child by name.
TEST_F(LooksTest, ATimelinePlaysItsClipsInTurnAndPutsEverythingBackWhenEachEnds) {
    Framework::ResourceComponent resources;
    ScriptableAssetManager configs{resources};
    SAConfig_Die die;
    // Both records use Id 1: ids are told apart by record type, so each track's config 1 finds its
    // own kind.
    die.Id = 1;
    configs.AddScriptableConfig(&die);
    SAConfig_Hitted hit;
    hit.Id = 1;
    hit.ScaleData.curve = Engine::AnimationCurve{{0.0f, 2.0f}, {1.0f, 2.0f}};
    configs.AddScriptableConfig(&hit);
    // Has to be set before the template plays, as the clips name their records only by number.
    Game::Configs = &configs;
    RegisterLookTracks();
    Engine::ComponentRegistry::Register<Engine::TimelinePlayer>("TimelinePlayer");
    Engine::ComponentRegistry::Register<Engine::Render::SpriteRenderer>("SpriteRenderer");
    std::string error;
    // The die clip covers 0 to 1 s and the hit clip 1 to 1.5 s, which makes the duration 1.5. The
    // third track is bound to a child that does not exist and must neither fail the instantiation
    // nor disturb the other two.
    Engine::GameObject* effect = Engine::ObjectTemplate::Instantiate(nlohmann::json::parse(R"({"name": "Effect",
        "components": [{"type": "TimelinePlayer", "tracks": [
            {"kind": "DieTrack", "binding": "Body", "clips": [{"start": 0, "duration": 1, "config": 1}]},
            {"kind": "HittedTrack", "binding": "Body", "clips": [{"start": 1, "duration": 0.5, "config": 1}]},
            {"kind": "DieTrack", "binding": "Missing", "clips": [{"start": 0, "duration": 1, "config": 1}]}]}],
        "children": [{"name": "Body", "components": [{"type": "SpriteRenderer"}]}]})"), nullptr, &error);
    ASSERT_TRUE(effect) << error;
    auto* player = effect->GetComponent<Engine::TimelinePlayer>();
    auto* body = effect->transform().Find("Body")->gameObject()->GetComponent<Engine::Render::SpriteRenderer>();
    auto material = std::make_shared<Engine::Render::Material>(Engine::Render::Shader::Find("Sprites/Default"));
    // The fade to come back to is set after the template has started to play, so the restored
    // value has to come from the material the sprite holds now.
    material->SetFloat("_DissloveFade", 0.25f);
    body->setSharedMaterial(material);
    auto fade = [body] {
        Engine::Render::MaterialPropertyBlock b;
        body->GetPropertyBlock(b);
        return b.GetFloat("_DissloveFade");
    };
    ASSERT_TRUE(player->isPlaying()) << "played on awake";
    EXPECT_FLOAT_EQ(player->duration(), 1.5f);
    player->Advance(0.5f);
    EXPECT_FLOAT_EQ(fade(), 0.5f) << "half the die clip";
    // Moves the time to 1.25 s, past the die clip's end and into the hit clip, so one Advance has
    // to stop the first and run the second.
    player->Advance(0.75f);
    EXPECT_FLOAT_EQ(fade(), 0.25f) << "the die clip has ended: the material's own value";
    EXPECT_FLOAT_EQ(body->gameObject()->transform().localScale().x, 2.0f) << "inside the hit clip";
    effect->SetActive(false);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(body->gameObject()->transform().localScale(), Engine::Vector3::one()) << "stopped mid-way: the pose is back";
    // Switching the object on again starts the timeline anew, and one Advance over its full length
    // ends it.
    effect->SetActive(true);
    player->Advance(1.5f);
    EXPECT_FALSE(player->isPlaying()) << "no loop";
    // The manager is a local of this test, so the global pointer must not outlive it.
    Game::Configs = nullptr;
}

// Eighths of a second are exact in binary, so the steps land right on the limits of life and fade.
TEST_F(LooksTest, AnAfterImageFadesAfterItsLifeAndGoesAfterItsFade) {
    // Steps of 1/8 s: an after-image made in the first step lives 0.5 s, then fades for 0.25 s.
    auto* trail = sprite->gameObject()->AddComponent<AboutVFXGhostTrail>();
    trail->openGhostTrail = true;
    trail->intervalTime = 0.125f;
    trail->fadeTime = 0.25f;
    trail->Step(0.125f);
    ASSERT_EQ(trail->ghostList().size(), 1u);
    // Closed after one after-image, so the steps below only age that one.
    trail->openGhostTrail = false;
    for (int i = 0; i < 4; ++i) trail->Step(0.125f);
    EXPECT_FLOAT_EQ(trail->ghostList().at(0).Alpha, 1.0f) << "still within its life";
    trail->Step(0.125f);
    EXPECT_FLOAT_EQ(trail->ghostList().at(0).Alpha, 0.5f);
    // The fade has now run its full 0.25 s, yet the after-image stays listed; it is removed by the
    // step after that.
    trail->Step(0.125f);
    ASSERT_EQ(trail->ghostList().size(), 1u);
    trail->Step(0.125f);
    EXPECT_TRUE(trail->ghostList().empty()) << "gone once its fade has passed";
}

// The after-image track of an effect template on the game's clock: after-images come every 0.1 s while its clip
// plays, none after it, and the last ones fade out through their material's opacity.
TEST_F(LooksTest, TheAfterImageTrackLeavesAfterImagesWhileItsClipPlays) {
    RegisterLookTracks();
    Engine::ComponentRegistry::Register<Engine::TimelinePlayer>("TimelinePlayer");
    Engine::ComponentRegistry::Register<AboutVFXGhostTrail>("AboutVFXGhostTrail");
    std::string error;
    Engine::GameObject* effect = Engine::ObjectTemplate::Instantiate(nlohmann::json::parse(R"({"name": "Trail",
        "components": [{"type": "TimelinePlayer", "tracks": [
            {"kind": "GhostTrailTrack", "binding": "Ghost", "clips": [{"start": 0.2, "duration": 0.4}]}]}],
        "children": [{"name": "Ghost", "components": [
            {"type": "AboutVFXGhostTrail", "color": "#FFFFFF80", "intervalTime": 0.1, "lifeTime": 0.1, "fadeTime": 0.2}]}]})"),
                                                                     nullptr, &error);
    ASSERT_TRUE(effect) << error;
    auto* player = effect->GetComponent<Engine::TimelinePlayer>();
    auto* trail = effect->transform().Find("Ghost")->gameObject()->GetComponent<AboutVFXGhostTrail>();
    AboutVFXGhostTrail::ResetCounts();
    // One frame of 0.05 s: the timeline, then the trail's late step, as the frame loop runs them.
    auto frame = [&] {
        // The order matters: the track opens and closes the trail, so the trail has to step after
        // it to see this frame's state.
        player->Advance(0.05f);
        trail->Step(0.05f);
    };
    // Four frames bring the time to 0.2 s, where the clip starts, and the next eight to 0.6 s,
    // where it ends.
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_TRUE(trail->ghostList().empty()) << "before the clip";
    for (int i = 0; i < 8; ++i) frame();
    EXPECT_EQ(AboutVFXGhostTrail::madeInRun(), 4) << "0.4 s of clip at one every 0.1 s";
    EXPECT_FALSE(trail->openGhostTrail) << "the clip has ended";
    frame();
    frame();
    frame();
    ASSERT_FALSE(trail->ghostList().empty());
    // New after-images go to the back. The reference points into the list, so it must not be used
    // after further frames, which remove entries.
    const AboutVFXGhostTrail::Item& last = trail->ghostList().back();
    ASSERT_TRUE(last.Mat);
    EXPECT_LT(last.Alpha, 1.0f);
    // The colour's alpha byte of 80 hex is about 0.5, and the fade multiplies it.
    EXPECT_NEAR(Engine::Render::Resolve(last.Mat.get(), nullptr).tint.a, 0.5f * last.Alpha, 0.01f) << "drawn faded";
    // With the three frames above this makes 0.45 s since the clip ended, more than the 0.1 s of
    // life and 0.2 s of fade the last one gets.
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_TRUE(trail->ghostList().empty());
    EXPECT_EQ(AboutVFXGhostTrail::madeInRun(), 4);
}

} // namespace
} // namespace Kestrune
