#pragma once

#include "data/save/records/PlayerItemData.h"
#include "platform/engine/scene/Component.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
class Image;
class Text;
}

namespace Kestrune {

class DataTable_ShopSlots;

// One daily-shop slot: the good, its price or the free background with its badge, the discount and the
// bought mark. A click buys through the daily-shop controller, a priced good after the confirm dialog.
class DailyShopItemView final : public Engine::Component {
public:
    void SetItemData(int pos);
    void RefreshData() { SetItemData(pos); }
    void OnClick();
    void Buy();
    int position() const { return pos; }

private:
    void Bind();

    Engine::GameObject* mBuybg = nullptr;
    Engine::GameObject* mFreeBg = nullptr;
    Engine::UI::Text* mText_Name = nullptr;
    Engine::UI::Text* discountTxt = nullptr;
    Engine::GameObject* discount = nullptr;
    Engine::UI::Image* mItemIcon = nullptr;
    Engine::UI::Text* mItemCount = nullptr;
    Engine::GameObject* mCostGo = nullptr;
    Engine::UI::Text* mText_Cost = nullptr;
    Engine::GameObject* mHasBuy = nullptr;
    Engine::GameObject* mLimitGo = nullptr;
    Engine::UI::Text* mText_LimitTime = nullptr;
    Engine::GameObject* red = nullptr;
    int pos = 0;
    bool bound_ = false;
};

// One coin-shop offer of the ShopSlots table: a priced offer asks the confirm dialog, a free one is paid by
// an advertisement; both are the shop controller's.
class ShopItem final : public Engine::Component {
public:
    void Show(const DataTable_ShopSlots& row);
    void ClickBuy();
    int slotId() const { return slotId_; }

private:
    void Bind();

    Engine::UI::Text* m_Text_Name = nullptr;
    Engine::UI::Text* m_Text_Count = nullptr;
    Engine::UI::Text* m_Text_Cost = nullptr;
    Engine::GameObject* m_LimitGo = nullptr;
    Engine::GameObject* mGroup_Cost = nullptr;
    Engine::GameObject* mFree = nullptr;
    Engine::GameObject* mHasBuy = nullptr;
    Engine::GameObject* red = nullptr;
    Engine::UI::Button* mButton = nullptr;
    int slotId_ = 0;
    int costId = 0;
    int costPrice = 0;
    bool bound_ = false;
};

// One chest of the ShopGacha table (its id set in the template): the price in use, the free openings paid by
// advertisements with their restore and cool-down countdowns.
class ShopChestItem final : public Engine::Component {
public:
    void ApplyProperties(const nlohmann::json& properties) override;
    void RefrehData();
    void WatchVideoBuy();
    void OnBuyClick();
    int chest() const { return chestId; }

protected:
    void Update() override;

private:
    void Bind();

    int chestId = 0;
    Engine::UI::Text* mText_Name = nullptr;
    Engine::UI::Text* mText_Desc = nullptr;
    Engine::UI::Text* mText_Cost = nullptr;
    Engine::UI::Text* mRestoreTime = nullptr;
    Engine::UI::Text* mCDTime = nullptr;
    Engine::GameObject* mFreeAds = nullptr;
    Engine::GameObject* red = nullptr;
    bool bound_ = false;
};

} // namespace Kestrune
