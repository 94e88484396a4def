/*
 * Tests the burst of icons that fly to a target, from the first frame to their return to the pool.
 * The fixture supplies the template and parent through the global AimTools::flyBarTemplate, and
 * Run advances time and tweens by hand without updating the world. A second test covers the case
 * where there is no template to build icons from.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/utility/BoomItemFly.h"
#include "app/widgets/FlyBarItem.h"
#include "common/random/RandomUtil.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/tween/Tweens.h"

namespace Kestrune {
namespace {

class BoomItemFlyTest : public ::testing::Test {
protected:
    BoomItemFlyTest() {
        Engine::Time::Reset();
        // A fixed seed makes the random parts of a flight the same in each run.
        RandomUtil::SetSeed(3);
        // The template names its component by this string, so the type must be registered before
        // an icon is built.
        Engine::ComponentRegistry::Register<FlyBarItem>("FlyBarItem");
        hud = Engine::GameObject::Create("FlyRoot");
        // The function captures the fixture, so the destructor clears it; a later call would
        // otherwise use a dead object.
        AimTools::flyBarTemplate = [this]() -> std::optional<AimTools::FlyBarTemplate> {
            return AimTools::FlyBarTemplate{{{"name", "FlyItem"}, {"components", {{{"type", "FlyBarItem"}}}}},
                                            &hud->transform()};
        };
    }
    ~BoomItemFlyTest() override {
        Engine::Tweening::TweenManager::KillAll();
        Engine::World::Reset();
        AimTools::flyBarTemplate = nullptr;
    }
    // Steps 0.05 s at a time, at least once for a positive duration, so Run(0.05f) is exactly one
    // step.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            Engine::Time::BeginFrame(0.05f);
            Engine::Tweening::TweenManager::Update(0.05f, 0.05f);
        }
    }
    // The icons under the root and their scales.
    std::vector<FlyBarItem*> Icons() const {
        std::vector<FlyBarItem*> icons;
        // The flag includes inactive objects, so icons resting in the pool are found as well.
        hud->GetComponentsInChildren<FlyBarItem>(icons, true);
        return icons;
    }
    Engine::GameObject* hud = nullptr;
};

TEST_F(BoomItemFlyTest, EveryIconBurstsAppearsAfterItsDelayAndReturnsToThePool) {
    int landed = 0;
    AimTools::ShowBoomItemFly(10, "ItemIcon/Coin", {100, 100, 0}, {400, 600, 0}, 0.8f, [&landed] { ++landed; });
    const std::vector<FlyBarItem*> icons = Icons();
    ASSERT_EQ(icons.size(), 10u);
    for (FlyBarItem* icon : icons) {
        EXPECT_EQ(icon->transform()->position(), (Engine::Vector3{100, 100, 0}));
        // The icons exist at once but stay at zero scale, hence invisible, until their own delay
        // is over.
        EXPECT_EQ(icon->transform()->localScale(), Engine::Vector3::zero());
    }
    Run(0.05f);
    for (FlyBarItem* icon : icons) EXPECT_EQ(icon->transform()->localScale(), Engine::Vector3::zero()); // delay >= 0.1 s
    // About 0.55 s have now passed, enough for the longest delay and the growth to full size.
    Run(0.5f);
    for (FlyBarItem* icon : icons) EXPECT_EQ(icon->transform()->localScale(), Engine::Vector3::one());
    Run(1.5f);
    // The callback runs once for each icon that lands, not once for the whole flight.
    EXPECT_EQ(landed, 10);
    EXPECT_EQ(AimTools::IdleFlyBarItems(), 10);
    // The next flight reuses them.
    AimTools::ShowBoomItemFly(3, "ItemIcon/Coin", {0, 0, 0}, {1, 1, 0}, 0.8f);
    // Three of the ten icons are taken from the pool, so none is created and seven stay idle.
    EXPECT_EQ(Icons().size(), 10u);
    EXPECT_EQ(AimTools::IdleFlyBarItems(), 7);
}

TEST_F(BoomItemFlyTest, WithoutAHudNoIconFliesAndTheCallbacksRunAtOnce) {
    AimTools::flyBarTemplate = nullptr;
    Engine::World::Reset(); // the kept template's parent is gone
    int landed = 0;
    AimTools::ShowBoomItemFly(4, "ItemIcon/Coin", {}, {}, 0.8f, [&landed] { ++landed; });
    // The callbacks have run without any time passing, so a caller that counts landings still gets
    // all four.
    EXPECT_EQ(landed, 4);
}

} // namespace
} // namespace Kestrune
