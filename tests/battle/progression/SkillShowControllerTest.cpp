#include <gtest/gtest.h>

#include "battle/progression/preview/SkillShowController.h"

namespace Kestrune {
namespace {

TEST(SkillShowControllerTest, ScenesTakeTurnsAndAStopCancelsAPendingStart) {
    SkillShowController controller;
    int pos = -1;
    EXPECT_FALSE(controller.GetRenderTextureNext(pos));  // no scenes: nothing, and bullets use the main camera
    EXPECT_EQ(pos, 1);
    EXPECT_FALSE(controller.GetCurrentCameraByBullet(5));

    controller.SkillShowItemList.resize(2);
    controller.SkillShowItemList[1].m_Show_EntityID = 5;
    EXPECT_EQ(controller.GetRenderTextureNext(pos), "SkillShow0");
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(controller.GetRenderTextureNext(pos), "SkillShow1");
    EXPECT_EQ(controller.GetCurrentCameraByBullet(5), 1);

    // A scene whose show hero has not appeared only forgets the pending start.
    controller.StartShowSkill(9001);
    controller.Tick(0.2f);
    EXPECT_TRUE(controller.SkillShowItemList[0].pending());
    controller.StopShowSkill();
    EXPECT_FALSE(controller.SkillShowItemList[0].pending());
    controller.StartShowSkill(9001);
    controller.Tick(0.5f);
    EXPECT_FALSE(controller.SkillShowItemList[0].pending());
}

} // namespace
} // namespace Kestrune
