/*
 * Builds the scrolling list of talent pages and keeps it in step with the player's record. The
 * view takes the page rows from the talent controller, and each list item redraws itself from its
 * row, comparing the row's id with the current page id to decide between passed, current and
 * locked. A purchase goes from a click through a confirm dialog to the controller. The view
 * redraws when talent, item or unlock events arrive, so item state is derived again at each redraw
 * and must not be relied on across one.
 */
#include "meta/screens/talents/TalentView.h"

#include <fmt/format.h>

#include "app/Game.h"
#include "app/sound/SoundManager.h"
#include "app/ui/CommonForms.h"
#include "app/ui/UIExtension.h"
#include "common/events/ItemEvents.h"
#include "common/events/MetaEvents.h"
#include "common/events/ToastEventArgs.h"
#include "common/utility/DataTableRow.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/records/PlayerData.h"
#include "data/save/records/PlayerItemData.h"
#include "data/tables/DataTable_Talent.h"
#include "data/tables/DataTable_TalentPage.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/reddot/RedDotManger.h"
#include "meta/controllers/talents/TalentCtrl.h"
#include "meta/controllers/unlocks/ModuleMgr.h"
#include "meta/screens/ScreenNodes.h"
#include "meta/screens/ScreenServices.h"
#include "meta/screens/talents/TalentTexts.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

namespace {

constexpr int kShortText = 500113;
constexpr int kMainBubbleSound = 1035;
constexpr int kUpgradeSound = 1036;
// The dereference relies on both literals being valid colours, since a failed parse would leave
// nothing to read.
const Engine::Color kCapped = *Engine::Color::ParseHtml("#FFB500");
const Engine::Color kShort = *Engine::Color::ParseHtml("#EE3F4D");

using Engine::UI::Text;

// The id that pages are ordered against: lower ids are passed, higher ones locked. The scrolling
// code also uses it as a list index, which holds as long as page ids count up from 1 in list
// order.
int CurrentPageId() { return Meta::Record<PlayerData>().talentData.TalentPageId; }
const TalentPageData& PageRecord() { return Meta::Record<PlayerData>().talentData; }

void Toast(int textId) {
    if (Framework::EventComponent* events = Screens::Events()) events->FireNow(nullptr, ToastEventArgs::CreateMessageById(textId));
}

void Sound(int id) {
    if (Game::Sound) SoundManager::PlaySound(*Game::Sound, id);
}

// Hands the action to the dialog, which may run it long after the click. By then the item that
// asked can be showing another page, so callers capture plain values, not themselves. Without a UI
// component the action is dropped.
void Confirm(std::function<void()> action) {
    Framework::UIComponent* ui = Screens::UI();
    if (!ui) return;
    MessegeTipData question;
    question.MessegeDesc = "Confirm?";
    question.mAction = std::move(action);
    UIExtension::OpenUIForm(*ui, UIFormId::MessegeTipForm, question);
}

void SetSlider(Engine::GameObject* root, const char* name, float value) {
    if (auto* slider = Screens::NodeComponent<Engine::UI::Slider>(root, name)) slider->setValue(value);
}

void SetColoured(Text* text, std::string value, Engine::Color colour) {
    if (!text) return;
    text->setText(std::move(value));
    text->setColor(colour);
}

void ShowTalentIcon(Engine::GameObject* root, int talentId) {
    const auto* talent = Tools::GetDataTableRow<DataTable_Talent>(Game::DataTable, talentId);
    // The placeholder picture: the icon name's last character (its number).
    Screens::SetText(Screens::NodeComponent<Text>(root, "Letter"), talent && !talent->TalentIcon().empty() ? talent->TalentIcon().substr(talent->TalentIcon().size() - 1) : "");
}

// Joins the attribute's description with the number the controller works out for this level. Empty
// when the talent has no row, no positive attribute id, or there is no controller.
std::string TalentEffect(int talentId, int level) {
    const auto* talent = Tools::GetDataTableRow<DataTable_Talent>(Game::DataTable, talentId);
    TalentCtrl* pages = Screens::TalentPages();
    if (!talent || talent->Attribute() <= 0 || !pages) return "";
    return Screens::AttrDesc(talent->Attribute()) + " " + pages->GetBuffNumStr(talentId, level);
}

} // namespace

TalentView* TalentView::instance_ = nullptr;

