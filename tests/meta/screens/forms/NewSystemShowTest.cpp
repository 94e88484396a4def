/*
 * Announces three features at once and checks that their forms appear one at a time, in the order
 * they were added. Closing a form reports its feature twice, through the callback given to
 * AddNewSystem and through an event; the two lists record both ways.
 */
#include <gtest/gtest.h>

#include "meta/screens/rewards/NewSystemShowForm.h"
#include "tests/meta/screens/ScreenFixture.h"

namespace Kestrune {
namespace {

class NewSystemShowTest : public Testing::ScreenFixture {
protected:
    NewSystemShowTest() {
        scene.events->Subscribe(UnlockSystemOverEventArgs::EventId(), Framework::EventHandler::Bind<&NewSystemShowTest::OnOver>(this));
    }
    ~NewSystemShowTest() override {
        scene.events->Unsubscribe(UnlockSystemOverEventArgs::EventId(), Framework::EventHandler::Bind<&NewSystemShowTest::OnOver>(this));
        // The queue is static and its callbacks hold a pointer to this test, so none may be left
        // when the test ends.
        NewSystemShowForm::ClearQueue();
    }
    void OnOver(const void*, Framework::GameEventArgs& e) {
        if (auto* over = e.As<UnlockSystemOverEventArgs>()) overs.push_back(over->OldCoin);
    }
    std::vector<ModuleName> overs, finished;
};

TEST_F(NewSystemShowTest, FeaturesAnnouncedTogetherShowOneAfterAnotherInOrder) {
    for (ModuleName module : {ModuleName::Shop, ModuleName::Equip, ModuleName::IdleReward})
        NewSystemShowForm::AddNewSystem(module, [this](ModuleName m) { finished.push_back(m); });
    scene.Frames(3);
    for (int shown = 0; shown < 3; ++shown) {
        ASSERT_TRUE(IsOpen(UIFormId::NewSystemShowForm)) << shown;
        // The feature on screen still counts as waiting, so the numbers run 3, 2, 1.
        EXPECT_EQ(NewSystemShowForm::waiting(), static_cast<size_t>(3 - shown));
        Press("NewSystemShowForm/Panel/Close");
        scene.Frames(3);
    }
    EXPECT_FALSE(IsOpen(UIFormId::NewSystemShowForm));
    const std::vector<ModuleName> order{ModuleName::Shop, ModuleName::Equip, ModuleName::IdleReward};
    EXPECT_EQ(finished, order);
    EXPECT_EQ(overs, order);
}

} // namespace
} // namespace Kestrune
