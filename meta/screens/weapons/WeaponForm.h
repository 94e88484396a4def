#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ui/UGuiForm.h"
#include "data/save/records/MetaRecords.h"
#include "platform/engine/math/Vector2.h"

namespace Engine::UI {
class LoopListView;
class LoopListViewItem;
class RectTransform;
}
namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

class WeaponCardItem;
class WeaponTalentItem;
class WeaponTips;

// The weapon screen as a talent list: every weapon of the save record is a row with its own unlock, upgrade
// and breakthrough controls; above the list, once more than five weapons are unlocked, the equipped weapons as
// cards. A weapon picked on its row (or in the detail pop-up) waits in the ready area until the player taps the
// slot it goes into.
class WeaponForm final : public UGuiForm {
public:
    static constexpr int kSlotSound = 1108;

    void RefreshView();
    void RefreshUpData();
    void OnRefreshedWeaponTalent(const void* sender, Framework::GameEventArgs& e);
    void OnWeaponReady(const void* sender, Framework::GameEventArgs& e);
    void OnWeaponUp(const void* sender, Framework::GameEventArgs& e);
    void OnShowWeaponTips(const void* sender, Framework::GameEventArgs& e);
    void ShowTips(const std::string& desc, Engine::UI::RectTransform* anchor);
    void ShowDownTips(const std::string& text, Engine::UI::RectTransform* anchor);

    const std::vector<WeaponCardItem*>& topCards() const { return weaponCardItems; }
    const std::optional<WeaponItemData>& selected() const { return selectData; }
    bool isShowTop() const { return isShowTopArea; }

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    void InitLoopList();
    // The save record's weapons by quality, then id, in place.
    void SortList();
    int ItemCount() const;
    void ShowReadyArea(bool ready);
    Engine::UI::LoopListViewItem* OnGetItemByIndex(Engine::UI::LoopListView& list, int index);

    Engine::GameObject* mUpArea = nullptr;
    Engine::GameObject* mAbility = nullptr;
    Engine::UI::LoopListView* mScrollList = nullptr;
    std::vector<WeaponCardItem*> weaponCardItems;
    Engine::GameObject* mReadyUpArea = nullptr;
    Engine::GameObject* mScrollArea = nullptr;
    WeaponTalentItem* mReadyUpWeaponItem = nullptr;
    WeaponTips* weaponTips = nullptr;
    WeaponTips* mDownRewardTips = nullptr;
    std::vector<WeaponItemData>* weaponTalentDataList = nullptr;
    std::optional<WeaponItemData> selectData;
    Engine::GameObject* mHelmet = nullptr;
    bool isShowTopArea = false;
    Engine::Vector2 mScrollAreaRect;
    Engine::Vector2 mHelmetPos;
};

} // namespace Kestrune