void TalentView::Start() {
    // Lets a confirmed purchase find the view again when it runs, without having held a pointer to
    // it.
    instance_ = this;
    loopList_ = Screens::NodeComponent<Engine::UI::LoopListView>(gameObject(), "ScrollList");
    if (TalentCtrl* pages = Screens::TalentPages()) dataList_ = pages->GetTalentList();
    // The extra item is the blank one at index 0, so 5 pages make 6 items. The callback keeps a
    // raw this, so the list must not ask for items once the view is gone.
    if (loopList_)
        loopList_->InitListView(static_cast<int>(dataList_.size()) + 1,
                                [this](Engine::UI::LoopListView& list, int index) { return OnGetItemByIndex(list, index); });
    Listen(true);
    BackToCurrent();
    RefreshUnlock();
}

// OnClose may already have run by now; the flag in Listen turns the second call into a no-op.
void TalentView::OnDestroy() {
    OnClose();
    // Another view may have taken over the pointer since, and clearing it then would hide that
    // one.
    if (instance_ == this) instance_ = nullptr;
}

// Switches all three handlers together, and only on a change of state, so no handler is added
// twice. Without an event component the flag stays as it was, and a later call can still do the
// work.
void TalentView::Listen(bool on) {
    Framework::EventComponent* events = Screens::Events();
    if (!events || on == subscribed_) return;
    using Framework::EventHandler;
    // Each call binds a fresh handler, so unsubscribing relies on handlers with the same method
    // and object comparing equal.
    const auto apply = [&](int id, EventHandler handler) {
        if (on) events->SafeSubscribe(id, handler);
        else events->SafeUnsubscribe(id, handler);
    };
    apply(OnTalentDataChangedEventArgs::EventId(), EventHandler::Bind<&TalentView::OnTalentChanged>(this));
    apply(OnModuleUnLockEventArgs::EventId(), EventHandler::Bind<&TalentView::OnModuleUnlocked>(this));
    apply(OnItemDataChangedEventArgs::EventId(), EventHandler::Bind<&TalentView::OnItemChanged>(this));
    subscribed_ = on;
}

void TalentView::OnClose() { Listen(false); }

int TalentView::itemCount() const { return loopList_ ? loopList_->itemTotalCount() : 0; }

void TalentView::BackToCurrent() {
    // The page with id n sits at index n, so this moves to the item before the current page: the
    // blank one for page 1, page 3 for page 4. The max keeps an id of 0 from giving -1.
    if (loopList_) loopList_->MovePanelToItemIndex(std::max(CurrentPageId() - 1, 0), 0.0f);
}

// Closes the bubbles of all page talents and main talents. Passing true also reaches inactive
// children, so slots that are hidden at the moment are covered too.
void TalentView::SetToggleOff() {
    std::vector<TalentItem*> items;
    gameObject()->GetComponentsInChildren(items, true);
    for (TalentItem* item : items) item->ShowBubble(false);
    std::vector<TalentPageItem*> pages;
    gameObject()->GetComponentsInChildren(pages, true);
    for (TalentPageItem* page : pages) Screens::SetActive(Screens::Node(page->gameObject(), "MainUpdateTips"), false);
}

void TalentView::RefreshShown() {
    if (loopList_) loopList_->RefreshAllShownItem();
}

// Maps index k to dataList_[k - 1]: with 5 pages, index 1 draws entry 0 and index 5 draws entry 4.
// Index 0 is the blank item, and anything past the last page gets null.
Engine::UI::LoopListViewItem* TalentView::OnGetItemByIndex(Engine::UI::LoopListView& list, int index) {
    if (index < 0 || index > static_cast<int>(dataList_.size())) return nullptr;
    if (index == 0) return list.NewListViewItem("EmptyPageItem");
    Engine::UI::LoopListViewItem* item = list.NewListViewItem("TalentPageItem");
    if (!item) return nullptr;
    item->gameObject()->setName("Page" + std::to_string(index));
    // The list may hand back an item used before, which already has the component. Adding another
    // would leave two page views on one object.
    auto* page = item->gameObject()->GetComponent<TalentPageItem>();
    if (!page) page = item->gameObject()->AddComponent<TalentPageItem>();
    // The page keeps a pointer to this row, so the table must stay loaded while the item is shown.
    page->ShowItemView(*dataList_[static_cast<size_t>(index - 1)]);
    return item;
}

