#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/ui/UGuiForm.h"

namespace Framework {
class GameEventArgs;
}
namespace Engine::UI {
class Text;
}

namespace Kestrune {

class DailyShopItemView;
class ShopChestItem;
class ShopItem;

// The shop: the six daily slots with the countdown to their re-roll, the coin-shop offers and the chests.
// It keeps no stock of its own: it draws the shop controllers and redraws on their events and on every
// change of an item count.
class ShopForm final : public UGuiForm {
public:
    void ShowDailyShopData();
    void ShowGemShopData();
    void ShowChestData();

    const std::vector<DailyShopItemView*>& dailyItems() const { return dailyShopItems; }
    const std::vector<ShopItem*>& offers() const { return gemShopItems; }

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    void Subscribe(bool on);
    void RefreshDailyShop(const void* sender, Framework::GameEventArgs& e);
    void RefreshChestShop(const void* sender, Framework::GameEventArgs& e);
    void RefreshNormalShop(const void* sender, Framework::GameEventArgs& e);
    void RefreshAllShop(const void* sender, Framework::GameEventArgs& e);

    std::vector<DailyShopItemView*> dailyShopItems;
    std::vector<ShopChestItem*> chestItems;
    std::vector<ShopItem*> gemShopItems;
    Engine::UI::Text* mText_RemineTime = nullptr;
};

// The user data of the purchase dialog: what is bought, for how much, and the purchase itself.
struct ShopTipArgs {
    std::string name;
    std::string Icon;
    int rewardCount = 0;
    int costId = 0;
    int costCount = 0;
    std::function<void()> action;
};

// Asks before a currency purchase; the confirm button closes the dialog, then buys. Opened with anything but
// a ShopTipArgs it closes at once.
class ShopTipsBuyForm final : public UGuiForm {
public:
    void ShowVeiw();
    void Buy();
    const ShopTipArgs& args() const { return args_; }

protected:
    void OnOpen(const std::any& userData) override;

private:
    ShopTipArgs args_;
};

} // namespace Kestrune
