/*
 * Fills the shop's cells (daily goods, coin offers, chests) from data-table rows combined with the
 * purchase state kept by DailyShopCtrl and ShopCtrl, and sends clicks back to those controllers.
 * Painting starts with a one-time lookup of the child nodes, so the paint method has to run before
 * the cell can show anything. Click handlers keep just a position or id and read the row again
 * instead of relying on what was painted. Purchases with a price go through a confirm dialog whose
 * callback does the buying, while the chest view also polls its two countdowns every frame.
 */
#include "meta/screens/shop/ShopViews.h"

#include <cmath>

#include <fmt/format.h>

#include "app/Game.h"
#include "app/text/TimeUtils.h"
#include "app/ui/UIExtension.h"
#include "app/utility/ItemIcons.h"
#include "app/utility/LocalizationExtension.h"
#include "common/utility/DataTableRow.h"
#include "data/modules/DataModuleManager.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/records/PlayerData.h"
#include "data/tables/DataTable_Item.h"
#include "data/tables/DataTable_ShopGacha.h"
#include "data/tables/DataTable_ShopItem.h"
#include "data/tables/DataTable_ShopSlots.h"
#include "meta/controllers/shop/DailyShopCtrl.h"
#include "meta/controllers/shop/ShopCtrl.h"
#include "meta/screens/ScreenNodes.h"
#include "meta/screens/ScreenServices.h"
#include "meta/screens/shop/ShopForm.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIProperties.h"

