/*
 * Checks the functions that turn a short asset name, an entity type or a level into a full
 * resource path or a load priority. Names get a fixed folder and extension; types and levels go
 * through tables whose fallbacks are tested too. The expected paths are written out in full, so a
 * change to a folder or extension must be made here as well.
 */
#include <gtest/gtest.h>

#include "app/utility/AssetUtility.h"

using namespace Kestrune;
namespace A = Kestrune::AssetUtility;

namespace {

TEST(AssetUtilityTest, PathsOfEveryKind) {
    EXPECT_EQ(A::DataTablePath("Stage"), "Assets/Res/DataTables/Stage.bytes");
    EXPECT_EQ(A::FormPath("MainForm"), "Assets/Res/UIForms/MainForm.prefab");
    EXPECT_EQ(A::ScenePath("Menu"), "Assets/Scene/Menu.scene");
    // The first argument names the folder and the second the asset in it, and the two can differ.
    EXPECT_EQ(A::FontPath("DejaVuSans", "DejaVuSans SDF"), "Assets/Res/Fonts/DejaVuSans/DejaVuSans SDF.asset");
    EXPECT_EQ(A::SoundPath("hit"), "Assets/Res/Sound/hit.wav");
    EXPECT_EQ(A::GetMusicAsset("menu"), "Assets/Res/Music/menu.mp3");
    EXPECT_EQ(A::GetIconPath("EquipIcon/Icon_Egg"), "Assets/Res/Image/EquipIcon/Icon_Egg.png");
    EXPECT_EQ(A::GetJPGIconPath("bg"), "Assets/Res/Image/bg.jpg");
    EXPECT_EQ(A::GetEffectPath("Boom"), "Assets/Res/Entity/Effect/Boom.prefab");
    // Unlike ScenePath above, which names a scene file, this one gives a prefab in the entity
    // folder.
    EXPECT_EQ(A::GetScenePath("Tree"), "Assets/Res/Entity/Scene/Tree.prefab");
    EXPECT_EQ(A::GetUIItemPath("Cell"), "Assets/Res/UIItems/Cell.prefab");
    EXPECT_EQ(A::GetSkillAttrItem("a"), "Assets/Res/SkillSelect/Attr/a.prefab");
    EXPECT_EQ(A::GetSkillItem("s"), "Assets/Res/SkillSelect/Skill/s.prefab");
    EXPECT_EQ(A::GetMapData("m"), "Assets/Res/Maps/m.prefab");
    EXPECT_EQ(A::GetDefence("d"), "Assets/Res/Defence/d.prefab");
    EXPECT_EQ(A::GetAiFile("ai"), "Assets/Res/BDAI/ai.asset");
    // The load type decides only the extension here: .txt for text and .bytes for a stream.
    EXPECT_EQ(A::GetConfigAsset("c", A::ConfigLoadType::Text), "Assets/GameMain/Configs/c.txt");
    EXPECT_EQ(A::GetConfigAsset("c", A::ConfigLoadType::Stream), "Assets/GameMain/Configs/c.bytes");
    // No name gives no path, so a missing sound can be passed through without a check. A list is
    // mapped name by name in the same order.
    EXPECT_EQ(A::SoundPath(std::nullopt), std::nullopt);
    EXPECT_EQ(A::SoundPath(std::vector<std::string>{"a", "b"}),
              (std::vector<std::string>{"Assets/Res/Sound/a.wav", "Assets/Res/Sound/b.wav"}));
}

TEST(AssetUtilityTest, EntityFoldersAndPriorities) {
    EXPECT_EQ(A::EntityPath("Boom", EntityType::Effect), "Assets/Res/Entity/Effect/Boom.prefab");
    // The folder is not always the type's name: ShowRole and EnemyMuzhuang both use Role.
    EXPECT_EQ(A::EntityPath("Hero", EntityType::ShowRole), "Assets/Res/Entity/Role/Hero.prefab");
    EXPECT_EQ(A::EntityFolder(EntityType::Unknown), "Other");
    EXPECT_EQ(A::EntityFolder(EntityType::EnemyMuzhuang), "Role");
    EXPECT_EQ(A::EntityFolder(EntityType::Summons), "Summons");
    // A number outside the named types becomes the folder's name as digits, where Unknown has a
    // folder of its own, Other.
    EXPECT_EQ(A::EntityFolder(static_cast<EntityType>(42)), "42");
    EXPECT_EQ(A::GetEntityAssetPriority(EntityType::Boss), 90);
    EXPECT_EQ(A::GetEntityAssetPriority(EntityType::EnemyMuzhuang), 90);
    EXPECT_EQ(A::GetEntityAssetPriority(EntityType::ShowRole), 1);
    EXPECT_EQ(A::GetScriptableAssetPriority(), 100);
}

TEST(AssetUtilityTest, IconTablesAndTheirFallbacks) {
    const std::string q = "Assets/Res/Image/QualityIcon/";
    EXPECT_EQ(A::GetItemQualityIcon(4), q + "Frame_ItemFrame01_Color_Yellow.png");
    // A level below the table does not fail but gives a valid icon. Callers therefore see a
    // plausible picture, not an error, for a wrong level.
    EXPECT_EQ(A::GetItemQualityIcon(-1), q + "Frame_ItemFrame01_Color_Brown.png");
    EXPECT_EQ(A::GetEquipGroundQulityIcon(5), q + "Frame_ItemFrame01_Color_Brown.png");
    EXPECT_EQ(A::GetSkillGroundQulityIcon(0), q + "Frame_ItemFrame01_Color_Red_Skill.png");
    EXPECT_EQ(A::GetSkillShopQulityIcon(1), q + "Image_CombatShop_Type_D.png");
    EXPECT_EQ(A::GetSkillShopQulityIcon(5), q + "Image_CombatShop_Type_S.png");
    // Levels 0 and 6 share the yellow background, while level 1 has its own gray one.
    EXPECT_EQ(A::GetSkillLevelBgIcon(0), q + "Image_CombatShop_Rank_BG_Yellow.png");
    EXPECT_EQ(A::GetSkillLevelBgIcon(6), q + "Image_CombatShop_Rank_BG_Yellow.png");
    EXPECT_EQ(A::GetSkillLevelBgIcon(1), q + "Image_CombatShop_Rank_BG_Gray.png");
    // Here level 0 gives an empty string instead of a substitute icon, so a caller has to handle
    // having no path.
    EXPECT_EQ(A::GetEuqipMasterIcon(0), "");
    EXPECT_EQ(A::GetEuqipMasterIcon(4), "Assets/Res/Image/EquipIcon/icon_Food_Meat.png");
}

} // namespace
