#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/random/RandomUtil.h"
#include "data/random/TypeItems.h"
#include "data/save/records/PlayerItemData.h"
#include "data/save/records/RewardItem.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

namespace Engine {
class WallClock;
}
namespace Framework {
class DataTableComponent;
class EventComponent;
} // namespace Framework

namespace Kestrune {

class BagServices;
class BaseRoleEntity;
class DataTable_ItemType;
class InventoryDataModule;
class ItemGrantServices;
class RandomGroupItemArgs;
class RandomGroupTypeAndResult;

// Item operations: the grant with automatic use, costs, reward strings, type-items maps and display texts.
// The operations that reach the game run on an object made with its parts; the rest are static.
class DataUtils {
public:
    struct Parts {
        const Framework::DataTableComponent& tables;
        InventoryDataModule& bag;
        Framework::EventComponent& events;
        const BagServices& texts;
        ItemGrantServices& grants;
        const Engine::WallClock& clock;
    };

    explicit DataUtils(Parts parts) : parts_(parts) {}

    // The shared empty result; callers never add to it.
    static const TypeItems emptyTypeItems;

    // Grant with automatic use at the role (the hero when none is given); nothing without either.
    TypeItems AddItem(int itemId, int itemCount, const BaseRoleEntity* role = nullptr,
                      const RandomGroupItemArgs* args = nullptr, RandomGroupTypeAndResult* state = nullptr);
    TypeItems AddItem(int itemId, int itemCount, const BaseRoleEntity* role, const Engine::Vector3& pos,
                      const RandomGroupItemArgs* args, RandomGroupTypeAndResult* state);

    // Spends `costNum` when at least max(costNum, 1) is held; otherwise the toast of text 500087 and false.
    bool CostItems(int costId, int costNum);

    const DataTable_ItemType* GetItemTypeTable(int itemId) const;
    int GetItemEntityId(int itemId) const;
    ItemRecordKind GetItemTypeByID(int itemId) const;
    int GetItemQuality(int itemId) const;
    static bool HasItemTag(const DataTable_ItemType* type, int tag);
    static bool Constains(const std::vector<int>& values, int value);

    // Language 500206 with the whole days left (rounded up), or 500208 when the date has passed.
    std::string GetRemainTimeStringByTime(std::string_view timeStr) const;

    static void AddTypeItems(TypeItems& sum, int itemType, int itemId, int itemCount, TypeItems* history = nullptr);
    static void AddTypeItems(TypeItems& sum, const TypeItems& typeItems) { MergeTypeItems(sum, typeItems); }
    static void RemoveTypeItems(TypeItems& typeItems, int itemType, int itemId, int itemCount) {
        RemoveTypeItem(typeItems, itemType, itemId, itemCount);
    }
    template <typename Items>
    static void AddTip(int itemType, int itemId, int itemCount, Items& added) {
        added[itemType][itemId] += itemCount;
    }

    // "id:count;id:count" texts, one element per pair; a text that is not such pairs gives an empty list
    // with a log line.
    static std::vector<RewardItem> GetRewardByConfigStr(std::string_view conStr);
    static std::vector<RewardItem> GetRewardByConfigStrArr(const std::vector<std::string>& rewardDataStr);
    static std::vector<ItemData> GetItemDatasByConfigStr(std::string_view conStr);
    static std::vector<ItemData> GetItemDatasByConfigStrArr(const std::vector<std::string>& rewardDataStr);

    static Engine::Color GetColorByQuality(int quality);
    static Engine::Color GetPassiveSkillColorByQuality(int quality);
    static Engine::Color GetEquipGlowColorByQuality(int quality);
    static Engine::Color GetBgColorByEquipQulity(int quality);
    static Engine::Color GetTxtColorByEquipQulity(int quality);
    static std::string GetSkillBuffItemQualityBG(int quality);
    static std::string GetEquipItemQualityBG(int quality) { return GetSkillBuffItemQualityBG(quality); }
    static std::string GetEquipTitleItemQualityBG(int quality);
    static std::string GetEquipQualityTitle(int quality);
    // A Language text id.
    static int GetEquipQualityName(int quality);
    // An Effect id.
    static int GetWeaponDropEffect(int quality);

    // 9999, "12.34K", "1.5M".
    static std::string GetItemCountFormat(int count);
    // `numerator / denominator` rounded to two decimals (halves to even), at most five characters, no
    // trailing zeros.
    static std::string LogString(int64_t numerator, int64_t denominator);

    // Shuffles in place; every order is equally likely.
    template <typename T>
    static void ListRandom(std::vector<T>& sources) {
        for (int i = static_cast<int>(sources.size()) - 1; i > 0; --i) {
            const int j = RandomUtil::Random(0, i + 1);
            if (j != i) std::swap(sources[static_cast<size_t>(i)], sources[static_cast<size_t>(j)]);
        }
    }
    template <typename Map>
    static auto Dic2List(const Map& dic) {
        std::vector<typename Map::value_type::second_type> values;
        for (const auto& entry : dic) values.push_back(entry.second);
        return values;
    }

private:
    Parts parts_;
};

} // namespace Kestrune
