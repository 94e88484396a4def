/*
 * Checks the tween library through the frame loop: a test starts tweens on an object's transform,
 * steps frames, then compares position, scale or callbacks with values worked out by hand. World,
 * clock and tween manager are global state, so the fixture resets them around each test. Tweens
 * advance inside Run, apart from Kill(true), which jumps a tween to its end at once.
 */
#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/tween/Tweens.h"

using namespace Engine;
using namespace Engine::Tweening;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Time::Reset();
        object = GameObject::Create("Object");
    }
    void TearDown() override {
        // Tweens go first, while the transforms they animate still exist.
        TweenManager::KillAll();
        World::Reset();
        Time::Reset();
    }
    // Frames of 0.1 s; the tweens run through the frame loop.
    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            // The clock takes its step before Update so that this frame's work sees dt. Cleanup
            // comes last and frees the objects destroyed before it.
            Time::BeginFrame(dt);
            World::Current().Update();
            World::Current().LateUpdateAndCleanup();
        }
    }
    float X() const { return object->transform().localPosition().x; }

    GameObject* object = nullptr;
};

} // namespace

TEST_F(TweenTest, SamplesFollowTheEase) {
    struct Case {
        Ease ease;
        float at05;
    };
    // Values at half time over a distance of 10: InQuad gives 0.5^2 = 0.25, OutQuart gives 1 -
    // 0.5^4 = 0.9375. Unset is not linear: 7.5 matches a quadratic ease-out, 1 - 0.5^2.
    for (Case c : {Case{Ease::Linear, 5.0f}, Case{Ease::Unset, 7.5f}, Case{Ease::InQuad, 2.5f}, Case{Ease::OutQuart, 9.375f},
                   Case{Ease::InOutSine, 5.0f}}) {
        // The previous case left x at 10, and a tween starts from the current value, so without
        // this it would run from 10 to 10.
        object->transform().setLocalPosition({});
        auto t = DOLocalMoveX(object->transform(), 10.0f, 1.0f);
        t->SetEase(c.ease);
        Run(5);
        EXPECT_NEAR(X(), c.at05, 1e-4) << static_cast<int>(c.ease);
        Run(5);
        EXPECT_FLOAT_EQ(X(), 10.0f);
        EXPECT_FALSE(t->IsActive()); // auto-killed at its end
    }
}

TEST_F(TweenTest, SequencesPlayStepsInOrderWithIntervalsAndCallbacks) {
    std::vector<std::pair<std::string, float>> log;
    float clock = 0.0f;
    auto seq = NewSequence();
    // The setters return a reference for chaining, while Append takes a shared pointer, hence
    // shared_from_this().
    seq->Append(DOLocalMoveX(object->transform(), 10.0f, 0.5f)->SetEase(Ease::Linear).shared_from_this());
    seq->AppendInterval(0.3f);
    seq->AppendCallback([&] { log.push_back({"call", clock}); });
    seq->Append(DOScale(object->transform(), 2.0f, 0.2f)->SetEase(Ease::Linear).shared_from_this());
    seq->Join(DOLocalMoveY(object->transform(), 4.0f, 0.2f)->SetEase(Ease::Linear).shared_from_this());
    seq->OnComplete([&] { log.push_back({"done", clock}); });
    // 0.5 + 0.3 + 0.2; the joined move runs beside the scale and adds no time.
    EXPECT_FLOAT_EQ(seq->Duration(), 1.0f);
    // Two frames more than the sequence needs, so a callback that fired twice would show up in the
    // log size.
    for (int i = 0; i < 12; ++i) {
        // Advanced before the frame runs, so a callback logs the time at the end of its frame.
        clock += 0.1f;
        Run(1);
        // After 0.3 s of the 0.5 s move: 10 * 0.6 = 6.
        if (i == 2) {
            EXPECT_NEAR(X(), 6.0f, 1e-4);
        }
        if (i == 5) {
            EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.0f); // scale waits for the interval
        }
        // At 0.9 s the last step, which began at 0.8 s, is half done: scale 1 to 2 gives 1.5, y 0
        // to 4 gives 2.
        if (i == 8) {
            EXPECT_NEAR(object->transform().localScale().x, 1.5f, 1e-4);
            EXPECT_NEAR(object->transform().localPosition().y, 2.0f, 1e-4);
        }
    }
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].first, "call");
    EXPECT_NEAR(log[0].second, 0.8f, 1e-4);
    EXPECT_NEAR(log[1].second, 1.0f, 1e-4);
}

