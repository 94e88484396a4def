/*
 * Checks that event argument objects reused through ReferencePool carry nothing over from their
 * last use, that text parts become times, colours and counts, and that the listed event classes
 * have distinct ids. The tests release the objects they take, and the first one depends on the
 * pool handing the same object out again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/events/FightEvents.h"
#include "common/events/HeroEvents.h"
#include "common/events/ItemEvents.h"
#include "common/events/MetaEvents.h"
#include "common/events/ToastEventArgs.h"
#include "common/events/WeaponEvents.h"

using namespace Kestrune;
using Framework::ReferencePool;

TEST(EventArgsTest, RecycledObjectsCarryOnlyWhatCreateAndClearLeave) {
    auto* toast = ToastEventArgs::CreateMessage("first");
    toast->Notice = true;
    ReferencePool::Release(toast);
    auto* again = ToastEventArgs::CreateMessage("second");
    // The equal pointers prove that the checks below look at a reused object, so a leftover Notice
    // would show.
    EXPECT_EQ(again, toast);
    EXPECT_EQ(again->ToastInfo, "second");
    EXPECT_FALSE(again->Notice);
    EXPECT_TRUE(again->Message);
    ReferencePool::Release(again);

    // Acquire takes no arguments, so nothing overwrites the old 5 and 9: they must already have
    // been cleared.
    ReferencePool::Release(ItemAddedEventArgs::Create(5, 9));
    auto* item = ReferencePool::Acquire<ItemAddedEventArgs>();
    EXPECT_EQ(item->itemId, 0);
    EXPECT_EQ(item->itemCount, 0);
    ReferencePool::Release(item);

    ReferencePool::Release(JoystickEventArgs::Create(JoystickType::Move, {0.5f, 1}));
    auto* stick = JoystickEventArgs::Create(JoystickType::MoveEnd);
    EXPECT_EQ(stick->Type, JoystickType::MoveEnd);
    EXPECT_EQ(stick->Vector, Engine::Vector2::zero());
    ReferencePool::Release(stick);
}

TEST(EventArgsTest, FlashPartsGiveTimesAndColour) {
    struct Case {
        std::vector<std::string> parts;
        Engine::Color colour;
    };
    // Without colour parts the flash is white; six parts give an opaque colour; a seventh sets
    // alpha to 0.5, and the eighth is ignored.
    const Case cases[] = {
        {{"0.1", "0.2", "0.3"}, Engine::Color::white()},
        {{"0.1", "0.2", "0.3", "1", "0", "0"}, {1, 0, 0, 1}},
        {{"0.1", "0.2", "0.3", "1", "0", "0", "0.5", "9"}, {1, 0, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        auto* e = UIFlashEventArgs::Create(c.parts);
        EXPECT_FLOAT_EQ(e->startTime, 0.1f);
        EXPECT_FLOAT_EQ(e->stayTime, 0.2f);
        EXPECT_FLOAT_EQ(e->endTime, 0.3f);
        EXPECT_EQ(e->myColor, c.colour);
        ReferencePool::Release(e);
    }
}

TEST(EventArgsTest, UpgradeWeaponReadsTheFirstTwoParts) {
    auto* e = UpgradeWeaponEventArgs::Create({"2", "3", "7"});
    EXPECT_EQ(e->cardCount, 2);
    EXPECT_EQ(e->pickCount, 3);
    ReferencePool::Release(e);
}

TEST(EventArgsTest, EveryClassHasItsOwnId) {
    std::vector<int> ids = {FightStageStartEventArgs::EventId(), FightStageEventArgs::EventId(),
                            ToastEventArgs::EventId(), ItemAddedEventArgs::EventId(),
                            JoystickEventArgs::EventId(), OnModuleUnLockEventArgs::EventId(),
                            UIFlashEventArgs::EventId(), UpgradeWeaponEventArgs::EventId()};
    // Sorting puts equal ids side by side, so adjacent_find reaching the end means there is no
    // duplicate.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}