namespace Kestrune {

namespace {

// Pattern text that receives the finished percentage string as its argument.
constexpr int kDiscountText = 700201;

// A fraction as a percentage without the float's noise (0.3 -> 30, not 30.000002).
double PlainPercent(float fraction) { return std::round(static_cast<double>(fraction) * 100.0 * 10000.0) / 10000.0; }
// This pattern and the next receive a remaining time already formatted by TimeUtils.
constexpr int kChestCoolDownText = 700305;
constexpr int kChestRestoreText = 700306;

using Engine::UI::Text;

// An id without a row gives an empty string, so callers can pass the result straight to a label.
std::string ItemName(int itemId) {
    const auto* item = Tools::GetDataTableRow<DataTable_Item>(Game::DataTable, itemId);
    return item ? LocalizationExtension::GetInfoById(item->ItemName()) : std::string();
}

// Counts as zero when the inventory module is not there, which makes a positive chest price show
// as unaffordable.
int Held(int itemId) {
    auto* bag = Game::DataModule ? Game::DataModule->GetDataModule<InventoryDataModule>() : nullptr;
    return bag ? bag->GetItemCount(itemId) : 0;
}

// The picture of an item or offer: the icon path on the image, the item's name on its letter for the
// placeholder art.
void ShowIcon(Engine::UI::Image* icon, const std::string& path, int itemId) {
    // The letter is found through the image's own object, so without an image there is nothing to
    // fill.
    if (!icon) return;
    // An empty path keeps the sprite already on the image; the letter is still updated.
    if (!path.empty()) icon->setSpritePath(path);
    Screens::SetText(Screens::NodeComponent<Text>(icon->gameObject(), "Letter"), ItemName(itemId));
}

// The good of a daily slot; none for a slot whose draw gave nothing.
const DataTable_ShopItem* GoodOf(const DailyShopItem* slot) {
    // A null slot or an id without a row also gives null. A non-null result therefore proves the
    // slot is non-null, and callers rely on that when they read slot->BuyTime after testing only
    // the row.
    return slot && slot->ShopItemId > 0 ? Tools::GetDataTableRow<DataTable_ShopItem>(Game::DataTable, slot->ShopItemId) : nullptr;
}

// Without a UI component no dialog opens and the callback in args is never handed on, so nothing
// is bought.
void OpenBuyDialog(ShopTipArgs args) {
    if (Framework::UIComponent* ui = Screens::UI()) UIExtension::OpenUIForm(*ui, UIFormId::ShopTipsBuyForm, std::move(args));
}

} // namespace

// The flag matters for more than speed: SetItemData calls this on each repaint, and a second pass
// would add another click listener, so one tap would buy twice.
void DailyShopItemView::Bind() {
    if (bound_) return;
    bound_ = true;
    Engine::GameObject* root = gameObject();
    mBuybg = Screens::Node(root, "Buybg");
    mFreeBg = Screens::Node(root, "FreeBg");
    mText_Name = Screens::NodeComponent<Text>(root, "Text_Name");
    mItemIcon = Screens::NodeComponent<Engine::UI::Image>(root, "ItemIcon");
    mItemCount = Screens::NodeComponent<Text>(root, "ItemCount");
    mCostGo = Screens::Node(root, "Group_Cost");
    mText_Cost = Screens::NodeComponent<Text>(root, "Text_Cost");
    mHasBuy = Screens::Node(root, "HasBuy");
    discountTxt = Screens::NodeComponent<Text>(root, "discountTxt");
    discount = Screens::Node(root, "discount");
    mLimitGo = Screens::Node(root, "LimitGo");
    red = Screens::Node(root, "red");
    mText_LimitTime = Screens::NodeComponent<Text>(root, "Text_LimitTime");
    if (auto* button = root->GetComponent<Engine::UI::Button>()) button->onClick.AddListener([this] { OnClick(); });
}

// Stores the position before looking up the slot, because OnClick, Buy and RefreshData all work
// from pos.
void DailyShopItemView::SetItemData(int position) {
    Bind();
    pos = position;
    const DailyShopItem* slot = DailyShopCtrl::Instance().GetItemByPos(pos);
    const DataTable_ShopItem* row = GoodOf(slot);
    // A slot without a good hides the whole cell and leaves its children as they were; the next
    // call with a good switches it on again.
    gameObject()->SetActive(row != nullptr);
    if (!row) return;
    // BuyTime counts purchases made. With a limit of 2, a count of 1 leaves one purchase and a
    // count of 2 is sold out.
    const bool left = slot->BuyTime < row->BuyLimit();
    // A free good that is used up is no longer treated as free: it loses the badge and gets the
    // normal background plus the bought mark.
    const bool free = row->CostNum() == 0 && left;
    Screens::SetActive(mFreeBg, free);
    Screens::SetActive(red, free);
    Screens::SetActive(mBuybg, !free);
    Screens::SetText(mText_Name, ItemName(row->Item()));
    Screens::SetActive(mHasBuy, !left);
    gameObject()->transform().setLocalScale({1, 1, 1});
    // A row without its own icon falls back to the item's icon; otherwise the name is wrapped, so
    // "a/b" becomes "Assets/Res/Image/a/b.png".
    ShowIcon(mItemIcon, row->Icon().empty() ? AssetUtility::GetItemIcon(row->Item()) : "Assets/Res/Image/" + row->Icon() + ".png",
             row->Item());
    Screens::SetActive(mLimitGo, false);
    Screens::SetText(mText_LimitTime, std::to_string(row->BuyLimit() - slot->BuyTime));
    Screens::SetText(mItemCount, "x" + std::to_string(row->Num()));
    // The discount is a fraction, with 0 meaning none: 0.125 goes through PlainPercent as 125000 /
    // 10000 and reads 12.5 before the percent sign.
    Screens::SetActive(discount, row->Discount() != 0.0f);
    Screens::SetText(discountTxt, Engine::UI::FormatText(LocalizationExtension::GetInfoById(kDiscountText),
                                                         fmt::format("{}%", PlainPercent(row->Discount()))));
    const bool priced = row->CostId() != 0 && left;
    Screens::SetActive(mCostGo, priced);
    if (priced) Screens::SetText(mText_Cost, std::to_string(row->CostNum()));
}

// Tests the limit against the controller's current count, since the cell may have been painted
// before the last purchase.
void DailyShopItemView::OnClick() {
    const DailyShopItem* slot = DailyShopCtrl::Instance().GetItemByPos(pos);
    const DataTable_ShopItem* row = GoodOf(slot);
    if (row && slot->BuyTime < row->BuyLimit()) Buy();
}

void DailyShopItemView::Buy() {
    const DailyShopItem* slot = DailyShopCtrl::Instance().GetItemByPos(pos);
    const DataTable_ShopItem* row = GoodOf(slot);
    if (!row) return;
    // Both the cost item and the amount must be non-zero for the dialog; if either is zero the
    // good is taken at once.
    if (row->CostId() != 0 && row->CostNum() != 0) {
        // The callback captures these copies by value, so it needs neither this view nor the row
        // when the player confirms.
        const int position = pos, costId = row->CostId();
        OpenBuyDialog({ItemName(row->Item()), AssetUtility::GetItemIcon(row->Item()), row->Num(), row->CostId(), row->CostNum(),
                       [position, costId] {
                           // A refused purchase is answered with the toast for the cost item.
                           if (!DailyShopCtrl::Instance().BuySlot(position)) ShopCtrl::ToastShortOf(costId);
                       }});
        return;
    }
    DailyShopCtrl::Instance().BuySlot(pos);
    // Repaints from the controller's state, so the cell is right whether or not the purchase went
    // through.
    SetItemData(pos);
}

void ShopItem::Bind() {
    if (bound_) return;
    bound_ = true;
    Engine::GameObject* root = gameObject();
    m_Text_Name = Screens::NodeComponent<Text>(root, "Text_Name");
    m_Text_Count = Screens::NodeComponent<Text>(root, "Text_Count");
    m_Text_Cost = Screens::NodeComponent<Text>(root, "Text_Cost");
    m_LimitGo = Screens::Node(root, "LimitGo");
    mGroup_Cost = Screens::Node(root, "Group_Cost");
    mFree = Screens::Node(root, "Free");
    mHasBuy = Screens::Node(root, "HasBuy");
    red = Screens::Node(root, "red");
    mButton = root->GetComponent<Engine::UI::Button>();
}

// Remembers the row's id for ClickBuy and paints the offer. The order matters near the end, where
// unlimited offers leave early.
void ShopItem::Show(const DataTable_ShopSlots& row) {
    Bind();
    slotId_ = row.Id();
    // An item of -1 leaves the name text untouched. Otherwise the slot name is a pattern that
    // takes the amount.
    if (row.Item() != -1)
        Screens::SetText(m_Text_Name, Engine::UI::FormatText(LocalizationExtension::GetInfoById(row.SlotName()), row.Num()));
    if (!row.Icon().empty())
        ShowIcon(Screens::NodeComponent<Engine::UI::Image>(gameObject(), "Icon"), "Assets/Res/Image/" + row.Icon() + ".png", row.Item());
    Screens::SetText(m_Text_Count, "x" + std::to_string(row.Num()));
    // Here the cost item alone decides whether an offer is free, while a daily good goes by its
    // cost amount.
    const bool free = row.CostId() == 0;
    Screens::SetActive(mGroup_Cost, !free);
    Screens::SetActive(mFree, free);
    if (!free) {
        // Kept for the dialog in ClickBuy. They are set for priced rows only, and ClickBuy sends
        // free rows elsewhere before reading them.
        costId = row.CostId();
        costPrice = row.CostNum();
        Screens::SetText(m_Text_Cost, std::to_string(costPrice));
        Screens::SetText(Screens::NodeComponent<Text>(gameObject(), "Group_Cost/Image_Cost/Letter"), ItemName(costId));
    }
    Screens::SetActive(m_LimitGo, false);
    // A limit of zero or less means unlimited. This must return before the comparisons below: with
    // limit 0 and nothing bought, 0 >= 0 would mark the offer as sold out.
    if (row.BuyLimit() <= 0) {
        Screens::SetActive(red, false);
        Screens::SetActive(mHasBuy, false);
        if (mButton) mButton->setInteractable(true);
        return;
    }
    const int bought = ShopCtrl::Instance().GetBuyTime(row.Id());
    // With a limit of 3, two purchases keep the button usable; the third disables it and shows the
    // bought mark.
    if (mButton) mButton->setInteractable(bought < row.BuyLimit());
    Screens::SetActive(mHasBuy, bought >= row.BuyLimit());
    Screens::SetActive(red, bought < row.BuyLimit() && free);
}

// Decides in order: free offer, used-up limit, area, dialog. Each earlier case returns, so the
// dialog is reached only by a priced offer that can still be bought.
void ShopItem::ClickBuy() {
    const auto* row = Tools::GetDataTableRow<DataTable_ShopSlots>(Game::DataTable, slotId_);
    if (!row) return;
    ShopCtrl& shop = ShopCtrl::Instance();
    if (row->CostId() == 0) return shop.WatchOfferAds(slotId_);
    // The first test keeps unlimited offers out, for which the subtraction would give zero or less
    // straight away.
    if (row->BuyLimit() > 0 && row->BuyLimit() - shop.GetBuyTime(slotId_) <= 0) {
        shop.BuyOffer(slotId_); // refused with its toast
        return;
    }
    if (row->Area() == 3) return;
    // A copy of the id lets the callback outlive this cell.
    const int id = slotId_;
    OpenBuyDialog({ItemName(row->Item()), row->Icon().empty() ? std::string() : "Assets/Res/Image/" + row->Icon() + ".png", row->Num(),
                   costId, costPrice, [id] { ShopCtrl::Instance().BuyOffer(id); }});
}

// The template's chestId is the key for the gacha row and for every ShopCtrl call of this view.
void ShopChestItem::ApplyProperties(const nlohmann::json& p) { Engine::UI::Read(p, "chestId", chestId); }

void ShopChestItem::Bind() {
    if (bound_) return;
    bound_ = true;
    Engine::GameObject* root = gameObject();
    mText_Name = Screens::NodeComponent<Text>(root, "Text_Name");
    mText_Desc = Screens::NodeComponent<Text>(root, "Text_Desc");
    mText_Cost = Screens::NodeComponent<Text>(root, "Text_Cost");
    mRestoreTime = Screens::NodeComponent<Text>(root, "RestoreTime");
    mCDTime = Screens::NodeComponent<Text>(root, "CDTime");
    mFreeAds = Screens::Node(root, "FreeAds");
    red = Screens::Node(root, "red");
}

// Paints all that changes only on a purchase or refresh, and hands the running countdowns to
// Update by switching their nodes on.
void ShopChestItem::RefrehData() {
    Bind();
    const auto* row = Tools::GetDataTableRow<DataTable_ShopGacha>(Game::DataTable, chestId);
    // The chest is asked for only when the row exists, so the single null test below covers both
    // pointers.
    const ShopChestItemData* chest = row ? ShopCtrl::Instance().Chest(chestId) : nullptr;
    if (!chest) return;
    Screens::SetText(mText_Name, LocalizationExtension::GetInfoById(row->GachaTitle()));
    Screens::SetText(mText_Desc, LocalizationExtension::GetInfoById(row->GachaDes()));
    const ItemData price = ShopCtrl::Instance().ChestPrice(chestId);
    Screens::SetText(Screens::NodeComponent<Text>(gameObject(), "itemCost/Letter"), ItemName(price.ItemID));
    Screens::SetText(mText_Cost, fmt::format("x{}", price.Count));
    // White when the player holds enough, red otherwise: for a price of 5, holding 5 is white and
    // 4 is red.
    if (mText_Cost) mText_Cost->setColor(Held(price.ItemID) >= price.Count ? Engine::Color{1, 1, 1, 1} : Engine::Color{1, 0, 0, 1});
    Screens::SetActive(mFreeAds, chest->adsCount > 0);
    Screens::SetActive(red, chest->adsCount > 0);
    // The restore text takes the place of the free button once no advertisement openings are left.
    // Update writes its time.
    if (mRestoreTime) mRestoreTime->gameObject()->SetActive(chest->adsCount == 0);
}

// Does nothing until RefrehData has bound the nodes.
void ShopChestItem::Update() {
    if (!bound_) return;
    ShopCtrl& shop = ShopCtrl::Instance();
    // The node's active state doubles as the "still counting" flag: once hidden at zero, it is
    // skipped until RefrehData shows it again.
    if (mRestoreTime && mRestoreTime->gameObject()->activeSelf()) {
        const auto* timer = shop.GetTimerById(chestId);
        // A missing timer counts as zero left, which hides the text.
        const int left = timer ? static_cast<int>(timer->EndTime() - timer->CurTime()) : 0;
        if (left <= 0)
            mRestoreTime->gameObject()->SetActive(false);
        else
            Screens::SetText(mRestoreTime, Engine::UI::FormatText(LocalizationExtension::GetInfoById(kChestRestoreText), TimeUtils::GetTimeStrByTime(left)));
    }
    if (mFreeAds && mFreeAds->activeSelf() && mCDTime) {
        const int cdTime = shop.ChestCoolDownLeft(chestId);
        // Visibility is set anew each frame, so the cool-down text comes back by itself when a new
        // cool-down starts.
        mCDTime->gameObject()->SetActive(cdTime > 0);
        if (cdTime > 0)
            Screens::SetText(mCDTime, Engine::UI::FormatText(LocalizationExtension::GetInfoById(kChestCoolDownText), TimeUtils::GetTimeStrByTime(cdTime)));
    }
}

void ShopChestItem::WatchVideoBuy() { ShopCtrl::Instance().WatchChestAds(chestId); }

void ShopChestItem::OnBuyClick() { ShopCtrl::Instance().BuyChest(chestId); }

} // namespace Kestrune