// Unlocking goes one way: once mIsUnlock is set, the module manager is not asked again and the
// lock cannot return for this view.
void TalentView::RefreshUnlock() {
    if (!mIsUnlock && ModuleMgr::Instance().CheckIsUnLock(ModuleName::Talent)) mIsUnlock = true;
    Screens::SetActive(Screens::Node(gameObject(), "Lockgo"), !mIsUnlock);
    Screens::SetActive(Screens::Node(gameObject(), "Home"), mIsUnlock);
}

// Runs for the unlock of whichever module the event reports; RefreshUnlock itself asks about the
// talent module.
void TalentView::OnModuleUnlocked(const void*, Framework::GameEventArgs&) {
    RefreshUnlock();
    if (RedDotManger* dots = Screens::RedDots()) dots->Refresh(RedDotType::Talent);
}

void TalentView::OnItemChanged(const void*, Framework::GameEventArgs& e) {
    auto* changed = e.As<OnItemDataChangedEventArgs>();
    // Only the two items that pay for talents affect the prices and red marks drawn here. While
    // the screen is locked nothing needs redrawing.
    if (!mIsUnlock || !changed || (changed->itemId != TalentCtrl::kMainTalentItem && changed->itemId != ItemIds::Coins)) return;
    RefreshShown();
    if (RedDotManger* dots = Screens::RedDots()) dots->Refresh(RedDotType::Talent);
}

void TalentView::OnTalentChanged(const void*, Framework::GameEventArgs& e) {
    TalentCtrl* pages = Screens::TalentPages();
    if (!pages || !loopList_) return;
    dataList_ = pages->GetTalentList();
    const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_TalentPage>() : nullptr;
    const bool all = table && dataList_.size() == table->GetAllDataRows().size();
    // The count must follow dataList_ before the redraw, as pages may have been added. It is the
    // pages plus the blank item, plus one more when the whole table is listed: of 20 rows, 6
    // listed give 7 and 20 listed give 22.
    loopList_->SetListItemCount(static_cast<int>(dataList_.size()) + 1 + (all ? 1 : 0), false);
    loopList_->RefreshAllShownItem();
    // Only a main talent upgrade scrolls, to the current page's own item. After a page talent
    // upgrade the player stays where they were.
    if (auto* changed = e.As<OnTalentDataChangedEventArgs>(); changed && changed->talentType == UpGradeTalentType::Main)
        loopList_->MovePanelToItemIndex(CurrentPageId(), 0.0f);
}

// Redraws the item for a row. It may have shown another page before, so the bubble is closed and
// all slots are hidden before the needed ones are filled.
void TalentPageItem::ShowItemView(const DataTable_TalentPage& row) {
    mData_ = &row;
    Engine::GameObject* root = gameObject();
    Screens::SetActive(Screens::Node(root, "MainUpdateTips"), false);
    isCurrent_ = row.Id() == CurrentPageId();
    Screens::SetText(Screens::NodeComponent<Text>(root, "PageIndex"), std::to_string(row.Id()));
    // The main talent is described at level 1 whatever the state of the page.
    Screens::SetText(Screens::NodeComponent<Text>(root, "mainTalentAttrDesc"), TalentEffect(row.MainTalentId(), 1));
    if (Engine::GameObject* main = Screens::Node(root, "mainTalentIcon")) ShowTalentIcon(main, row.MainTalentId());
    const std::vector<TalentItem*> slots = Slots();
    for (TalentItem* slot : slots) slot->gameObject()->SetActive(false);
    const auto& talents = row.TalentIds();
    const bool any = !talents.empty();
    Screens::SetActive(Screens::Node(root, "Group_Rune"), any);
    Screens::SetActive(Screens::Node(root, "upgradeSlider1"), any);
    Screens::SetActive(Screens::Node(root, "ItemContent2"), talents.size() >= 3);
    // The height follows the rows in use: 410 with no talents, 865 with one or two, 1101 from the
    // third on, when ItemContent2 appears.
    const float height = !any ? height1 : talents.size() < 3 ? height2 : height3;
    if (auto* rect = Engine::UI::RectTransform::Of(root)) rect->SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, height);
    shownTalents_ = 0;
    // Stops at the shorter of the two lists, so neither a row with few talents nor a layout with
    // few slots is read past its end.
    for (size_t k = 0; k < talents.size() && k < slots.size(); ++k) {
        slots[k]->SetItemData(static_cast<int>(k), row.Id());
        slots[k]->gameObject()->SetActive(true);
        ++shownTalents_;
    }
    upCost_ = row.MainTalentCost();
    // ShowState reads mData_ and isCurrent_, so it has to come after both are set.
    ShowState();
}

