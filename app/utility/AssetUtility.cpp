/*
 * Turns asset names and kinds into resource paths by filling fixed folder patterns, and gives load
 * priorities for some of them. The functions keep no state and do not look whether an asset
 * exists, so a mistyped name still yields a well-formed path. Entity paths take their folder from
 * EntityFolder. The quality, level and equipment functions pick a frame name by number and hand it
 * to GetIconPath, which adds the image folder and the extension.
 */
#include "app/utility/AssetUtility.h"

#include <fmt/format.h>

#include "data/config/ScriptableAssetManager.h"
#include "data/tables/DataTableExtension.h"

namespace Kestrune::AssetUtility {

// The pattern belongs to the table code, so both sides build the same path from a name.
std::string DataTablePath(std::string_view name) { return DataTableExtension::DataTablePath(name); }

std::string FormPath(std::string_view name) { return fmt::format("Assets/Res/UIForms/{0}.{1}", name, kTemplateExtension); }

std::string ScenePath(std::string_view name) { return fmt::format("Assets/Scene/{0}.{1}", name, kSceneExtension); }

// Each font has a folder of its own: name "A" with full name "A_Bold" gives
// "Assets/Res/Fonts/A/A_Bold.asset".
std::string FontPath(std::string_view name, std::string_view fontFullName) {
    return fmt::format("Assets/Res/Fonts/{0}/{1}.{2}", name, fontFullName, "asset");
}

std::string SoundPath(std::string_view name) { return fmt::format("Assets/Res/Sound/{0}.wav", name); }

std::optional<std::vector<std::string>> SoundPath(const std::optional<std::vector<std::string>>& names) {
    // None and empty stay distinct: no array returns none here, while an empty array returns an
    // empty one.
    if (!names) return std::nullopt;
    std::vector<std::string> paths;
    paths.reserve(names->size());
    for (const std::string& name : *names) paths.push_back(SoundPath(name));
    return paths;
}

std::string GetMusicAsset(std::string_view name) { return fmt::format("Assets/Res/Music/{0}.mp3", name); }

std::string GetIconPath(std::string_view path) { return fmt::format("Assets/Res/Image/{0}.png", path); }

std::string GetJPGIconPath(std::string_view path) { return fmt::format("Assets/Res/Image/{0}.jpg", path); }

// Several kinds share one folder, so the result cannot be turned back into a kind: Enemy, Boss and
// ShowRole all give "Role".
std::string EntityFolder(EntityType type) {
    switch (type) {
    case EntityType::Unknown: return "Other";
    case EntityType::Role:
    case EntityType::Enemy:
    case EntityType::Boss:
    case EntityType::ShowRole:
    case EntityType::EnemyMuzhuang: return "Role";
    case EntityType::Pickable: return "Pickable";
    case EntityType::SceneItem: return "SceneItem";
    case EntityType::BossBullet: return "BossBullet";
    case EntityType::Effect: return "Effect";
    case EntityType::Sound: return "Sound";
    case EntityType::Weapon: return "Weapon";
    case EntityType::Bullet: return "Bullet";
    case EntityType::Skill: return "Skill";
    case EntityType::Summons: return "Summons";
    }
    // Reached by a value that matches no case; its number becomes the folder, so a kind numbered
    // 99 would be sought under "Entity/99".
    return std::to_string(static_cast<int>(type));
}

// "Wolf" as an Enemy gives "Assets/Res/Entity/Role/Wolf.prefab".
std::string EntityPath(std::string_view name, EntityType type) {
    return fmt::format("Assets/Res/Entity/{0}/{1}.{2}", EntityFolder(type), name, kTemplateExtension);
}

// Gives the same path as EntityPath with EntityType::Effect; a change to the effect folder has to
// be made in both places.
std::string GetEffectPath(std::string_view name) {
    return fmt::format("Assets/Res/Entity/Effect/{0}.{1}", name, kTemplateExtension);
}

// Names a template below the entity folder, whereas ScenePath names a scene file. EntityPath
// cannot build this path, since no kind maps to the folder "Scene".
std::string GetScenePath(std::string_view name) {
    return fmt::format("Assets/Res/Entity/Scene/{0}.{1}", name, kTemplateExtension);
}

std::string GetUIItemPath(std::string_view name) {
    return fmt::format("Assets/Res/UIItems/{0}.{1}", name, kTemplateExtension);
}

std::string GetSkillAttrItem(std::string_view name) {
    return fmt::format("Assets/Res/SkillSelect/Attr/{0}.{1}", name, kTemplateExtension);
}

std::string GetSkillItem(std::string_view name) {
    return fmt::format("Assets/Res/SkillSelect/Skill/{0}.{1}", name, kTemplateExtension);
}

std::string GetMapData(std::string_view name) { return fmt::format("Assets/Res/Maps/{0}.{1}", name, kTemplateExtension); }

std::string GetDefence(std::string_view name) {
    return fmt::format("Assets/Res/Defence/{0}.{1}", name, kTemplateExtension);
}

std::string GetAiFile(std::string_view name) { return fmt::format("Assets/Res/BDAI/{0}.asset", name); }

// Only Text selects "txt"; Bytes and Stream both read the "bytes" file.
std::string GetConfigAsset(std::string_view assetName, ConfigLoadType loadType) {
    return fmt::format("Assets/GameMain/Configs/{0}.{1}", assetName, loadType == ConfigLoadType::Text ? "txt" : "bytes");
}

namespace {

// Frame names are relative to the image folder and carry no extension, because GetIconPath adds
// both. The item and equipment functions share them, so a changed name affects both.
constexpr std::string_view kGreenFrame = "QualityIcon/Frame_ItemFrame01_Color_Green";
constexpr std::string_view kBlueFrame = "QualityIcon/Frame_ItemFrame01_Color_Blue";
constexpr std::string_view kPurpleFrame = "QualityIcon/Frame_ItemFrame01_Color_Purple";
constexpr std::string_view kYellowFrame = "QualityIcon/Frame_ItemFrame01_Color_Yellow";
constexpr std::string_view kRedFrame = "QualityIcon/Frame_ItemFrame01_Color_Red";
constexpr std::string_view kBrownFrame = "QualityIcon/Frame_ItemFrame01_Color_Brown";

} // namespace

// Qualities 1 to 5 have a colour of their own; any other number, 0 and negatives included, gets
// the brown frame.
std::string GetItemQualityIcon(int quality) {
    switch (quality) {
    case 1: return GetIconPath(kGreenFrame);
    case 2: return GetIconPath(kBlueFrame);
    case 3: return GetIconPath(kPurpleFrame);
    case 4: return GetIconPath(kYellowFrame);
    case 5: return GetIconPath(kRedFrame);
    default: return GetIconPath(kBrownFrame);
    }
}

// Has no case for 5, so quality 5 gives the brown frame here but the red one in
// GetItemQualityIcon.
std::string GetEquipGroundQulityIcon(int quality) {
    switch (quality) {
    case 1: return GetIconPath(kGreenFrame);
    case 2: return GetIconPath(kBlueFrame);
    case 3: return GetIconPath(kPurpleFrame);
    case 4: return GetIconPath(kYellowFrame);
    default: return GetIconPath(kBrownFrame);
    }
}

// Red is the fallback here, so it answers for 5 and also for 0 or any other unlisted number.
std::string GetSkillGroundQulityIcon(int quality) {
    switch (quality) {
    case 1: return GetIconPath("QualityIcon/Frame_ItemFrame01_Color_Green_Skill");
    case 2: return GetIconPath("QualityIcon/Frame_ItemFrame01_Color_Blue_Skill");
    case 3: return GetIconPath("QualityIcon/Frame_ItemFrame01_Color_Purple_Skill");
    case 4: return GetIconPath("QualityIcon/Frame_ItemFrame01_Color_Yellow_Skill");
    default: return GetIconPath("QualityIcon/Frame_ItemFrame01_Color_Red_Skill");
    }
}

// The lowest grade is the fallback: quality 1 has no case and gets Type_D together with unlisted
// numbers, while 5 gets Type_S.
std::string GetSkillShopQulityIcon(int quality) {
    switch (quality) {
    case 2: return GetIconPath("QualityIcon/Image_CombatShop_Type_C");
    case 3: return GetIconPath("QualityIcon/Image_CombatShop_Type_B");
    case 4: return GetIconPath("QualityIcon/Image_CombatShop_Type_A");
    case 5: return GetIconPath("QualityIcon/Image_CombatShop_Type_S");
    default: return GetIconPath("QualityIcon/Image_CombatShop_Type_D");
    }
}

// Yellow stands for level 5 and above, but also for 0 and negative levels.
std::string GetSkillLevelBgIcon(int level) {
    switch (level) {
    case 1: return GetIconPath("QualityIcon/Image_CombatShop_Rank_BG_Gray");
    case 2: return GetIconPath("QualityIcon/Image_CombatShop_Rank_BG_Green");
    case 3: return GetIconPath("QualityIcon/Image_CombatShop_Rank_BG_Blue");
    case 4: return GetIconPath("QualityIcon/Image_CombatShop_Rank_BG_Purple");
    default: return GetIconPath("QualityIcon/Image_CombatShop_Rank_BG_Yellow");
    }
}

std::string GetEuqipMasterIcon(int type) {
    switch (type) {
    case 1: return GetIconPath("EquipIcon/Icon_Egg");
    case 2: return GetIconPath("EquipIcon/Icon_Battle");
    case 3: return GetIconPath("EquipIcon/Icon_Boots");
    case 4: return GetIconPath("EquipIcon/icon_Food_Meat");
    // The fallback bypasses GetIconPath, so it comes back without a folder or an extension.
    default: return "";
    }
}

// ShowRole shares the "Role" folder with these kinds but not their priority; it falls to 1.
int GetEntityAssetPriority(EntityType type) {
    switch (type) {
    case EntityType::Role:
    case EntityType::Enemy:
    case EntityType::Boss:
    case EntityType::EnemyMuzhuang: return 90;
    default: return 1;
    }
}

// Reads the manager's own constant, so a change there reaches callers of this function too.
int GetScriptableAssetPriority() { return ScriptableAssetManager::kLoadPriority; }

} // namespace Kestrune::AssetUtility
