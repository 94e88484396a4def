/*
 * Fills a scrolling list with the main-chain talents, lets the player buy levels through one
 * shared pop-up, and sums the effects of maxed talents on a second form. Opening the form collects
 * the table rows, and the list's callback then binds a cell to each row it asks for. A tap on a
 * cell moves the pop-up to its icon and registers the cell with the form, so that the pop-up's buy
 * control can reach it. Unlocking and the look of the icons hang on one number, the total of
 * main-chain levels, which is read afresh from the talent controller.
 */
#include "meta/screens/talents/TalentLineForm.h"

#include <map>

#include <fmt/format.h>

#include "app/Game.h"
#include "app/sound/SoundManager.h"
#include "app/ui/UIExtension.h"
#include "app/utility/LocalizationExtension.h"
#include "common/events/ToastEventArgs.h"
#include "common/utility/DataTableRow.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/records/MetaRecords.h"
#include "data/tables/DataTable_Buff.h"
#include "data/tables/DataTable_Item.h"
#include "data/tables/DataTable_Property.h"
#include "data/tables/DataTable_ThirdTalent.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/talents/TaiTanTalentCtrl.h"
#include "meta/screens/ScreenNodes.h"
#include "meta/screens/ScreenServices.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/setting/SettingComponent.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

namespace {

constexpr int kMainChain = 1;
constexpr int kExtensionType = 4;
// Text id of the toast fired when a purchase is refused.
constexpr int kShortText = 500113;
constexpr int kMainBoughtSound = 1106, kExtensionBoughtSound = 1107, kRefusedSound = 1026;
// Serves as both the setting's name and its stored value; GuideSeen tests only that the value
// isn't empty.
constexpr const char* kGuideKey = "HandGuideTalent";
const Engine::Color kNotBought{100.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f, 1.0f};

using Engine::UI::Text;

// Without the controller this gives 0, which callers can't tell from a chain with nothing bought.
int TotalLevel(int type) {
    TaiTanTalentCtrl* titan = Screens::TitanTalents();
    return titan ? titan->GetTalentItemTotalLevel(type) : 0;
}

std::string Localized(int id) { return LocalizationExtension::GetInfoById(id); }

// The pattern is a localized text known only at run time, hence fmt::runtime. It may use {0} for
// the name and {1} for the number; fmt ignores an argument the pattern doesn't use, but throws on
// a placeholder beyond these two.
std::string Format(int id, const std::string& a, float b) {
    return fmt::format(fmt::runtime(Localized(id)), a, b);
}

// With no setting component the guide counts as not seen.
bool GuideSeen() { return Game::Setting && !Game::Setting->GetString(kGuideKey).empty(); }

void Sound(int id) {
    if (Game::Sound) SoundManager::PlaySound(*Game::Sound, id);
}

// The price of the talent's next level in its cost item, and whether the bag holds it.
struct Price {
    // A count of -1 means there is no next level to price; item and affordable then keep their
    // defaults.
    int item = 0, count = -1;
    bool affordable = false;
};

// level is the level owned now, so 0 asks for the price of the first one.
Price NextPrice(const DataTable_ThirdTalent& row, int level) {
    Price price;
    price.count = TaiTanTalentCtrl::LevelPrice(row, level);
    // Returning here keeps the cost item list from being read for a row without a price. A row
    // that does have a price must list at least one cost item.
    if (price.count < 0) return price;
    price.item = row.LevelUpCostType()[0];
    price.affordable = Meta::Bag().GetCanConsume(price.item, price.count);
    return price;
}

// Whether the extension talent's prerequisite ("id_level", empty for none) is owned at its level.
bool PrerequisiteMet(const DataTable_ThirdTalent& row) {
    // For example "12_3" asks for extension talent 12 at level 3 or higher. A text without an
    // underscore counts as no prerequisite, while a talent that isn't owned fails the test.
    const std::string& pre = row.PreTalent();
    const size_t sep = pre.find('_');
    if (pre.empty() || sep == std::string::npos) return true;
    TaiTanTalentCtrl* titan = Screens::TitanTalents();
    const TaiTanTalentData* owned = titan ? titan->GetTalentItemData(kExtensionType, std::atoi(pre.substr(0, sep).c_str())) : nullptr;
    return owned && owned->Level >= std::atoi(pre.substr(sep + 1).c_str());
}

} // namespace

void TalentLineForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    mLoopListView = Screens::NodeComponent<Engine::UI::LoopListView>(gameObject(), "TalentList");
    talent_Pop_Root = Screens::Node(gameObject(), "talent_Pop_Root");
    // The list starts with the default count of listCount_ while rows_ is still empty. The
    // callback checks against rows_ too, so a request made before OnOpen gets null instead of
    // reading past the end.
    if (mLoopListView)
        mLoopListView->InitListView(listCount_, [this](Engine::UI::LoopListView& list, int index) { return OnGetItemByIndex(list, index); });
}

void TalentLineForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // rows_ is rebuilt on each opening and holds pointers into the data table, so the table's rows
    // must stay in place while the form uses them.
    rows_.clear();
    if (const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_ThirdTalent>() : nullptr)
        for (const DataTable_ThirdTalent& row : table->GetAllDataRows())
            if (row.TalentType() == kMainChain) rows_.push_back(&row);
    // Must follow the filling of rows_ and precede any cell binding, because cells read
    // listCount() to find out whether they are the last one.
    listCount_ = static_cast<int>(rows_.size());
    if (mLoopListView) mLoopListView->SetListItemCount(listCount_, true);
    Screens::SetActive(talent_Pop_Root, false);
    const int total = TotalLevel(kMainChain);
    if (mLoopListView) {
        if (total == 0) {
            mLoopListView->MovePanelToItemIndex(0, 110.0f);
        } else {
            // Scrolls to the talent bought last. A talent counts as bought once the total exceeds
            // its UnlockLevel, so with a total of 5 the row with UnlockLevel 4 is the newest. If
            // no row matches exactly, no scroll is made here.
            for (size_t i = 0; i < rows_.size(); ++i)
                if (rows_[i]->UnlockLevel() + 1 == total) {
                    mLoopListView->MovePanelToItemIndex(static_cast<int>(i), 400.0f);
                    break;
                }
        }
    }
    RefreshButton();
}

// The overview has nothing to add up until the first main-chain level is owned, so its button
// stays hidden at a total of 0.
void TalentLineForm::RefreshButton() { Screens::SetActive(Screens::Node(gameObject(), "ButtonOverview"), TotalLevel(kMainChain) != 0); }

void TalentLineForm::BuyInPopup() {
    // The buy control belongs to the form's pop-up, not to a cell, so the click is passed to the
    // cell that ShowPopup registered. Before any pop-up was shown there is none and nothing
    // happens.
    if (popupCell_) popupCell_->ClickButton();
}

void TalentLineForm::OnValueChange() { Screens::SetActive(talent_Pop_Root, false); }

void TalentLineForm::ShowTotalTailentShow() {
    if (Framework::UIComponent* ui = Screens::UI()) UIExtension::OpenUIForm(*ui, UIFormId::TotalTalentsShowForm);
}

Engine::UI::LoopListViewItem* TalentLineForm::OnGetItemByIndex(Engine::UI::LoopListView& list, int index) {
    if (index < 0 || index >= listCount_ || static_cast<size_t>(index) >= rows_.size()) return nullptr;
    Engine::UI::LoopListViewItem* item = list.NewListViewItem("ItemPrefab1");
    auto* cell = item ? item->gameObject()->GetComponent<TatiTanCellItem>() : nullptr;
    if (!cell) return item;
    item->gameObject()->setName("Cell" + std::to_string(index));
    // Has to be set before SetItemData, which takes the list length from the form to place the
    // first and last cells differently.
    if (!cell->talentLineForm) cell->talentLineForm = this;
    cell->SetItemData(*rows_[static_cast<size_t>(index)], index);
    return item;
}