// Gives the slots of the first row, then the second, so that slot k belongs to talent k. The
// second search must add to the vector, not replace it. Inactive slots are included because
// ShowItemView hides the unused ones and has to find them for the next row.
std::vector<TalentItem*> TalentPageItem::Slots() const {
    std::vector<TalentItem*> slots;
    for (const char* row : {"ItemContent1", "ItemContent2"})
        if (Engine::GameObject* content = Screens::Node(gameObject(), row)) content->GetComponentsInChildren(slots, true);
    return slots;
}

// Chooses one of three looks. With current page 3, pages 1 and 2 are activated, page 4 and up are
// locked, and page 3 depends on whether its talents have reached the cap.
void TalentPageItem::ShowState() {
    Engine::GameObject* root = gameObject();
    const int current = CurrentPageId();
    const int id = mData_->Id();
    const auto activated = [&] {
        SetSlider(root, "upgradeSlider1", 1.0f);
        SetSlider(root, "upgradeSlider2", 1.0f);
        Screens::SetActive(Screens::Node(root, "MainLocked"), false);
        Screens::SetActive(Screens::Node(root, "MainHasActived"), true);
        Screens::SetActive(Screens::Node(root, "UnlockBaseText"), false);
        Screens::SetActive(Screens::Node(root, "Button_Upgrade_Resource"), false);
        Screens::SetActive(Screens::Node(root, "MainRed"), false);
    };
    // isMax lets the current page count as finished even though the current id has not moved past
    // it.
    if (id < current || (id == current && PageRecord().isMax)) {
        activated();
    } else {
        Screens::SetActive(Screens::Node(root, "MainLocked"), true);
        Screens::SetActive(Screens::Node(root, "MainHasActived"), false);
        if (id > current) {
            SetSlider(root, "upgradeSlider1", 0.0f);
            SetSlider(root, "upgradeSlider2", 0.0f);
            Screens::SetActive(Screens::Node(root, "MainRed"), false);
            Screens::SetActive(Screens::Node(root, "UnlockBaseText"), true);
            Screens::SetActive(Screens::Node(root, "Button_Upgrade_Resource"), false);
        } else {
            // The button depends on the talent levels alone, so it also shows to a player who
            // cannot pay. The red mark asks about the bag as well.
            const bool capped = GetCanUpgrade(false);
            SetSlider(root, "upgradeSlider1", capped ? 1.0f : 0.0f);
            SetSlider(root, "upgradeSlider2", 0.0f);
            Screens::SetActive(Screens::Node(root, "UnlockBaseText"), !capped);
            Screens::SetActive(Screens::Node(root, "Button_Upgrade_Resource"), capped);
            Screens::SetActive(Screens::Node(root, "MainRed"), GetCanUpgrade(true));
        }
    }
    ShowMainBubble(false);
}

// True when this is the current page and each of its talents has reached the page's TalentLevel:
// with a cap of 5, levels 5, 5, 4 give false. A talent without a record counts as not reached, and
// a page without talents passes the loop at once. isCurrent_ dates from the last ShowItemView,
// while the levels are read live.
bool TalentPageItem::GetCanUpgrade(bool checkCost) const {
    if (!isCurrent_ || !mData_) return false;
    const auto& record = PageRecord().talentDatas;
    for (size_t k = 0; k < mData_->TalentIds().size(); ++k)
        if (k >= record.size() || record[k].Level < mData_->TalentLevel()) return false;
    return !checkCost || Meta::Bag().GetCanConsume(TalentCtrl::kMainTalentItem, 1);
}

// The sound and the cost belong to opening only, so the redraws that close the bubble stay silent.
// The price is coloured by the bag at that moment: with a cost of 3, holding 2 shows x3 in kShort
// and holding 3 shows it in white.
void TalentPageItem::ShowMainBubble(bool isOn) {
    Engine::GameObject* root = gameObject();
    if (isOn) {
        Sound(kMainBubbleSound);
        const std::string cost = fmt::format("x{0}", upCost_);
        const bool shortOf = Meta::Bag().GetItemCount(TalentCtrl::kMainTalentItem) < upCost_;
        SetColoured(Screens::NodeComponent<Text>(root, "Button_Upgrade_Resource/MainUpdateText"), cost,
                    shortOf ? kShort : Engine::Color::white());
        Screens::SetText(Screens::NodeComponent<Text>(root, "Button_cantUpgrade_Resource/MainUpdateText"), cost);
    }
    Screens::SetActive(Screens::Node(root, "MainUpdateTips"), isOn);
}