TEST_F(TweenTest, LoopsKillAndTimeScale) {
    auto yoyo = DOLocalMoveX(object->transform(), 10.0f, 1.0f);
    // The loop count includes the first pass: out during the first second, back during the next,
    // so the tween ends where it began.
    yoyo->SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Run(15);
    EXPECT_NEAR(X(), 5.0f, 1e-4); // on the way back
    Run(5);
    EXPECT_NEAR(X(), 0.0f, 1e-4);

    int completes = 0, kills = 0;
    auto a = DOLocalMoveX(object->transform(), 10.0f, 1.0f);
    a->OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Run(2);
    a->Kill(true); // jump to the end, complete
    EXPECT_FLOAT_EQ(X(), 10.0f);
    auto b = DOLocalMoveX(object->transform(), 0.0f, 1.0f);
    b->OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Run(2);
    // A plain kill leaves x where it is and skips OnComplete, but OnKill still runs. That makes
    // one completion and two kills for a and b together.
    b->Kill();
    EXPECT_GT(X(), 0.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 2);

    // Time scale 0 stops game-time tweens, not real-time ones.
    object->transform().setLocalPosition({});
    Time::setTimeScale(0.0f);
    auto game = DOLocalMoveY(object->transform(), 10.0f, 1.0f);
    auto real = DOScale(object->transform(), 3.0f, 1.0f);
    real->SetUpdate(true);
    Run(20);
    EXPECT_FLOAT_EQ(object->transform().localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 3.0f);
    Time::setTimeScale(1.0f);
    // One frame more than the 1 s duration, so rounding in the summed steps cannot leave the tween
    // just short of its end.
    Run(11);
    EXPECT_FLOAT_EQ(object->transform().localPosition().y, 10.0f);
}

TEST_F(TweenTest, TweensDieWithTheirTarget) {
    auto t = DOLocalMoveX(object->transform(), 10.0f, 1.0f);
    auto seq = NewSequence();
    seq->Append(DOScale(object->transform(), 2.0f, 1.0f)->shared_from_this());
    Run(3);
    // From the next cleanup on, the fixture's pointer dangles, so X() must not be called again in
    // this test.
    GameObject::Destroy(object);
    Run(3); // freed at the end of the first frame; the tweens must not touch it
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, CurvesPathsAndJumps) {
    // A custom curve that rises to 1 at half time and returns to 0.
    auto t = DOLocalMoveX(object->transform(), 10.0f, 1.0f);
    t->SetEase(AnimationCurve{{0, 0}, {0.5f, 1}, {1, 0}});
    Run(5);
    EXPECT_NEAR(X(), 10.0f, 1e-4);
    Run(5);
    EXPECT_NEAR(X(), 0.0f, 1e-4);

    // Linear path at constant speed: 10 units along x then 10 along y, so half time is the corner.
    object->transform().setPosition({});
    auto path = DOPath(object->transform(), {{10, 0, 0}, {10, 10, 0}}, 2.0f);
    path->SetEase(Ease::Linear);
    Run(10);
    EXPECT_NEAR(object->transform().position().x, 10.0f, 1e-3);
    EXPECT_NEAR(object->transform().position().y, 0.0f, 1e-3);
    Run(10);
    EXPECT_NEAR(object->transform().position().y, 10.0f, 1e-3);

    // One jump of power 3 peaks halfway.
    object->transform().setPosition({});
    // No ease is set, yet x is 2 of 4 at half time: the sideways motion is linear, where the
    // default ease would give 3.
    DOJump(object->transform(), {4, 0, 0}, 3.0f, 1, 1.0f);
    Run(5);
    EXPECT_NEAR(object->transform().position().y, 3.0f, 1e-3);
    EXPECT_NEAR(object->transform().position().x, 2.0f, 1e-3);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatObjectsLiveTweens) {
    GameObject* other = GameObject::Create("Other");
    auto move = DOLocalMoveX(object->transform(), 10.0f, 1.0f);
    auto scale = DOScale(object->transform(), 2.0f, 1.0f);
    auto elsewhere = DOLocalMoveX(other->transform(), 10.0f, 1.0f);
    move->SetEase(Ease::Linear);
    Run(2);
    scale->Kill(); // killed already: not counted again
    EXPECT_EQ(TweenManager::Kill(nullptr), 0);
    // Only move counts: scale is already dead and elsewhere belongs to the other object.
    EXPECT_EQ(TweenManager::Kill(object, true), 1);
    EXPECT_FLOAT_EQ(X(), 10.0f); // completed at its end
    EXPECT_FALSE(move->IsActive());
    EXPECT_TRUE(elsewhere->IsActive());
    EXPECT_EQ(TweenManager::Kill(object), 0);
    Run(1);
    EXPECT_EQ(TweenManager::activeCount(), 1u);
    EXPECT_GT(other->transform().localPosition().x, 0.0f);
}