// Only the tint changes: white for bought, dark grey otherwise. icon is the node's path below the
// cell.
void TatiTanCellItem::ShowLook(const char* icon, bool bought) {
    if (auto* image = Screens::NodeComponent<Engine::UI::Graphic>(gameObject(), icon))
        image->setColor(bought ? Engine::Color::white() : kNotBought);
}

// Binds the cell to a row. Nodes are switched off as well as on, so a cell that showed another
// talent before keeps none of its marks.
void TatiTanCellItem::SetItemData(const DataTable_ThirdTalent& row, int itemIndex) {
    row_ = &row;
    mItemDataIndex = itemIndex;
    Engine::GameObject* root = gameObject();
    Screens::SetText(Screens::NodeComponent<Text>(root, "talentImage/Letter"), Localized(row.Name()).substr(0, 1));
    // Without a form the cell takes itself for the last one and gets the layout of an end cell.
    const int last = talentLineForm ? talentLineForm->listCount() - 1 : itemIndex;
    const bool middle = itemIndex != 0 && itemIndex != last;
    Engine::GameObject* hand = Screens::Node(root, "HandeGuide");
    const bool guide = !middle && itemIndex == 0 && !GuideSeen();
    Screens::SetActive(hand, guide);
    if (guide) Screens::PlayState(hand, "GuideHand");
    // End cells are taller than middle ones, 700 against 329.8. The next step shifts the content
    // down to -421 in the last cell only; in a list of one cell, index 0 is also the last and
    // keeps -62.
    if (auto* rect = Engine::UI::RectTransform::Of(root))
        rect->SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, middle ? 329.8f : 700.0f);
    if (auto* content = Engine::UI::RectTransform::Of(Screens::Node(root, "RootNode")))
        content->setAnchoredPosition({-265.25f, !middle && itemIndex == last && itemIndex != 0 ? -421.0f : -62.0f});
    Screens::SetActive(Screens::Node(root, "bg_show"), itemIndex != last);
    const int total = TotalLevel(row.TalentType());
    // With UnlockLevel 4 the talent is next in line at a total of 4 and shows as bought from 5 on.
    ShowLook("talentImage", row.UnlockLevel() < total);
    RefreshStatues();
    TaiTanTalentCtrl* titan = Screens::TitanTalents();
    if (titan)
        Screens::SetText(Screens::NodeComponent<Text>(root, "Text_Name"),
                         fmt::format("{0}  Lv {1}/{2}", Localized(row.Name()), titan->GetOrAddTalentItemData(row).Level, row.MaxLevel()));
    // Extension talents are matched to main-chain cells by equal order; null means this cell has
    // none attached.
    extension_ = titan ? titan->GetFoureTypeTalentItemByOrdr(row.Oeder()) : nullptr;
    const int lo = titan ? titan->GetMinFourTalentOrder() : 0, hi = titan ? titan->GetMaxFourTalentOrder() : 0;
    Screens::SetActive(Screens::Node(root, "BigerCell"), extension_ != nullptr);
    if (extension_) {
        // LineCell joins the cells from the first extension order to the last. With orders from 3
        // to 9, cells 3 to 8 show it, whether or not they carry an extension, and cell 9 ends it.
        Screens::SetActive(Screens::Node(root, "LineCell"), extension_->Oeder() != hi);
        const TaiTanTalentData& owned = titan->GetOrAddTalentItemData(*extension_);
        // total counts main-chain levels and says nothing about the extension's own purchase, so
        // its level is tested as well.
        ShowLook("IconBiger_Image", extension_->UnlockLevel() < total && owned.Level > 0);
        Screens::SetText(Screens::NodeComponent<Text>(root, "IconBiger_Image/Letter"), Localized(extension_->Name()).substr(0, 1));
    } else {
        Screens::SetActive(Screens::Node(root, "LineCell"), lo <= row.Oeder() && row.Oeder() <= hi);
    }
}