// Reads the node itself instead of keeping a flag, because SetToggleOff switches the node directly
// and a flag would go stale. A missing node counts as closed.
void TalentPageItem::ToggleMainBubble() {
    Engine::GameObject* tips = Screens::Node(gameObject(), "MainUpdateTips");
    ShowMainBubble(!(tips && tips->activeSelf()));
}

// The price is checked before the dialog opens, and the controller's answer is checked again
// afterwards, since the bag can change while the dialog waits.
void TalentPageItem::UpdateMain() {
    if (!mData_ || !Meta::Bag().GetCanConsume(TalentCtrl::kMainTalentItem, mData_->MainTalentCost())) return Toast(kShortText);
    Confirm([] {
        TalentCtrl* pages = Screens::TalentPages();
        if (pages && !pages->UpgradeMainTalent()) Toast(kShortText);
    });
}

// Fills the first bar when the purchase just made was the last one the page needed. Cost is left
// out because the bar is about levels.
void TalentPageItem::UpGradeChildTalent() {
    if (GetCanUpgrade(false)) SetSlider(gameObject(), "upgradeSlider1", 1.0f);
}

// The subscription stays while the slot is hidden or reused for another page; OnUpdateTalentItem
// picks out the events meant for it.
void TalentItem::Start() {
    if (Framework::EventComponent* events = Screens::Events(); events && !subscribed_) {
        events->SafeSubscribe(OnUpdateTalentItemArgs::EventId(), Framework::EventHandler::Bind<&TalentItem::OnUpdateTalentItem>(this));
        subscribed_ = true;
    }
}

void TalentItem::OnDestroy() {
    // The handler points at this object, so one left behind could be called after the item is
    // destroyed.
    if (Framework::EventComponent* events = Screens::Events(); events && subscribed_)
        events->SafeUnsubscribe(OnUpdateTalentItemArgs::EventId(), Framework::EventHandler::Bind<&TalentItem::OnUpdateTalentItem>(this));
    subscribed_ = false;
}

// Works out the level to show from the page's position: the cap on a passed page, 0 on a later
// one, the recorded level on the current one. costNum_ is set only below the cap and otherwise
// keeps an earlier value, so it counts only while isMaxLevel_ is false.
void TalentItem::SetItemData(int itemIndex, int pageId) {
    index_ = itemIndex;
    mPageIndex_ = pageId;
    Engine::GameObject* root = gameObject();
    Screens::SetActive(Screens::Node(root, "ItemTalentTip"), false);
    isMaxLevel_ = false;
    const int current = CurrentPageId();
    isCurrent_ = pageId == current;
    const auto* page = Tools::GetDataTableRow<DataTable_TalentPage>(Game::DataTable, pageId);
    if (!page || itemIndex >= static_cast<int>(page->TalentIds().size())) return;
    talentId_ = page->TalentIds()[static_cast<size_t>(itemIndex)];
    ShowTalentIcon(root, talentId_);
    Screens::SetActive(Screens::Node(root, "red"), false);
    const int cap = page->TalentLevel();
    const auto& costs = page->LevelUpCost();
    // Prices are indexed by the level being left. With costs 100, 200, 300, level 0 pays 100 and
    // level 2 pays 300; a level outside the list gives 0.
    const auto priceAt = [&](int level) { return level >= 0 && level < static_cast<int>(costs.size()) ? costs[static_cast<size_t>(level)] : 0; };
    auto* value = Screens::NodeComponent<Text>(root, "Text_Value");
    int level = 0;
    if (pageId < current) {
        level = cap;
        SetColoured(value, fmt::format("{0}/{1}", cap, cap), kCapped);
        Screens::SetActive(Screens::Node(root, "Dim"), false);
        isMaxLevel_ = true;
        Screens::SetActive(Screens::Node(root, "UnlockBaseText"), false);
        Screens::SetActive(Screens::Node(root, "Button_UpgradeCoin"), false);
        Screens::SetActive(Screens::Node(root, "TalentHasActived"), true);
    } else if (pageId > current) {
        SetColoured(value, fmt::format("{0}/{1}", 0, cap), Engine::Color::white());
        Screens::SetActive(Screens::Node(root, "Dim"), true);
        Screens::SetActive(Screens::Node(root, "UnlockBaseText"), true);
        Screens::SetActive(Screens::Node(root, "Button_UpgradeCoin"), false);
        Screens::SetActive(Screens::Node(root, "TalentHasActived"), false);
        // A locked page still shows a price, that of the first level.
        costNum_ = priceAt(0);
    } else {
        const auto& record = PageRecord().talentDatas;
        // A talent with no record entry yet starts at level 0.
        level = static_cast<size_t>(itemIndex) < record.size() ? record[static_cast<size_t>(itemIndex)].Level : 0;
        SetColoured(value, fmt::format("{0}/{1}", level, cap), level >= cap ? kCapped : Engine::Color::white());
        if (level < cap) {
            costNum_ = priceAt(level);
            Screens::SetActive(Screens::Node(root, "red"), Meta::Bag().GetCanConsume(ItemIds::Coins, costNum_));
        }
        Screens::SetActive(Screens::Node(root, "Dim"), level == 0);
        isMaxLevel_ = level >= cap;
        Screens::SetActive(Screens::Node(root, "UnlockBaseText"), false);
        Screens::SetActive(Screens::Node(root, "Button_UpgradeCoin"), !isMaxLevel_);
        Screens::SetActive(Screens::Node(root, "TalentHasActived"), isMaxLevel_);
    }
    Screens::SetText(Screens::NodeComponent<Text>(root, "AttrDesc"), TalentEffect(talentId_, level));
    // At the cap there is no next step to price, so the cost texts are left alone.
    if (level < cap) {
        const std::string cost = fmt::format("x{0}", costNum_);
        SetColoured(Screens::NodeComponent<Text>(root, "Button_UpgradeCoin/coinCost"), cost,
                    Meta::Bag().GetItemCount(ItemIds::Coins) < costNum_ ? kShort : Engine::Color::white());
        Screens::SetText(Screens::NodeComponent<Text>(root, "CantUpgradeCoin/coinCost"), cost);
    }
}

