#include <gtest/gtest.h>

#include "battle/progression/shop/ShopBubbles.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {
namespace {

class ShopBubblesTest : public ::testing::Test {
protected:
    ShopBubblesTest() {
        object->SetActive(false);
        bubble.Bind(object);
    }
    Engine::GameObject* object = Engine::GameObject::Create("Image_Bubble_BG");
    TimedBubble bubble;
};

// Shown, hidden after 1 s and shown again: the first countdown must not hide the second showing early,
// whether the bubble was hidden by itself or by someone else switching its object off.
TEST_F(ShopBubblesTest, ASecondShowingGetsItsWholeTime) {
    for (bool hiddenByOther : {false, true}) {
        SCOPED_TRACE(hiddenByOther);
        bubble.Show(3);
        bubble.Advance(1);
        if (hiddenByOther) object->SetActive(false);
        else bubble.Hide();
        bubble.Advance(5);  // a hidden bubble's countdown stands still
        EXPECT_FALSE(bubble.IsShown());
        bubble.Show(3);
        bubble.Advance(2.5f);
        EXPECT_TRUE(bubble.IsShown());
        bubble.Advance(0.6f);
        EXPECT_FALSE(bubble.IsShown());
    }
}

TEST_F(ShopBubblesTest, ShowingAgainWhileShownRestartsTheCountdown) {
    bubble.Show(5);
    bubble.Advance(4);
    bubble.Show(5);
    bubble.Advance(4);
    EXPECT_TRUE(bubble.IsShown());
    bubble.Advance(1.1f);
    EXPECT_FALSE(bubble.IsShown());
}

TEST_F(ShopBubblesTest, TheCountdownStandsStillWhileThePanelIsHidden) {
    Engine::GameObject* panel = Engine::GameObject::Create("CombatShop");
    object->transform().SetParent(&panel->transform());
    bubble.Show(3);
    bubble.Advance(1);
    panel->SetActive(false);
    bubble.Advance(5);
    panel->SetActive(true);
    bubble.Advance(1.9f);
    EXPECT_TRUE(bubble.IsShown());
    bubble.Advance(0.2f);
    EXPECT_FALSE(bubble.IsShown());
}

TEST_F(ShopBubblesTest, ABubbleShownHidesTheOneShownBefore) {
    Engine::GameObject* other = Engine::GameObject::Create("Image_Bubble_BG");
    SingleBubble single;
    bubble.Show(3);
    single.OnShown(object);
    other->SetActive(true);
    single.OnShown(other);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_TRUE(other->activeSelf());
    single.OnShown(other);  // the same bubble again stays
    EXPECT_TRUE(other->activeSelf());
}

} // namespace
} // namespace Kestrune
