#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"

namespace Engine::UI {
class Image;
class Text;
}
namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

class DataTable_ThirdTalent;
struct TaiTanTalentData;
class TaiTanItem;

// A pooled panel row: spawning switches its object on, unspawning off, releasing destroys it.
struct TaiTanItemObject {
    Engine::ObjectRef target;
    bool spawned = false;

    static TaiTanItemObject Create(TaiTanItem& row);
    TaiTanItem* row() const;
    void OnSpawn();
    void OnUnspawn();
    void Release();
};

// The rows of the titan panel waiting to be shown again; each row is spawned at most once at a time.
class TaiTanItemPool {
public:
    TaiTanItemPool(std::string name, int capacity) : name_(std::move(name)), capacity_(capacity) {}
    ~TaiTanItemPool();
    TaiTanItemPool(const TaiTanItemPool&) = delete;
    TaiTanItemPool& operator=(const TaiTanItemPool&) = delete;

    // A free row, switched on; nullptr when none waits.
    TaiTanItem* Spawn();
    void Register(TaiTanItem& row, bool spawned);
    void Unspawn(TaiTanItem& row);
    // Destroys the waiting rows.
    void ReleaseAllUnused();

    const std::string& name() const { return name_; }
    int capacity() const { return capacity_; }
    int waitingCount() const;

private:
    std::string name_;
    int capacity_;
    std::vector<TaiTanItemObject> entries_;
};

// The home screen's bottom bar highlight and the titan talent panel: one row per talent of a type, sliding
// in above the bar and out below the screen.
class TaiTanView final : public Engine::Component {
public:
    static constexpr float kRaisedTab = 58.0f;
    static constexpr float kShownY = 414.0f;
    static constexpr float kHiddenY = -565.0f;
    static constexpr int kPoolCapacity = 20;
    static constexpr const char* kPoolName = "TaiTanItemPool";

    // Raises the tab of the weapons (1), home (2) or shop (3) page and shows its label and glow.
    void ShowType(int type);
    // Slides the panel in with the rows of that talent type, in table order.
    void ShowTalentData(int type);
    // Slides the panel out and destroys the rows with their pool.
    void CloseView();

    const std::vector<TaiTanItem*>& activeItems() const { return m_ActiveItems; }
    static TaiTanItemPool* pool() { return m_CubeObjectPool.get(); }

    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FindNodes();
    void ReturnActiveRows();

    static std::unique_ptr<TaiTanItemPool> m_CubeObjectPool;
    nlohmann::json itemTemplate_;
    TaiTanItem* TalentItemObj = nullptr;
    std::vector<TaiTanItem*> m_ActiveItems;
    Engine::GameObject* Button_Gold = nullptr;
    Engine::GameObject* Button_Core = nullptr;
    Engine::GameObject* Button_Diamond = nullptr;
    Engine::GameObject* Text_Gold = nullptr;
    Engine::GameObject* Text_Core = nullptr;
    Engine::GameObject* Text_Diamond = nullptr;
    Engine::GameObject* Image_Glow_Gold = nullptr;
    Engine::GameObject* Image_Glow_Core = nullptr;
    Engine::GameObject* Image_Glow_Diamond = nullptr;
};

// One titan talent in the panel: locked with the progress towards its unlock, or its level, effect and the
// price of the next level with the upgrade button. The purchase is the titan controller's.
class TaiTanItem final : public Engine::Component {
public:
    static constexpr const char* kShortToast = "资源不足  ";

    void SetData(int talentId);
    void RefreshData();
    // Buys one level; a toast when the bag cannot pay.
    void UpDataTalent();
    // Non-overlapping occurrences of `subStr` in `str`, from the left.
    static int checkIII(std::string_view str, std::string_view subStr);

    const DataTable_ThirdTalent* row() const { return Table_ThirdTalent; }

protected:
    void OnDestroy() override;

private:
    void FindNodes();
    void OnCombatShopChange(const void* sender, Framework::GameEventArgs& e);
    std::string Description(int level) const;
    // The talent's entry, added with level 0 the first time.
    TaiTanTalentData* Entry() const;

    Engine::GameObject* UpdataCell = nullptr;
    Engine::GameObject* LockItemCell = nullptr;
    const DataTable_ThirdTalent* Table_ThirdTalent = nullptr;
    Engine::UI::Image* Icon_Image = nullptr;
    Engine::UI::Image* Image_Icon = nullptr;
    Engine::UI::Image* UpgradeToBg = nullptr;
    Engine::UI::Image* UpgradeBg = nullptr;
    Engine::UI::Text* Text_Count = nullptr;
    Engine::UI::Text* Text_Name = nullptr;
    Engine::UI::Text* Text_Des = nullptr;
    Engine::UI::Text* Text_Cost = nullptr;
    Engine::GameObject* Button_Upgrade = nullptr;
    Engine::UI::Text* Text_PreUpgradeCount = nullptr;
    Engine::UI::Text* Text_UnLock = nullptr;
    bool nodesFound_ = false;
    bool subscribed_ = false;
};

} // namespace Kestrune
