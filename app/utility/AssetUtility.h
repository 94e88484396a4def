#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/types/EntityType.h"

// Where every kind of packed asset lies: paths under "Assets/..." with forward slashes, the keys under which
// the resource manager finds the assets.
namespace Kestrune::AssetUtility {

// Extensions of object templates and of scene files.
inline constexpr std::string_view kTemplateExtension = "prefab";
inline constexpr std::string_view kSceneExtension = "scene";

// How a configuration asset is read.
enum class ConfigLoadType { Text, Bytes, Stream };

// "Assets/Res/DataTables/{name}.bytes".
std::string DataTablePath(std::string_view name);
std::string FormPath(std::string_view name);
std::string ScenePath(std::string_view name);
std::string FontPath(std::string_view name, std::string_view fontFullName);
std::string SoundPath(std::string_view name);
// The path of each name, in order; no array gives no array.
std::optional<std::vector<std::string>> SoundPath(const std::optional<std::vector<std::string>>& names);
std::string GetMusicAsset(std::string_view name);
std::string GetIconPath(std::string_view path);
std::string GetJPGIconPath(std::string_view path);
// "Assets/Res/Entity/<folder>/<name>.<template>", the folder chosen by the kind (EntityFolder).
std::string EntityPath(std::string_view name, EntityType type);
std::string EntityFolder(EntityType type);
std::string GetEffectPath(std::string_view name);
std::string GetScenePath(std::string_view name);
std::string GetUIItemPath(std::string_view name);
std::string GetSkillAttrItem(std::string_view name);
std::string GetSkillItem(std::string_view name);
std::string GetMapData(std::string_view name);
std::string GetDefence(std::string_view name);
std::string GetAiFile(std::string_view name);
std::string GetConfigAsset(std::string_view assetName, ConfigLoadType loadType);

// Icon names below the image folder, each turned into a path by GetIconPath; an empty name stays empty.
std::string GetItemQualityIcon(int quality);
std::string GetEquipGroundQulityIcon(int quality);
std::string GetSkillGroundQulityIcon(int quality);
std::string GetSkillShopQulityIcon(int quality);
std::string GetSkillLevelBgIcon(int level);
// By equipment kind: Pet 1, Attack 2, Ride 3, Food 4; "" for any other (Base 0 included).
std::string GetEuqipMasterIcon(int type);

// Load priority of an entity's asset: 90 for Role, Enemy, Boss and EnemyMuzhuang, 1 for the rest.
int GetEntityAssetPriority(EntityType type);
// Load priority of a scriptable tuning asset (every type).
int GetScriptableAssetPriority();

} // namespace Kestrune::AssetUtility