// Relies on the flags of the last SetItemData, which must have run first.
void TalentItem::ShowBubble(bool isOn) {
    Engine::GameObject* root = gameObject();
    Screens::SetActive(Screens::Node(root, "ItemTalentTip"), isOn);
    if (!isOn) return;
    Screens::SetActive(Screens::Node(root, "TalentHasActived"), isMaxLevel_);
    // A talent on a locked page is not at its cap either, so without this check the buy button
    // would appear there.
    if (isCurrent_) Screens::SetActive(Screens::Node(root, "Button_UpgradeCoin"), !isMaxLevel_);
}

void TalentItem::ToggleBubble() {
    Engine::GameObject* tip = Screens::Node(gameObject(), "ItemTalentTip");
    ShowBubble(!(tip && tip->activeSelf()));
}

void TalentItem::UpgradeTalentOnClick() {
    if (!Meta::Bag().GetCanConsume(ItemIds::Coins, costNum_)) return Toast(kShortText);
    // Copied because the item may be redrawn with another slot or price while the dialog is open.
    const int index = index_;
    const int cost = costNum_;
    Confirm([index, cost] {
        TalentCtrl* pages = Screens::TalentPages();
        if (!pages || !pages->UpGradeTalent(index)) return Toast(kShortText);
        // Traced only after the controller has accepted the upgrade, so refused purchases are not
        // reported as spending.
        Plovy::Analytics::VyxUtils::TraceItemCost(ItemIds::Coins, cost, Plovy::Analytics::ItemCostPath::TalentUpLevel);
        Sound(kUpgradeSound);
        // The view is looked up now, not at the click, as it may have been destroyed in between.
        if (TalentView* view = TalentView::Instance()) {
            std::vector<TalentPageItem*> shown;
            view->gameObject()->GetComponentsInChildren(shown, false);
            for (TalentPageItem* page : shown)
                if (page->data() && page->data()->Id() == CurrentPageId()) page->UpGradeChildTalent();
        }
    });
}

// SetItemData closes the bubble at each redraw. This event opens it again on the one slot it
// names, so the player can go on buying, unless that slot is now at its cap.
void TalentItem::OnUpdateTalentItem(const void*, Framework::GameEventArgs& e) {
    auto* update = e.As<OnUpdateTalentItemArgs>();
    if (update && update->mPageIndex == mPageIndex_ && update->itemIndex == index_ && !isMaxLevel_) ShowBubble(true);
}

} // namespace Kestrune
