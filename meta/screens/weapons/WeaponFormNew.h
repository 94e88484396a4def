#pragma once

#include <map>
#include <optional>
#include <vector>

#include "app/ui/UGuiForm.h"
#include "data/save/records/MetaRecords.h"

namespace Engine::UI {
class LoopListView;
class LoopListViewItem;
}
namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

class WeaponCardItem;

// The weapon screen: the equipped weapons as a row of cards at the top and every weapon in a card grid
// below. A weapon picked in the detail pop-up waits in the ready area until the player taps the slot it
// goes into, or cancels.
class WeaponFormNew final : public UGuiForm {
public:
    void RefreshView();
    void RefreshUpData();
    void WeaponCancel();

    void OnRefreshedWeaponTalent(const void* sender, Framework::GameEventArgs& e);
    void OnWeaponReady(const void* sender, Framework::GameEventArgs& e);
    void OnWeaponUp(const void* sender, Framework::GameEventArgs& e);

    const std::vector<WeaponCardItem*>& topCards() const { return weaponCardItems; }
    const std::optional<WeaponItemData>& selected() const { return selectData; }

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    void InitLoopList();
    void ShowReadyArea(bool ready);
    Engine::UI::LoopListViewItem* OnGetItemByIndex(Engine::UI::LoopListView& list, int index);

    Engine::GameObject* mAbility = nullptr;
    Engine::UI::LoopListView* mScrollList = nullptr;
    std::vector<WeaponCardItem*> weaponCardItems;
    Engine::GameObject* mReadyUpArea = nullptr;
    Engine::GameObject* mScrollArea = nullptr;
    WeaponCardItem* mReadyUpWeaponItem = nullptr;
    std::optional<WeaponItemData> selectData;
};

} // namespace Kestrune
