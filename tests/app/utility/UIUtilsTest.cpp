/*
 * Checks the UI helpers for child objects, rectangle sizes, screen shapes, counting labels and
 * button clicks on a small object tree. Counting labels are moved by tweens, so their tests step
 * time with Frame and read the text in between. The tree, the tweens and the screen size are
 * global, and TearDown resets them for the next test.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/utility/UIUtils.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

using namespace Kestrune;
using Engine::GameObject;

namespace {

struct UIUtilsTest : ::testing::Test {
    GameObject* root = nullptr;
    void SetUp() override {
        Engine::Time::Reset();
        root = GameObject::Create("Root");
    }
    void TearDown() override {
        // Running tweens still refer to labels, so they are stopped before the world removes those
        // objects.
        Engine::Tweening::TweenManager::KillAll();
        Engine::World::Reset();
        // ScreenShapes changes the size; this puts back 1080 by 1920.
        Engine::Screen::SetSize(1080, 1920);
    }
    GameObject* Child(const char* name, GameObject* parent = nullptr) {
        return GameObject::Create(name, &(parent ? parent : root)->transform());
    }
    void Frame(float dt) {
        // The clock is moved before the tweens, so both see the same frame.
        Engine::Time::BeginFrame(dt);
        Engine::Tweening::TweenManager::Update(dt, dt);
    }
};

TEST_F(UIUtilsTest, ChildrenAreClearedDeactivatedAndSearchedAmongActiveOnes) {
    GameObject* a = Child("a");
    GameObject* b = Child("b");
    GameObject* c = Child("c");
    GameObject* deep = Child("deep", b);
    UIUtils::DisActiveTransformChild(&root->transform());
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // The last child stays active; only those before it are switched off.
    EXPECT_TRUE(c->activeSelf());

    // A transform counts as its own child here.
    EXPECT_TRUE(UIUtils::CheckIsChildTrans(&root->transform(), &root->transform()));
    EXPECT_TRUE(UIUtils::CheckIsChildTrans(&root->transform(), &c->transform()));
    EXPECT_FALSE(UIUtils::CheckIsChildTrans(&root->transform(), &deep->transform())) << "below an inactive child";
    b->SetActive(true);
    // The object deep was never switched off itself, so waking its parent is enough to find it.
    EXPECT_TRUE(UIUtils::CheckIsChildTrans(&root->transform(), &deep->transform()));

    UIUtils::ClearTransformChild(&root->transform());
    // Inactive children are cleared as well: a is still switched off at this point.
    EXPECT_TRUE(a->destroyed() && b->destroyed() && c->destroyed());
}

TEST_F(UIUtilsTest, RectScaleReachesEveryActiveRectangle) {
    // Reuses a rectangle the object may already have instead of adding a second one.
    auto* own = Engine::UI::RectTransform::Of(root) ? Engine::UI::RectTransform::Of(root)
                                                     : root->AddComponent<Engine::UI::RectTransform>();
    GameObject* shown = Child("shown");
    GameObject* hidden = Child("hidden");
    auto* shownRect = shown->AddComponent<Engine::UI::RectTransform>();
    auto* hiddenRect = hidden->AddComponent<Engine::UI::RectTransform>();
    hidden->SetActive(false);
    UIUtils::SetRectScale(&root->transform(), 2.0f);
    // Rectangles start at 100 by 100, so a scale of 2 gives 200. The root's own is included, the
    // inactive one is passed over.
    EXPECT_EQ(own->sizeDelta(), (Engine::Vector2{200, 200}));
    EXPECT_EQ(shownRect->sizeDelta(), (Engine::Vector2{200, 200}));
    EXPECT_EQ(hiddenRect->sizeDelta(), (Engine::Vector2{100, 100}));
}

TEST_F(UIUtilsTest, ScreenShapes) {
    struct Case {
        int width, height;
        bool wide, tall;
    };
    // Width over height is 0.5625, 0.45, 0.675 and 1. Wide begins somewhere above 0.5625 and no
    // later than 0.675; 1080x1600 is both wide and tall, so the two tests do not exclude each
    // other.
    for (const Case& c : {Case{1080, 1920, false, true}, Case{1080, 2400, false, true}, Case{1080, 1600, true, true},
                          Case{1000, 1000, true, false}}) {
        Engine::Screen::SetSize(c.width, c.height);
        EXPECT_EQ(UIUtils::IsWideScreen(), c.wide) << c.width << "x" << c.height;
        EXPECT_EQ(UIUtils::IsHeightScreen(), c.tall) << c.width << "x" << c.height;
    }
}

TEST_F(UIUtilsTest, NumberLabelCountsToItsTarget) {
    // A null label is accepted and ignored.
    UIUtils::UITextChangeTo(nullptr, 0, 5, 1.0f);
    auto* label = Child("label")->AddComponent<Engine::UI::Text>();
    UIUtils::UITextChangeTo(label, 10, 20, 1.0f);
    // The start value is written at once, before any frame has run.
    EXPECT_EQ(label->text(), "10");
    // The count takes 1 second, or about 10 frames; the cap of 30 ends the loop if the target
    // never appears.
    for (int i = 0; i < 30 && label->text() != "20"; ++i) Frame(0.1f);
    EXPECT_EQ(label->text(), "20");
}

TEST_F(UIUtilsTest, ItemCountLabelCountsFromWhatItShowsOrShowsTheFormattedTarget) {
    UIUtils::ItemUITextChangeTo(nullptr, 0, 5, 1.0f);
    auto* label = Child("label")->AddComponent<Engine::UI::Text>();
    label->setText("40");
    UIUtils::ItemUITextChangeTo(label, 999, 45, 0.5f); // counts from the 40 shown
    EXPECT_EQ(label->text(), "40");
    Frame(0.25f);
    const int halfway = std::stoi(label->text());
    // Half of the 0.5 seconds has passed. Only the range is checked, so the easing may change.
    EXPECT_TRUE(halfway > 40 && halfway < 45) << halfway;
    // One more second runs well past the end, and the label must stay at 45.
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_EQ(label->text(), "45");

    // A count needs a plain number on show and a target below the short form. 10000 is already
    // written as 10K, and neither "12K" nor an empty label gives a number to count from.
    const struct {
        const char* shown;
        int target;
        const char* text;
    } atOnce[] = {{"40", 12000, "12K"}, {"40", 10000, "10K"}, {"12K", 50, "50"}, {"", 2500000, "2.5M"}};
    for (const auto& c : atOnce) {
        label->setText(c.shown);
        UIUtils::ItemUITextChangeTo(label, 0, c.target, 1.0f);
        EXPECT_EQ(label->text(), c.text) << c.shown << " to " << c.target;
        // Half of the duration passes, in which a tween started by mistake would overwrite the
        // text.
        Frame(0.5f);
        EXPECT_EQ(label->text(), c.text) << "no count runs: " << c.shown << " to " << c.target;
    }
}

TEST_F(UIUtilsTest, ButtonClickPassesTheButtonsObject) {
    GameObject* object = Child("ok");
    auto* button = object->AddComponent<Engine::UI::Button>();
    GameObject* clicked = nullptr;
    // The handler gets the object that carries the button, not the button component.
    UIUtils::OnButtonClick(*button, [&](GameObject* o) { clicked = o; });
    button->onClick.Invoke();
    EXPECT_EQ(clicked, object);
}

} // namespace
