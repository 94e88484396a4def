/*
 * Drives animators by hand and checks what comes out: controllers are parsed from JSON, attached
 * to an Animator on a game object and moved on with Advance or UpdateAll, so results follow from
 * the seconds passed in and not from a real clock. The tests then read back the current state, its
 * normalized time and the values the curves wrote. The fixture tests share one controller text,
 * while the later ones build their own objects. The world outlives a single test, so those that
 * create objects reset it at the end, and the count of running animators depends on that.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

using namespace Engine;

namespace {

// Run plays the 0.5 s Walk clip at speed 2, so one pass takes 0.25 s. The other states name no
// clip and carry their own length. Hp starts at 10 because a default of 0 would satisfy the
// any-state transition to Die at once.
const char* kRole = R"({
  "clips": [{"name": "Walk", "length": 0.5, "loop": true, "curves": [{"property": "currentFrame", "keys": [[0, 0], [0.5, 8]]}]}],
  "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Attack", "type": "Trigger"},
                 {"name": "Hp", "type": "Int", "default": 10}, {"name": "Stunned", "type": "Bool"}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle",
    "states": [{"name": "Idle", "length": 1.0, "loop": true}, {"name": "Run", "clip": "Walk", "speed": 2},
               {"name": "Attack", "length": 1.2}, {"name": "Die", "length": 2.0}, {"name": "Stun", "length": 0.4, "loop": true}],
    "transitions": [
      {"from": "Any", "to": "Die", "conditions": [{"parameter": "Hp", "mode": "Less", "threshold": 1}]},
      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]},
      {"from": "Run", "to": "Idle", "duration": 0.2, "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1}]},
      {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}]},
      {"from": "Attack", "to": "Idle", "exitTime": 1.0},
      {"from": "Idle", "to": "Stun", "conditions": [{"parameter": "Stunned", "mode": "If"}]},
      {"from": "Stun", "to": "Idle", "conditions": [{"parameter": "Stunned", "mode": "IfNot"}]}]}]
})";

// Parses the text anew on each call, so two calls give two separate controllers with equal
// content. A parse failure is reported with its reason and null is returned; ASSERT cannot be used
// here because it needs a void function.
std::shared_ptr<const AnimatorController> Role() {
    std::string error;
    auto c = AnimatorController::FromJson(nlohmann::json::parse(kRole), &error);
    EXPECT_TRUE(c) << error;
    return c;
}

// Stands in for a component with properties of its own. The initial -1 lies outside the curve's
// range of 0 to 8, so a frame that was never written differs from frame 0.
struct FrameSink : Component, AnimatedProperties {
    float frame = -1;
    void SetAnimatedFloat(std::string_view property, float value) override {
        if (property == "currentFrame") frame = value;
    }
};

struct AnimatorTest : ::testing::Test {
    Animator* animator = nullptr;
    void SetUp() override {
        animator = GameObject::Create("role")->AddComponent<Animator>();
        animator->setRuntimeAnimatorController(Role());
    }
    void TearDown() override { World::Reset(); }
    // During a fade the current state is still the one being left, so this turns true for the
    // target only when the fade is over.
    bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }
};

} // namespace

// The steps run on one animator and build on each other: parameters, a pending trigger and elapsed
// time carry over, so moving or removing a step changes what the later ones see.
TEST_F(AnimatorTest, ParametersDriveTransitionsInOrder) {
    struct Step {
        const char* what;
        std::function<void(Animator&)> act;
        float seconds;
        const char* expected;
    };
    // Run to Idle fades for 0.2 s, so 0.1 s leaves it under way and 0.3 s more completes it.
    // Attack lasts 1.2 s and leaves at exit time 1.0, its full length: 1.0 s is too short, another
    // 0.3 s is enough.
    const std::vector<Step> steps = {
        {"starts in the default state", [](Animator&) {}, 0.1f, "Idle"},
        {"speed below the threshold stays", [](Animator& a) { a.SetFloat("Speed", 0.05f); }, 0.1f, "Idle"},
        {"speed above it runs", [](Animator& a) { a.SetFloat("Speed", 1.0f); }, 0.1f, "Run"},
        {"the trigger is ignored where no transition reads it", [](Animator& a) { a.SetTrigger("Attack"); }, 0.1f, "Run"},
        {"stopping starts a fade", [](Animator& a) { a.SetFloat("Speed", 0.0f); }, 0.1f, "Run"},
        // The trigger set while running is still pending and fires once the fade has reached Idle.
        {"the fade ends in idle, where the pending trigger fires", [](Animator&) {}, 0.3f, "Attack"},
        {"the attack holds until its exit time", [](Animator&) {}, 1.0f, "Attack"},
        {"then returns to idle", [](Animator&) {}, 0.3f, "Idle"},
        {"a bool enters the stun", [](Animator& a) { a.SetBool("Stunned", true); }, 0.1f, "Stun"},
        {"and its clearing leaves it", [](Animator& a) { a.SetBool("Stunned", false); }, 0.1f, "Idle"},
        {"an int below one dies from any state", [](Animator& a) { a.SetInteger("Hp", 0); }, 0.1f, "Die"},
        {"an any-state transition does not re-enter its target", [](Animator&) {}, 0.5f, "Die"},
    };
    for (const Step& s : steps) {
        s.act(*animator);
        animator->Advance(s.seconds);
        EXPECT_TRUE(In(s.expected)) << s.what;
        // Run is the expected state both before and during the fade, so the name alone would not
        // show that the fade began. The text must equal the table's label for this check to run.
        if (std::string(s.what) == "stopping starts a fade") {
            EXPECT_TRUE(animator->IsInTransition(0));
        }
    }
    // Hp is still 0, so the any-state condition keeps holding; entering Die again on each Advance
    // would throw its time back to the start.
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, TriggerIsUsedUpAndResetTriggerCancelsIt) {
    animator->SetTrigger("Attack");
    // The transition has no duration and no exit time, so even a tiny advance is enough to switch.
    animator->Advance(0.01f);
    EXPECT_TRUE(In("Attack"));
    animator->Advance(1.3f); // back to Idle: the trigger must not fire again
    // Gives a trigger that was still set the chance to fire from Idle, which would show as Attack
    // below.
    animator->Advance(0.01f);
    EXPECT_TRUE(In("Idle"));

    animator->SetTrigger("Attack");
    // Cancelled before any Advance has looked at it, so the transition never sees it set.
    animator->ResetTrigger("Attack");
    animator->Advance(0.01f);
    EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorTest, PlayByNameOrHashWithNormalizedTime) {
    // Play takes effect at once, without an Advance: the state and its time can be read on the
    // next line.
    animator->Play("Die", 0, 0.5f);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Die"));
    // The layer's name, a dot and the state's name match as well as the short name.
    EXPECT_TRUE(info.IsName("Base Layer.Die"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 2.0f);

    // Playing the current state again without a time keeps its time; with a time it jumps.
    animator->Play(Animator::StringToHash("Die"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    // Layer -1 names no particular layer; the state is still found from its hash.
    animator->Play(Animator::StringToHash("Die"), -1, 0.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

    // A state that does not loop holds at its end; a looping one keeps counting.
    animator->Advance(5.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    animator->Play("Idle");
    // Idle loops over 1 s, so the whole part of 2.5 counts finished passes and the fraction is the
    // place in the current one.
    animator->Advance(2.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f);

    // An unknown state changes nothing.
    animator->Play("Fly");
    EXPECT_TRUE(In("Idle"));
    EXPECT_FALSE(animator->HasState(0, Animator::StringToHash("Fly")));
}

TEST_F(AnimatorTest, CrossFadeSwitchesWhenTheFadeEnds) {
    animator->CrossFadeInFixedTime("Attack", 0.25f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Attack"));
    // 0.2 s is short of the 0.25 s fade, and the next 0.1 s brings the total to 0.3 s, past its
    // end.
    animator->Advance(0.2f);
    EXPECT_TRUE(In("Idle"));
    animator->Advance(0.1f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(In("Attack"));
    // The next state ran during the fade.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f / 1.2f, 1e-5f);

    // A normalized duration is a share of the current state's length: 0.5 of Attack's 1.2 s.
    animator->CrossFade("Die", 0.5f);
    // The fade takes 0.6 s, so 0.55 s leaves it open and 0.65 s ends it. Attack has then run 0.3 +
    // 0.55 = 0.85 s, still short of its own exit at 1.2 s, which therefore does not interfere.
    animator->Advance(0.55f);
    EXPECT_TRUE(animator->IsInTransition(0));
    animator->Advance(0.1f);
    EXPECT_TRUE(In("Die"));
}

TEST_F(AnimatorTest, SpeedsScaleTimeAndCurvesDriveProperties) {
    auto* sink = animator->gameObject()->AddComponent<FrameSink>();
    animator->speed = 0.5f;
    // Without this, Speed would be below 0.1 and the transition from Run back to Idle would fire
    // on the first Advance.
    animator->SetFloat("Speed", 1.0f);
    animator->Play("Run"); // clip 0.5 s, state speed 2, animator speed 0.5: real time
    animator->Advance(0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    // Halfway between the keys 0 and 8. The sink receives the value, and the animator also keeps
    // it for reading by name.
    EXPECT_FLOAT_EQ(sink->frame, 4.0f);
    EXPECT_FLOAT_EQ(animator->GetAnimatedFloat("currentFrame"), 4.0f);
    animator->Advance(0.375f); // wraps: 0.625 s into a 0.5 s loop
    // 0.625 s wraps to 0.125 s, a quarter of the clip, and a quarter of 8 is 2.
    EXPECT_FLOAT_EQ(sink->frame, 2.0f);
}

TEST_F(AnimatorTest, ControllerSwapStartsOverAndClipsKeepTheirOrder) {
    animator->SetInteger("Hp", 3);
    animator->Play("Stun");
    // An equal controller, but a new object: state and parameters go back to their defaults
    // instead of carrying over.
    animator->setRuntimeAnimatorController(Role());
    EXPECT_TRUE(In("Idle"));
    EXPECT_EQ(animator->GetInteger("Hp"), 10);

    std::vector<std::string> names;
    for (const AnimationClip& c : animator->animationClips()) names.push_back(c.name);
    // Clips from the JSON come first, then one for each state without a clip, named after it and
    // in state order. Run adds none because it uses Walk.
    EXPECT_EQ(names, (std::vector<std::string>{"Walk", "Idle", "Attack", "Die", "Stun"}));

    animator->setRuntimeAnimatorController(nullptr);
    EXPECT_TRUE(animator->animationClips().empty());
    animator->Play("Idle"); // no controller: a warning, no crash
    // With no controller there is no current state, and the info reports a hash of 0.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
}

TEST(AnimatorControllerTest, MalformedControllersAreRefusedWithAReason) {
    // Each text is well-formed JSON with one thing wrong, paired with a piece of the expected
    // message. Broken syntax would not do here, since the JSON parser throws before the controller
    // code is reached.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"layers": []})", "no layer"},
        {R"({"layers": [{"name": "L", "states": []}]})", "has no state"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "Missing"}]}]})", "unknown clip"},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"to": "B"}]}]})", "no state 'B'"},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "X"}]}]}]})", "unknown parameter"},
        {R"({"parameters": [{"name": "P", "type": "Vector"}], "layers": [{"states": [{"name": "A"}]}]})", "unknown parameter type"},
        {R"({"parameters": [{"name": "P"}], "layers": [{"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "P", "mode": "Around"}]}]}]})", "unknown condition mode"},
        {R"({"clips": [{"name": "C", "length": "long"}], "layers": [{"states": [{"name": "A"}]}]})", "wrong type"},
        {R"([1, 2])", "not an object"},
    };
    for (const auto& [text, reason] : cases) {
        // Fresh for each case, so a message from an earlier one cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(text), &error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << " -> " << error;
    }
}

TEST(AnimatorsTest, EnabledAnimatorsAdvanceTogetherByTheirClock) {
    auto* scaled = GameObject::Create("a")->AddComponent<Animator>();
    auto* unscaled = GameObject::Create("b")->AddComponent<Animator>();
    auto* disabled = GameObject::Create("c")->AddComponent<Animator>();
    for (Animator* a : {scaled, unscaled, disabled}) a->setRuntimeAnimatorController(Role());
    unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
    disabled->setEnabled(false);
    // The first argument is scaled time, the second real time. Idle lasts 1 s, so 0.5 s of real
    // time gives 0.5.
    Animators::UpdateAll(0.0f, 0.5f); // a paused game: only real time passes
    EXPECT_FLOAT_EQ(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(disabled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // The disabled animator is not counted, and the reset below takes the other two out as well.
    EXPECT_EQ(Animators::count(), 2);
    World::Reset();
    EXPECT_EQ(Animators::count(), 0);
}

TEST(AnimatorCurvesTest, CurvesDriveTransformsGraphicsAndNamedChildren) {
    std::string error;
    // Paths are relative to the animator's object, and a curve without one drives that object
    // itself. Label/Missing leads nowhere on purpose: such a curve must neither fail the load nor
    // stop the others.
    auto controller = AnimatorController::FromJson(nlohmann::json::parse(R"({
      "clips": [{"name": "Pop", "length": 1.0, "curves": [
        {"property": "localScale.y", "keys": [[0, 1], [1, 2]]},
        {"property": "localEulerAngles.z", "keys": [[0, 0], [1, 30]]},
        {"property": "alpha", "keys": [[0, 1], [1, 0.5]]},
        {"path": "Label", "property": "color.g", "keys": [[0, 1], [1, 0]]},
        {"path": "Label", "property": "anchoredPosition.y", "keys": [[0, 0], [1, 40]]},
        {"path": "Label/Missing", "property": "localScale.x", "keys": [[0, 3]]},
        {"path": "Label", "property": "currentFrame", "keys": [[0, 0], [1, 8]]}]}],
      "layers": [{"states": [{"name": "Rest", "length": 1}, {"name": "Pop", "clip": "Pop"}]}]})"), &error);
    ASSERT_TRUE(controller) << error;
    GameObject* tab = GameObject::Create("tab");
    tab->AddComponent<UI::RectTransform>();
    auto* group = tab->AddComponent<UI::CanvasGroup>();
    GameObject* label = GameObject::Create("Label");
    label->transform().SetParent(&tab->transform(), false);
    auto* labelRect = label->AddComponent<UI::RectTransform>();
    auto* image = label->AddComponent<UI::Image>();
    auto* sink = label->AddComponent<FrameSink>();
    auto* animator = tab->AddComponent<Animator>();
    animator->setRuntimeAnimatorController(controller);

    animator->Advance(0.5f); // the default state has no curves: nothing moves
    EXPECT_FLOAT_EQ(tab->transform().localScale().y, 1.0f);
    animator->Play("Pop");
    // Half of a 1 s clip, so each driven value lies midway between its two keys: scale 1.5, angle
    // 15, alpha 0.75, green 0.5, position 20, frame 4.
    animator->Advance(0.5f);
    EXPECT_FLOAT_EQ(tab->transform().localScale().y, 1.5f);
    EXPECT_FLOAT_EQ(tab->transform().localScale().x, 1.0f); // the other axes keep their values
    EXPECT_NEAR(tab->transform().localEulerAngles().z, 15.0f, 1e-3f);
    EXPECT_FLOAT_EQ(group->alpha, 0.75f);
    EXPECT_FLOAT_EQ(image->color().g, 0.5f);
    EXPECT_FLOAT_EQ(image->color().r, 1.0f);
    EXPECT_FLOAT_EQ(labelRect->anchoredPosition().y, 20.0f);
    EXPECT_FLOAT_EQ(sink->frame, 4.0f); // any other property goes to the child's animated properties
    EXPECT_FLOAT_EQ(animator->GetAnimatedFloat("color.g", "Label"), 0.5f);
    // Values are kept by path and property together; the animator's own object has no such curve,
    // so this reads 0.
    EXPECT_FLOAT_EQ(animator->GetAnimatedFloat("color.g"), 0.0f);

    const std::vector<AnimatorClipInfo> clips = animator->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].clip->name, "Pop");
    EXPECT_TRUE(animator->GetCurrentAnimatorClipInfo(1).empty());
    World::Reset();
}

TEST(AnimatorCurvesTest, PropertyNamesBindToTheirTargets) {
    // Channels count x, y, z or r, g, b, a from 0. A suffix the target lacks, such as z on the
    // two-dimensional anchored position, makes the whole name a custom property with channel 0.
    const std::tuple<const char*, CurveTarget, int> cases[] = {
        {"localPosition.x", CurveTarget::LocalPosition, 0}, {"localScale.z", CurveTarget::LocalScale, 2},
        {"localEulerAngles.y", CurveTarget::LocalEulerAngles, 1}, {"anchoredPosition.y", CurveTarget::AnchoredPosition, 1},
        {"color.a", CurveTarget::Color, 3}, {"alpha", CurveTarget::CanvasAlpha, 0},
        {"anchoredPosition.z", CurveTarget::Custom, 0}, {"localScale.w", CurveTarget::Custom, 0},
        {"color.alpha", CurveTarget::Custom, 0}, {"currentFrame", CurveTarget::Custom, 0}};
    for (const auto& [name, target, channel] : cases) {
        const CurveBinding b = CurveBinding::Of(name);
        EXPECT_EQ(b.target, target) << name;
        EXPECT_EQ(b.channel, channel) << name;
    }
}