void TatiTanCellItem::ClickSelf() {
    if (!row_) return;
    // The first tap only stores the key. The hand is hidden by the next call, which may be a
    // second tap or the one ClickButton makes after a main-chain purchase.
    if (Game::Setting) {
        if (GuideSeen()) Screens::SetActive(Screens::Node(gameObject(), "HandeGuide"), false);
        else Game::Setting->SetString(kGuideKey, kGuideKey);
    }
    clickType_ = kMain;
    RefreshStatues();
    // A talent with UnlockLevel 4 can be bought from a total of 4 on. Talents further back pass as
    // well; ShowPopup leaves the buttons out once they are at top level.
    ShowPopup(*row_, kMain, TotalLevel(row_->TalentType()) >= row_->UnlockLevel());
}

void TatiTanCellItem::ClickBigerSelf() {
    if (!extension_) return;
    clickType_ = kExtension;
    // The threshold is measured on the main chain, not on extension levels: UnlockLevel 6 opens at
    // a main-chain total of 5, provided the prerequisite is owned.
    ShowPopup(*extension_, kExtension, TotalLevel(kMainChain) >= extension_->UnlockLevel() - 1 && PrerequisiteMet(*extension_));
}

// open decides only about the price and the buy buttons; a locked talent still shows its title and
// description.
void TatiTanCellItem::ShowPopup(const DataTable_ThirdTalent& row, int type, bool open) {
    Engine::GameObject* pop = talentLineForm ? talentLineForm->popRoot() : nullptr;
    TaiTanTalentCtrl* titan = Screens::TitanTalents();
    if (!pop || !titan) return;
    if (Engine::GameObject* icon = Screens::Node(gameObject(), type == kMain ? "talentImage" : "IconBiger_Image")) {
        Engine::Vector3 at = icon->transform().position();
        pop->transform().setPosition({at.x, at.y, 0.0f});
    }
    pop->SetActive(true);
    pop->transform().SetAsLastSibling();
    talentLineForm->SetPopupCell(this);
    Engine::GameObject* buttons = Screens::Node(pop, "ButtonRoot");
    // Hidden first, so both early returns below, for a locked talent and for one at top level,
    // leave a pop-up with text only.
    Screens::SetActive(buttons, false);
    SetText_Cobtanct(row);
    if (!open) return;
    const TaiTanTalentData& owned = titan->GetOrAddTalentItemData(row);
    if (owned.Level >= row.MaxLevel()) return;
    // The pop-up shows the price the purchase charges: the next level's, in its cost item.
    const Price price = NextPrice(row, owned.Level);
    Screens::SetActive(buttons, true);
    if (auto* cost = Screens::NodeComponent<Text>(pop, "Text_Cost")) {
        const auto* item = Tools::GetDataTableRow<DataTable_Item>(Game::DataTable, price.item);
        cost->setText(fmt::format("{0} x{1}", item ? Localized(item->ItemName()) : std::to_string(price.item), price.count));
        // A price the bag can't cover turns red, but the buttons stay; the refusal comes from
        // ClickButton.
        cost->setColor(price.affordable ? Engine::Color::white() : Engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    }
    // An extension's own type would total the extension levels, so the main chain is named
    // outright.
    const int total = type == kMain ? TotalLevel(row.TalentType()) : TotalLevel(kMainChain);
    ShowLook(type == kMain ? "talentImage" : "IconBiger_Image", row.UnlockLevel() < total && (type == kMain || owned.Level > 0));
}

// Where the numbers come from depends on EffectType. For 1, EffectParam holds a buff id, and the
// buff supplies the property's name and the value. For 4, EffectParam2 holds an item id and
// EffectParam the value. Otherwise EffectParam is itself the value. Missing rows or empty lists
// give an empty name or 0.
void TatiTanCellItem::SetText_Cobtanct(const DataTable_ThirdTalent& row) {
    Engine::GameObject* pop = talentLineForm ? talentLineForm->popRoot() : nullptr;
    auto* title = Screens::NodeComponent<Text>(pop, "Text_title");
    auto* text = Screens::NodeComponent<Text>(pop, "Text_Cobtanct");
    const int description = row.Description().empty() ? 0 : row.Description()[0];
    const float param = row.EffectParam().empty() ? 0.0f : row.EffectParam()[0];
    if (row.EffectType() == 1) {
        const auto* buff = Tools::GetDataTableRow<DataTable_Buff>(Game::DataTable, static_cast<int>(param));
        const auto* property = buff && !buff->BuffIntParam().empty()
                                   ? Tools::GetDataTableRow<DataTable_Property>(Game::DataTable, buff->BuffIntParam()[0]) : nullptr;
        const std::string a = property ? Localized(property->Text()) : std::string();
        // The title is a pattern too, so it gets the same name; the 0 merely fills the second
        // argument.
        Screens::SetText(title, Format(row.Name(), a, 0.0f));
        Screens::SetText(text, Format(description, a, buff && !buff->BuffFloatParam().empty() ? buff->BuffFloatParam()[0] : 0.0f));
    } else if (row.EffectType() == 4) {
        const int itemId = row.EffectParam2().empty() ? 0 : static_cast<int>(row.EffectParam2()[0]);
        const auto* item = Tools::GetDataTableRow<DataTable_Item>(Game::DataTable, itemId);
        const std::string n = item ? Localized(item->ItemName()) : std::string();
        Screens::SetText(title, Format(row.Name(), n, 0.0f));
        Screens::SetText(text, Format(description, n, param));
    } else {
        Screens::SetText(title, Localized(row.Name()));
        // The value is cut to a whole number here, so 15.7 shows as 15.
        Screens::SetText(text, fmt::format(fmt::runtime(Localized(description)), static_cast<int>(param)));
    }
}

void TatiTanCellItem::ClickButton() {
    // clickType_ is 0 until a tap, which selects no row and ends the call.
    const DataTable_ThirdTalent* row = clickType_ == kMain ? row_ : clickType_ == kExtension ? extension_ : nullptr;
    TaiTanTalentCtrl* titan = Screens::TitanTalents();
    if (!row || !titan) return;
    const TaiTanTalentData& owned = titan->GetOrAddTalentItemData(*row);
    if (owned.Level >= row->MaxLevel()) return;
    // Taken before BuyLevel, because afterwards the same call would price the following level and
    // the cost trace would report the wrong amount.
    const Price price = NextPrice(*row, owned.Level);
    using Plovy::Analytics::VyxUtils;
    // BuyLevel decides whether the purchase goes through; the affordable flag is not consulted
    // here.
    if (!titan->BuyLevel(row->Id())) {
        Sound(kRefusedSound);
        if (Framework::EventComponent* events = Screens::Events()) events->Fire(this, ToastEventArgs::CreateMessageById(kShortText));
        VyxUtils::TraceTalent(row->Id(), 0, fmt::format("Item {0} is not Enough", price.item), owned.Level, {});
        return;
    }
    VyxUtils::TraceItemCost(price.item, price.count, Plovy::Analytics::ItemCostPath::TalentUpLevel);
    // The level is looked up again so that the trace carries the one reached by this purchase,
    // unlike the refusal trace above, which carries the level already owned.
    VyxUtils::TraceTalent(row->Id(), 1, "", titan->GetOrAddTalentItemData(*row).Level, {{price.item, price.count}});
    // The first purchase lifts the total from 0 to 1, which is when the overview button appears.
    if (talentLineForm) talentLineForm->RefreshButton();
    if (clickType_ == kMain) {
        Sound(kMainBoughtSound);
        // Running the tap again refills the pop-up with the next level's price, or leaves it
        // without buttons once the top level is reached.
        ClickSelf();
    } else {
        Sound(kExtensionBoughtSound);
        ClickBigerSelf();
    }
}

void TatiTanCellItem::RefreshStatues() {
    TaiTanTalentCtrl* titan = Screens::TitanTalents();
    if (!row_ || !titan) return;
    const TaiTanTalentData& owned = titan->GetOrAddTalentItemData(*row_);
    const Price next = NextPrice(*row_, owned.Level);
    // Equality marks only the talent next in line: at a total of 4 that is UnlockLevel 4, not the
    // ones before or after it.
    Screens::SetActive(Screens::Node(gameObject(), "redLittle"),
                       TotalLevel(row_->TalentType()) == row_->UnlockLevel() && next.count >= 0 && next.affordable);
    bool big = false;
    if (extension_) {
        const TaiTanTalentData& ext = titan->GetOrAddTalentItemData(*extension_);
        // Level 0 is fixed because this mark announces only an extension's first level; later
        // levels never light it.
        const Price first = NextPrice(*extension_, 0);
        big = ext.Level == 0 && PrerequisiteMet(*extension_) && first.count >= 0 && first.affordable;
    }
    Screens::SetActive(Screens::Node(gameObject(), "redBig"), big);
}

// The marks depend on the bag and on purchases made from other cells, neither of which notifies
// this cell, so they are worked out again each frame while it is visible.
void TatiTanCellItem::Update() {
    if (!row_ || !gameObject()->activeInHierarchy()) return;
    RefreshStatues();
}

void TotalTalentsShowForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    TaiTanTalentCtrl* titan = Screens::TitanTalents();
    const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_ThirdTalent>() : nullptr;
    if (!titan || !table) return;
    const int total = titan->GetTalentItemTotalLevel(kMainChain);
    // The map sorts by key, so this list keeps the order in which the effects first turn up in the
    // table.
    std::vector<int> keys;
    std::map<int, std::pair<int, float>> sums; // key -> format text id, summed value
    for (const DataTable_ThirdTalent& row : table->GetAllDataRows()) {
        if (row.TalentType() != kMainChain || row.UnlockLevel() > total || row.EffectTips().empty()) continue;
        const TaiTanTalentData* owned = titan->GetTalentItemData(kMainChain, row.Id());
        // A talent that is only partly levelled adds nothing.
        if (!owned || owned->Level != row.MaxLevel()) continue;
        // The tip reads kind|format|key. With "2|501|77" and an EffectParam of 5, text 77 gains 5
        // and is printed with pattern 501; a second such talent brings the line to 10. Kind 1
        // needs no third part, since its value and key come from the buff.
        const std::string& tip = row.EffectTips()[0];
        const size_t first = tip.find('|');
        const size_t second = first == std::string::npos ? std::string::npos : tip.find('|', first + 1);
        const int kind = std::atoi(tip.substr(0, first).c_str());
        const int format = first == std::string::npos ? 0 : std::atoi(tip.substr(first + 1, second - first - 1).c_str());
        int key = 0;
        float value = 0.0f;
        const float param = row.EffectParam().empty() ? 0.0f : row.EffectParam()[0];
        if (kind == 2) {
            value = param;
            key = second == std::string::npos ? 0 : std::atoi(tip.substr(second + 1).c_str());
        } else if (kind == 1) {
            const auto* buff = Tools::GetDataTableRow<DataTable_Buff>(Game::DataTable, static_cast<int>(param));
            value = buff && !buff->BuffFloatParam().empty() ? buff->BuffFloatParam()[0] : 0.0f;
            const auto* property = buff && !buff->BuffIntParam().empty()
                                       ? Tools::GetDataTableRow<DataTable_Property>(Game::DataTable, buff->BuffIntParam()[0]) : nullptr;
            key = property ? property->Text() : 0;
        }
        // The first talent to bring a key fixes the pattern for its line; later ones add only
        // their value.
        auto [it, added] = sums.try_emplace(key, format, 0.0f);
        if (added) keys.push_back(key);
        it->second.second += value;
    }
    std::string lines;
    for (int key : keys) lines += Format(sums[key].first, Localized(key), sums[key].second) + "\n";
    Screens::SetText(Screens::NodeComponent<Text>(gameObject(), "Text_content"), lines);
}

} // namespace Kestrune
