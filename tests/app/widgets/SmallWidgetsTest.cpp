/*
 * Covers a set of small independent widgets: countdown, reward tip, loading picture, pointer
 * gestures, flying icons, form animation, parabola path, turning wheel, labels and effect replay.
 * Each test builds its object from a template or by hand, sets fields, and steps the scene by
 * fixed frame lengths. A plain Frame() lasts 0.1 s, so frame counts in the tests translate
 * directly into seconds. Screen size, time scale, input and log sink are global rather than part
 * of the fixture.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/widgets/InputControl.h"
#include "app/widgets/Labels.h"
#include "app/widgets/LoopPlay.h"
#include "app/widgets/ParabolaRay.h"
#include "app/widgets/ScreenAdapt.h"
#include "app/widgets/UGuiFormExtension.h"
#include "app/widgets/UIFlyEffect.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/app/ui/FormTestScene.h"

using namespace Kestrune;
using nlohmann::json;

namespace {

class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() : scene({}) {
        canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>();
    }
    // Puts the object under the canvas. A faulty template throws its error text instead of
    // returning null, so tests use the pointer directly.
    Engine::GameObject* Build(const json& j) {
        std::string error;
        Engine::GameObject* go = Engine::ObjectTemplate::Instantiate(j, &canvas->transform(), &error);
        if (!go) throw std::runtime_error(error);
        return go;
    }
    Testing::FormTestScene scene;
    Engine::GameObject* canvas = nullptr;
};

} // namespace

TEST_F(WidgetTest, CountdownTexts) {
    Engine::GameObject* go = Build({{"name", "Timer"}, {"components", {{{"type", "Text"}}, {{"type", "UICutDownTimer"}, {"AutoHide", true}}}}});
    auto* text = go->GetComponent<Engine::UI::Text>();
    EXPECT_EQ(text->text(), "01:00:00");
    scene.Frames(5); // 0.5 s
    // Half a second in, the last field reads 30 while the first two still show the full minute.
    // They step down to 00:59 when a whole second has passed.
    EXPECT_EQ(text->text(), "01:00:30");
    scene.Frames(5);
    EXPECT_EQ(text->text(), "00:59:00");
    // Brings the total to 61 s, past the one minute on the clock; the text stops at zero and does
    // not run below it.
    scene.Frames(600);
    EXPECT_EQ(text->text(), "00:00:00");
    // AutoHide leaves the zeros visible at this point and switches the object off in the following
    // frame.
    EXPECT_TRUE(go->activeSelf());
    scene.Frame();
    EXPECT_FALSE(go->activeSelf()); // hidden once the time has run out
    EXPECT_EQ(UICutDownTimer::MinutesSeconds(605), "10:05");
    EXPECT_EQ(UICutDownTimer::MinutesSeconds(59), "00:59");
}

TEST_F(WidgetTest, RewardTipStaysOnScreen) {
    Engine::Screen::SetSize(1080, 1920);
    auto panel = [](float x) {
        return json{{"name", "Tip"},
                    {"components", {{{"type", "RectTransform"}, {"stretch", true}}, {{"type", "TipsComponent"}}}},
                    {"children", {{{"name", "main"},
                                   {"components", {{{"type", "RectTransform"}, {"sizeDelta", {0, 0}}}}},
                                   {"children", {{{"name", "rewardbg"}, {"components", {{{"type", "RectTransform"}, {"sizeDelta", {400, 100}},
                                                                                       {"anchoredPosition", {x, 0}}}}}}}}}}}};
    };
    struct Case {
        float anchorX; // screen x of the anchor
        float shift;
    };
    // The tip is 400 wide, so it reaches 200 to each side of its anchor. At 920 it would end at
    // 1120, 40 past the screen, and is moved 55 left, which leaves a 15 px margin. At 170 it would
    // begin at -30 and is moved by exactly 30. At 540 it fits and stays.
    for (Case c : {Case{1080 - 160, -55}, Case{170, 30}, Case{540, 0}}) {
        Engine::GameObject* tip = Build(panel(0));
        auto* tips = tip->GetComponent<TipsComponent>();
        scene.Frame();
        float before = tips->rewardbg()->localPosition().x;
        // A 20 x 20 area centred on the anchor: 10 to the left of it, 20 wide.
        tips->ResetPos({c.anchorX - 10, 900, 20, 20});
        scene.Frame();
        EXPECT_NEAR(tips->rewardbg()->localPosition().x - before, c.shift, 1e-3) << c.anchorX;
        // Each case gets a fresh tip, so a shift from the previous one can't carry over into the
        // next measurement.
        Engine::GameObject::Destroy(tip);
        scene.Frame();
    }
}

TEST_F(WidgetTest, LoadingPictureByAspect) {
    Engine::GameObject* go = Build({{"name", "Bg"},
                                    {"components", {{{"type", "RawImage"}}, {{"type", "LoadingBgAdapt"}, {"loadingTextures", {"Assets/Res/Image/Narrow.png", "Assets/Res/Image/Wide.png"}}}}}});
    auto* adapt = go->GetComponent<LoadingBgAdapt>();
    auto* image = go->GetComponent<Engine::UI::RawImage>();
    struct Case {
        int w, h;
        const char* picture;
        float scale;
    };
    // Height over width decides: 1920/1080 is about 1.78 and takes the narrow picture as it is,
    // 2340/1080 is about 2.17 and takes it enlarged, 2048/1536 is about 1.33 and takes the wide
    // one scaled down.
    for (Case c : {Case{1080, 1920, "Narrow", 1.0f}, Case{1080, 2340, "Narrow", 1.05f}, Case{1536, 2048, "Wide", 0.71f}}) {
        adapt->Adapt(c.w, c.h);
        EXPECT_NE(Engine::UI::Textures::Describe(image->texture).path.find(c.picture), std::string::npos) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(go->transform().localScale().x, c.scale);
    }
}

TEST_F(WidgetTest, InputControlTellsClicksFromDrags) {
    auto* input = canvas->AddComponent<InputControl>();
    std::vector<std::string> events;
    input->EVENT_MOUSE_DOWN.AddListener([&](Engine::Vector2) { events.push_back("down"); });
    input->EVENT_MOUSE_UP.AddListener([&](Engine::Vector2) { events.push_back("up"); });
    input->EVENT_MOUSE_CLICK.AddListener([&](Engine::Vector2) { events.push_back("click"); });
    input->EVENT_MOUSE_DRAG.AddListener([&](Engine::Vector2 d) { events.push_back("drag" + std::to_string(static_cast<int>(d.x))); });
    scene.Frame();
    // Plays press, moves and release with one frame per step, and returns a copy of what was
    // heard, so a later gesture can clear the shared list.
    auto gesture = [&](std::vector<float> xs) {
        events.clear();
        Engine::Input::PushPointerMove({100, 100});
        Engine::Input::PushPointerDown(0, {100, 100});
        scene.Frame();
        for (float x : xs) {
            Engine::Input::PushPointerMove({x, 100});
            scene.Frame();
        }
        Engine::Input::PushPointerUp(0, {xs.empty() ? 100 : xs.back(), 100});
        scene.Frame();
        return events;
    };
    EXPECT_EQ(gesture({100, 100, 100}), (std::vector<std::string>{"down", "up", "click"}));
    // The 2 px step in the first frame makes this a drag. Its events come in the two frames after
    // it, where the pointer rests, so their x prints as 0. A drag ends without a click.
    EXPECT_EQ(gesture({102, 102, 102}), (std::vector<std::string>{"down", "drag0", "drag0", "up"}));
    std::vector<float> slow;
    for (int i = 1; i <= 50; ++i) slow.push_back(100.0f + static_cast<float>(i));
    std::vector<std::string> slowEvents = gesture(slow);
    // 50 px in total, yet a click: movement is judged from frame to frame, and 1 px per frame
    // stays below what the 2 px step above exceeded.
    EXPECT_EQ(slowEvents, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(InputControl::Instance(), input);
}

TEST_F(WidgetTest, FlyingIconsKeepTheirOwnCallbacks) {
    UIFlyEffect* fly = UIFlyEffect::Instance();
    std::vector<std::string> landed;
    fly->ShowItemFly("Assets/Res/Image/Coin.png", {0, 0, 0}, {100, 100, 0}, 1.0f, [&] { landed.push_back("first"); });
    scene.Frames(5);
    fly->ShowItemFly("Assets/Res/Image/Gem.png", {0, 0, 0}, {100, 100, 0}, 1.0f, [&] { landed.push_back("second"); });
    // 1.1 s after the first launch and 0.6 s after the second, so one icon has landed. Had the
    // second launch overwritten the first callback, "first" would be missing here.
    scene.Frames(6);
    EXPECT_EQ(landed, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(fly->maskGo()->activeSelf()); // the second icon is still in the air
    scene.Frames(5);
    EXPECT_EQ(landed, (std::vector<std::string>{"first", "second"}));
    // The mask is shared by the flights and goes away when the last one has landed, not the first.
    EXPECT_FALSE(fly->maskGo()->activeSelf());

    struct Case {
        int number, icons;
    };
    // The number shown and the count of icons differ: the count rises in steps, and 500 and 1000
    // already belong to the higher step.
    for (Case c : {Case{499, 5}, Case{500, 8}, Case{999, 8}, Case{1000, 12}}) EXPECT_EQ(UIFlyEffect::BoomIconCount(c.number), c.icons);
    std::vector<double> times;
    fly->ShowBoomItemFly(600, "Assets/Res/Image/Coin.png", {0, 0, 0}, {50, 50, 0}, 1.0f, [&] { times.push_back(Engine::Time::time()); });
    double start = Engine::Time::time();
    scene.Frames(250, 0.01f); // frames much shorter than the 0.1 s between two landings
    // 600 gives eight icons, and the callback runs once per landing. The first lands after 1 s and
    // the last after 1.7 s, well within the 2.5 s run here.
    ASSERT_EQ(times.size(), 8u);
    // The tolerance is two frames of 0.01 s, far below the 0.1 s gap, so landings bunched into one
    // frame would fail.
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i] - start, 1.0 + 0.1 * static_cast<double>(i), 0.02);
}

TEST_F(WidgetTest, FormOpenAnimation) {
    Engine::GameObject* go = Build({{"name", "Form"}, {"components", {{{"type", "UGuiFormExtension"}, {"openSoundId", 0}}}},
                                    {"children", {{{"name", "Panel"}}}}});
    Engine::GameObject* panel = go->transform().Find("Panel")->gameObject();
    auto* ext = go->GetComponent<UGuiFormExtension>();
    ext->OnOpen();
    // A scale of 2 is one the curve checks here never expect, so an unwanted write to the form's
    // scale would show.
    go->transform().setLocalScale({2, 2, 2});
    ext->OnUpdate(); // IsScaleCurve off: the scale is not touched
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 2.0f);
    ext->IsScaleCurve = true;
    ext->isScaleCurveChildren = true;
    ext->OnUpdate(); // children mode with no children scales nothing
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 2.0f);
    ext->ScaleCurveChildrenList.emplace_back(panel);
    scene.Frames(1, 0.08f);
    ext->OnUpdate(); // 0.08 s of real time after the opening: the top of the swell
    EXPECT_NEAR(panel->transform().localScale().x, 1.03f, 1e-3);
    // In children mode the listed children are scaled and the form itself is left alone.
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 2.0f);
    ext->OnClose();
    scene.Frames(1, 0.1f);
    // The close curve is timed from OnClose: by now 0.18 s have passed since the opening, but 0.1
    // s since the closing.
    ext->OnUpdate();
    EXPECT_NEAR(panel->transform().localScale().x, 1.03f, 1e-3); // the close curve peaks at 0.1 s
}

TEST_F(WidgetTest, ParabolaPath) {
    Engine::GameObject* go = Engine::GameObject::Create("Drop");
    auto* ray = go->AddComponent<ParabolaRay>();
    ray->endVec = {10, 0, 0};
    const auto& path = ray->ComputePath();
    ASSERT_EQ(path.size(), 20u);
    // Point i lies at (i + 1) / 20 of the way, so index 9 is the exact middle, x = 5, where the
    // arc is 5 high. The start point is not in the list, while the end point is its last entry.
    EXPECT_NEAR(path[9].x, 5, 1e-4);
    EXPECT_NEAR(path[9].y, 5, 1e-4);
    EXPECT_EQ(path.back(), (Engine::Vector3{10, 0, 0}));
    Engine::GameObject* anchor = Engine::GameObject::Create("Anchor");
    anchor->transform().setPosition({50, 50, 50});
    // With one of the two objects missing, the anchor at 50, 50, 50 must not bend the path.
    ray->startTrans = anchor; // without an end object the vectors count
    EXPECT_EQ(ray->ComputePath().back(), (Engine::Vector3{10, 0, 0}));
    ray->resolution = 0;
    EXPECT_TRUE(ray->ComputePath().empty());
    // DoMove needs a path again after the empty one.
    ray->resolution = 20;
    bool ended = false;
    ray->FlyEndAction = [&] { ended = true; };
    ray->DoMove(0.5f);
    // 0.6 s for a flight of 0.5 s, so the object has arrived and the end action has run.
    scene.Frames(6);
    EXPECT_TRUE(ended);
    EXPECT_NEAR(go->transform().position().x, 10, 1e-3);
}

TEST_F(WidgetTest, TurningWheelLogsNothingAndStops) {
    Engine::GameObject* go = Build({{"name", "Wheel"}, {"components", {{{"type", "RotateTurn"}, {"fastRunTime", 0.5}, {"reducereduceSpeedTime", 0.5}}}}});
    auto* turn = go->GetComponent<RotateTurn>();
    scene.Frame();
    int lines = 0;
    auto old = Engine::Log::SetSink([&](Engine::LogLevel, std::string_view) { ++lines; });
    turn->StartRun();
    // Two seconds cover the 0.5 s of fast turning and the 0.5 s of slowing down, with one to
    // spare.
    scene.Frames(20);
    Engine::Log::SetSink(old);
    EXPECT_EQ(lines, 0);
    // Past the slowing window the wheel stands still.
    float z = go->transform().localEulerAngles().z;
    scene.Frames(5);
    EXPECT_FLOAT_EQ(go->transform().localEulerAngles().z, z);
    EXPECT_FLOAT_EQ(turn->turnSpeed, 0.0f);
}

TEST_F(WidgetTest, LocalizedLabels) {
    // The table holds a backslash followed by the letter n, not a line break; SetContent is
    // expected to turn the pair into a real one.
    scene.AddLanguageTable({{7, "two\\nlines"}});
    // No language id is given here, so the text from the template must survive the first frame.
    Engine::GameObject* a = Build({{"name", "A"}, {"components", {{{"type", "CustomText"}, {"text", "kept"}}}}});
    Engine::GameObject* b = Build({{"name", "B"}, {"components", {{{"type", "CustomText"}, {"languageId", 7}}}}});
    // The image starts fully transparent so that the opaque result can come from the tween
    // component alone.
    Engine::GameObject* c = Build({{"name", "C"}, {"components", {{{"type", "Image"}, {"color", {0, 0, 0, 0}}}, {{"type", "TweenImageColor"}}}}});
    scene.Frame();
    EXPECT_EQ(a->GetComponent<CustomText>()->text(), "kept");
    auto* custom = b->GetComponent<CustomText>();
    custom->SetContent(7);
    EXPECT_EQ(custom->text(), "two\nlines");
    EXPECT_FLOAT_EQ(c->GetComponent<Engine::UI::Image>()->alpha(), 1.0f); // not playing: opaque
}

TEST_F(WidgetTest, ParabolaPathShowsInTheLineRendererWhenAsked) {
    Engine::GameObject* go = Engine::GameObject::Create("Arc");
    auto* line = go->AddComponent<Engine::Render::LineRenderer>();
    auto* ray = go->AddComponent<ParabolaRay>();
    ray->endVec = {10, 0, 0};
    scene.Frame();
    // The renderer stays empty while isLineRender is off, even though the path could be computed.
    EXPECT_EQ(line->positionCount(), 0);
    ray->isLineRender = true;
    ray->resolution = 8;
    scene.Frame();
    ASSERT_EQ(line->positionCount(), 8);
    EXPECT_EQ(line->GetPosition(7), (Engine::Vector3{10, 0, 0}));
    ray->endVec = {0, 0, 4}; // the path follows its end points every frame
    scene.Frame();
    EXPECT_EQ(line->GetPosition(7), (Engine::Vector3{0, 0, 4}));
}

TEST_F(WidgetTest, LoopPlayReplaysItsEffectEveryDelayOfGameTime) {
    Engine::GameObject* go = Build({{"name", "Fx"}, {"components", {{{"type", "ParticleSystem"}, {"playOnAwake", false}, {"loop", false}},
                                                                    {{"type", "LoopPlay"}}}}});
    auto* fx = go->GetComponent<Engine::Render::ParticleSystem>();
    // Frames of 0.25 s add up without rounding, so the twelfth one reaches exactly 3 s. Neither
    // playOnAwake nor loop is set, which leaves LoopPlay as the one to start the effect.
    scene.Frames(11, 0.25f); // 2.75 s
    EXPECT_FALSE(fx->isPlaying());
    scene.Frame(0.25f); // 3 s: the delay is reached
    EXPECT_TRUE(fx->isPlaying());
    fx->Stop();
    scene.Frames(11, 0.25f);
    EXPECT_FALSE(fx->isPlaying());
    Engine::Time::setTimeScale(0.0f); // a paused game does not count
    // The count stands at 2.75 s, so the first of these frames would start the effect if paused
    // time were counted.
    scene.Frames(8, 0.25f);
    EXPECT_FALSE(fx->isPlaying());
    Engine::Time::setTimeScale(1.0f);
    scene.Frame(0.25f);
    EXPECT_TRUE(fx->isPlaying());
    // Reaching the delay sets the count back to zero, so the next replay again takes a full 3 s.
    EXPECT_FLOAT_EQ(go->GetComponent<LoopPlay>()->lifeTime, 0.0f);
}
